#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Points HOME, WINEPREFIX and XDG_CONFIG_HOME into a test folder.
class DocumentsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("HOME", dir.Path().c_str(), 1);
        unsetenv("WINEPREFIX");
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string Found() { return platform::Utf16ToUtf8(platform::DocumentsFolder().value()); }

    testsupport::TempDir dir;
};

TEST_F(DocumentsFolderTest, FallsBackToHomeDocuments) {
    EXPECT_EQ(Found(), (dir.Path() / "Documents").string());
}

TEST_F(DocumentsFolderTest, ReadsTheXdgDocumentsDirectory) {
    fs::create_directories(dir.File(".config"));
    std::ofstream(dir.File(".config/user-dirs.dirs"))
        << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(Found(), (dir.Path() / "Dokumente").string());
}

TEST_F(DocumentsFolderTest, PrefersAWinePrefixThatHoldsTheGamesFolder) {
    const fs::path users = dir.File(".wine/drive_c/users");
    fs::create_directories(users / "player/Documents");  // no game folder: not taken
    EXPECT_EQ(Found(), (dir.Path() / "Documents").string());

    fs::create_directories(users / "player/My Documents/KONAMI");
    EXPECT_EQ(Found(), (users / "player/My Documents").string());

    const fs::path prefix = dir.File("other-prefix");
    fs::create_directories(prefix / "drive_c/users/someone/Documents/KONAMI");
    setenv("WINEPREFIX", prefix.c_str(), 1);
    EXPECT_EQ(Found(), (prefix / "drive_c/users/someone/Documents").string());
}

}  // namespace
