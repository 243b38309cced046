// Backups before a save replaces a file: what is copied, when, where to,
// how many are kept, and a save that cannot back up fails untouched.

#include "savedata/backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/text.h"
#include "savedata/image_writer.h"
#include "savedata/savedata.h"
#include "tests/support/backup_folder.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace {

using savedata::FileKind;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

std::vector<std::uint8_t> Image(FileKind kind, std::uint32_t seed) {
    savedata::ImageWriter writer(kind);
    writer.FillNoise(seed);
    return writer.Finish();
}

// Which file a path names: its device and file number (on Windows its
// volume and file index).
std::pair<std::uint64_t, std::uint64_t> FileNumber(const std::filesystem::path& path) {
    const auto id = platform::IdentityOf(platform::PathFromNative(path.string()));
    EXPECT_TRUE(id.has_value()) << path;
    return id ? std::pair{id->device, id->inode} : std::pair<std::uint64_t, std::uint64_t>{};
}

// When the file at path counts as made, as the pruning reads it.
std::int64_t MadeNs(const std::filesystem::path& path) {
    const auto facts = platform::ExamineEntry(platform::PathFromNative(path.string()));
    EXPECT_TRUE(facts.has_value()) << path;
    return facts ? facts->madeNs : 0;
}

// Returns once a file made now would count as made after the one at path:
// the file system's clock moves in whole ticks (10 ms on some kernels), so
// files made a few milliseconds apart can share a time.
void WaitPastTheMakingOf(const std::filesystem::path& path, const std::filesystem::path& probe) {
    const std::int64_t made = MadeNs(path);
    for (int tries = 0; tries < 1000; ++tries) {
        std::filesystem::remove(probe);
        WriteBytes(probe, {0});
        if (MadeNs(probe) > made) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::filesystem::remove(probe);
}

// As the game writes its saves: over the old bytes, in the same file.
void RewriteInPlace(const std::filesystem::path& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string noise(4096, '\x5a');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// A seam that fails step with error wherever the path holds part.
platform::ReplaceSeam FailAt(
    std::vector<std::tuple<platform::ReplaceStep, std::string, int>> faults) {
    return [faults](platform::ReplaceStep step, const std::string& target) {
        for (const auto& [s, part, error] : faults) {
            if (s == step && testsupport::Slashed(target).find(part) != std::string::npos) {
                return error;
            }
        }
        return 0;
    };
}

class Backups : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(data.Init(), 1);
        WriteBytes(dir.File("EDIT.bin"), editBefore);
        WriteBytes(dir.File("ML_01.bin"), mlBefore);
        data.SetEditPath(dir.Wide("EDIT.bin"));
        data.SetMLPath(dir.Wide("ML_01.bin"));
        ASSERT_EQ(data.LoadEdit(), 1);
        ASSERT_EQ(data.LoadML(), 1);
    }
    void TearDown() override { platform::SetReplaceSeam({}); }

    // The one backup of stem, read back.
    std::vector<std::uint8_t> OnlyBackupOf(const std::string& stem) const {
        std::vector<std::string> found;
        for (const auto& name : backups.Names()) {
            if (name.rfind(stem + "-", 0) == 0) {
                found.push_back(name);
            }
        }
        EXPECT_EQ(found.size(), 1u) << stem;
        return found.empty() ? std::vector<std::uint8_t>{} : ReadBytes(backups.Path() / found[0]);
    }

    testsupport::TempDir dir;
    testsupport::BackupFolder backups;
    const std::vector<std::uint8_t> editBefore = Image(FileKind::kEdit, 1);
    const std::vector<std::uint8_t> mlBefore = Image(FileKind::kMasterLeague, 2);
    CSaveData data;
};

TEST_F(Backups, TheFirstReplacementKeepsTheOldBytesAndTheSecondMakesNone) {
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);
    ASSERT_EQ(data.GetBackupsMade().size(), 1u);

    data.MLBuffer()[5001] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1);
    EXPECT_TRUE(data.GetBackupsMade().empty());
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore) << "the state the user started from stays";
}

TEST_F(Backups, NoneForIdenticalBytesOrANewFileOrWhenTurnedOff) {
    ASSERT_EQ(data.SaveBoth(), 1) << "unchanged buffers: the same bytes";
    data.SetMLPath(dir.Wide("ML_02.bin"));
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << "a file that did not exist";
    data.SetMLPath(dir.Wide("ML_01.bin"));
    data.SetBackups(false);
    ASSERT_EQ(data.SaveML(), 1);
    EXPECT_TRUE(backups.Names().empty());
    EXPECT_NE(ReadBytes(dir.File("ML_01.bin")), mlBefore) << "the save itself was made";
}

TEST_F(Backups, APairSaveMakesBothBackupsBeforeReplacingEither) {
    data.MLBuffer()[5000] ^= 0x01;
    data.EditBuffer()[5000] ^= 0x01;
    // The second fails: no target has been touched, and the first backup,
    // which only gets its name once both are on disk, is not left.
    platform::SetReplaceSeam(FailAt({{platform::ReplaceStep::kWrite, "/backups/EDIT-", ENOSPC}}));
    EXPECT_EQ(data.SaveBoth(), 0);
    EXPECT_NE(data.GetSaveMessage().find("EDIT.bin: cannot back it up: "), std::string::npos)
        << data.GetSaveMessage();
    EXPECT_NE(data.GetSaveMessage().find("No space left on device"), std::string::npos);
    EXPECT_NE(data.GetSaveMessage().find("were left as they were."), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("ML_01.bin")), mlBefore);
    EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
    EXPECT_TRUE(backups.Names().empty());

    platform::SetReplaceSeam({});
    ASSERT_EQ(data.SaveBoth(), 1) << data.GetSaveMessage();
    EXPECT_EQ(OnlyBackupOf("EDIT"), editBefore);
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);
}

TEST_F(Backups, ABackupFolderThatCannotBeMadeFailsTheSaveWithTheTargetIntact) {
    WriteBytes(dir.File("not-a-folder"), {1, 2, 3});
    backups.Redirect(dir.File("not-a-folder").string() + "/backups");
    data.EditBuffer()[5000] ^= 0x01;
    EXPECT_EQ(data.SaveEdit(), 0);
    EXPECT_NE(data.GetSaveMessage().find("EDIT.bin: cannot back it up: "), std::string::npos)
        << data.GetSaveMessage();
    EXPECT_NE(data.GetSaveMessage().find("cannot make the folder"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
}

// The backups are made beside the new files, so a save refused after they
// were named keeps them: each holds its file as it still is, and counts as
// kept. One that is not needed (the bytes read are saved) fails nothing.
TEST_F(Backups, BackupsOfASaveRefusedLaterAreKeptAndOnlyNeededOnesCanFailIt) {
    data.MLBuffer()[5000] ^= 0x01;
    data.EditBuffer()[5000] ^= 0x01;
    platform::SetReplaceSeam(FailAt({{platform::ReplaceStep::kWrite, "/EDIT.bin", ENOSPC}}));
    EXPECT_EQ(data.SaveBoth(), 0);
    platform::SetReplaceSeam({});
    EXPECT_NE(data.GetSaveMessage().find("EDIT.bin: cannot write: No space left on device"),
              std::string::npos)
        << data.GetSaveMessage();
    EXPECT_EQ(ReadBytes(dir.File("ML_01.bin")), mlBefore);
    EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
    EXPECT_EQ(data.GetBackupsMade().size(), 2u);
    EXPECT_EQ(OnlyBackupOf("EDIT"), editBefore);
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);

    ASSERT_EQ(data.SaveBoth(), 1) << data.GetSaveMessage();
    EXPECT_TRUE(data.GetBackupsMade().empty()) << "the states were kept already";

    savedata::ForgetBackupsOfThisRun();
    ASSERT_EQ(data.LoadML(), 1);
    WriteBytes(dir.File("not-a-folder"), {1, 2, 3});
    backups.Redirect(dir.File("not-a-folder").string() + "/backups");
    ASSERT_EQ(data.SaveML(), 1) << "the bytes read, saved again: " << data.GetSaveMessage();
}

// Pruning counts only this program's own backups (a regular file of the
// user, not a link, of exactly the size of its kind), orders them by when
// they were made, whatever their names say, and never takes the one just
// made. The planted files are made in the order listed, oldest first.
TEST_F(Backups, PruningTakesOnlyTheOldestOfOurOwnBackups) {
    GAFFER_SKIP_ON_WINDOWS("symbolic links");
    enum Plant { kBackup, kSmall, kLink };
    struct Planted {
        std::string name;
        Plant plant;
    };
    const auto days = [](int first, int last, const char* year) {
        std::vector<Planted> list;
        for (int day = first; first <= last ? day <= last : day >= last;
             day += first <= last ? 1 : -1) {
            char name[64];
            std::snprintf(name, sizeof name, "ML_01-%s01%02dT120000Z.bin", year, day);
            list.push_back({name, kBackup});
        }
        return list;
    };
    const auto join = [](std::vector<Planted> a, const std::vector<Planted>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* name;
        std::vector<Planted> planted;
        std::vector<std::string> removed;
    } cases[] = {
        {"the two made first go, though their names are the newest",
         days(21, 1, "2020"),
         {"ML_01-20200121T120000Z.bin", "ML_01-20200120T120000Z.bin"}},
        {"with the new one exactly 20: none goes", days(1, 19, "2020"), {}},
        {"backups dated in the future do not outlive the new one",
         days(1, 20, "2099"),
         {"ML_01-20990101T120000Z.bin"}},
        {"files named like backups but no backups stay",
         join({{"ML_01-20000101T000010Z.bin", kSmall}, {"ML_01-20000101T000011Z.bin", kLink}},
              days(1, 20, "2020")),
         {"ML_01-20200101T120000Z.bin"}},
    };
    const auto elsewhere = dir.File("elsewhere.bin");
    WriteBytes(elsewhere, mlBefore);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(backups.Path());
        std::filesystem::create_directories(backups.Path());
        savedata::ForgetBackupsOfThisRun();
        for (const auto& p : c.planted) {
            const auto path = backups.Path() / p.name;
            if (p.plant == kLink) {
                std::filesystem::create_symlink(elsewhere, path);
            } else {
                WriteBytes(path, {1});
                if (p.plant == kBackup) {
                    std::filesystem::resize_file(path, mlBefore.size());
                }
            }
            WaitPastTheMakingOf(path, dir.File("probe.bin"));
        }
        data.MLBuffer()[5000] ^= 0x01;
        ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
        ASSERT_EQ(data.GetBackupsMade().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(data.GetBackupsMade()[0])) << "the one just made";
        const auto names = backups.Names();
        for (const auto& p : c.planted) {
            const bool gone = std::count(c.removed.begin(), c.removed.end(), p.name) != 0;
            EXPECT_EQ(std::count(names.begin(), names.end(), p.name), gone ? 0 : 1) << p.name;
        }
        EXPECT_EQ(ReadBytes(elsewhere), mlBefore);
    }
}

// The backup a restore puts back is never pruned, and nothing is pruned
// before the save has succeeded. The backup of a save put back stays: a
// copy of the file as it still is, it shares nothing with it.
TEST_F(Backups, TheBackupBeingRestoredAndAFailedSaveLoseNothing) {
    std::filesystem::create_directories(backups.Path());
    std::vector<std::filesystem::path> planted;
    for (int day = 1; day <= 21; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "ML_01-202001%02dT120000Z.bin", day);
        planted.push_back(backups.Path() / name);
        WriteBytes(planted.back(), mlBefore);
        WaitPastTheMakingOf(planted.back(), dir.File("probe.bin"));
    }
    data.KeepBackup(platform::Utf8ToUtf16(planted.front().string()));
    data.MLBuffer()[5000] ^= 0x01;
    platform::SetReplaceSeam([](platform::ReplaceStep step, const std::string& target) {
        return step == platform::ReplaceStep::kRename &&
                       testsupport::Slashed(target).ends_with("/ML_01.bin")
                   ? EROFS
                   : 0;
    });
    ASSERT_EQ(data.SaveML(), 0);
    EXPECT_EQ(backups.Names().size(), 22u) << "nothing pruned after a failed save";

    platform::SetReplaceSeam({});
    savedata::ForgetBackupsOfThisRun();  // the next run tries again
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_TRUE(std::filesystem::exists(planted.front())) << "the backup being restored";
    for (std::size_t i = 1; i < planted.size(); ++i) {
        EXPECT_EQ(std::filesystem::exists(planted[i]), i > 3) << planted[i];
    }
    EXPECT_EQ(backups.Names().size(), savedata::kBackupsKept);
}

// A link planted under the next backup's name is never followed: the backup
// takes another name, and nothing is written where the link points.
TEST_F(Backups, ALinkAtTheNextBackupsNameIsPassedOver) {
    GAFFER_SKIP_ON_WINDOWS("symbolic links");
    std::filesystem::create_directories(backups.Path());
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::vector<std::string> links;
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(s));
        char name[64];
        std::strftime(name, sizeof name, "ML_01-%Y%m%dT%H%M%SZ.bin", std::gmtime(&t));
        links.push_back(name);
        std::filesystem::create_symlink(dir.File("stolen.bin"), backups.Path() / name);
    }
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_FALSE(std::filesystem::exists(dir.File("stolen.bin")));
    ASSERT_EQ(data.GetBackupsMade().size(), 1u);
    const std::filesystem::path made(platform::Utf16ToUtf8(data.GetBackupsMade()[0]));
    EXPECT_FALSE(std::filesystem::is_symlink(made));
    EXPECT_EQ(ReadBytes(made), mlBefore);
    for (const auto& name : links) {
        EXPECT_TRUE(std::filesystem::is_symlink(backups.Path() / name)) << name;
    }
}

// Another run's backup of the same second, named while this one was being
// written, is left alone: this one takes the next name, copied only once.
TEST_F(Backups, ANameTakenWhileTheBackupIsWrittenIsPassedOver) {
    std::vector<std::uint8_t> other(mlBefore.size(), 9);
    std::string taken;
    platform::SetReplaceSeam([&](platform::ReplaceStep step, const std::string& target) {
        if (step == platform::ReplaceStep::kRename &&
            testsupport::Slashed(target).find("/backups/ML_01-") != std::string::npos &&
            taken.empty()) {
            taken = target;
            WriteBytes(target, other);
        }
        return 0;
    });
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(ReadBytes(taken), other);
    ASSERT_EQ(data.GetBackupsMade().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(data.GetBackupsMade()[0]), taken);
    EXPECT_EQ(ReadBytes(platform::Utf16ToUtf8(data.GetBackupsMade()[0])), mlBefore);
}

// A save backs up whatever is on disk that this run did not write itself:
// a version another program wrote since is kept and named, a file only
// touched is not.
TEST_F(Backups, AVersionAnotherProgramWroteIsKeptAndNamed) {
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_TRUE(data.GetOutsideChanges().empty()) << "the loaded state is no outside change";

    const auto theirs = Image(FileKind::kMasterLeague, 3);
    WriteBytes(dir.File("ML_01.bin"), theirs);
    data.MLBuffer()[5001] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    ASSERT_EQ(data.GetBackupsMade().size(), 1u);
    EXPECT_EQ(ReadBytes(std::filesystem::path(platform::Utf16ToUtf8(data.GetBackupsMade()[0]))),
              theirs);
    ASSERT_EQ(data.GetOutsideChanges().size(), 1u);
    EXPECT_EQ(data.GetOutsideChanges()[0].target, dir.Wide("ML_01.bin"));
    EXPECT_EQ(data.GetOutsideChanges()[0].backup, data.GetBackupsMade()[0]);

    // Rewritten with the bytes this run wrote: a new identity, nothing new.
    const auto ours = ReadBytes(dir.File("ML_01.bin"));
    std::filesystem::remove(dir.File("ML_01.bin"));
    WriteBytes(dir.File("ML_01.bin"), ours);
    data.MLBuffer()[5002] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_TRUE(data.GetBackupsMade().empty());
    EXPECT_TRUE(data.GetOutsideChanges().empty());
}

// A backup is a file of its own, whatever the save: a program that had the
// save open before it was replaced (the game, which writes its saves in
// place), one that writes through another name of it, and the game
// rewriting the new save in place all leave the backup as it was made.
// It is the user's, and shows no more than a copy would.
TEST_F(Backups, ABackupIsAFileOfItsOwnThatNoWriteToTheSaveReaches) {
#ifndef _WIN32
    const mode_t savedMask = umask(022);
#endif
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    std::vector<Case> cases = {
        {"a save", [] {}},
        {"a save with a second name",
         [&] { std::filesystem::create_hard_link(dir.File("ML_01.bin"), dir.File("other.bin")); }},
    };
#ifndef _WIN32
    // Owners and permission bits, which only POSIX systems have.
    cases.insert(
        cases.end(),
        {
            {"a save anyone may write", [&] { chmod(dir.File("ML_01.bin").c_str(), 0666); }},
            {"another user's save",
             [&] {
                 if (geteuid() == 0) {
                     EXPECT_EQ(chown(dir.File("ML_01.bin").c_str(), 4242, 4242), 0);
                 }
             }},
        });
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(backups.Path());
        std::filesystem::remove(dir.File("other.bin"));
        savedata::ForgetBackupsOfThisRun();
        WriteBytes(dir.File("ML_01.bin"), mlBefore);
#ifndef _WIN32
        chmod(dir.File("ML_01.bin").c_str(), 0644);
#endif
        ASSERT_EQ(data.LoadML(), 1);
        c.setUp();
        const auto old = FileNumber(dir.File("ML_01.bin"));
#ifndef _WIN32
        // Opened for writing before the save, as the game holds its save.
        // (Windows replaces no file another program holds open.)
        std::fstream held(dir.File("ML_01.bin"), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(held.is_open());
#endif
        data.MLBuffer()[5000] ^= 0x01;
        ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
        ASSERT_EQ(data.GetBackupsMade().size(), 1u);
        const std::filesystem::path made(platform::Utf16ToUtf8(data.GetBackupsMade()[0]));
        EXPECT_NE(FileNumber(made), old);
        EXPECT_NE(FileNumber(made), FileNumber(dir.File("ML_01.bin")));
        EXPECT_EQ(std::filesystem::hard_link_count(made), 1u);
#ifndef _WIN32
        struct stat backup {};
        ASSERT_EQ(stat(made.c_str(), &backup), 0);
        EXPECT_EQ(backup.st_mode & 0022, 0u);
        EXPECT_EQ(backup.st_uid, geteuid()) << "the backups stay the user's to prune";
#endif
#ifndef _WIN32
        const std::string noise(4096, '\x5a');
        held.seekp(0);
        held.write(noise.data(), static_cast<std::streamsize>(noise.size()));
        held.close();
#endif
        RewriteInPlace(dir.File("ML_01.bin"));
        if (std::filesystem::exists(dir.File("other.bin"))) {
            RewriteInPlace(dir.File("other.bin"));
        }
        EXPECT_EQ(ReadBytes(made), mlBefore);
    }
#ifndef _WIN32
    umask(savedMask);
#endif
}

// A save put back after its targets were replaced leaves both files as
// they were (the same files), and a save refused before leaves them
// untouched; either way the next save keeps the state the user started
// from, once.
TEST_F(Backups, ASavePutBackLeavesBothFilesAndKeepsTheirStateOnce) {
    using platform::ReplaceStep;
    const struct {
        const char* name;
        platform::ReplaceSeam seam;
        const char* said;
    } cases[] = {
        {"the second rename refused", FailAt({{ReplaceStep::kRename, "/EDIT.bin", EROFS}}),
         "Read-only file system"},
        {"the first backup cannot be written",
         FailAt({{ReplaceStep::kWrite, "/backups/ML_01-", ENOSPC}}),
         "ML_01.bin: cannot back it up: "},
        {"the second backup cannot be synced",
         FailAt({{ReplaceStep::kSync, "/backups/EDIT-", EIO}}), "EDIT.bin: cannot back it up: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(backups.Path());
        savedata::ForgetBackupsOfThisRun();
        WriteBytes(dir.File("ML_01.bin"), mlBefore);
        WriteBytes(dir.File("EDIT.bin"), editBefore);
        ASSERT_EQ(data.LoadML(), 1);
        ASSERT_EQ(data.LoadEdit(), 1);
        const std::pair<std::uint64_t, std::uint64_t> files[] = {FileNumber(dir.File("ML_01.bin")),
                                                                 FileNumber(dir.File("EDIT.bin"))};
        data.MLBuffer()[5000] ^= 0x01;
        data.EditBuffer()[5000] ^= 0x01;
        platform::SetReplaceSeam(c.seam);
        EXPECT_EQ(data.SaveBoth(), 0);
        platform::SetReplaceSeam({});
        EXPECT_NE(data.GetSaveMessage().find(c.said), std::string::npos) << data.GetSaveMessage();
        EXPECT_NE(data.GetSaveMessage().find("were left as they were."), std::string::npos);
        EXPECT_EQ(ReadBytes(dir.File("ML_01.bin")), mlBefore);
        EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
        EXPECT_EQ(FileNumber(dir.File("ML_01.bin")), files[0]);
        EXPECT_EQ(FileNumber(dir.File("EDIT.bin")), files[1]);
        for (const auto& name : backups.Names()) {
            EXPECT_EQ(std::filesystem::hard_link_count(backups.Path() / name), 1u) << name;
        }

        ASSERT_EQ(data.SaveBoth(), 1) << data.GetSaveMessage();
        EXPECT_EQ(OnlyBackupOf("EDIT"), editBefore);
        EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);
    }
}

#ifndef _WIN32
// A save killed after it replaced the save and before EDIT.bin leaves the
// replaced save beside it as a kept old file, the only copy of it when the
// save made no backups. The next save, whatever it saves, keeps that file
// as a backup before anything else and says so; where it only repeats the
// target or the newest backup, it goes; where no backup can be made, it
// stays. It is never simply removed.
TEST_F(Backups, WhatASaveKilledBetweenItsRenamesLeftBecomesABackup) {
    const auto old = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            if (entry.path().extension() == ".old") {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    };
    const auto backupsOf = [&](const std::string& stem) {
        std::vector<std::filesystem::path> found;
        for (const auto& name : backups.Names()) {
            if (name.rfind(stem + "-", 0) == 0) {
                found.push_back(backups.Path() / name);
            }
        }
        return found;
    };
    const struct {
        const char* name;
        const char* killedBefore;  // the rename the run was killed at
        bool backUp;               // in the run killed
        bool folderUsable;         // for the next save
        const char* said;          // empty: nothing to say
        std::size_t mlBackups;     // afterwards
        bool oldStays;
    } cases[] = {
        {"a save without backups", "/EDIT.bin", false, true, "is kept in the backup ", 1, false},
        {"a save with backups", "/EDIT.bin", true, true, "was already kept in the backup ", 1,
         false},
        {"no backup can be made", "/EDIT.bin", false, false, "could not be kept as a backup", 0,
         true},
        {"killed before any rename", "/ML_01.bin", false, true, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(backups.Path());
        for (const auto& name : old()) {
            std::filesystem::remove(dir.File(name));
        }
        savedata::ForgetBackupsOfThisRun();
        WriteBytes(dir.File("ML_01.bin"), mlBefore);
        WriteBytes(dir.File("EDIT.bin"), editBefore);
        ASSERT_EQ(data.LoadML(), 1);
        ASSERT_EQ(data.LoadEdit(), 1);
        data.MLBuffer()[5000] ^= 0x01;
        data.EditBuffer()[5000] ^= 0x01;
        const pid_t run = fork();
        if (run == 0) {
            platform::SetReplaceSeam([&](platform::ReplaceStep step, const std::string& target) {
                if (step == platform::ReplaceStep::kRename &&
                    testsupport::Slashed(target).ends_with(c.killedBefore)) {
                    raise(SIGKILL);
                }
                return 0;
            });
            data.SetBackups(c.backUp);
            data.SaveBoth();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_EQ(old().size(), 1u) << "the save is kept until EDIT.bin is replaced";
        const bool renamed = std::string(c.killedBefore) == "/EDIT.bin";
        EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
        if (renamed) {
            EXPECT_NE(ReadBytes(dir.File("ML_01.bin")), mlBefore);
            EXPECT_EQ(ReadBytes(dir.File(old()[0])), mlBefore);
        }
        const auto backupsBefore = backupsOf("ML_01");

        // The next save, of EDIT.bin alone, in the same folder.
        if (!c.folderUsable) {
            WriteBytes(dir.File("not-a-folder"), {1});
            backups.Redirect(dir.File("not-a-folder").string() + "/backups");
        }
        data.SetBackups(c.folderUsable);
        data.EditBuffer()[5001] ^= 0x01;
        ASSERT_EQ(data.SaveEdit(), 1) << data.GetSaveMessage();
        const std::string message = data.GetSaveMessage();
        if (*c.said == '\0') {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(".ML_01.bin.gaffer-" + std::to_string(run) + "-"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(": the previous version of "), std::string::npos) << message;
            EXPECT_NE(message.find(c.said), std::string::npos) << message;
        }
        EXPECT_EQ(old().size(), c.oldStays ? 1u : 0u);
        if (!c.folderUsable) {
            EXPECT_EQ(ReadBytes(dir.File(old()[0])), mlBefore);
            std::filesystem::remove(dir.File("not-a-folder"));
            backups.Redirect(backups.Path().string());
            continue;
        }
        const auto after = backupsOf("ML_01");
        ASSERT_EQ(after.size(), c.mlBackups);
        if (c.mlBackups == 1) {
            EXPECT_EQ(ReadBytes(after[0]), mlBefore);
            const auto made = data.GetBackupsMade();
            EXPECT_EQ(
                std::count(made.begin(), made.end(), platform::PathFromNative(after[0].string())),
                backupsBefore.empty() ? 1 : 0)
                << "a backup made from it is one this save made";
        }
    }
}
#endif

TEST(BackupNames, AreReadBackFromTheEnd) {
    const struct {
        const char* fileName;
        bool valid;
        const char* stem;
        unsigned counter;
    } cases[] = {
        {"EDIT-20240105T093000Z.bin", true, "EDIT", 0},
        {"EDIT-20240105T093000Z-2.bin", true, "EDIT", 2},
        // Stems with dashes and digits of their own.
        {"ML-2-20240105T093000Z.bin", true, "ML-2", 0},
        {"my-save-20240105T093000Z-12.bin", true, "my-save", 12},
        {"EDIT-20240105T093000Z-02.bin", false, "", 0},
        {"EDIT-20240105T0930Z.bin", false, "", 0},
        {"EDIT-20240105T093000Z.txt", false, "", 0},
        {"-20240105T093000Z.bin", false, "", 0},
        {"EDIT.bin", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto name = savedata::ParseBackupName(c.fileName);
        ASSERT_EQ(name.has_value(), c.valid) << c.fileName;
        if (!name) {
            continue;
        }
        EXPECT_EQ(name->stem, c.stem) << c.fileName;
        EXPECT_EQ(name->time, "20240105T093000Z") << c.fileName;
        EXPECT_EQ(name->counter, c.counter) << c.fileName;
        EXPECT_EQ(name->FileName(), c.fileName);
    }
    EXPECT_EQ(savedata::BackupStemOf("ML_01.bin"), "ML_01");
    EXPECT_EQ(savedata::BackupStemOf("save.dat"), "save.dat");
}

TEST(BackupFolder, ComesFromTheEnvironmentInOrder) {
    GAFFER_SKIP_ON_WINDOWS("XDG folders");
    testsupport::BackupFolder scratch;  // restores GAFFER_BACKUP_DIR afterwards
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedData =
        data != nullptr ? std::optional<std::string>(data) : std::nullopt;

    setenv("GAFFER_BACKUP_DIR", "/b/here", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/b/here");
    unsetenv("GAFFER_BACKUP_DIR");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/data/gaffer/backups");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/home/u/.local/share/gaffer/backups");

    setenv("HOME", savedHome.c_str(), 1);
    if (savedData) {
        setenv("XDG_DATA_HOME", savedData->c_str(), 1);
    }
}

}  // namespace
