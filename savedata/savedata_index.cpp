// The roster side of the data manager: groups and team entries from the
// save's tables, one view per player record in use, training links, and the
// names from EDIT.bin. Every walk is bounded by its table; a malformed save
// loses its excess entries, never memory safety.

#include <algorithm>
#include <vector>

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"
#include "savedata/name_field.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"

namespace ml = savedata::ml;
namespace edit = savedata::edit;

namespace {

// Group ids are bytes and 0xFF ends the order table: no group id can pass
// this, so the slot walk stops here even where it would never find a group.
constexpr std::size_t kLastPossibleGroupId = 0xFE;

std::vector<std::uint8_t> ReadGroupSizes(savedata::ConstBytes image) {
    std::vector<std::uint8_t> sizes;
    for (std::size_t g = 0; g < ml::kGroupSizeMaxEntries; ++g) {
        const auto size = image[ml::kGroupSizeTableOffset + ml::kGroupSizeEntrySize * g];
        if (size == 0) {
            break;
        }
        sizes.push_back(size);
    }
    return sizes;
}

std::vector<std::uint8_t> ReadGroupOrder(savedata::ConstBytes image) {
    std::vector<std::uint8_t> ids;
    for (std::size_t k = 0; k < ml::kGroupOrderMaxEntries; ++k) {
        const auto id = image[ml::kGroupOrderTableOffset + ml::kGroupOrderEntrySize * k];
        if (id == ml::kGroupOrderEndMark) {
            break;
        }
        ids.push_back(id);
    }
    return ids;
}

// The exchange sort the game's own tools use; kept as it is so that equal
// ids keep the positions they are known to take.
void SortGroupIds(std::vector<std::uint8_t>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (ids[j] < ids[i]) {
                std::swap(ids[i], ids[j]);
            }
        }
    }
}

std::size_t SizeOf(const std::vector<std::uint8_t>& sizes, std::size_t groupId) {
    return groupId < sizes.size() ? sizes[groupId] : 0;
}

std::size_t SlotOffset(std::size_t slot) {
    return ml::kTeamSlotTableOffset + ml::kTeamSlotSize * slot;
}

}  // namespace

void CSaveData::ForgetNames() {
    names_.Clear();
}

int CSaveData::RebuildIndex() {
    BuildGroups();
    BuildPlayerViews();
    return 1;
}

int CSaveData::BuildGroups() {
    if (!ml_.IsLoaded() || !edit_.IsLoaded()) {
        return 0;
    }
    const savedata::ConstBytes image = MLBuffer();
    const auto sizes = ReadGroupSizes(image);
    auto ids = ReadGroupOrder(image);
    SortGroupIds(ids);

    groups_.clear();
    firstEntryByTeamId_.clear();
    groups_.resize(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto& group = groups_[k];
        group.teamCount =
            static_cast<std::uint16_t>(std::min(SizeOf(sizes, ids[k]), ml::kMaxTeamsPerGroup));
        // Entries the slot walk never fills (a group never found, a block cut
        // off by the table's end) still know where they stand.
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            group.teams[t].groupIndex = static_cast<std::uint16_t>(k);
            group.teams[t].teamIndex = static_cast<std::uint16_t>(t);
        }
    }

    std::size_t slot = 0;
    std::size_t groupId = 0;
    std::size_t k = 0;
    while (slot < ml::kTeamSlotCount && k < ids.size() && groupId <= kLastPossibleGroupId) {
        const auto at = SlotOffset(slot);
        if (savedata::LoadU16(image, at + ml::kSlotTeamIdOffset) == ml::kEmptySlotTeamId) {
            ++slot;
            continue;
        }
        const auto blockSize = SizeOf(sizes, groupId);
        if (ids[k] == groupId) {
            auto& group = groups_[k];
            group.groupWord = savedata::LoadU32(image, at + ml::kSlotGroupWordOffset);
            // Entries past the slot table or past a group's 32 stay zero.
            for (std::size_t t = 0; t < group.teamCount && slot + t < ml::kTeamSlotCount; ++t) {
                const auto entryAt = SlotOffset(slot + t);
                auto& entry = group.teams[t];
                entry.teamId = savedata::LoadU16(image, entryAt + ml::kSlotTeamIdOffset);
                entry.editTeamId = savedata::LoadU16(image, entryAt + ml::kSlotEditTeamIdOffset);
            }
            ++k;
        }
        slot += blockSize;
        ++groupId;
    }

    if (!names_.IsBuilt()) {
        names_.Build(EditBuffer(), MLBuffer());
    }
    FillTeamNames();
    for (auto& group : groups_) {
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            firstEntryByTeamId_.try_emplace(group.teams[t].teamId, &group.teams[t]);
        }
    }
    myClubTeamId_ = savedata::LoadU16(image, ml::kClubIdOffset);
    return 1;
}

void CSaveData::FillTeamNames() {
    const auto image = EditBuffer();
    for (auto& group : groups_) {
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            auto& entry = group.teams[t];
            const auto record = names_.FindTeam(entry.editTeamId);
            if (!record) {
                continue;
            }
            const auto field =
                image.subspan(*record + edit::kTeamNameOffset + edit::kTeamNameSize * teamNameSlot_,
                              edit::kTeamNameSize);
            const auto name = savedata::DecodeNameField(field, entry.name.size());
            std::copy(name.begin(), name.end(), entry.name.begin());
        }
    }
}

int CSaveData::BuildPlayerViews() {
    if (!ml_.IsLoaded() || !edit_.IsLoaded()) {
        return 0;
    }
    viewsBuilt_ = true;
    if (views_.empty()) {
        views_.resize(ml::kPlayerRecordCount);
    }
    if (!names_.IsBuilt()) {
        names_.Build(EditBuffer(), MLBuffer());
    }

    const auto image = MLBuffer();
    const auto editImage = EditBuffer();
    const auto previousCount = viewCount_;
    viewCount_ = 0;
    // The last view so far of each name record, by the record's place in the
    // player and created-player tables, which follow one another.
    constexpr std::size_t kNameRecords = edit::kPlayerRecordCount + edit::kCreatedPlayerRecordCount;
    constexpr std::uint16_t kNoView = 0xFFFF;
    std::vector<std::uint16_t> lastViewOfRecord(kNameRecords, kNoView);
    for (std::size_t i = 0; i < ml::kPlayerRecordCount; ++i) {
        const auto record = image.subspan(ml::kPlayerTableOffset + ml::kPlayerRecordSize * i,
                                          ml::kPlayerRecordSize);
        const auto playerId = savedata::LoadU32(record, savedata::player::kPlayerIdOffset);
        if (playerId == 0) {
            break;
        }
        auto& view = views_[i];
        view.Decode(record);
        const auto match = names_.FindPlayer(playerId);
        view.ReadName(editImage.subspan(match.offset, edit::kPlayerRecordSize), playerNameSlot_);
        view.SetNameBorrowed(match.fallback);
        const std::size_t nameRecord =
            (match.offset - edit::kPlayerTableOffset) / edit::kPlayerRecordSize;
        if (match.offset >= edit::kPlayerTableOffset && nameRecord < kNameRecords) {
            auto& last = lastViewOfRecord[nameRecord];
            if (last != kNoView) {
                view.ShareNameRecordAfter(views_[last]);
            }
            last = static_cast<std::uint16_t>(i);
        }
        ++viewCount_;
    }
    // Views past the new count are never handed out, but they would still
    // point into buffers that a reload may have freed.
    for (std::size_t i = viewCount_; i < previousCount; ++i) {
        views_[i] = CPlayerView();
    }
    LinkTraining();
    FileViewsUnderTeams();
    return 1;
}

int CSaveData::LinkTraining() {
    const auto image = MLBuffer();
    if (image.empty()) {
        return 1;
    }
    for (auto at = ml::kTrainingTableOffset;
         at + ml::kTrainingRecordSize <= ml::kTrainingTableLimit; at += ml::kTrainingRecordSize) {
        const auto index = savedata::LoadU16(image, at + savedata::player::kTrainingIndexOffset);
        if (index == savedata::player::kTrainingTableEndMark) {
            break;
        }
        if (index < viewCount_) {
            views_[index].DecodeTraining(image.subspan(at, ml::kTrainingRecordSize));
        }
    }
    return 1;
}

void CSaveData::FileViewsUnderTeams() {
    for (std::uint16_t i = 0; i < viewCount_; ++i) {
        auto* entry = FindTeamEntryToFill(views_[i].GetTeamId());
        if (entry != nullptr && entry->playerCount < entry->players.size()) {
            entry->players[entry->playerCount++] = i;
        }
    }
}

TeamEntry* CSaveData::FindTeamEntryToFill(std::uint16_t teamId) {
    const auto found = firstEntryByTeamId_.find(teamId);
    return found == firstEntryByTeamId_.end() ? nullptr : found->second;
}

const TeamEntry* CSaveData::FindTeamEntry(std::uint16_t teamId) const {
    const auto found = firstEntryByTeamId_.find(teamId);
    return found == firstEntryByTeamId_.end() ? nullptr : found->second;
}

std::uint16_t CSaveData::GetGroupCount() const {
    return static_cast<std::uint16_t>(groups_.size());
}

const TeamGroup* CSaveData::GetGroup(std::uint16_t index) const {
    return index < groups_.size() ? &groups_[index] : nullptr;
}

std::uint16_t CSaveData::GetMyClubTeamId() const {
    return viewsBuilt_ ? myClubTeamId_ : 0;
}

CPlayerView* CSaveData::GetPlayerView(std::uint16_t index) {
    return index < viewCount_ ? &views_[index] : nullptr;
}

const CPlayerView* CSaveData::GetPlayerView(std::uint16_t index) const {
    return index < viewCount_ ? &views_[index] : nullptr;
}

CPlayerView* CSaveData::GetPlayerViews() {
    return views_.empty() ? nullptr : views_.data();
}

savedata::Bytes CSaveData::FindEditPlayer(std::uint32_t playerId) {
    if (!ml_.IsLoaded() || !edit_.IsLoaded()) {
        return {};
    }
    if (!names_.IsBuilt()) {
        names_.Build(EditBuffer(), MLBuffer());
    }
    return EditBuffer().subspan(names_.FindPlayer(playerId).offset, edit::kPlayerRecordSize);
}
