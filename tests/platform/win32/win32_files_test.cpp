// The Win32 half where Windows differs from POSIX systems: a file is known
// by its volume and file index, a read-only file cannot be replaced or
// removed, a file another program holds open cannot be renamed over, and
// paths take either separator and start at a drive.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/replacement.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The two contents differ in length as well as in bytes, 4 against 5, so a file only partly
// overwritten matches neither.
const std::vector<std::uint8_t> kOld = {1, 2, 3, 4};
const std::vector<std::uint8_t> kNew = {9, 8, 7, 6, 5};

// wchar_t holds UTF-16 units on Windows, so copying unit by unit loses nothing.
std::u16string Wide(const fs::path& path) {
    const std::wstring text = path.wstring();
    return {text.begin(), text.end()};
}

// Everything in the folder, so a test sees a temporary file left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order; sorting lets the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The call replaces the whole set of attributes. FILE_ATTRIBUTE_NORMAL stands for having no
// others, which is how the read-only mark is cleared.
void SetReadOnly(const fs::path& file, bool readOnly) {
    SetFileAttributesW(file.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32SameFile, IsTheVolumeAndFileIndexWhateverThePath) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("a.bin"), kOld);
    WriteBytes(dir.File("b.bin"), kOld);
    // A hard link is a second name for the same file, so its path differs while volume and index
    // agree. b.bin is the opposite case, with equal bytes but its own index.
    ASSERT_TRUE(CreateHardLinkW(dir.File("link.bin").c_str(), dir.File("a.bin").c_str(), nullptr));
    const std::u16string a = Wide(dir.File("a.bin"));
    std::u16string slashed = a;
    std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
    std::u16string upper = a;
    // Raises ASCII letters only, so u'b' becomes u'B' and separators, digits and other letters
    // stay.
    for (auto& c : upper) {
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    }
    EXPECT_TRUE(platform::SameFile(a, slashed));
    EXPECT_TRUE(platform::SameFile(a, upper));
    EXPECT_TRUE(platform::SameFile(a, Wide(dir.File("link.bin"))));
    EXPECT_FALSE(platform::SameFile(a, Wide(dir.File("b.bin"))))
        << "two files with the same bytes on one drive";
    const auto ia = platform::IdentityOf(a), ib = platform::IdentityOf(Wide(dir.File("b.bin")));
    ASSERT_TRUE(ia && ib);
    EXPECT_NE(ia->inode, ib->inode);
    // A zero index would suggest an identity that was never filled in.
    EXPECT_NE(ia->inode, 0u);
    // A file not made yet is the same as itself however it is spelt.
    EXPECT_TRUE(platform::SameFile(Wide(dir.File("new.bin")), Wide(dir.Path() / "." / "new.bin")));
}

// Windows removes no read-only file: neither the target nor the kept copy
// of it, a second name of the same file, may be left behind.
TEST(Win32ReadOnly, ATargetIsNeitherReplacedNorLeftWithACopyBeside) {
    testsupport::TempDir dir;
    WriteBytes(dir.File("ro.bin"), kOld);
    WriteBytes(dir.File("other.bin"), kOld);
    SetReadOnly(dir.File("ro.bin"), true);
    EXPECT_FALSE(platform::CanSaveInPlace(Wide(dir.File("ro.bin"))));
    EXPECT_TRUE(platform::CanSaveInPlace(Wide(dir.File("other.bin"))));
    // Both are asked for in one call: the read-only target must also keep the writable one from
    // changing, though that one could be saved alone.
    const platform::ReplaceTarget targets[] = {{Wide(dir.File("ro.bin")), kNew},
                                               {Wide(dir.File("other.bin")), kNew}};
    const auto outcome = platform::ReplaceTogether(targets);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("ro.bin: cannot replace: the file is read-only"),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("were left as they were"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("ro.bin")), kOld);
    EXPECT_EQ(ReadBytes(dir.File("other.bin")), kOld);
    // The exact list rules out temporary files and kept copies under whatever name.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"other.bin", "ro.bin"}));
    EXPECT_NE(GetFileAttributesW(dir.File("ro.bin").c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
        << "the user's read-only file keeps its attribute";
    // Cleared at the end, since a read-only file would stand in the way of deleting the folder.
    SetReadOnly(dir.File("ro.bin"), false);
}

// The game (or any program) holding a save open without letting others
// delete it: a pair save is then old or new, never one of each.
TEST(Win32HeldOpen, APairIsBothOldOrBothNew) {
    // Each file is held in turn, so the obstacle is met once at the first target and once at the
    // second.
    for (const int held : {0, 1}) {
        testsupport::TempDir dir;
        const fs::path files[] = {dir.File("ML_01.bin"), dir.File("EDIT.bin")};
        for (const auto& f : files) {
            WriteBytes(f, kOld);
        }
        // Sharing for reading only: others may open the file to read, which ReadBytes does below
        // while the handle is still open, but not to write or delete it, and renaming over it
        // needs the latter.
        HANDLE open = CreateFileW(files[held].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        const platform::ReplaceTarget targets[] = {{Wide(files[0]), kNew}, {Wide(files[1]), kNew}};
        const auto outcome = platform::ReplaceTogether(targets);
        EXPECT_FALSE(outcome.ok) << "held: " << held;
        EXPECT_NE(outcome.message.find("another program has the file open"), std::string::npos)
            << outcome.message;
        for (const auto& f : files) {
            EXPECT_EQ(ReadBytes(f), kOld) << f.filename().string() << ", held: " << held;
        }
        CloseHandle(open);
        EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"EDIT.bin", "ML_01.bin"}))
            << "held: " << held;
        // The same targets now succeed, which shows that the handle was the only obstacle and that
        // the failed attempt left nothing to block a second one.
        ASSERT_TRUE(platform::ReplaceTogether(targets).ok) << "once it is let go";
        for (const auto& f : files) {
            EXPECT_EQ(ReadBytes(f), kNew);
        }
    }
}

// Opened by the other program only between the two renames: the first
// file is put back.
TEST(Win32HeldOpen, AFileTakenBetweenTheRenamesPutsTheFirstBack) {
    testsupport::TempDir dir;
    const fs::path files[] = {dir.File("ML_01.bin"), dir.File("EDIT.bin")};
    for (const auto& f : files) {
        WriteBytes(f, kOld);
    }
    // Doubles as the mark that the file has not been taken yet; the lambda below tests it.
    HANDLE open = INVALID_HANDLE_VALUE;
    // The seam is called during the replacement with the step and the target. It takes EDIT.bin,
    // the second target, just when its rename is due, after ML_01.bin has had its turn.
    platform::SetReplaceSeam([&](platform::ReplaceStep step, const std::string& target) {
        // The handle is opened once only; a further call for the same rename would otherwise
        // overwrite it, and the first could no longer be closed.
        if (step == platform::ReplaceStep::kRename && target.ends_with("EDIT.bin") &&
            open == INVALID_HANDLE_VALUE) {
            open = CreateFileW(files[1].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        return 0;
    });
    const platform::ReplaceTarget targets[] = {{Wide(files[0]), kNew}, {Wide(files[1]), kNew}};
    const auto outcome = platform::ReplaceTogether(targets);
    // The lambda refers to locals of this test, so it must be taken out before they go, and before
    // another test replaces files.
    platform::SetReplaceSeam({});
    // Without this check the test could pass for another reason, with the file never having been
    // taken.
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    CloseHandle(open);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("were left as they were"), std::string::npos) << outcome.message;
    for (const auto& f : files) {
        EXPECT_EQ(ReadBytes(f), kOld) << f.filename().string();
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"EDIT.bin", "ML_01.bin"}));
}

TEST(Win32Paths, EitherSeparatorAndANonAsciiFolder) {
    testsupport::TempDir dir;
    // The name mixes scripts that no single Western code page holds, so a path turned into narrow
    // text on the way would not survive.
    const fs::path folder = dir.Path() / fs::path(L"Ünïcødé 中文 \u00e9");
    std::string error;
    std::u16string slashed = Wide(folder);
    std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
    // Neither the folder nor KONAMI below it exists yet, so both levels have to be made by one
    // call.
    ASSERT_TRUE(platform::CreateFolders(slashed + u"/KONAMI", error)) << error;
    const std::u16string save = slashed + u"/KONAMI/ML_01.bin";
    // The first call makes a new file, the second replaces an existing one; both cases go through
    // the slashed path.
    ASSERT_TRUE(platform::ReplaceFileAtomically(save, kOld));
    ASSERT_TRUE(platform::ReplaceFileAtomically(save, kNew));
    EXPECT_EQ(ReadBytes(folder / "KONAMI" / "ML_01.bin"), kNew);
    const auto entries = platform::ListFolder(Wide(folder / "KONAMI"), error, false);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 1u) << "no temporary file stays";
    EXPECT_EQ(entries->front().name, u"ML_01.bin");
    EXPECT_TRUE(entries->front().regular);
    // The forward slashes come back as the platform's own separators, so the result equals the
    // path built by the file system library.
    EXPECT_EQ(platform::AbsolutePath(save), Wide(folder / "KONAMI" / "ML_01.bin"));
    EXPECT_TRUE(platform::SameFile(save, Wide(folder / "KONAMI" / "ML_01.bin")));
}

TEST(Win32Paths, AFileInADriveRootIsSavedBesideItself) {
    // In a drive root the separator belongs to the folder: "C:" without it means the current
    // folder of that drive, so a temporary file named from a shortened path would land elsewhere.
    const fs::path root = fs::temp_directory_path().root_path();  // "C:\"
    ASSERT_EQ(root.wstring().size(), 3u);
    // The process id keeps test programs running at once from using the same file, as the root is
    // shared by all.
    const fs::path file = root / ("gaffer-root-" + std::to_string(GetCurrentProcessId()) + ".bin");
    const std::u16string path = Wide(file);
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, kOld));
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, kNew));
    EXPECT_EQ(ReadBytes(file), kNew);
    // The root holds files that are not the test's, so a full list cannot be compared; only names
    // that begin like a temporary file of this one are looked for.
    for (const auto& entry : fs::directory_iterator(root)) {
        EXPECT_EQ(entry.path().filename().string().find(file.filename().string() + ".gaffer-"),
                  std::string::npos)
            << entry.path().string();
    }
    // No temporary folder covers the root, so the test removes its own file.
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(platform::FileExists(path));
}

TEST(Win32Folders, TheProgramsFoldersAreTheShellsKnownFolders) {
    const auto documents = platform::DocumentsFolder();
    const auto data = platform::DataHomeFolder();
    ASSERT_TRUE(documents && data);
    // A drive letter is one character, so the colon of a full path such as "C:\..." stands at
    // index 1; a relative or network path would fail here.
    EXPECT_EQ(documents->find(u':'), 1u) << "a path from a drive";
    EXPECT_EQ(data->find(u':'), 1u);
    EXPECT_NE(*documents, *data);
}

}  // namespace
