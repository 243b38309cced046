#pragma once
// The league as the editor browses it: groups, each with its teams, each
// with the indexes of its players' views.

#include <array>
#include <cstdint>
#include <string_view>

#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

struct TeamEntry {
    std::uint16_t groupIndex = 0;
    std::uint16_t teamIndex = 0;
    std::uint16_t teamId = 0;
    std::uint16_t editTeamId = 0;
    std::uint16_t playerCount = 0;
    std::array<std::uint16_t, savedata::ml::kMaxPlayersPerTeam> players{};
    // Zero-terminated when shorter; empty when EDIT.bin has no record for it.
    std::array<char16_t, savedata::edit::kTeamNameSize> name{};

    std::u16string_view Name() const {
        const std::u16string_view all(name.data(), name.size());
        return all.substr(0, all.find(u'\0'));
    }
};

struct TeamGroup {
    std::uint16_t teamCount = 0;
    std::uint32_t groupWord = 0;  // copied from the block's first slot, never interpreted
    std::array<TeamEntry, savedata::ml::kMaxTeamsPerGroup> teams{};
};
