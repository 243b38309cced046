// Where the documents folder is on a POSIX system: found from HOME, XDG's
// user-dirs and a Wine prefix holding the game's folder; and the folders a
// dialog falls back to, in that order. Windows asks the shell for its
// documents folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/documents_folder.h"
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

// Never the folder the program was started from: a dialog given a folder
// that is gone starts in the nearest one that is there.
TEST_F(DocumentsFolderTest, DialogsStartInTheNearestFolderThatExists) {
    const fs::path documents = dir.Path() / "Documents";
    const fs::path konami = documents / "KONAMI";
    const fs::path chosen = dir.Path() / "saves";
    struct Case {
        const char* what;
        std::vector<fs::path> folders;  // made before asking
        fs::path preferred;
        fs::path expected;
    };
    const Case cases[] = {
        {"the folder given", {chosen, konami}, chosen, chosen},
        {"the game's folder", {konami}, chosen, konami},
        {"the documents folder", {documents}, konami, documents},
        {"the home folder", {}, konami, dir.Path()},
        {"no folder given", {konami}, {}, konami},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(documents);
        fs::remove_all(chosen);
        for (const fs::path& folder : c.folders) {
            fs::create_directories(folder);
        }
        const auto found = platform::DialogStartFolder(platform::Utf8ToUtf16(c.preferred.string()));
        ASSERT_TRUE(found);
        EXPECT_EQ(platform::Utf16ToUtf8(*found), c.expected.string());
    }
    // A file is no folder to start in.
    fs::remove_all(documents);
    fs::create_directories(documents);
    std::ofstream(chosen.string()) << "not a folder";
    EXPECT_EQ(platform::Utf16ToUtf8(
                  platform::DialogStartFolder(platform::Utf8ToUtf16(chosen.string())).value()),
              documents.string());

    setenv("HOME", (dir.Path() / "gone").c_str(), 1);
    EXPECT_FALSE(platform::DialogStartFolder(u"/no/such/folder"));
}

}  // namespace
