// The folders found from the running program: its own, and the one it
// reads its language files from.

#include "platform/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const std::optional<std::u16string>& folder) {
    return folder ? platform::Utf16ToUtf8(*folder) : "(none)";
}

// The tests run from the build's folder of executables, where the program
// also finds its language files: an installed copy keeps them in
// share/gaffer beside bin, a Windows copy beside the program.
TEST(AppFolders, TheExecutablesFolderAndTheDataFolderBesideIt) {
    const fs::path bin = fs::canonical(GAFFER_EXECUTABLES_DIR);
    EXPECT_EQ(Text(platform::ExecutableFolder()), bin.string());
#ifdef _WIN32
    const fs::path data = bin;
#else
    const fs::path data = bin.parent_path() / "share/gaffer";
#endif
    EXPECT_EQ(Text(platform::InstalledDataFolder()), data.string());
}

}  // namespace
