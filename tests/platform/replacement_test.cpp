// Replacing files as one unit: faults before, between and after the
// replacements, signals during a save, stale temporary files, owners, and
// targets that are no regular file.

#include "platform/replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/temp_files.h"
#include "platform/text.h"
#include "tests/support/blocked_child.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceStep;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Saves two small files as one unit and checks that both end old or both new, with nothing else
// left beside them. A seam called at each ReplaceStep with the target's name drives the faults: an
// errno it returns makes that step fail, 0 lets the save go on, and some seams change the disk on
// the way. PairTest holds the folder and the checks, and the fault and signal suites run over it
// with tables of cases. The later tests cover new files, copies, targets of other types, ownership
// and the folder lock. The seam outlives a single save, so it must be cleared before anything it
// captured goes away.
const std::vector<std::uint8_t> kOldA = {1, 1, 1}, kNewA = {2, 2, 2, 2};
// The four contents have different lengths (3, 4, 2 and 5 bytes), which lets CorruptNewFilesIn
// tell b.bin's new file from a.bin's by size alone. Keep the lengths distinct when changing them.
const std::vector<std::uint8_t> kOldB = {3, 3}, kNewB = {4, 4, 4, 4, 4};

// Names only, without their folder, so that a test can compare the whole listing with a literal
// list. Links, folders and hidden names are listed too, so a leftover temporary file shows up.
std::vector<std::string> EntriesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order; the comparisons with literal lists
    // need one.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own fixture object and so its own folder, holding both old files. Tests set
// the seam as they need it and leave the clearing to TearDown.
class PairTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(dir.File("a.bin"), kOldA);
        WriteBytes(dir.File("b.bin"), kOldB);
    }
    // Runs after a failed ASSERT as well. The seams capture locals of the test by reference, so
    // one left in place would be called with dangling references by the next save.
    void TearDown() override { platform::SetReplaceSeam({}); }

    // a.bin comes first in the targets and b.bin second; the fault and signal cases rely on this
    // when they speak of the first and second file.
    platform::ReplaceOutcome SavePair() {
        const platform::ReplaceTarget targets[] = {{dir.Wide("a.bin"), kNewA},
                                                   {dir.Wide("b.bin"), kNewB}};
        return platform::ReplaceTogether(targets);
    }
    // Both old or both new, and nothing else in the folder.
    void ExpectPair(bool renewed) {
        EXPECT_EQ(ReadBytes(dir.File("a.bin")), renewed ? kNewA : kOldA);
        EXPECT_EQ(ReadBytes(dir.File("b.bin")), renewed ? kNewB : kOldB);
        // The listing must match exactly, so a temporary file or a kept old file left behind fails
        // the test even when both contents are right.
        EXPECT_EQ(EntriesIn(dir.Path()), (std::vector<std::string>{"a.bin", "b.bin"}));
    }

    testsupport::TempDir dir;
};

// One fault at one step of one file's replacement, and the state the pair must be in afterwards.
struct PairFault {
    const char* name;
    ReplaceStep step;
    const char* file;  // the target the fault hits
    // The errno value the seam returns; the system's text for it appears in some of the expected
    // messages, such as "No space left on device" for ENOSPC.
    int error;
    // Also the expected outcome.ok: a save reports success exactly when both files are new.
    bool renewed;         // both new afterwards (else both old)
    const char* message;  // part of what the save says
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const PairFault& fault, std::ostream* os) {
    *os << fault.name;
}

class PairFaultTest : public PairTest, public ::testing::WithParamInterface<PairFault> {};

TEST_P(PairFaultTest, LeavesBothOldOrBothNew) {
    const PairFault& fault = GetParam();
    // Both the step and the file must match, so one file fails and the other goes through. For
    // SecondRenameRefused, the rename of a.bin gets 0 and that of b.bin gets EACCES.
    platform::SetReplaceSeam([&](ReplaceStep step, const std::string& target) {
        return step == fault.step && target.ends_with(fault.file) ? fault.error : 0;
    });
    const auto outcome = SavePair();
    EXPECT_EQ(outcome.ok, fault.renewed);
    // A part of the message is enough, because its beginning may hold the folder's path, which
    // differs from run to run.
    EXPECT_NE(outcome.message.find(fault.message), std::string::npos) << outcome.message;
    ExpectPair(fault.renewed);
}

// In SecondRenameRefused a.bin has already been replaced when b.bin fails, so the old a.bin has to
// come back. FolderSyncFailsAfterBoth is the one case that ends with both new: the save succeeds
// and still carries a message. Its file is a.bin because the shared folder is synced once, under
// the first target's name.
INSTANTIATE_TEST_SUITE_P(
    BeforeBetweenAfter, PairFaultTest,
    ::testing::Values(PairFault{"FirstDiskFull", ReplaceStep::kWrite, "a.bin", ENOSPC, false,
                                "a.bin: cannot write: No space left on device"},
                      PairFault{"SecondDiskFull", ReplaceStep::kWrite, "b.bin", ENOSPC, false,
                                "b.bin: cannot write: No space left on device"},
                      PairFault{"SecondSyncFails", ReplaceStep::kSync, "b.bin", EIO, false,
                                "b.bin: cannot write: Input/output error"},
                      PairFault{"SecondReadBackFails", ReplaceStep::kReadBack, "b.bin", EIO, false,
                                "b.bin: cannot read back"},
                      PairFault{"OldFileCannotBeKept", ReplaceStep::kKeepOld, "a.bin", ENOSPC,
                                false, "a.bin: cannot keep the old file"},
                      PairFault{"FirstRenameRefused", ReplaceStep::kRename, "a.bin", EACCES, false,
                                "a.bin: cannot replace: Permission denied"},
                      PairFault{"SecondRenameRefused", ReplaceStep::kRename, "b.bin", EACCES, false,
                                "were left as they were"},
                      PairFault{"FolderSyncFailsAfterBoth", ReplaceStep::kSyncFolder, "a.bin", EIO,
                                true, "a.bin: replaced, but its folder could not be synced"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PairTest, OneFileIsNeverSavedTwiceAsAPair) {
    // The link's text is relative, so it resolves beside the link, to the a.bin in the same
    // folder.
    fs::create_symlink("a.bin", dir.File("link.bin"));
    // Two different names for one file: comparing the names would not reveal it, only what they
    // lead to.
    const platform::ReplaceTarget targets[] = {{dir.Wide("a.bin"), kNewA},
                                               {dir.Wide("link.bin"), kNewB}};
    const auto outcome = platform::ReplaceTogether(targets);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("link.bin: cannot write: is the same file as"),
              std::string::npos)
        << outcome.message;
    // Neither content may arrive, not even that of the first target, which would be valid alone.
    EXPECT_EQ(ReadBytes(dir.File("a.bin")), kOldA);
}

TEST_F(PairTest, WithoutUnnamedFilesNoNamedTemporaryStays) {
    // EOPNOTSUPP is what a file system without unnamed files answers. The save must then succeed
    // by way of named temporaries, not fail.
    platform::SetReplaceSeam([](ReplaceStep step, const std::string&) {
        return step == ReplaceStep::kCreateUnnamed ? EOPNOTSUPP : 0;
    });
    ASSERT_TRUE(SavePair().ok);
    ExpectPair(true);
}

// Only a file that can be none but this program's own goes: the exact form
// of its names, beside a file of that name, a regular file of this user,
// left by a process that has ended. Everything else stays, however alike.
TEST_F(PairTest, OnlyOurOwnStaleTemporariesAreRemoved) {
    // A process that has ended: its pid is free until something reuses it.
    const pid_t ended = fork();
    if (ended == 0) {
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
        // which would otherwise print the test's output twice.
        _exit(0);
    }
    // Reaping matters: until it is waited for, an ended child stays a zombie and its pid still
    // counts as existing.
    waitpid(ended, nullptr, 0);
    // The parent serves as a process that is still running and is not this one.
    const std::string dead = std::to_string(ended), alive = std::to_string(getppid());
    // The first row is the only one to be removed; the others each miss the removable form in some
    // way, given in why, which is printed on failure.
    const struct {
        std::string name;
        bool removed;
        const char* why;
    } cases[] = {
        {".a.bin.gaffer-" + dead + "-0.tmp", true, "ours, beside a.bin, its process ended"},
        {".b.bin.gaffer-" + dead + "-3.old", false,
         "a kept old file of ours: perhaps the only copy of b.bin's last version, a backup's "
         "to keep"},
        {".a.bin.gaffer-" + alive + "-0.tmp", false, "its process still runs"},
        {"a.bin.gaffer-" + dead + "-0.tmp", false, "no leading dot"},
        {".notes.tmp", false, "another form"},
        {".a.bin.tmp" + dead + "-1-123456", false, "another program's form"},
        {".t.docx.tmp424242-1-9", false, "another program's form"},
        {".x.gaffer-" + dead + "-0.tmp", false, "no file x beside it"},
        {".a.bin.gaffer-0" + dead + "-0.tmp", false, "a pid with a leading zero"},
        {".a.bin.gaffer-" + dead + "-01.tmp", false, "a counter with a leading zero"},
        {".a.bin.gaffer-99999999-0.tmp", false, "no process ever has that id"},
        {".a.bin.gaffer-" + dead + "-0.tmp.bak", false, "another ending"},
    };
    for (const auto& c : cases) {
        // All of them must exist before the save, which is what does the cleaning.
        WriteBytes(dir.File(c.name), {7});
    }
    // A link of our form (it is not the file it names) and, as root, a file
    // of another user.
    const std::string link = ".b.bin.gaffer-" + dead + "-7.tmp";
    // The name alone would qualify, with an ended pid and b.bin beside it; only its being a link
    // keeps it.
    fs::create_symlink("a.bin", dir.File(link));
    const std::string foreign = ".b.bin.gaffer-" + dead + "-8.tmp";
    WriteBytes(dir.File(foreign), {7});
    // The chown is tried only as root. Without it the file belongs to this user and may rightly be
    // removed, so its check below is skipped.
    const bool asRoot = geteuid() == 0 && chown(dir.File(foreign).c_str(), 65534, 65534) == 0;

    ASSERT_TRUE(SavePair().ok);
    for (const auto& c : cases) {
        // exists must be the opposite of removed: true for a row that stays, false for the first
        // row.
        EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name << ": " << c.why;
    }
    EXPECT_TRUE(fs::is_symlink(dir.File(link)));
    EXPECT_EQ(ReadBytes(dir.File("a.bin")), kNewA) << "the link's target is not touched";
    if (asRoot) {
        EXPECT_TRUE(fs::exists(dir.File(foreign))) << "another user's file";
    }
}

// Flips the first byte of every new file of size bytes that this process
// has open in folder, unnamed or under a temporary name: the disk giving
// back what it was not given.
void CorruptNewFilesIn(const std::string& folder, std::size_t size) {
    // Linux lists each open descriptor here as a link to its file. That reaches even an unnamed
    // file, which no folder listing shows.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string link = fs::read_symlink(entry.path(), error).string();
        const std::string name = fs::path(link).filename().string();
        // An unnamed file's link reads like "folder/#123 (deleted)", hence the "#". The folder is
        // compared as text, so it must be given as the kernel spells it, with no symbolic links in
        // it. A descriptor closed meanwhile sets error and is passed over.
        if (error || fs::path(link).parent_path() != folder ||
            !(name.starts_with("#") || (name.starts_with(".") && name.ends_with(".tmp")))) {
            continue;
        }
        // Opening through /proc gives a separate open file description, writable whatever the mode
        // of the save's own descriptor, and leaves that one's offset alone.
        const int fd = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        struct stat st {};
        std::uint8_t first = 0;
        if (fd >= 0 && fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == size &&
            pread(fd, &first, 1, 0) == 1) {
            // Flipping all bits always gives another value: the 4 that starts kNewB becomes 0xFB.
            first ^= 0xFF;
            EXPECT_EQ(pwrite(fd, &first, 1, 0), 1);
        }
        if (fd >= 0) {
            close(fd);
        }
    }
}

// A new file that reads back other than it was written is never put in
// place. The fault is in the file itself, made just before the read-back
// reads it, so only the real comparison can find it.
TEST_F(PairTest, AFileThatReadsBackOtherThanItWasWrittenIsNeverPutInPlace) {
    // Once for each way of making the new file, since CorruptNewFilesIn has to recognise both
    // kinds of name.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a named temporary file" : "an unnamed file");
        platform::SetReplaceSeam([&](ReplaceStep step, const std::string& target) {
            if (named && step == ReplaceStep::kCreateUnnamed) {
                return EOPNOTSUPP;
            }
            // Size 5 picks b.bin's new file; a.bin's has 4 bytes and stays intact. The seam then
            // returns 0, so no failure is reported on its behalf.
            if (step == ReplaceStep::kReadBack && target.ends_with("b.bin")) {
                CorruptNewFilesIn(dir.Path().string(), kNewB.size());
            }
            return 0;
        });
        const auto outcome = SavePair();
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(
                      "b.bin: cannot read back: the file read back differs from what was written"),
                  std::string::npos)
            << outcome.message;
        ExpectPair(false);
    }
}

// The renames of a pair follow each other at once; the folders are synced
// after both, so nothing stops the save halfway.
TEST_F(PairTest, TheFoldersAreSyncedOnlyAfterBothRenames) {
    std::vector<ReplaceStep> steps;
    platform::SetReplaceSeam([&](ReplaceStep step, const std::string&) {
        if (step == ReplaceStep::kRename || step == ReplaceStep::kSyncFolder) {
            steps.push_back(step);
        }
        return 0;
    });
    ASSERT_TRUE(SavePair().ok);
    // One folder sync for two renames, because both files lie in the same folder.
    EXPECT_EQ(steps, (std::vector<ReplaceStep>{ReplaceStep::kRename, ReplaceStep::kRename,
                                               ReplaceStep::kSyncFolder}));
}

// No new file is ever made through a symbolic link: a link to nothing at
// its name is refused (a backup then takes another name), and a file or
// link that appears at its name while it is being written is left alone.
TEST(NewFileTest, IsNeverMadeThroughALinkNorOverAFileThatAppeared) {
    testsupport::TempDir dir;
    fs::create_directory(dir.File("elsewhere"));
    WriteBytes(dir.File("existing.bin"), kOldA);
    fs::create_symlink(dir.File("elsewhere/new.bin"), dir.File("dangling.bin"));
    fs::create_symlink(dir.File("existing.bin"), dir.File("to-existing.bin"));
    // Anything written through dangling.bin, or through a link that appears later, would turn up
    // in this folder.
    const auto outside = [&] { return EntriesIn(dir.File("elsewhere")); };

    std::string message;
    EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Wide("dangling.bin"), kNewA, &message));
    EXPECT_NE(message.find("dangling.bin: cannot create: is a symbolic link to a file that does "
                           "not exist"),
              std::string::npos)
        << message;
    platform::FileError error;
    for (const char* name : {"dangling.bin", "to-existing.bin", "existing.bin"}) {
        // All three names count as taken, also the dangling link, for which a check that follows
        // links would find nothing.
        EXPECT_EQ(platform::CreateFileAtomically(dir.Wide(name), kNewA, error),
                  platform::CreateResult::kExists)
            << name;
    }
    EXPECT_TRUE(outside().empty());
    EXPECT_EQ(ReadBytes(dir.File("existing.bin")), kOldA);

    // Both ways of making the new file, each met by a link and by a regular file.
    const struct {
        const char* name;
        bool unnamed;  // the file system offers unnamed files
        bool link;     // what appears is a link to nothing (else a file)
    } appearing[] = {{"a.bin", true, true},
                     {"b.bin", true, false},
                     {"c.bin", false, true},
                     {"d.bin", false, false}};
    for (const auto& c : appearing) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir.File(c.name);
        platform::SetReplaceSeam([&](ReplaceStep step, const std::string&) {
            if (step == ReplaceStep::kCreateUnnamed && !c.unnamed) {
                return EOPNOTSUPP;
            }
            // The step just before the new file takes its name is the latest moment for something
            // to appear there. symlink_status looks at the link itself; following it would report
            // a dangling link as absent, and a second call would try to create it again.
            if (step == ReplaceStep::kRename && !fs::exists(fs::symlink_status(target))) {
                if (c.link) {
                    fs::create_symlink(dir.File("elsewhere") / c.name, target);
                } else {
                    WriteBytes(target, kOldB);
                }
            }
            return 0;
        });
        const platform::ReplaceTarget targets[] = {{dir.Wide(c.name), kNewA}};
        const auto outcome = platform::ReplaceTogether(targets);
        // The seam refers to target, which ends with this round, and this test has no fixture to
        // clear it.
        platform::SetReplaceSeam({});
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find("cannot create: a file appeared at its name meanwhile"),
                  std::string::npos)
            << outcome.message;
        if (!c.link) {
            EXPECT_EQ(ReadBytes(target), kOldB);
        }
        EXPECT_TRUE(outside().empty());
    }
    // Four entries made at the start (elsewhere, existing.bin and the two links) and the four that
    // appeared.
    EXPECT_EQ(EntriesIn(dir.Path()).size(), 8u) << "no temporary file stays";
}

TEST(NewFileTest, ACopyIsMadeOnlyOfTheStateExpected) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("save.bin"), kOldA);
    const auto identity = platform::IdentityOf(dir.Wide("save.bin"));
    ASSERT_TRUE(identity);
    platform::FileError error;
    EXPECT_EQ(platform::CreateCopyAtomically(dir.Wide("copy.bin"), dir.Wide("save.bin"), *identity,
                                             error),
              platform::CreateResult::kCreated)
        << error.Message();
    EXPECT_EQ(ReadBytes(dir.File("copy.bin")), kOldA);

    // The file grows from 3 bytes to 4 while identity still describes the old state, so the second
    // copy must be refused.
    WriteBytes(dir.File("save.bin"), kNewA);
    EXPECT_EQ(platform::CreateCopyAtomically(dir.Wide("copy2.bin"), dir.Wide("save.bin"), *identity,
                                             error),
              platform::CreateResult::kFailed);
    EXPECT_EQ(error.reason, "it changed while it was being read");
    EXPECT_FALSE(fs::exists(dir.File("copy2.bin")));
}

// Where the child is stopped, the signal it gets there, and whether the pair must be new
// afterwards.
struct SignalCase {
    const char* name;
    int signal;
    ReplaceStep step;
    const char* file;
    bool unnamed;  // the file system offers unnamed files
    bool renewed;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalTest : public PairTest, public ::testing::WithParamInterface<SignalCase> {};

// The child saves the pair and is stopped inside the save; the signal ends
// it there (or, between the renames, once both files are in place).
TEST_P(SignalTest, ASignalDuringASaveLeavesNoTemporaryFile) {
    const SignalCase& c = GetParam();
    // Stays empty when unnamed files are offered; otherwise it refuses them, so that named
    // temporaries exist for the signal to leave behind.
    platform::ReplaceSeam named;
    if (!c.unnamed) {
        named = [](ReplaceStep step, const std::string&) {
            return step == ReplaceStep::kCreateUnnamed ? EOPNOTSUPP : 0;
        };
    }
    testsupport::BlockedChild child(
        c.step, c.file, [&] { return SavePair().ok ? 0 : 1; }, named);
    ASSERT_TRUE(child.WaitUntilBlocked());
    // The signal is sent while the child stands still at the step, and only then is it released;
    // the other order would let the save finish first.
    child.Signal(c.signal);
    child.Release();
    const int status = child.Wait();
    // The child must die of the signal itself. A normal exit, with whatever code, means that the
    // signal was lost or swallowed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    ExpectPair(c.renewed);
}

INSTANTIATE_TEST_SUITE_P(InterruptedSaves, SignalTest,
                         ::testing::Values(SignalCase{"TermWhileSyncingTheSecond", SIGTERM,
                                                      ReplaceStep::kSync, "b.bin", false, false},
                                           SignalCase{"IntWhileReadingBackTheFirst", SIGINT,
                                                      ReplaceStep::kReadBack, "a.bin", false,
                                                      false},
                                           SignalCase{"HangupWhileWritingTheSecond", SIGHUP,
                                                      ReplaceStep::kWrite, "b.bin", false, false},
                                           SignalCase{"TermWithUnnamedFiles", SIGTERM,
                                                      ReplaceStep::kSync, "b.bin", true, false},
                                           SignalCase{"TermBetweenTheRenamesWaitsForBoth", SIGTERM,
                                                      ReplaceStep::kRename, "b.bin", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReplacementTest, ANonRegularTargetIsRefusedAndLeftAsItIs) {
    testsupport::TempDir dir;
    fs::create_directory(dir.File("folder"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.File("socket").string();
    // Strictly less, so that at least one of the zeroed bytes remains to end the path. A longer
    // temporary path stops the test here instead of overrunning the array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("fifo", dir.File("link-to-fifo"));

    // The type named is that of the file a link leads to, so link-to-fifo is reported as a FIFO.
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"folder", "a folder"},
                 {"fifo", "a FIFO"},
                 {"socket", "a socket"},
                 {"link-to-fifo", "a FIFO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Wide(c.name), kNewA, &message));
        EXPECT_NE(message.find(std::string("cannot write: is ") + c.type + ", not a regular file"),
                  std::string::npos)
            << message;
    }
    // Closing a bound socket does not remove its name from the folder, so the checks below still
    // find it.
    close(sock);
    EXPECT_TRUE(fs::is_fifo(dir.File("fifo")));
    EXPECT_TRUE(fs::is_socket(dir.File("socket")));
    EXPECT_TRUE(fs::is_symlink(dir.File("link-to-fifo")));
    EXPECT_EQ(EntriesIn(dir.Path()).size(), 4u) << "no temporary file stays";
}

TEST(ReplacementTest, OwnerGroupAndModeAreKept) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    testsupport::TempDir dir;
    WriteBytes(dir.File("save.bin"), kOldA);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(dir.File("save.bin").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(dir.File("save.bin").c_str(), 0640), 0);
    // Another user needs search permission on the folder to reach the file in the access check at
    // the end.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir.Wide("save.bin"), kNewA));
    struct stat st {};
    ASSERT_EQ(stat(dir.File("save.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The user whose file it is can still write it after root saved it.
    const std::string path = dir.File("save.bin").string();
    EXPECT_EQ(testsupport::RunUnprivileged([&] { return access(path.c_str(), W_OK) == 0 ? 0 : 1; }),
              0);
}

TEST(FolderLockTest, ASecondHolderIsRefusedAtOnceUntilTheFirstLetsGo) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("EDIT.bin"), kOldA);
    fs::create_directory(dir.File("elsewhere"));
    fs::create_symlink("../EDIT.bin", dir.File("elsewhere/link.bin"));
    // ML.bin does not exist: the lock must work for files still to be made, and must take the
    // folder the two share only once.
    const std::u16string pair[] = {dir.Wide("EDIT.bin"), dir.Wide("ML.bin")};
    // The link lies in elsewhere but leads to ../EDIT.bin, so the folder to lock is the outer one,
    // the same as for pair.
    const std::u16string throughLink[] = {dir.Wide("elsewhere/link.bin")};

    // Both holders live in this one process, so the lock must also hold between two objects of one
    // program; classic fcntl record locks belong to the process and would not conflict here.
    platform::FolderLock first, second;
    ASSERT_TRUE(first.Acquire(pair)) << first.Error().Message();
    EXPECT_FALSE(second.Acquire(throughLink)) << "a link leads to the same folder";
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_EQ(
        second.Error().Message(),
        dir.Path().string() + ": cannot lock the folder: another program is working on its files");
    first.Release();
    // The refused object can be used again; a failed Acquire must not leave it unable to lock.
    EXPECT_TRUE(second.Acquire(throughLink));
    EXPECT_EQ(EntriesIn(dir.Path()), (std::vector<std::string>{"EDIT.bin", "elsewhere"}))
        << "the lock leaves no file behind";
}

}  // namespace
