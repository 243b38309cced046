#pragma once
// A team as a user names it on the command line: by its team id, or by its
// name as `gaffer-cli teams` lists it.

#include <cstdint>
#include <optional>
#include <string>

#include "savedata/savedata.h"

namespace cli {

// The team id that given names in the league: a number is a team id; other
// text is a team's exact name in any ASCII or Latin-1 letter case. None,
// with error saying why and the teams it may have meant, when no team or
// more than one has that name.
std::optional<std::uint16_t> ChooseTeam(const CSaveData& data, const std::string& given,
                                        std::string& error);

}  // namespace cli
