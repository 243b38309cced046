/*
 * Checks that replacing a file is all or nothing, and checks the small file helpers and the rule
 * for absolute paths. The replacement tests follow one pattern in a temporary folder of their own:
 * put old bytes on disk, call ReplaceFileAtomically, then read the file back and often count the
 * folder's entries to catch a leftover temporary. The parameterized test repeats this with a fault
 * set for one step of the replacement, which has to be injected before the call. The path tests
 * touch no disk and differ by platform.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files_fault.h"
#include "platform/text.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The two contents differ in length and share no byte, so a partly written or mixed file equals
// neither.
const std::vector<std::uint8_t> kOld = {1, 2, 3, 4};
const std::vector<std::uint8_t> kNew = {9, 8, 7, 6, 5};

// Counts direct entries only; a subfolder is one entry whatever it holds. The empty braces stand
// for the end iterator.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The first call finds no file and creates it, the second replaces it.
TEST(ReplaceFileTest, CreatesAndReplacesWholeFiles) {
    testsupport::TempDir dir;
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir.Wide("save.bin"), kOld));
    EXPECT_EQ(ReadBytes(dir.File("save.bin")), kOld);
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir.Wide("save.bin"), kNew));
    EXPECT_EQ(ReadBytes(dir.File("save.bin")), kNew);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file may stay behind";
}

// A replacement made as a new file would start with default permissions, so the old ones (owner
// read and write, group read) have to be carried over.
TEST(ReplaceFileTest, KeepsThePermissionBitsOfTheReplacedFile) {
    GAFFER_SKIP_ON_WINDOWS("permission bits");
    testsupport::TempDir dir;
    WriteBytes(dir.File("save.bin"), kOld);
    fs::permissions(dir.File("save.bin"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir.Wide("save.bin"), kNew));
    EXPECT_EQ(fs::status(dir.File("save.bin")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The link is relative and resolves from its own folder to real/save.bin. Renaming over the path
// as given would turn the link into a plain file and leave the old bytes in the real one.
TEST(ReplaceFileTest, ASymbolicLinkKeepsPointingAtTheReplacedFile) {
    GAFFER_SKIP_ON_WINDOWS("symbolic links");
    testsupport::TempDir dir;
    fs::create_directory(dir.File("real"));
    WriteBytes(dir.File("real/save.bin"), kOld);
    fs::create_symlink("real/save.bin", dir.File("link.bin"));
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir.Wide("link.bin"), kNew));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bin")));
    EXPECT_EQ(ReadBytes(dir.File("real/save.bin")), kNew);
}

// The step's numeric value indexes the table, so the names must stay in the order of the enum's
// values, and a new step needs a name here. GoogleTest accepts only letters, digits and
// underscores in such names.
std::string StepName(const ::testing::TestParamInfo<platform::ReplaceStep>& info) {
    static const char* const kNames[] = {"None", "Create", "Write", "Sync", "ReadBack", "Rename"};
    return kNames[static_cast<int>(info.param)];
}

class ReplaceFaultTest : public ::testing::TestWithParam<platform::ReplaceStep> {};

TEST_P(ReplaceFaultTest, AFailedStepLeavesThePreviousFileAndNoTemporary) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("save.bin"), kOld);
    // The fault is set after the old file is written, right before the call it is meant to break.
    platform::InjectReplaceFault(GetParam());
    EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Wide("save.bin"), kNew));
    EXPECT_EQ(ReadBytes(dir.File("save.bin")), kOld);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A step added to ReplaceStep is not tested until it is listed here. The test expects the call to
// fail, so each value has to be a step that can fail.
INSTANTIATE_TEST_SUITE_P(EveryStep, ReplaceFaultTest,
                         ::testing::Values(platform::ReplaceStep::kCreate,
                                           platform::ReplaceStep::kWrite,
                                           platform::ReplaceStep::kSync,
                                           platform::ReplaceStep::kReadBack,
                                           platform::ReplaceStep::kRename),
                         StepName);

// Covers a folder as the target, a path whose parent is missing, and an empty path. The final
// count is 1 because the folder made at the start is the sole direct entry: nothing was created on
// the way to a refusal.
TEST(ReplaceFileTest, RefusesWhatCannotBeReplaced) {
    testsupport::TempDir dir;
    fs::create_directory(dir.File("folder"));
    WriteBytes(dir.File("folder/inside"), kOld);
    EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Wide("folder"), kNew));
    EXPECT_EQ(ReadBytes(dir.File("folder/inside")), kOld);
    EXPECT_FALSE(platform::ReplaceFileAtomically(dir.Wide("no/such/folder.bin"), kNew));
    EXPECT_FALSE(platform::ReplaceFileAtomically(u"", kNew));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(FilesTest, ExistenceRemovalAndReadWriteOpen) {
    testsupport::TempDir dir;
    const std::u16string path = dir.Wide("a.bin");
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_TRUE(platform::RemoveFile(path)) << "a missing file is no error";
    WriteBytes(dir.File("a.bin"), kNew);
    EXPECT_TRUE(platform::FileExists(path));

    platform::ReadWriteFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Length(), kNew.size());
    std::vector<std::uint8_t> read(kNew.size());
    EXPECT_EQ(file.Read(read), kNew.size());
    EXPECT_EQ(read, kNew);
    // The same object is opened again below, and the file is removed after that. Windows can
    // refuse to delete a file that is still open.
    file.Close();
    EXPECT_FALSE(file.Open(platform::Utf8ToUtf16(dir.Path().string()))) << "a folder is no file";

    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(platform::FileExists(path));
}

}  // namespace

// What the window joins to the working folder (a file named on its command
// line) and what it takes as it stands.
TEST(PathTest, AbsolutePathsAreThoseFromARoot) {
    struct Case {
        const char16_t* path;
        bool absolute;
    };
    // These hold on both kinds of system, so a leading slash counts as a root on Windows too, and
    // an empty path is relative.
    const Case common[] = {{u"/tmp/EDIT.bin", true},
                           {u"EDIT.bin", false},
                           {u"KONAMI/ML_01.bin", false},
                           {u"", false},
                           {u"./EDIT.bin", false}};
    for (const Case& c : common) {
        EXPECT_EQ(platform::IsAbsolutePath(c.path), c.absolute) << platform::Utf16ToUtf8(c.path);
    }
#ifdef _WIN32
    // A drive letter is not enough: "C:EDIT.bin" is relative to the current folder of drive C. A
    // leading backslash counts as a root even without a drive.
    const Case windows[] = {{u"C:\\Games\\EDIT.bin", true},
                            {u"z:/tmp/EDIT.bin", true},
                            {u"\\\\server\\share\\ML_01.bin", true},
                            {u"\\EDIT.bin", true},
                            {u"C:EDIT.bin", false},
                            {u"KONAMI\\ML_01.bin", false}};
#else
    // On POSIX a backslash and a drive letter are ordinary characters of a file name, so both
    // paths are relative.
    const Case windows[] = {{u"C:\\Games\\EDIT.bin", false}, {u"\\EDIT.bin", false}};
#endif
    for (const Case& c : windows) {
        EXPECT_EQ(platform::IsAbsolutePath(c.path), c.absolute) << platform::Utf16ToUtf8(c.path);
    }
}
