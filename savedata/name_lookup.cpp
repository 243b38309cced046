/*
 * Turns player and team ids into record offsets through four hash-like lookups filled from two
 * file images. Build fills the maps whose file flag is down, and a lookup gives real answers only
 * when both flags are up. A player is sought by his own id first, then by way of the link table
 * among the created players.
 */
#include "savedata/name_lookup.h"

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace savedata {
namespace {

// Records the first occurrence of each id; later duplicates never win.
template <typename ReadId, typename Value>
void IndexTable(FirstOccurrenceMap& map, std::size_t offset, std::size_t recordSize,
                std::size_t count, ReadId readId, Value value) {
    map.Reset(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = offset + recordSize * i;
        map.Add(readId(at), value(at));
    }
}

}  // namespace

// Each flag goes up only after all the maps of its file are filled, so a reload of one file costs
// only that file's tables.
void NameLookup::Build(ConstBytes editImage, ConstBytes mlImage) {
    // Offsets within EDIT.bin fit 32 bits.
    const auto offsetItself = [](std::size_t at) { return static_cast<std::uint32_t>(at); };
    // A player record starts with its id, so the record's offset is also where the id is read.
    const auto editU32 = [editImage](std::size_t at) { return LoadU32(editImage, at); };
    if (!editBuilt_) {
        IndexTable(players_, edit::kPlayerTableOffset, edit::kPlayerRecordSize,
                   edit::kPlayerRecordCount, editU32, offsetItself);
        IndexTable(created_, edit::kCreatedPlayerTableOffset, edit::kPlayerRecordSize,
                   edit::kCreatedPlayerRecordCount, editU32, offsetItself);
        IndexTable(
            teams_, edit::kTeamTableOffset, edit::kTeamRecordSize, edit::kTeamRecordCount,
            [editImage](std::size_t at) { return LoadU16(editImage, at + edit::kTeamIdOffset); },
            offsetItself);
        editBuilt_ = true;
    }
    if (!mlBuilt_) {
        IndexTable(
            linkedEditIds_, ml::kLinkTableOffset, ml::kLinkRecordSize, ml::kLinkRecordCount,
            [mlImage](std::size_t at) { return LoadU32(mlImage, at + ml::kLinkPlayerIdOffset); },
            [mlImage](std::size_t at) { return LoadU32(mlImage, at + ml::kLinkEditIdOffset); });
        mlBuilt_ = true;
    }
}

void NameLookup::Clear() {
    // The maps keep their room for the next build; Build resets them.
    editBuilt_ = false;
    mlBuilt_ = false;
}

// Callers always get an offset they can read a record at; fallback tells them that it is not this
// player's own.
EditPlayerMatch NameLookup::FindPlayer(std::uint32_t playerId) const {
    if (!IsBuilt()) {
        return {edit::kPlayerTableOffset, true};
    }
    if (const auto own = players_.Find(playerId)) {
        return {*own, false};
    }
    if (const auto editId = linkedEditIds_.Find(playerId)) {
        // A link to an id that no created player has falls through to the fallback.
        if (const auto created = created_.Find(*editId)) {
            return {*created, false};
        }
    }
    return {edit::kPlayerTableOffset, true};
}

std::optional<std::size_t> NameLookup::FindTeam(std::uint16_t editTeamId) const {
    if (!IsBuilt()) {
        return std::nullopt;
    }
    if (const auto team = teams_.Find(editTeamId)) {
        return std::size_t{*team};
    }
    return std::nullopt;
}

}  // namespace savedata
