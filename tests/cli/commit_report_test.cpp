// What apply and import print is what they store: every difference the
// commit makes on a committed player, the save model's normalisations
// marked, the values asked for and not stored named, the counts as written.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "platform/text.h"
#include "savedata/checksum.h"
#include "savedata/league_builder.h"
#include "savedata/player_record_layout.h"
#include "tests/support/backup_folder.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;
namespace player = savedata::player;

// View 0 is stored beyond what the editor keeps: 12 playing-style cards and
// a skill card, age 14, and (patched in below) an injury of 3. View 1 is
// plain. View 2 is a goalkeeper with a Goalkeeper level of 5.
const LeagueBuilder& League() {
    static const LeagueBuilder league = [] {
        LeagueBuilder l;
        l.SetTitle(u"Report").SetClubId(10).SetGroupSizes({1}).SetGroupOrder({0});
        l.PutSlot(0, 10, 1).PutTeamRecord(0, 1, "Caskerry Town");
        // Name record 0 belongs to id 900, which no view has. The names of views 0 to 2 therefore
        // sit one further on, in records 1 to 3, so a record's index is not the view's index.
        l.PutEditPlayer(0, 900, "Fallback");
        const char* names[] = {"Over Limit", "Plain Jones", "Keeper Kay"};
        for (std::size_t i = 0; i < 3; ++i) {
            savedata::PlayerValues v;
            v.stats.fill(50);
            v.basics = {25, 1, 3, 4, 5, 1, 0};
            if (i == 0) {
                v.basics[player::kBasicAge] = 14;
                // Twelve style cards and the skill card below make 13, two over the 11 that are
                // kept; a commit drops the last style card and the skill card.
                for (std::size_t c = 0; c < 12; ++c) {
                    v.styleCards[c] = 1;
                }
                v.skillCards[0] = 1;
            }
            if (i == 2) {
                v.positions[player::kPositionGK] = 1;
            }
            const auto id = static_cast<std::uint32_t>(20 + i);
            l.PutPlayer(i, id, 10, v).PutEditPlayer(i + 1, id, names[i]);
            // All three views get the same levels, the last of them 5. What sets view 2 apart is
            // the GK position given above.
            l.AddTraining(static_cast<std::uint16_t>(i), {1, 1, 1, 1, 1, 1, 1, 5});
        }
        // Views 3 and 4 share one name record (one player id); view 5's
        // name record is empty.
        savedata::PlayerValues plain;
        plain.stats.fill(50);
        plain.basics = {25, 1, 3, 4, 5, 1, 0};
        l.PutPlayer(3, 40, 10, plain).PutPlayer(4, 40, 10, plain).PutEditPlayer(4, 40, "Twin Name");
        l.PutPlayer(5, 50, 10, plain).PutEditPlayer(5, 50, "");
        return l;
    }();
    return league;
}

class CommitReport : public ::testing::Test, protected testsupport::LeagueOnDisk {
  protected:
    // Runs before each test and again between the cases of one, so it has to rebuild everything a
    // commit may have changed.
    void SetUp() override {
        Write(League());
        // An injury of 3: both bits of byte 64, which the builder never writes.
        auto image = testsupport::ReadBytes(ml);
        // The injury fills the top two bits of this byte; setting both gives 3, and the OR leaves
        // the lower six bits alone.
        image[LeagueBuilder::PlayerRecordOffset(0) + 64] |= 0xC0;
        // Must follow the last change to the image, since the stored checksum has to match the
        // patched bytes for the save to load.
        savedata::FixChecksum(image);
        std::ofstream(ml, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        // Keeps the reference copy in step with the patched file, so that a comparison with
        // mlBefore does not take the patch for a change.
        mlBefore = image;
    }

    // Calls RunApply directly, without the command line, and writes the edits file afresh each
    // time. It returns the exit code; the report is left in out and any error in err.
    int Apply(const std::string& edits, bool dryRun) {
        const auto path = dir.File("edits.json");
        std::ofstream(path) << edits;
        out.str("");
        err.str("");
        cli::ApplyOptions options{testsupport::Wide(edit),
                                  testsupport::Wide(ml),
                                  testsupport::Wide(path.string()),
                                  {},
                                  {}};
        options.dryRun = dryRun;
        return cli::RunApply(options, out, err);
    }

    testsupport::BackupFolder backups;
    std::ostringstream out, err;
};

TEST_F(CommitReport, ApplyPrintsWhatTheSaveModelStoresAndADryRunWritesNothing) {
    // Builds an edit that asks for every card, keys "0" to "18" for style and "0" to "22" for
    // skill. The comma goes before every entry but the first, as JSON allows none at the end.
    std::string allCards = R"({"styleCards": {)";
    for (int c = 0; c < 19; ++c) {
        allCards += (c ? "," : "") + std::string("\"") + std::to_string(c) + "\": 1";
    }
    allCards += R"(}, "skillCards": {)";
    for (int c = 0; c < 23; ++c) {
        allCards += (c ? "," : "") + std::string("\"") + std::to_string(c) + "\": 1";
    }
    allCards += "}}";
    const std::string name60(60, 'n');
    // A change is counted when a stored value differs from before, whether or not it was asked
    // for: one stat set on view 0 gives 5, as age, injury and two cards are corrected with it. Of
    // the 19 + 23 = 42 cards asked for, 11 are stored and the other 31 are counted as not stored.
    const struct {
        const char* what;
        std::string edits;
        std::vector<std::string> lines;  // each must be printed
        std::string counts;
    } cases[] = {
        {"one value on a player over the card limit",
         R"([{"players": [0], "set": {"stats": {"0": 80}}}])",
         {"0 (Over Limit): age 14 -> 15 (age kept within 15-46)\n",
          "0 (Over Limit): injury 3 -> C (injury 3 is stored as C)\n",
          "0 (Over Limit): attack 50 -> 80\n", "0 (Over Limit): p12_enforcer 1 -> 0 (card limit)\n",
          "0 (Over Limit): s01_marauding 1 -> 0 (card limit)\n"},
         "5 change(s) to 1 player(s)\n"},
        {"all 42 cards",
         R"([{"players": [1], "set": )" + allCards + "}]",
         {"1 (Plain Jones): p11_long_ranger 0 -> 1\n",
          "1 (Plain Jones): p12_enforcer stays 0, not 1 (card limit)\n",
          "1 (Plain Jones): s23_super_sub stays 0, not 1 (card limit)\n"},
         "11 change(s) to 1 player(s); 31 value(s) asked for not stored\n"},
        {"the GK position taken from a goalkeeper with a Goalkeeper level",
         R"([{"players": [2], "set": {"positions": {"0": 0}}}])",
         {"2 (Keeper Kay): position_gk 1 -> 0\n",
          "2 (Keeper Kay): training_goalkeeper 5 -> 0 (no Goalkeeper level without the GK "
          "position)\n"},
         "2 change(s) to 1 player(s)\n"},
        {"a name longer than its field",
         R"([{"players": [1], "set": {"name": ")" + name60 + R"("}}])",
         {"1 (Plain Jones): name Plain Jones -> " + name60.substr(0, 46) +
          " (cut to the 46 bytes a name holds)\n"},
         "1 change(s) to 1 player(s)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Apply(c.edits, true), cli::kExitOk) << err.str();
        // Kept to compare with the report of the real run, which clears out.
        const std::string dryRun = out.str();
        for (const auto& line : c.lines) {
            EXPECT_NE(dryRun.find(line), std::string::npos) << dryRun;
        }
        // Matching the counts and the dry-run line as one string also shows that nothing is
        // printed between them.
        EXPECT_NE(dryRun.find(c.counts + "dry run: nothing was written\n"), std::string::npos)
            << dryRun;
        ExpectFilesUntouched();

        ASSERT_EQ(Apply(c.edits, false), cli::kExitOk) << err.str();
        // The real run must begin with the same report, up to where the dry run says that it wrote
        // nothing. What follows may differ, so only the beginning is compared.
        EXPECT_EQ(out.str().rfind(dryRun.substr(0, dryRun.find("dry run")), 0), 0u) << out.str();
        SetUp();  // the league as it was, for the next case
    }
}

TEST_F(CommitReport, ANameChangedThroughItsSharedRecordSaysSo) {
    // Views 3 and 4 have one name record, so the later rename wins for both. A single rename still
    // counts as a change to each player, which makes 3 with the attack value. If the later edit
    // puts the old name back, nothing changes, yet the earlier name is still counted as asked for
    // and not stored.
    const struct {
        const char* what;
        std::string edits;
        std::string report;  // the whole of it
    } cases[] = {
        {"a rename of one and a value of the other",
         R"([{"players": [3], "set": {"name": "First Rename"}},
             {"players": [4], "set": {"attack": 60}}])",
         "3 (Twin Name): name Twin Name -> First Rename\n"
         "4 (Twin Name): name Twin Name -> First Rename (shares its name record with 3)\n"
         "4 (Twin Name): attack 50 -> 60\n"
         "3 change(s) to 2 player(s)\n"},
        {"both renamed, differently",
         R"([{"players": [3], "set": {"name": "First Rename"}},
             {"players": [4], "set": {"name": "Second Rename"}}])",
         "3 (Twin Name): name Twin Name -> Second Rename, not First Rename (overwritten by the "
         "later rename of 4, which shares its name record)\n"
         "4 (Twin Name): name Twin Name -> Second Rename\n"
         "2 change(s) to 2 player(s); 1 value(s) asked for not stored\n"},
        {"renamed back by the later one",
         R"([{"players": [3], "set": {"name": "First Rename"}},
             {"players": [4], "set": {"name": "Twin Name"}}])",
         "3 (Twin Name): name stays Twin Name, not First Rename (overwritten by the later rename "
         "of 4, which shares its name record)\n"
         "0 change(s) to 0 player(s); 1 value(s) asked for not stored\n"},
        {"an empty name shown as such", R"([{"players": [5], "set": {"name": "Named"}}])",
         "5 (\"\"): name \"\" -> Named\n1 change(s) to 1 player(s)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dry runs only, so each case starts from the same league without a new SetUp.
        ASSERT_EQ(Apply(c.edits, true), cli::kExitOk) << err.str();
        // Compared in full, so an extra line for either of the two players would fail as well.
        EXPECT_EQ(out.str(), c.report + "dry run: nothing was written\n");
    }
}

TEST_F(CommitReport, TheStoredPlayerIsWhatTheReportSays) {
    ASSERT_EQ(Apply(R"([{"players": [0], "set": {"stats": {"0": 80}}}])", false), cli::kExitOk)
        << err.str();
    // Reads the saves back from disk, so the checks below see what was written and not what apply
    // held in memory.
    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data);
    const auto& view = *data->GetPlayerView(0);
    EXPECT_EQ(view.GetBasic(player::kBasicAge), 15);
    // The report calls this value C, and it is stored as 0.
    EXPECT_EQ(view.GetBasic(player::kBasicInjury), 0);
    EXPECT_EQ(view.GetStat(0), 80);
    // Indexes count from 0 and the printed names from 1: style card 11 is p12_enforcer and skill
    // card 0 is s01_marauding, the two dropped by the card limit.
    EXPECT_EQ(view.GetStyleCard(11), 0);
    EXPECT_EQ(view.GetSkillCard(0), 0);
}

}  // namespace
