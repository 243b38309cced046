// Finding players: names folded for case, accents and width; queries of
// words and conditions, and the messages for what cannot be read; matches
// in league order over a small league whose view order is not its league
// order.

#include "savedata/player_match.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "savedata/league_builder.h"
#include "savedata/name_fold.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;
using savedata::ParsePlayerQuery;
namespace player = savedata::player;

std::u16string U16(const char* utf8) {
    return platform::Utf8ToUtf16(utf8);
}

// Name and typed text are both folded and then compared by substring search, so a row marked false
// needs folded text that occurs nowhere in the folded name: "nuñes" becomes "nunes", which "nunez"
// does not contain. A fold can lengthen a text, as ß becomes "ss". The decomposed name is split
// into two literals because the hex escape would otherwise take the following "e" as one more hex
// digit.
TEST(NameFold, FindsNamesWithoutCaseAccentsOrWidth) {
    const struct {
        const char* name;
        const char* typed;
        bool found;
    } cases[] = {
        {"Diego Nuñez", "nunez", true},
        {"Tomáš Dvořák", "DVORAK", true},
        {"林明", "林", true},
        {"林明", "木", false},
        {"ＦＥＬＩＸ Ｈｕｇｏ", "felix", true},  // full-width Latin folds to ASCII
        {"Felix 10", "ｆｅｌｉｘ １０", true},
        {"Søren Ærø", "soren aero", true},  // letters with no decomposition
        {"Łukasz Straße", "lukasz strasse", true},
        {"Nguyễn Văn", "nguyen van", true},  // Latin Extended Additional
        {"Nun\xCC\x83"
         "ez",
         "nuñez", true},  // a name stored decomposed
        {"Ольга Ёлкина", "ОЛЬГА ЕЛКИНА", true},
        {"ガンバ", "ｶﾞﾝﾊﾞ", true},  // half-width katakana
        {"Nunez", "nuñes", false},
        {"Dvořák", "dvorakk", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.typed);
        const std::u16string name = savedata::Folded(U16(c.name));
        const std::u16string typed = savedata::Folded(U16(c.typed));
        EXPECT_EQ(name.find(typed) != std::u16string::npos, c.found);
    }
    // A search by halves over an unsorted table would miss some letters and still find others, so
    // the order is checked apart from the names above.
    const auto table = savedata::NameFoldTable();
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.from < b.from;
    })) << "the table is searched by halves";
}

// The messages quote the condition after folding and with the spaces round its operator gone:
// "attack == 90" is quoted as 'attack==90' and "positon=CF" as 'positon=cf'.
TEST(PlayerQuery, SaysWhatItCannotRead) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"atack>=90", "'atack>=90': unknown key 'atack' (did you mean 'attack'?)"},
        {"nunez positon=CF", "'positon=cf': unknown key 'positon' (did you mean 'position'?)"},
        {"qqqqqqqq=1", "'qqqqqqqq=1': unknown key 'qqqqqqqq' (the nearest key is "},
        {"attack=>90", "'attack=>90': '=>' is not a comparison (=, !=, <, <=, > or >=)"},
        {"attack == 90", "'attack==90': '==' is not a comparison"},
        {"attack>=900", "'attack>=900': 900 is out of range (0 to 99)"},
        {"form>=9", "'form>=9': 9 is out of range (1 to 8)"},
        {"injury=D", "'injury=d': \"d\" is not one of C, B or A"},
        {"attack>=x", "'attack>=x': \"x\" is not a whole number"},
        {"attack_level<Balance", "'attack_level<balance': attack_level is only = or !="},
        {"position>CF", "'position>cf': a position is only = or !=, as in position=CF"},
        {"position=XX", "'position=xx': 'xx' is not a position (GK, SW, CB, SB, DMF, WB,"},
        {">=90", "'>=90': no key before >="},
        {"attack >=", "'attack>=': no value after >="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParsePlayerQuery(U16(c.text));
        // Only as many characters as the expected text has are compared, so a row may stop before
        // the lists and suggestions that follow. A message shorter than the expected text still
        // fails.
        EXPECT_EQ(parsed.error.substr(0, std::string_view(c.error).size()), c.error);
        // One unreadable condition empties the whole query. In "nunez positon=CF" the word before
        // the bad condition is dropped as well.
        EXPECT_TRUE(parsed.query.words.empty() && parsed.query.conditions.empty());
    }
}

// Sets just the values that the queries below tell apart. Form is stored from 0 to 7 but queried
// as 1 to 8, so a stored 5 answers to form=6. Injury 0, 1 and 2 are the letters C, B and A.
savedata::PlayerValues Values(std::uint8_t attack, std::uint8_t form, std::uint8_t injury,
                              std::uint8_t attackLevel, bool centreForward) {
    savedata::PlayerValues v;
    v.stats.fill(50);
    v.stats[0] = attack;
    v.basics[player::kBasicAge] = 25;
    v.basics[player::kBasicForm] = form;
    v.basics[player::kBasicInjury] = injury;
    v.basics[player::kBasicAttackLevel] = attackLevel;
    // Index 11 is the position that position=CF and position_cf=1 both read.
    v.positions[11] = centreForward ? 1 : 0;
    return v;
}

// Group 1: teams 10 (views 1 and 3) and 11 (view 2); group 2: team 20
// (view 0); view 4 is in no team. League order: 1, 3, 2, 0, 4.
LeagueBuilder MakeLeague() {
    // Slot 2 stays blank between the two groups' blocks. The third argument of PutSlot is the id
    // under which PutTeamRecord stores the team's name, and is separate from the team id before
    // it.
    LeagueBuilder league;
    league.SetClubId(10).SetGroupSizes({2, 1}).SetGroupOrder({0, 1});
    league.PutSlot(0, 10, 1).PutSlot(1, 11, 2).PutSlot(3, 20, 3);
    league.PutTeamRecord(0, 1, "Caskerry Town")
        .PutTeamRecord(1, 2, "Eldham")
        .PutTeamRecord(2, 3, "青岚");
    const struct {
        std::uint16_t team;
        const char* name;
        savedata::PlayerValues values;
    } players[] = {
        {20, "林明", Values(90, 6, 2, player::kAttackLevelNone, false)},
        {10, "Diego Nuñez", Values(95, 5, 1, 0, true)},
        {11, "Tomáš Dvořák", Values(89, 2, 0, 1, false)},
        {10, "ＦＥＬＩＸ Ｈｕｇｏ", Values(50, 0, 0, 2, false)},
        {99, "Søren Ærø", Values(70, 7, 2, 0, true)},
    };
    // The row number becomes the view number that the expected lists use. The player table and the
    // edit table get the same index and id for each player, which keeps a name with its values.
    for (std::size_t i = 0; i < std::size(players); ++i) {
        const auto id = static_cast<std::uint32_t>(100 + i);
        league.PutPlayer(i, id, players[i].team, players[i].values);
        league.PutEditPlayer(i, id, players[i].name);
    }
    // Gives view 2 a first training level of 3. It is the league's one training record, which is
    // why training_shoot!=3 matches nobody.
    league.AddTraining(2, {3, 0, 0, 0, 0, 0, 0, 0});
    return league;
}

class PlayerFinder : public ::testing::Test {
  protected:
    void SetUp() override {
        data = testsupport::LoadLeague(MakeLeague(), dir);
        // A fatal failure here leaves SetUp before Build can dereference a null pointer, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(data);
        finder.Build(*data);
    }

    // Returns the view numbers in the order Find gives them, so callers check the order as well as
    // the members. A text that does not parse is reported but not fatal: its query is empty, and
    // the search then lists the whole league.
    std::vector<std::uint16_t> Found(const char* text) {
        const auto parsed = ParsePlayerQuery(U16(text));
        EXPECT_EQ(parsed.error, "") << text;
        std::vector<std::uint16_t> views;
        for (const auto& place : finder.Find(parsed.query)) {
            views.push_back(place.view);
        }
        return views;
    }

    // Members are destroyed in reverse order, so the finder goes first, then the data it reads
    // during Find, then the directory. Keep the finder declared after the data.
    testsupport::TempDir dir;
    std::unique_ptr<CSaveData> data;
    savedata::CPlayerFinder finder;
};

using Views = std::vector<std::uint16_t>;

// Attacks of 89 and 90 sit side by side, so a comparison that is off by one changes a result:
// attack>=90 gives views 1 (95) and 0 (90) but not 2 (89). View 1 comes before view 0 because its
// team's group is listed first.
TEST_F(PlayerFinder, FindsEveryMatchInLeagueOrder) {
    const struct {
        const char* text;
        Views views;
    } cases[] = {
        {"", {1, 3, 2, 0, 4}},  // every player, those in no team last
        {"nunez", {1}},
        {"DVORAK", {2}},
        {"林", {0}},
        {"felix", {3}},
        {"ｄｉｅｇｏ", {1}},
        {"nunez diego", {1}},  // every word, in any order
        {"diego dvorak", {}},
        {"o", {1, 3, 2, 4}},
        {"attack>=90", {1, 0}},
        {"attack > 89", {1, 0}},
        {"attack<90", {3, 2, 4}},
        {"attack<=89", {3, 2, 4}},
        {"attack=89", {2}},
        {"attack!=89", {1, 3, 0, 4}},
        {"form>=6", {1, 0, 4}},  // form as shown, 1 to 8
        {"form=1", {3}},
        {"injury=A", {0, 4}},
        {"injury>=b", {1, 0, 4}},  // C < B < A
        {"injury<B", {3, 2}},
        {"position=CF", {1, 4}},
        {"position!=cf", {3, 2, 0}},
        {"position_cf=1", {1, 4}},
        {"attack_level=none", {0}},
        {"attack_level!=None", {1, 3, 2, 4}},
        {"attack_level=Defence", {3}},
        {"training_shoot=3", {2}},
        {"training_shoot!=3", {}},  // no training record, no training level
        {"nunez attack>=90 position=CF", {1}},
        {"ａｔｔａｃｋ＞＝９０　ＦＯＲＭ＞＝７", {0}},  // a condition in full width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Found(c.text), c.views);
    }
}

TEST_F(PlayerFinder, ReadsValuesAsTheyAreNowAndNamesAsTheyWereAtBuild) {
    // Lifts view 3 from 50 to 99, which puts it between views 1 and 0 without a new Build. The new
    // name is found only after Build has run again.
    data->GetPlayerView(3)->SetStat(0, 99);
    data->GetPlayerView(3)->SetName(u"Hugo Renamed");
    EXPECT_EQ(Found("attack>=90"), (Views{1, 3, 0}));
    EXPECT_EQ(Found("renamed"), Views{});
    finder.Build(*data);
    EXPECT_EQ(Found("renamed"), Views{3});
    const auto found = finder.Find(ParsePlayerQuery(u"hugo").query);
    ASSERT_EQ(found.size(), 1u);
    // A match carries a pointer to the index's own team entry, not to a copy.
    EXPECT_EQ(found[0].team, data->FindTeamEntry(10));
}

}  // namespace
