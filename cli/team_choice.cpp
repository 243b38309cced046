/*
 * Turns what the user typed for a team into a team id, or into an error that helps to pick one.
 * Digits alone are taken as an id and returned without a check that the league has it; other text
 * is matched by folded name against the teams of every group. One match gives its id, several are
 * listed with their ids, and none brings up teams of a similar name.
 */
#include "cli/team_choice.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "cli/terminal_text.h"
#include "platform/text.h"
#include "savedata/nearest_name.h"

namespace cli {
namespace {

// Letter case folded where it is plain: ASCII and the Latin-1 letters (a
// team name of the game's files is rarely anything else).
std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (auto& c : folded) {
        // Capitals lie 0x20 below their small letters here (0xC9 becomes 0xE9). 0xD7 is the
        // multiplication sign, which would turn into the division sign.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c = static_cast<char16_t>(c + 0x20);
        }
    }
    return folded;
}

// Pointers into data's groups, in group order; a team that stands in two groups appears twice.
std::vector<const TeamEntry*> Teams(const CSaveData& data) {
    std::vector<const TeamEntry*> teams;
    for (std::uint16_t k = 0; k < data.GetGroupCount(); ++k) {
        const TeamGroup& group = *data.GetGroup(k);
        for (std::size_t t = 0; t < group.teamCount; ++t) {
            teams.push_back(&group.teams[t]);
        }
    }
    return teams;
}

std::string Listed(const std::vector<const TeamEntry*>& teams) {
    // With 11 teams, eight are written out, then "and 3 more".
    constexpr std::size_t kShown = 8;
    std::string list;
    for (std::size_t i = 0; i < teams.size() && i < kShown; ++i) {
        list += (i ? ", " : "") + EchoText(platform::Utf16ToUtf8(teams[i]->Name())) + " (team id " +
                std::to_string(teams[i]->teamId) + ", group " +
                std::to_string(teams[i]->groupIndex + 1) + ")";
    }
    if (teams.size() > kShown) {
        list += " and " + std::to_string(teams.size() - kShown) + " more";
    }
    return list;
}

// The teams a name that matched none may have meant: those whose name holds
// it, else those within a slip of it.
std::vector<const TeamEntry*> Candidates(const std::vector<const TeamEntry*>& teams,
                                         const std::u16string& folded, const std::string& given) {
    std::vector<const TeamEntry*> holding, near;
    for (const auto* team : teams) {
        // An empty folded text would be found in every name, so ChooseTeam does not call this with
        // one.
        if (Folded(team->Name()).find(folded) != std::u16string::npos) {
            holding.push_back(team);
        } else if (savedata::EditDistance(given, platform::Utf16ToUtf8(team->Name())) <= 2) {
            near.push_back(team);
        }
    }
    return holding.empty() ? near : holding;
}

}  // namespace

std::optional<std::uint16_t> ChooseTeam(const CSaveData& data, const std::string& given,
                                        std::string& error) {
    // all_of is true for an empty text, which therefore has to be excluded first.
    const bool number = !given.empty() && std::all_of(given.begin(), given.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
        std::uint16_t id = 0;
        const auto [end, fault] = std::from_chars(given.data(), given.data() + given.size(), id);
        // An id above 65535, such as 70000, does not fit and falls through to the error.
        if (fault == std::errc() && end == given.data() + given.size()) {
            return id;
        }
        error = "no team of the league has team id " + given;
        return std::nullopt;
    }
    const auto teams = Teams(data);
    const std::u16string folded = Folded(platform::Utf8ToUtf16(given));
    std::vector<const TeamEntry*> named;
    for (const auto* team : teams) {
        // Nameless teams are skipped, so an empty text cannot choose one. Entries with an id
        // already seen are dropped, or a team in two groups would count as ambiguous.
        if (!team->Name().empty() && Folded(team->Name()) == folded &&
            std::none_of(named.begin(), named.end(),
                         [team](const TeamEntry* seen) { return seen->teamId == team->teamId; })) {
            named.push_back(team);
        }
    }
    if (named.size() == 1) {
        return named.front()->teamId;
    }
    const std::string shown = "'" + EchoText(given) + "'";
    if (named.size() > 1) {
        error = shown + " names " + std::to_string(named.size()) + " teams: " + Listed(named) +
                "; give the team id instead";
        return std::nullopt;
    }
    const auto candidates =
        folded.empty() ? std::vector<const TeamEntry*>() : Candidates(teams, folded, given);
    error = "no team of the league is named " + shown +
            (candidates.empty() ? "; 'gaffer-cli teams EDIT ML' lists the teams"
                                : "; teams of a name like it: " + Listed(candidates));
    return std::nullopt;
}

}  // namespace cli
