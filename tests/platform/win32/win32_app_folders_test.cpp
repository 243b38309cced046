// Where a Windows copy keeps its setting: beside the program (and its
// language files) when a file can be made there, else in the roaming
// application data, %APPDATA%\gaffer.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app_folders.h"
#include "platform/text.h"
#include "platform/win32/app_folders.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const fs::path& path) {
    const std::wstring text = path.wstring();
    return {text.begin(), text.end()};
}

// The roaming folder as the environment names it, beside the shell's answer
// the code asks for.
std::u16string RoamingGaffer() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    EXPECT_NE(appData, nullptr);
    return appData == nullptr ? u"(none)" : Wide(fs::path(appData) / "gaffer");
}

std::string Text(const std::optional<std::u16string>& folder) {
    return folder ? platform::Utf16ToUtf8(*folder) : "(none)";
}

TEST(Win32AppFolders, TheProgramsFolderWhenAFileCanBeMadeThereElseAppData) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("english.txt"), {'a'});
    fs::create_directory(dir.File("folder"));
    const struct {
        const char* what;
        std::u16string programFolder;
        std::u16string expected;
    } cases[] = {
        {"a folder that takes files", Wide(dir.Path()), Wide(dir.Path())},
        {"a folder below it", Wide(dir.File("folder")), Wide(dir.File("folder"))},
        {"a folder that is not there", Wide(dir.File("gone")), RoamingGaffer()},
        {"a file, not a folder", Wide(dir.File("english.txt")), RoamingGaffer()},
        {"no program folder", u"", RoamingGaffer()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(platform::win32::SettingsFolderFor(c.programFolder)), Text(c.expected))
            << c.what;
    }
    // Asking leaves nothing behind, and no folder is made for the answer.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"english.txt", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir.File("folder")));
    EXPECT_FALSE(fs::exists(dir.File("gone")));
}

TEST(Win32AppFolders, ProbingTakesNoNameAFileAlreadyHas) {
    const testsupport::TempDir dir;
    // A probe's first names taken already: the next free one is used, and
    // the files that were there stay as they were.
    const std::string pid = std::to_string(GetCurrentProcessId());
    for (const char* n : {"0", "1", "2"}) {
        testsupport::WriteBytes(dir.File(".gaffer-probe-" + pid + "-" + n + ".tmp"), {'x'});
    }
    EXPECT_TRUE(platform::win32::FolderTakesNewFiles(Wide(dir.Path())));
    for (const char* n : {"0", "1", "2"}) {
        EXPECT_EQ(testsupport::ReadBytes(dir.File(".gaffer-probe-" + pid + "-" + n + ".tmp")),
                  std::vector<std::uint8_t>{'x'});
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);
}

// The test programs run from the build's folder of executables, which the
// build may write in: the setting goes beside them, where the language
// files are.
TEST(Win32AppFolders, ConfigFolderIsTheWritableProgramFolder) {
    const auto program = platform::ExecutableFolder();
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(Text(platform::ConfigFolder()), Text(program));
    EXPECT_EQ(Text(platform::InstalledDataFolder()), Text(program));
}

}  // namespace
