/*
 * Builds a fictional league of three groups and 58 teams, the same on each run. MakeDemoLeague
 * walks groups, teams and squad numbers; a player's role comes from his number, and his values,
 * then his name and, at the user's club, his training levels are drawn for it and handed to the
 * LeagueBuilder it returns. One Generator with a fixed seed goes through all of it, so the order
 * and number of draws are part of the result: one draw added or moved changes what follows.
 */
#include "cli/demo_league.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "savedata/player_record_layout.h"

namespace cli {
namespace {

namespace player = savedata::player;

// Fictional places; none is meant to be a real club's home.
constexpr const char* kPlaces[] = {
    "Ashford Vale",
    "Brindlemoor",
    "Caskerry",
    "Dunmore Bay",
    "Eldham",
    "Fairholt",
    "Glenwick",
    "Harrowgate Cross",
    "Ivelstead",
    "Kestrel Point",
    "Lowbridge",
    "Marrowdene",
    "Northcliff",
    "Oakhaven",
    "Pellmoor",
    "Quarry Hill",
    "Ravensholm",
    "Saltmere",
    "Thornbury Heath",
    "Ulverdale",
    "Westerlyn",
    "Yarrowby",
    "Amberlea",
    "Blackwater Ford",
    "Corrowin",
    "Drayfield",
    "Emberton",
    "Foxcombe",
    "Greyhallow",
    "Hollins Reach",
    "Kilbarrow",
    "Larkspur",
    "Millbrae Park",
    "Netherstowe",
    "Orrin Sound",
    "Pinecrest",
    "Redmarsh",
    "Stonebury",
    "Åsbrekka",
    "São Velmiro",
    "Münzberg",
    "Čelinov",
    "Łowiczany",
    "Ferrandière",
    "Villaverde del Río",
    "Østervik",
    "Królewo",
    "Niñador",
    "青岚",
    "白鹭湾",
    "东川",
    "云溪",
    "临海",
    "緑ヶ丘",
    "桜台",
    "海边",
    "北山",
    "石桥",
};
// Counts the CJK names that close kPlaces. TeamName finds them by position, so new ones go at the
// end with this number raised, other places before them.
constexpr std::size_t kCjkPlaces = 10;
constexpr const char* kSuffixes[] = {"Athletic", "Rovers", "Wanderers", "FC",       "Albion",
                                     "Town",     "City",   "Rangers",   "Sporting", "United"};
constexpr const char* kCjkSuffixes[] = {"竞技", "联队", " FC"};

constexpr const char* kFirstNames[] = {
    "Aled",  "Bram",  "Cormac", "Dario",  "Emil",  "Felix",  "Gavin",  "Hugo",
    "Ivo",   "Jonah", "Kasper", "Lionel", "Marek", "Nico",   "Otto",   "Pavel",
    "Quinn", "Rafe",  "Silas",  "Tobin",  "Ulric", "Viggo",  "Wyn",    "Xander",
    "Yuri",  "Zeno",  "José",   "Søren",  "René",  "Jürgen", "Matías", "Luís"};
constexpr const char* kLastNames[] = {
    "Ashdown", "Bellamy",    "Carrick",  "Delane",  "Ellery",   "Fenwick", "Garrow",   "Holloway",
    "Ingram",  "Jessop",     "Kettle",   "Lomax",   "Marlow",   "Northey", "Orchard",  "Pryce",
    "Quarrie", "Ridley",     "Stannard", "Tolland", "Upward",   "Vance",   "Whitlock", "Yeoman",
    "Brennæk", "Müllenhoff", "Schönau",  "Valdés",  "Dvořákov", "Nuñez"};
constexpr const char* kCjkFamily[] = {"王", "李", "张", "刘", "陈", "林"};
constexpr const char* kCjkGiven[] = {"建国", "志强", "明", "海涛", "伟", "宇航"};

// The sizes add up to 58, the number of entries in kPlaces, so no place is used twice. With more
// teams TeamName would wrap round and reuse places from the top.
constexpr std::uint8_t kGroupSizes[] = {20, 18, 20};
constexpr std::uint16_t kFirstTeamId = 100;
constexpr std::uint32_t kFirstPlayerId = 10'000;
constexpr std::uint16_t kClubTeamId = kFirstTeamId + 4;
// Squad roles by shirt order: three keepers, then defenders, midfielders, forwards.
enum class Role { kKeeper, kDefender, kMidfielder, kForward };

// Gives three keepers, eight defenders and eight midfielders; the rest are forwards, at least
// three of them in the smallest squad of 22.
Role RoleAt(std::size_t n) {
    if (n < 3) {
        return Role::kKeeper;
    }
    if (n < 11) {
        return Role::kDefender;
    }
    return n < 19 ? Role::kMidfielder : Role::kForward;
}

class Generator {
  public:
    std::uint32_t Next() { return static_cast<std::uint32_t>(random_()); }
    // Takes the remainder rather than std::uniform_int_distribution, whose results may differ
    // between standard libraries. Both ends are included and low must not exceed high: Between(22,
    // 30) is 22 plus a remainder by 9, so 0 to 8.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

  private:
    std::mt19937 random_{20101006};  // the standard fixes mt19937's sequence
};

std::string TeamName(std::size_t n) {
    const std::size_t places = std::size(kPlaces);
    const std::string place = kPlaces[n % places];
    // Indexes 48 to 57 are the CJK places. Their suffix is joined without a space, as " FC" brings
    // its own: team 48 becomes 青岚竞技, team 50 东川 FC.
    if (n % places >= places - kCjkPlaces) {
        return place + kCjkSuffixes[n % std::size(kCjkSuffixes)];
    }
    return place + " " + kSuffixes[(n * 7) % std::size(kSuffixes)];
}

// Each draw is its own statement: the operands of + are unsequenced, so two
// draws in one expression would name the players differently per compiler.
std::string PlayerName(std::size_t n, Generator& g) {
    if (g.Chance(6)) {
        const std::string family = kCjkFamily[g.Next() % std::size(kCjkFamily)];
        return family + kCjkGiven[g.Next() % std::size(kCjkGiven)];
    }
    // Either kind of name costs three draws, the one in Chance included, so the kind chosen does
    // not shift the draws of later players.
    const std::string first = kFirstNames[g.Next() % std::size(kFirstNames)];
    return first + " " + kLastNames[(n * 13 + g.Next()) % std::size(kLastNames)];
}

// Stats that lean the way the role asks: keepers keep, forwards finish.
void FillStats(savedata::PlayerValues& v, Role role, Generator& g) {
    // The shared base makes a player good or poor as a whole; single stats then spread from 43 (55
    // - 12) to 90 (80 + 10) before the role's changes.
    const int base = g.Between(55, 80);
    for (std::size_t i = 0; i < player::kStatCount; ++i) {
        v.stats[i] = static_cast<std::uint8_t>(std::clamp(base + g.Between(-12, 10), 30, 95));
    }
    auto lift = [&](std::initializer_list<std::size_t> stats, int by) {
        for (auto s : stats) {
            // The sum is an int, so it cannot wrap before the cap: 90 lifted by 20 is 110, stored
            // as 99.
            v.stats[s] = static_cast<std::uint8_t>(std::min(99, v.stats[s] + by));
        }
    };
    switch (role) {
        case Role::kKeeper:
            lift({25}, 20);
            for (std::size_t s : {0u, 8u, 14u, 15u, 16u}) {
                v.stats[s] = static_cast<std::uint8_t>(g.Between(25, 45));
            }
            break;
        case Role::kDefender:
            lift({1, 19, 20, 24}, 10);
            v.stats[25] = static_cast<std::uint8_t>(g.Between(30, 50));
            break;
        case Role::kMidfielder:
            lift({10, 11, 12, 13, 21, 22}, 8);
            v.stats[25] = static_cast<std::uint8_t>(g.Between(30, 50));
            break;
        case Role::kForward:
            lift({0, 4, 5, 14, 15, 16}, 10);
            v.stats[25] = static_cast<std::uint8_t>(g.Between(30, 50));
            break;
    }
}

void FillPositions(savedata::PlayerValues& v, Role role, Generator& g) {
    // Rows stand in the order of Role, whose value is the index, so a new role needs its row in
    // the same place. The keeper's row repeats 0 so that any draw gives GK.
    static constexpr std::array<std::array<std::size_t, 4>, 4> kByRole{{
        {0, 0, 0, 0},    // GK
        {2, 3, 1, 5},    // CB, SB, SW, WB
        {6, 4, 8, 7},    // CMF, DMF, AMF, SMF
        {11, 10, 9, 8},  // CF, SS, WF, AMF
    }};
    const auto& choices = kByRole[static_cast<std::size_t>(role)];
    v.positions[choices[g.Next() % 4]] = 1;
    // The second draw can hit the position already set, so only about 30 in 100 outfield players
    // end up with two: 40 in 100, times three chances in four.
    if (role != Role::kKeeper && g.Chance(40)) {
        v.positions[choices[g.Next() % 4]] = 1;
    }
}

void FillBasics(savedata::PlayerValues& v, Role role, Generator& g) {
    v.basics[player::kBasicAge] = static_cast<std::uint8_t>(g.Between(17, 36));
    v.basics[player::kBasicInjury] = static_cast<std::uint8_t>(g.Between(0, 2));
    v.basics[player::kBasicWeakFootAcc] = static_cast<std::uint8_t>(g.Between(1, 7));
    v.basics[player::kBasicWeakFootFreq] = static_cast<std::uint8_t>(g.Between(1, 7));
    v.basics[player::kBasicForm] = static_cast<std::uint8_t>(g.Between(2, 6));
    static constexpr std::uint8_t kLevel[] = {player::kAttackLevelNone, 2, 1, 0};
    v.basics[player::kBasicAttackLevel] = kLevel[static_cast<std::size_t>(role)];
    // The age test comes first, so only players of 34 or more cost a draw; swapping the two would
    // change everything drawn after.
    v.basics[player::kBasicWillRetire] = v.basics[player::kBasicAge] >= 34 && g.Chance(50);
}

void FillCards(savedata::PlayerValues& v, Generator& g) {
    // Counts draws, not cards: the same card may come up twice, so a count of 3 sets one to three.
    for (int n = g.Between(0, 3); n > 0; --n) {
        v.styleCards[g.Next() % player::kStyleCardCount] = 1;
    }
    for (int n = g.Between(0, 4); n > 0; --n) {
        v.skillCards[g.Next() % player::kSkillCardCount] = 1;
    }
}

savedata::PlayerValues MakePlayer(Role role, Generator& g) {
    savedata::PlayerValues v;
    FillStats(v, role, g);
    FillPositions(v, role, g);
    FillBasics(v, role, g);
    FillCards(v, g);
    return v;
}

std::array<std::uint8_t, 8> TrainingLevels(const savedata::PlayerValues& v, Generator& g) {
    std::array<std::uint8_t, 8> levels{};
    for (auto& level : levels) {
        level = static_cast<std::uint8_t>(g.Between(0, 6));
    }
    // All eight levels are drawn before this one is cleared, so keepers and others use the same
    // number of draws.
    if (v.positions[player::kPositionGK] == 0) {
        levels[player::kTrainingGoalkeeper] = 0;
    }
    return levels;
}

}  // namespace

savedata::LeagueBuilder MakeDemoLeague() {
    savedata::LeagueBuilder league;
    Generator g;
    league.SetTitle(u"Gaffer Demo League 2010/11").SetClubId(kClubTeamId);
    league.SetGroupSizes({std::begin(kGroupSizes), std::end(kGroupSizes)}).SetGroupOrder({0, 1, 2});
    // Record 0 of the name table names every player who has no record of his own.
    league.PutEditPlayer(0, 1, "Unregistered Player");

    // slot counts the empty slots as well: the groups fill slots 0 to 19, 21 to 38 and 40 to 59,
    // while team runs from 0 to 57 without a gap.
    std::size_t slot = 0, team = 0, playerIndex = 0, created = 0;
    for (std::size_t groupId = 0; groupId < std::size(kGroupSizes); ++groupId) {
        for (std::size_t t = 0; t < kGroupSizes[groupId]; ++t, ++team) {
            const auto teamId = static_cast<std::uint16_t>(kFirstTeamId + team);
            const auto editTeamId = static_cast<std::uint16_t>(team + 1);
            league.PutSlot(slot++, teamId, editTeamId, static_cast<std::uint32_t>(0x100 + groupId));
            league.PutTeamRecord(team, editTeamId, TeamName(team));
            const int squad = g.Between(22, 30);
            for (int n = 0; n < squad; ++n, ++playerIndex) {
                const auto values = MakePlayer(RoleAt(static_cast<std::size_t>(n)), g);
                const auto id = static_cast<std::uint32_t>(kFirstPlayerId + playerIndex);
                league.PutPlayer(playerIndex, id, teamId, values);
                // The last two of the club's squad: with 25 players n is 23 and 24, and their
                // names are filed under ids 500 and 501.
                const bool isCreated = teamId == kClubTeamId && n >= squad - 2;
                if (isCreated) {
                    // A player made in the Master League is named through a link.
                    const auto createdId = static_cast<std::uint32_t>(500 + created);
                    league.PutLink(created, id, createdId);
                    league.PutCreatedPlayer(created++, createdId, PlayerName(playerIndex, g));
                } else if (teamId != kFirstTeamId + 7 || n != 0) {
                    // Stored one place on, since record 0 holds the shared name. The first player
                    // of team 107 gets no record, which leaves the league one player without a
                    // name of his own.
                    league.PutEditPlayer(playerIndex + 1, id, PlayerName(playerIndex, g));
                }
                if (teamId == kClubTeamId) {
                    league.AddTraining(static_cast<std::uint16_t>(playerIndex),
                                       TrainingLevels(values, g));
                }
            }
        }
        ++slot;  // an empty slot between blocks, as the game leaves them
    }
    return league;
}

}  // namespace cli
