// Where the data manager's file dialogs start on a POSIX system: in the
// game's folder in the documents folder found from HOME (and XDG's
// user-dirs), else the nearest folder that is there. Windows asks the shell
// for its documents folder, which a test cannot point elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "savedata/savedata.h"
#include "tests/savedata/file_dialogs_fixture.h"

namespace {

using testsupport::FileDialogsTest;

// A folder that is gone (the game's folder never made, a chosen folder
// removed since) is not where a dialog starts: the next one that is there
// is. A save dialog with no file chosen yet starts there too, on no name.
TEST_F(FileDialogsTest, DialogsStartInAFolderThatIsThere) {
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    ASSERT_EQ(data.GetDefaultFolder(), Wide(home.Konami()));
    std::filesystem::remove_all(home.Documents());
    chooser.answer = std::nullopt;
    data.ChooseEditFile(1);
    data.ChooseEditFile(0);
    chooser.answer = Wide(home.Path() / "gone/EDIT.bin");
    data.ChooseEditFile(1);
    chooser.answer = std::nullopt;
    data.ChooseMLFile(1);
    ASSERT_EQ(chooser.requests.size(), 4u);
    const std::u16string documents = Wide(home.Documents());
    EXPECT_EQ(chooser.requests[0].initialPath, Wide(home.Path()) + u"/EDIT.bin")
        << "no documents folder either: the home folder";
    EXPECT_EQ(chooser.requests[1].initialPath, Wide(home.Path()) + u"/");
    EXPECT_EQ(data.GetDefaultFolder(), Wide(home.Path() / "gone"));
    std::filesystem::create_directories(home.Documents());
    data.ChooseMLFile(1);
    EXPECT_EQ(chooser.requests[3].initialPath, Wide(home.Path()) + u"/ML*.bin");
    EXPECT_EQ(chooser.requests.back().initialPath, documents + u"/ML*.bin");
}

}  // namespace
