// gaffer-cli on files whose names are not UTF-8: every byte of a name given
// on the command line reaches the open and the rename, and the messages
// show such a name readably.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/command_line.h"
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
        for (const auto& a : args)
            argv.push_back(a.c_str());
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
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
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
