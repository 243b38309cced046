#include "savedata/name_lookup.h"

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace savedata {
namespace {

// Records the first occurrence of each id; later duplicates never win.
template <typename ReadId, typename Value>
void IndexTable(std::unordered_map<std::uint32_t, std::size_t>& map, std::size_t offset,
                std::size_t recordSize, std::size_t count, ReadId readId, Value value) {
    map.clear();
    map.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = offset + recordSize * i;
        map.try_emplace(readId(at), value(at));
    }
}

}  // namespace

void NameLookup::Build(ConstBytes editImage, ConstBytes mlImage) {
    const auto offsetItself = [](std::size_t at) { return at; };
    const auto editU32 = [editImage](std::size_t at) { return LoadU32(editImage, at); };
    IndexTable(players_, edit::kPlayerTableOffset, edit::kPlayerRecordSize,
               edit::kPlayerRecordCount, editU32, offsetItself);
    IndexTable(created_, edit::kCreatedPlayerTableOffset, edit::kPlayerRecordSize,
               edit::kCreatedPlayerRecordCount, editU32, offsetItself);
    IndexTable(
        linkedEditIds_, ml::kLinkTableOffset, ml::kLinkRecordSize, ml::kLinkRecordCount,
        [mlImage](std::size_t at) { return LoadU32(mlImage, at + ml::kLinkPlayerIdOffset); },
        [mlImage](std::size_t at) { return LoadU32(mlImage, at + ml::kLinkEditIdOffset); });
    IndexTable(
        teams_, edit::kTeamTableOffset, edit::kTeamRecordSize, edit::kTeamRecordCount,
        [editImage](std::size_t at) { return LoadU16(editImage, at + edit::kTeamIdOffset); },
        offsetItself);
    built_ = true;
}

void NameLookup::Clear() {
    players_.clear();
    created_.clear();
    linkedEditIds_.clear();
    teams_.clear();
    built_ = false;
}

EditPlayerMatch NameLookup::FindPlayer(std::uint32_t playerId) const {
    if (const auto own = players_.find(playerId); own != players_.end())
        return {own->second, false};
    if (const auto link = linkedEditIds_.find(playerId); link != linkedEditIds_.end()) {
        const auto editId = static_cast<std::uint32_t>(link->second);
        if (const auto created = created_.find(editId); created != created_.end())
            return {created->second, false};
    }
    return {edit::kPlayerTableOffset, true};
}

std::optional<std::size_t> NameLookup::FindTeam(std::uint16_t editTeamId) const {
    if (const auto team = teams_.find(editTeamId); team != teams_.end())
        return team->second;
    return std::nullopt;
}

}  // namespace savedata
