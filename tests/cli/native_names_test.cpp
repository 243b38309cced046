// gaffer-cli on files whose names are not UTF-8: every byte of a name given
// on the command line reaches the open and the rename, and the messages
// show such a name readably; and every command on names and paths that
// hold control characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/command_line.h"
#include "cli/csv.h"
#include "savedata/league_builder.h"
#include "tests/support/backup_folder.h"
#include "tests/support/temp_dir.h"

namespace {

savedata::LeagueBuilder SmallLeague() {
    savedata::LeagueBuilder league(77u);
    league.SetTitle(u"Names").SetClubId(10);
    league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 1);
    league.PutTeamRecord(0, 1, "Caskerry Town");
    league.PutPlayer(0, 100, 10);
    league.PutEditPlayer(0, 100, "Aled Ashdown");
    return league;
}

class NativeNames : public ::testing::Test {
  protected:
    void SetUp() override {
        const savedata::LeagueBuilder league = SmallLeague();
        testsupport::WriteBytes(File("EDIT.bin"), league.FinishEdit());
        testsupport::WriteBytes(File("ML.bin"), league.FinishML());
        testsupport::WriteBytes(File(kEdit), league.FinishEdit());
        testsupport::WriteBytes(File(kML), league.FinishML());
        std::ofstream(File("edits.json")) << R"([{"players":[0],"set":{"stats":{"0":81}}}])";
    }

    std::string File(const std::string& name) const { return dir.File(name).string(); }
    // The name as messages show it.
    std::string Shown(const std::string& shownName) const { return File(shownName); }

    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "gaffer-cli");
        std::vector<const char*> argv;
        for (const auto& a : args) {
            argv.push_back(a.c_str());
        }
        out.str("");
        err.str("");
        return cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    }

    // A stray 0xFF, an overlong '/', an encoded surrogate, a code point
    // beyond U+10FFFF and a cut sequence at the end.
    static constexpr const char* kEdit = "ED\xFFIT.bin";
    static constexpr const char* kML = "ML\xC0\xAF\xED\xA0\x80.bin";
    static constexpr const char* kOutEdit = "out-\xF4\x90\x80\x80.bin";
    static constexpr const char* kOutML = "out-\xE2\x82";

    testsupport::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(NativeNames, VerifyAndInfoOpenThem) {
    ASSERT_EQ(Run({"verify", File(kEdit), File(kML)}), 0) << err.str();
    const std::string lines = out.str();
    EXPECT_NE(lines.find(Shown("ED\\xFFIT.bin") + ": ok (EDIT.bin"), std::string::npos) << lines;
    EXPECT_NE(lines.find(Shown("ML\\xC0\\xAF\\xED\\xA0\\x80.bin") + ": ok (Master League save"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find('\xFF'), std::string::npos) << "a raw byte reached the terminal";

    ASSERT_EQ(Run({"info", File(kEdit), File(kML)}), 0) << err.str();
    EXPECT_NE(out.str().find("Title: Names"), std::string::npos) << out.str();
}

// The outputs are written under exactly the names given, with exactly the
// bytes the same edits give on plainly named files.
TEST_F(NativeNames, ApplyWritesUnderTheNamesGiven) {
    ASSERT_EQ(Run({"apply", File("EDIT.bin"), File("ML.bin"), File("edits.json"), "--out-edit",
                   File("plain-edit.bin"), "--out-ml", File("plain-ml.bin")}),
              0)
        << err.str();
    ASSERT_EQ(Run({"apply", File(kEdit), File(kML), File("edits.json"), "--out-edit",
                   File(kOutEdit), "--out-ml", File(kOutML)}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("wrote " + Shown("out-\\xE2\\x82") + " and " +
                             Shown("out-\\xF4\\x90\\x80\\x80.bin")),
              std::string::npos)
        << out.str();
    ASSERT_TRUE(std::filesystem::is_regular_file(File(kOutEdit)));
    ASSERT_TRUE(std::filesystem::is_regular_file(File(kOutML)));
    EXPECT_EQ(testsupport::ReadBytes(File(kOutEdit)),
              testsupport::ReadBytes(File("plain-edit.bin")));
    EXPECT_EQ(testsupport::ReadBytes(File(kOutML)), testsupport::ReadBytes(File("plain-ml.bin")));
}

// In place: the file of that name is replaced, and nothing appears beside it.
TEST_F(NativeNames, ApplyInPlaceReplacesThatFile) {
    const auto mlBefore = testsupport::ReadBytes(File(kML));
    ASSERT_EQ(Run({"apply", File(kEdit), File(kML), File("edits.json"), "--no-backup"}), 0)
        << err.str();
    EXPECT_NE(testsupport::ReadBytes(File(kML)), mlBefore);
    ASSERT_EQ(Run({"verify", File(kEdit), File(kML)}), 0) << out.str() << err.str();
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 5u);  // the two pairs and the edits
}

TEST_F(NativeNames, AFailureNamesTheFileReadably) {
    EXPECT_EQ(Run({"verify", File("missing-\xFF.bin")}), 1);
    EXPECT_EQ(out.str(), Shown("missing-\\xFF.bin") + ": cannot open: No such file or directory\n");
}

// A save in place backs the file up under a name made from its own bytes,
// which backups lists readably and restore takes back.
TEST_F(NativeNames, BackupsKeepTheBytesOfTheName) {
    testsupport::BackupFolder backups;
    const auto mlBefore = testsupport::ReadBytes(File(kML));
    ASSERT_EQ(Run({"apply", File(kEdit), File(kML), File("edits.json")}), 0) << err.str();
    const std::vector<std::string> names = backups.Names();
    ASSERT_EQ(names.size(), 1u) << "EDIT.bin is written as it was: no backup";
    const std::string& mlBackup = names[0];
    EXPECT_TRUE(mlBackup.starts_with("ML\xC0\xAF\xED\xA0\x80-")) << mlBackup;
    EXPECT_EQ(testsupport::ReadBytes(backups.Path() / mlBackup), mlBefore);
    const std::string shownBackup = "ML\\xC0\\xAF\\xED\\xA0\\x80" + mlBackup.substr(7);
    EXPECT_NE(out.str().find("backup made: " + (backups.Path() / "").string() + shownBackup),
              std::string::npos)
        << out.str();

    ASSERT_EQ(Run({"backups", kML}), 0) << err.str();
    EXPECT_NE(out.str().find("  " + shownBackup + "  "), std::string::npos) << out.str();
    ASSERT_EQ(Run({"restore", mlBackup, File(kML)}), 0) << err.str();
    EXPECT_EQ(testsupport::ReadBytes(File(kML)), mlBefore);
}

}  // namespace

namespace {

// Control characters in every name and path a command prints: in the
// names of the save (a team, players, the title) and, where the system
// allows it, in the names of the files. Each is shown escaped, so none
// forges a line of a listing or reaches the terminal as a command.
#ifdef _WIN32
constexpr const char* kMark = "";  // Windows allows no control character in a file name
constexpr const char* kShownMark = "";
#else
constexpr const char* kMark = "\n\x1B[2J";
constexpr const char* kShownMark = "\\n\\x1B[2J";
#endif

savedata::LeagueBuilder MarkedLeague(std::uint32_t firstId) {
    savedata::PlayerValues values;
    values.stats.fill(50);
    values.basics = {25, 1, 3, 4, 5, 1, 0};
    savedata::LeagueBuilder league(78u);
    league.SetTitle(u"Season \x1B]0;x\x07").SetClubId(10);
    league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 1);
    league.PutTeamRecord(0, 1, "Red\x1B[31m\nTown");
    league.PutEditPlayer(0, 900,
                         "Fall\x1B"
                         "back");
    league.PutPlayer(0, firstId, 10, values).PutEditPlayer(1, firstId, "Ash\ndown\x1B[0m");
    league.PutPlayer(1, 101, 10, values);  // named through the fallback record
    return league;
}

class ShownNames : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [league, suffix] :
             {std::pair{MarkedLeague(100), ""}, {MarkedLeague(102), "-b"}}) {
            testsupport::WriteBytes(File(std::string("ED") + kMark + suffix + ".bin"),
                                    league.FinishEdit());
            testsupport::WriteBytes(File(std::string("ML") + kMark + suffix + ".bin"),
                                    league.FinishML());
        }
        std::ofstream(File("edits.json")) << R"([{"players":[0],"set":{"stats":{"0":81}}}])";
    }

    std::string File(const std::string& name) const { return dir.File(name).string(); }
    std::string Marked(const char* stem) const { return File(stem + std::string(kMark)); }
    std::string Shown(const char* stem) const { return File(stem + std::string(kShownMark)); }

    // The roster with the first player's age changed, written as export
    // writes it, for import to report.
    std::string EditedRoster(const std::string& csv) const {
        const cli::CsvDocument roster = cli::ReadCsv(csv);
        std::string text;
        for (std::size_t r = 0; r < roster.records.size(); ++r) {
            auto fields = roster.records[r].fields;
            const auto& header = roster.records[0].fields;
            const auto age = std::find(header.begin(), header.end(), "age") - header.begin();
            if (r == 1) {
                fields[static_cast<std::size_t>(age)] = "26";
            }
            for (std::size_t f = 0; f < fields.size(); ++f) {
                if (f > 0) {
                    text += ',';
                }
                cli::AppendCsvField(text, fields[f]);
            }
            text += cli::kCsvLineEnd;
        }
        return text;
    }

    testsupport::TempDir dir;
};

TEST_F(ShownNames, EveryCommandShowsThemEscaped) {
    testsupport::BackupFolder backups;
    const std::string edit = Marked("ED") + ".bin", ml = Marked("ML") + ".bin";
    const std::string csv = Marked("roster") + ".csv";
    const std::string shownEdit = Shown("ED") + ".bin", shownML = Shown("ML") + ".bin";
    const std::string shownCsv = Shown("roster") + ".csv";
    const std::string backupPrefix =
        (backups.Path() / "").string() + "ML" + kShownMark + "-";  // the time follows
    const std::string player = "Ash\\ndown\\x1B[0m", team = "Red\\x1B[31m\\nTown";
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> shown;  // each found on standard output or error
    } cases[] = {
        {{"verify", edit, ml}, 0, {shownEdit + ": ok (EDIT.bin", shownML + ": ok (Master"}},
        {{"info", edit, ml},
         0,
         {"Title: Season \\x1B]0;x\\x07\n", "Your club: " + team + " (team id 10",
          "  1  id 101  Fall\\x1Bback\n"}},
        {{"teams", edit, ml}, 0, {"     10  " + team + "  (2 players, your club)\n"}},
        {{"diff", edit, ml, Marked("ED") + "-b.bin", Marked("ML") + "-b.bin"},
         1,
         {player + " (100): only in A (index 0)\n", player + " (102): only in B (index 0)\n"}},
        {{"dump", edit, ml}, 0, {"\"Season \\u001b]0;x\\u0007\""}},  // JSON's own escapes
        {{"export", edit, ml, "--team", "\xFF\x1B"},
         1,
         {"no team of the league is named '\\xFF\\x1B'"}},
        {{"apply", edit, ml, File("edits.json")},
         0,
         {"0 (" + player + "): attack 50 -> 81\n", "backup made: " + backupPrefix,
          "wrote " + shownML + " and " + shownEdit + "\n"}},
        {{"backups", std::string("ML") + kMark + ".bin"},
         0,
         {"backups of ML" + std::string(kShownMark) + ".bin in ",
          "\n  ML" + std::string(kShownMark) + "-"}},
        {{"export", edit, ml, "-o", csv}, 0, {"exported 2 player(s) to " + shownCsv + "\n"}},
        {{"import", edit, ml, Marked("edited") + ".csv", "--no-backup"},
         0,
         {"0 (" + player + "): age 25 -> 26\n", "wrote " + shownML + " and " + shownEdit + "\n"}},
        {{"import", edit, ml, Marked("missing") + ".csv"}, 1, {Shown("missing") + ".csv: "}},
        {{"demo", Marked("demo")}, 0, {"wrote " + Shown("demo") + "/EDIT.bin\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        if (c.args.front() == "import" && c.status == 0) {
            std::ifstream exported(csv, std::ios::binary);
            std::ofstream(Marked("edited") + ".csv", std::ios::binary)
                << EditedRoster(std::string(std::istreambuf_iterator<char>(exported), {}));
        }
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "gaffer-cli");
        std::vector<const char*> argv;
        for (const auto& a : args) {
            argv.push_back(a.c_str());
        }
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err),
                  c.status)
            << err.str();
        const std::string printed = out.str() + err.str();
        for (const auto& shown : c.shown) {
            EXPECT_NE(printed.find(shown), std::string::npos) << shown << " in:\n" << printed;
        }
        EXPECT_EQ(printed.find('\x1B'), std::string::npos) << printed;
    }
}

}  // namespace
