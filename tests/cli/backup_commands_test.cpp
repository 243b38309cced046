// gaffer-cli backups, restore and --no-backup, on the backups apply makes.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files_fault.h"
#include "savedata/backups.h"
#include "savedata/league_builder.h"
#include "tests/support/backup_folder.h"
#include "tests/support/league_files.h"

namespace {

using testsupport::ReadBytes;

// Runs apply, backups and restore in-process against a small league on disk, and checks exit
// codes, printed text and the bytes of the saves and their backups. The fixture writes the league
// and an edits file before each test, and each command replaces the output of the one before. The
// tests let apply or hand-written files fill the backup folder, then list or restore from it. One
// process stands for several runs of the program, so ForgetBackupsOfThisRun must come between
// commands that are meant to be separate runs.
const savedata::LeagueBuilder& League() {
    static const savedata::LeagueBuilder league = [] {
        savedata::LeagueBuilder l;
        l.SetTitle(u"Backups").SetClubId(10).SetGroupSizes({1}).SetGroupOrder({0});
        l.PutSlot(0, 10, 1).PutTeamRecord(0, 1, "Caskerry Town");
        savedata::PlayerValues v;
        v.stats.fill(50);
        v.basics = {25, 1, 3, 4, 5, 1, 0};
        l.PutPlayer(0, 12, 10, v).PutEditPlayer(0, 12, "Aled Ashdown");
        return l;
    }();
    return league;
}

class BackupCommands : public ::testing::Test, protected testsupport::LeagueOnDisk {
  protected:
    void SetUp() override {
        Write(League());
        // The edit changes a stat and a name, so both saves change and both get a backup. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // command reads it.
        std::ofstream(dir.File("edits.json"))
            << R"([{"players": [0], "set": {"stats": {"0": 80}, "name": "Aled Ash"}}])";
    }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "gaffer-cli");
        // The pointers refer to the strings in args, so args must not change between this loop and
        // the end of the call.
        std::vector<const char*> argv;
        for (const auto& a : args) {
            argv.push_back(a.c_str());
        }
        // Dropping the previous output lets a test check the text of the last command alone.
        out.str("");
        err.str("");
        return cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    int Apply(bool noBackup) {
        std::vector<std::string> args{"apply", edit, ml, dir.File("edits.json").string()};
        if (noBackup) {
            args.push_back("--no-backup");
        }
        return Run(args);
    }
    // Returns the full path of the first backup of that stem, or an empty string if there is none.
    // With several backups of one stem the result depends on the order of Names(), so a test with
    // two must tell them apart itself.
    std::string Backup(const std::string& stem) const {
        for (const auto& name : backups.Names()) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix: "ML_TEST" accepts "ML_TEST-20200101T120000Z.bin".
            if (name.rfind(stem + "-", 0) == 0) {
                return (backups.Path() / name).string();
            }
        }
        return {};
    }

    testsupport::BackupFolder backups;
    std::ostringstream out, err;
};

TEST_F(BackupCommands, ApplyBacksUpUnlessToldNotToAndBackupsListsThem) {
    ASSERT_EQ(Apply(true), cli::kExitOk) << err.str();
    EXPECT_TRUE(backups.Names().empty());
    EXPECT_EQ(Run({"backups"}), cli::kExitOk);
    EXPECT_EQ(out.str(), "no backups in " + backups.Path().string() + "\n");

    // The files now differ from the original: a new run backs them up.
    savedata::ForgetBackupsOfThisRun();
    // The first apply left edited saves behind. The original league must be back on disk, because
    // the backups are compared with mlBefore and editBefore below.
    testsupport::WriteLeague(League(), dir);
    ASSERT_EQ(Apply(false), cli::kExitOk) << err.str();
    const std::string mlBackup = Backup("ML_TEST"), editBackup = Backup("EDIT");
    EXPECT_NE(out.str().find("backup made: " + mlBackup + "\nbackup made: " + editBackup + "\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(ReadBytes(mlBackup), mlBefore);
    EXPECT_EQ(ReadBytes(editBackup), editBefore);

    EXPECT_EQ(Run({"backups", "EDIT.bin"}), cli::kExitOk);
    const std::string editName = std::filesystem::path(editBackup).filename().string();
    EXPECT_EQ(out.str().rfind("backups of EDIT.bin in " + backups.Path().string() +
                                  ", newest first:\n  " + editName + "  ",
                              0),
              0u)
        << out.str();
    // The match stops at "0x", so the checksum's value is left open while the size and the verdict
    // are fixed.
    EXPECT_NE(out.str().find(" UTC  6902664 bytes  ok (EDIT.bin, crc 0x"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("ML_TEST"), std::string::npos);
}

TEST_F(BackupCommands, RestorePutsABackupInPlaceAfterBackingUpTheTarget) {
    ASSERT_EQ(Apply(false), cli::kExitOk) << err.str();
    const std::string mlBackup = Backup("ML_TEST");
    // The edited save, which restore is about to replace and must therefore back up first.
    const auto mlApplied = ReadBytes(ml);
    savedata::ForgetBackupsOfThisRun();  // a later run of the program

    // By the name `backups` lists.
    ASSERT_EQ(Run({"restore", mlBackup.substr(mlBackup.rfind('/') + 1), ml}), cli::kExitOk)
        << err.str();
    EXPECT_EQ(ReadBytes(ml), mlBefore);
    // Two backups come from apply, one for each save, and the third from restore.
    ASSERT_EQ(backups.Names().size(), 3u) << "the replaced save was backed up in turn";
    std::string newest;
    for (const auto& name : backups.Names()) {
        // Two backups now share the ML_TEST stem; leaving out the one restored from finds the new
        // one.
        if (name.rfind("ML_TEST-", 0) == 0 && (backups.Path() / name).string() != mlBackup) {
            newest = (backups.Path() / name).string();
        }
    }
    EXPECT_EQ(ReadBytes(newest), mlApplied);
    EXPECT_EQ(out.str(),
              "backup made: " + newest + "\nrestored " + ml + " from " + mlBackup + "\n");
}

TEST_F(BackupCommands, RestoreRefusesABadBackupTheOtherKindAndTheBackupItself) {
    ASSERT_EQ(Apply(false), cli::kExitOk) << err.str();
    const std::string mlBackup = Backup("ML_TEST"), editBackup = Backup("EDIT");
    const auto editNow = ReadBytes(edit), mlNow = ReadBytes(ml);
    auto corrupted = ReadBytes(mlBackup);
    // Flipping one bit keeps the length and breaks only the match with the stored checksum.
    corrupted[5000] ^= 0x01;
    // Written outside the backup folder, so the count at the end of the test still sees only what
    // apply made.
    testsupport::WriteBytes(dir.File("corrupted.bin"), corrupted);

    const struct {
        std::string backup, target, message;
    } cases[] = {
        {dir.File("corrupted.bin").string(), ml,
         dir.File("corrupted.bin").string() + ": checksum mismatch (stored 0x"},
        {editBackup, ml,
         ml + " is a Master League save, but " + editBackup + " is a backup of EDIT.bin"},
        {mlBackup, mlBackup, mlBackup + " is the backup itself"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"restore", c.backup, c.target}), cli::kExitFailed);
        // The message need only begin this way, which leaves the checksum values after "0x" open.
        EXPECT_EQ(err.str().rfind("gaffer-cli restore: " + c.message, 0), 0u) << err.str();
        EXPECT_NE(err.str().find("Nothing was written."), std::string::npos);
        EXPECT_EQ(ReadBytes(ml), mlNow);
        EXPECT_EQ(ReadBytes(edit), editNow);
    }
    // Still the two from apply: a refused restore must not back up its target either.
    EXPECT_EQ(backups.Names().size(), 2u);
}

// With a full folder of backups, the backup made of the target must not
// push out the very backup being restored: not when the write then fails,
// and not when it succeeds.
TEST_F(BackupCommands, RestoreNeverPrunesTheBackupItPutsBack) {
    std::filesystem::create_directories(backups.Path());
    std::vector<std::string> planted;
    for (int day = 1; day <= 20; ++day) {
        char name[64];
        // Day 1 gives "ML_TEST-20200101T120000Z.bin". The zero-padded day makes the order by name
        // the order by date.
        std::snprintf(name, sizeof name, "ML_TEST-202001%02dT120000Z.bin", day);
        planted.push_back((backups.Path() / name).string());
        testsupport::WriteBytes(planted.back(), mlBefore);
        // The pause sets the files' write times apart, so planted.front() is the oldest by time as
        // well as by name.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Without a backup, so the planted set stays as it is while ml comes to differ from it.
    ASSERT_EQ(Apply(true), cli::kExitOk) << err.str();
    const auto mlApplied = ReadBytes(ml);
    savedata::ForgetBackupsOfThisRun();

    // Only the rename onto ml fails; every other step and target gets 0 and goes ahead, so files
    // in the backup folder can still be written.
    platform::SetReplaceSeam([&](platform::ReplaceStep step, const std::string& target) {
        return step == platform::ReplaceStep::kRename && target == ml ? EROFS : 0;
    });
    EXPECT_EQ(Run({"restore", planted.front(), ml}), cli::kExitFailed);
    // Cleared before the second restore, which has to succeed on the same target.
    platform::SetReplaceSeam({});
    EXPECT_NE(err.str().find(ml + ": cannot replace: Read-only file system"), std::string::npos)
        << err.str();
    EXPECT_EQ(ReadBytes(ml), mlApplied);
    EXPECT_TRUE(std::filesystem::exists(planted.front())) << "the only copy of that state";

    // Makes the second restore a new run, free to back up ml again although the first attempt came
    // earlier in this process.
    savedata::ForgetBackupsOfThisRun();
    ASSERT_EQ(Run({"restore", planted.front(), ml}), cli::kExitOk) << err.str();
    EXPECT_EQ(ReadBytes(ml), mlBefore);
    EXPECT_TRUE(std::filesystem::exists(planted.front()));
    // The folder ends at its limit, so pruning did take place and passed over the oldest file.
    EXPECT_EQ(backups.Names().size(), savedata::kBackupsKept);
}

}  // namespace
