// gaffer-cli's saves with what only POSIX systems have: a second run while
// a child is blocked inside a save, read-only files tried by a child that
// gave up root's rights, a descriptor held open across a save, and runs
// killed by a signal midway.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files_fault.h"
#include "savedata/backups.h"
#include "tests/cli/apply_safety_fixture.h"
#include "tests/support/backup_folder.h"
#include "tests/support/blocked_child.h"
#include "tests/support/league_files.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceStep;
using testsupport::ApplySafety;
using testsupport::kEditFileName;
using testsupport::kMLFileName;
using testsupport::ReadBytes;
using testsupport::RunLine;
using testsupport::SmallLeague;
using testsupport::Wide;

TEST_F(ApplySafety, ASecondRunIsRefusedAtOnceWhileTheFirstCompletes) {
    // The first run stops while it writes the new save.
    testsupport::BlockedChild first(ReplaceStep::kSync, kMLFileName, [&] {
        std::ostringstream o, e;
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e);
    });
    ASSERT_TRUE(first.WaitUntilBlocked());
    WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 10}}}])");
    EXPECT_EQ(Apply(), cli::kExitFailed);
    EXPECT_NE(err.str().find(edit + " and " + ml +
                             ": in use: another gaffer-cli run or the "
                             "editor is working on the files in " +
                             dir.Path().string()),
              std::string::npos)
        << err.str();
    ExpectFilesUntouched();
    first.Release();
    const int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitOk);
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetStat(0), 80) << "the first run's edit is saved whole";
}

// None of apply, import and restore goes on while another run holds the
// files.
TEST_F(ApplySafety, EveryWriteCommandWaitsItsTurn) {
    testsupport::TempDir elsewhere;
    const std::string backup = elsewhere.File("ML-backup.bin").string();
    fs::copy_file(ml, backup);
    std::ofstream(dir.File("roster.csv")) << "index,player_id,save_checksum\r\n";
    const std::string roster = dir.File("roster.csv").string();
    testsupport::BlockedChild first(ReplaceStep::kSync, kMLFileName, [&] {
        std::ostringstream o, e;
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e);
    });
    ASSERT_TRUE(first.WaitUntilBlocked());
    const std::vector<const char*> waiting[] = {
        {"import", edit.c_str(), ml.c_str(), roster.c_str(), "--force"},
        {"restore", backup.c_str(), ml.c_str()},
    };
    for (const auto& args : waiting) {
        SCOPED_TRACE(args.front());
        std::string o, e;
        EXPECT_EQ(RunLine(args, o, e), cli::kExitFailed);
        EXPECT_NE(e.find("another"), std::string::npos) << e;  // "… is working on …"
        EXPECT_NE(e.find("Nothing was written."), std::string::npos) << e;
        ExpectFilesUntouched();
    }
    first.Release();
    const int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitOk);
}

TEST_F(ApplySafety, ReadOnlyFilesAreReadByTheReadingCommandsAndAnApplyToOtherOutputsOnly) {
    fs::permissions(ml, fs::perms(0444));
    if (geteuid() == 0) {
        // The child runs as nobody: the folder and EDIT.bin are his, the save is not.
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(chown(dir.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(edit.c_str(), kNobody, kNobody), 0);
    }
    // Each failed expectation sets a bit of the child's exit status.
    const int failures = testsupport::RunUnprivileged([&] {
        std::ostringstream o, e;
        int bits = 0;
        if (cli::RunVerify({Wide(ml)}, o, e) != cli::kExitOk ||
            o.str().find(", read-only: cannot be saved in place)\n") == std::string::npos) {
            bits |= 1;
        }
        o.str("");
        e.str("");
        if (cli::RunInfo(Wide(edit), Wide(ml), o, e) != cli::kExitOk ||
            e.str() != ml + ": read-only: cannot be saved in place\n") {
            bits |= 2;
        }
        e.str("");
        if (cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e) !=
                cli::kExitFailed ||
            e.str().find(ml + ": cannot open for writing: Permission denied") ==
                std::string::npos) {
            bits |= 4;
        }
        // With both outputs elsewhere the inputs are only read.
        e.str("");
        const auto outEdit = dir.File("out-EDIT.bin").string();
        const auto outML = dir.File("out-ML.bin").string();
        if (cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), Wide(outEdit), Wide(outML)}, o,
                          e) != cli::kExitOk ||
            !fs::exists(outML)) {
            bits |= 8;
        }
        return bits;
    });
    EXPECT_EQ(failures, 0);
    ExpectFilesUntouched();
}

// The game holds its save open and writes it in place (under Wine too): a
// write through a descriptor opened on the save before the apply reaches
// the replaced file, never the backup of it.
TEST_F(ApplySafety, AWriteThroughADescriptorOpenedBeforeTheApplyReachesNoBackup) {
    testsupport::BackupFolder backups;
    const int held = open(ml.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    const std::string noise(4096, 'Z');
    EXPECT_EQ(pwrite(held, noise.data(), noise.size(), 1000), static_cast<ssize_t>(noise.size()));
    close(held);
    std::ostringstream listed, errors;
    ASSERT_EQ(cli::RunBackups(std::string(kMLFileName), listed, errors), cli::kExitOk)
        << errors.str();
    EXPECT_EQ(listed.str().find("checksum mismatch"), std::string::npos) << listed.str();
    EXPECT_NE(listed.str().find("bytes  ok"), std::string::npos) << listed.str();
    const auto names = backups.Names();
    const auto made = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("ML_TEST-", 0) == 0;
    });
    ASSERT_NE(made, names.end());
    EXPECT_EQ(ReadBytes(backups.Path() / *made), mlBefore);
}

// A run killed after it replaced the save and before EDIT.bin (here without
// backups, so the replaced save is left nowhere else) leaves that save as
// a kept old file beside it. The next run that saves in the folder, an
// apply or a restore, keeps it as a backup and says so on standard error;
// it never removes it unkept. A restore killed before its rename leaves
// its target and the backup of it.
TEST_F(ApplySafety, WhatARunKilledMidwayLeftIsKeptByTheNextRun) {
    testsupport::BackupFolder backups;
    const auto kept = [&] {
        std::vector<std::string> found;
        for (const auto& name : Entries()) {
            if (name.ends_with(".old")) {
                found.push_back(name);
            }
        }
        return found;
    };
    // Runs body in a process killed at the rename of the file named so.
    const auto killedAt = [&](const char* file, const std::function<int()>& body) {
        const pid_t run = fork();
        if (run == 0) {
            platform::SetReplaceSeam([file](ReplaceStep step, const std::string& target) {
                if (step == ReplaceStep::kRename && target.ends_with(file)) {
                    raise(SIGKILL);
                }
                return 0;
            });
            _exit(body());
        }
        int status = 0;
        EXPECT_EQ(waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return run;
    };
    const auto oldEdit = backups.Path() / "EDIT-20200101T000000Z.bin";
    const struct {
        const char* name;
        std::function<int()> next;
    } cases[] = {
        {"an apply",
         [&] {
             WriteEdits(R"([{"players": [1], "set": {"stats": {"0": 10}}}])");
             return Apply();
         }},
        {"a restore",
         [&] {
             out.str("");
             err.str("");
             return cli::RunRestore(Wide(oldEdit.string()), Wide(edit), out, err);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(SmallLeague());
        WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 80}}}])");
        fs::remove_all(backups.Path());
        fs::create_directories(backups.Path());
        fs::copy_file(edit, oldEdit);
        const pid_t run = killedAt(kEditFileName, [&] {
            std::ostringstream o, e;
            return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}, true}, o, e);
        });
        ASSERT_EQ(kept().size(), 1u);
        EXPECT_EQ(ReadBytes(edit), editBefore);
        EXPECT_NE(ReadBytes(ml), mlBefore) << "the save was replaced";
        EXPECT_EQ(ReadBytes(dir.File(kept()[0])), mlBefore);

        ASSERT_EQ(c.next(), cli::kExitOk) << err.str();
        EXPECT_NE(err.str().find("warning: " + dir.Path().string() + "/.ML_TEST.bin.gaffer-" +
                                 std::to_string(run) + "-"),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(": the previous version of " + ml +
                                 ", left by a save that did not finish, is kept in the backup " +
                                 backups.Path().string() + "/ML_TEST-"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(kept().empty());
        std::vector<std::vector<std::uint8_t>> mlBackups;
        for (const auto& name : backups.Names()) {
            if (name.rfind("ML_TEST-", 0) == 0) {
                mlBackups.push_back(ReadBytes(backups.Path() / name));
            }
        }
        EXPECT_NE(std::find(mlBackups.begin(), mlBackups.end(), mlBefore), mlBackups.end())
            << "the save the killed run replaced is a backup";
    }

    // A restore killed at its one rename: the target as it was, its backup made.
    Write(SmallLeague());
    fs::remove_all(backups.Path());
    fs::create_directories(backups.Path());
    fs::copy_file(edit, oldEdit);
    std::vector<std::uint8_t> other = editBefore;
    {
        auto data = Reload();
        ASSERT_TRUE(data);
        data->EditBuffer()[5000] ^= 0x01;
        data->SetBackups(false);
        ASSERT_EQ(data->SaveEdit(), 1) << data->GetSaveMessage();
        other = ReadBytes(edit);
    }
    savedata::ForgetBackupsOfThisRun();  // that save was another run's
    killedAt(kEditFileName, [&] {
        std::ostringstream o, e;
        return cli::RunRestore(Wide(oldEdit.string()), Wide(edit), o, e);
    });
    EXPECT_EQ(ReadBytes(edit), other);
    EXPECT_TRUE(kept().empty()) << "a file saved alone keeps no old file";
    std::size_t holdingIt = 0;
    for (const auto& name : backups.Names()) {
        holdingIt += ReadBytes(backups.Path() / name) == other ? 1u : 0u;
    }
    EXPECT_EQ(holdingIt, 1u) << "the state the restore would have replaced is kept";
}

}  // namespace
