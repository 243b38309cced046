// The edits file is read within limits: each limit is taken at its value and
// refused one past it, with the limit and where it was passed; names are
// checked and cut as they come.

#include "cli/edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cli/bounded_json.h"
#include "savedata/league_builder.h"
#include "tests/support/league_files.h"

namespace {

std::string Repeat(std::string_view piece, std::size_t times, std::string_view separator = ",") {
    std::string text;
    text.reserve(times * (piece.size() + separator.size()));
    for (std::size_t i = 0; i < times; ++i) {
        if (i > 0) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

TEST(BoundedJson, EachLimitTakesItsValueAndRefusesOneMore) {
    const cli::JsonLimits limits;
    const struct {
        const char* what;
        std::size_t limit;
        std::function<std::string(std::size_t)> text;  // the text at n of the limit's unit
        std::string refusal;                           // at limit + 1
        bool whole = true;                             // the text at the limit is a whole document
    } cases[] = {
        {"depth", limits.depth,
         [](std::size_t n) {
             // The list, a commit, its set and a group are four.
             return R"([{"players": [0], "set": {"stats": {"0": )" + std::string(n - 4, '[') + "0" +
                    std::string(n - 4, ']') + "}}}]";
         },
         "commit 1: set.stats.0: lists and objects nested more than 8 deep (an edits file needs "
         "4: the list of commits, a commit, its \"set\" and a group of the raw form)"},
        {"commits", limits.commits,
         [](std::size_t n) { return "[" + Repeat(R"({"players": [0]})", n) + "]"; },
         "commit 100001: more than 100000 commits in one file: split them across files"},
        {"players", limits.playersPerCommit,
         [](std::size_t n) { return R"([{"set": {}}, {"players": [)" + Repeat("0", n) + "]}]"; },
         "commit 2: players: more than 7500 players in one commit (a save has 7500)"},
        {"values", limits.values,
         // The list, the commit, its set and the list under "x" are four.
         [](std::size_t n) { return R"([{"set": {"x": [)" + Repeat("0", n - 4) + "]}}]"; },
         "commit 1: set.x: more than 1000000 values in one file (numbers, texts, lists and "
         "objects): split the commits across files"},
        {"a text", 4096,
         [](std::size_t n) { return R"([{"set": {"name": ")" + std::string(n, 'x') + "\"}}]"; },
         "at line 1, column 19: a text of 4097 bytes, more than the 4096 an edits file takes (a "
         "name holds 46)"},
        {"a text never closed", 4096, [](std::size_t n) { return "[\n  \"" + std::string(n, 'x'); },
         "at line 2, column 3: a text of 4097 bytes, more than the 4096 an edits file takes (a "
         "name holds 46)",
         false},
        {"a word", 4096,
         [](std::size_t n) {
             return R"([{"players": [)" + ("0." + std::string(n - 2, '0')) + "]}]";
         },
         "at line 1, column 15: a word of 4097 bytes, more than the 4096 an edits file takes (a "
         "name holds 46)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = cli::ReadBoundedJson(c.text(c.limit), limits);
        if (c.whole) {
            EXPECT_EQ(at.error, "");
            EXPECT_TRUE(at.document.is_array());
        }
        const auto past = cli::ReadBoundedJson(c.text(c.limit + 1), limits);
        EXPECT_EQ(past.error, c.refusal);
        EXPECT_TRUE(past.document.is_null()) << "nothing is kept of a refused text";
    }
}

TEST(BoundedJson, TheParsersOwnFaultsKeepTheirPlaceAndQuoteLittle) {
    // A bad escape late in a long text: the parser quotes all it read.
    const std::string text = "[\"" + std::string(3000, 'x') + "\\q\"]";
    const auto read = cli::ReadBoundedJson(text);
    EXPECT_EQ(read.error.rfind("not valid JSON at line 1, column 3004: syntax error while parsing "
                               "value - invalid string: forbidden character after backslash; "
                               "last read: '\"xxxxxxxx",
                               0),
              0u)
        << read.error;
    EXPECT_NE(read.error.find("... (3003 bytes)"), std::string::npos) << read.error;
    EXPECT_LT(read.error.size(), 300u);
}

// Player 0 is "Nu\u00F1ez"; player 1 is named through the fallback record.
class EditsNames : public ::testing::Test {
  protected:
    void SetUp() override {
        savedata::LeagueBuilder league;
        league.SetTitle(u"Edits").SetClubId(10).SetGroupSizes({1}).SetGroupOrder({0});
        league.PutSlot(0, 10, 1).PutTeamRecord(0, 1, "Caskerry Town");
        league.PutEditPlayer(0, 900, "Fallback");
        league.PutPlayer(0, 20, 10).PutEditPlayer(1, 20,
                                                  "Nu\xC3\xB1"
                                                  "ez");
        league.PutPlayer(1, 21, 10);
        data = testsupport::LoadLeague(league, dir);
        ASSERT_TRUE(data);
    }
    cli::ParsedEdits Rename(const std::string& name) {
        return cli::ParseEdits(R"([{"players": [0], "set": {"name": ")" + name + "\"}}]", *data);
    }

    testsupport::TempDir dir;
    std::unique_ptr<CSaveData> data;
};

TEST_F(EditsNames, ANameIsRefusedForWhatItIsOrStoredCutWithAWarning) {
    const struct {
        std::string name;
        std::string error;
    } refused[] = {
        {"", "commit 1 of 1: set.name: is empty: a player needs a name"},
        {"A\\u0000B", "commit 1 of 1: set.name: holds a zero character"},
        {"Nu\xC3\x83\xC2\xB1"
         "ez",
         "commit 1 of 1: set.name: is \"Nu\xC3\xB1"
         "ez\" with its character set changed (its "
         "UTF-8 read as Windows-1252 or Latin-1, as a spreadsheet shows a file it opened in the "
         "wrong character set), not a new name: open the file as UTF-8 and make the change "
         "again"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto parsed = Rename(c.name);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_TRUE(parsed.commits.empty());
    }

    // A name of the longest text taken is cut before it is converted, and
    // the warning quotes 64 bytes of it.
    const std::string longName(4096, 'n');
    const auto parsed = Rename(longName);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.warnings.size(), 1u);
    EXPECT_EQ(parsed.warnings[0], "commit 1 of 1: set.name: \"" + std::string(64, 'n') +
                                      "\"... (4096 bytes), more than the 46 a name holds; "
                                      "stored as \"" +
                                      std::string(46, 'n') + "\"");
    ASSERT_EQ(parsed.commits.size(), 1u);
    EXPECT_LT(parsed.commits[0].name->size(), 200u);
}

}  // namespace
