// The data manager's file dialogs through the platform's file chooser: what a
// confirmed, empty or cancelled answer does to the path, and what happens
// when no chooser is installed (the command-line tool).

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/file_chooser.h"
#include "savedata/filestore.h"
#include "savedata/savedata.h"

namespace {

class FakeChooser : public platform::FileChooser {
  public:
    std::optional<std::u16string> ChooseFile(const platform::FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<std::u16string> answer;
    std::vector<platform::FileDialogRequest> requests;
};

class FileDialogsTest : public ::testing::Test {
  protected:
    FileDialogsTest() : previous_(platform::InstallFileChooser(&chooser)) {}
    ~FileDialogsTest() override { platform::InstallFileChooser(previous_); }
    FakeChooser chooser;

  private:
    platform::FileChooser* previous_;
};

TEST_F(FileDialogsTest, BrowseReplacesThePathOnlyWithAConfirmedNonEmptyChoice) {
    const CFileStore store(u"", 1, 1);
    struct Case {
        std::optional<std::u16string> answer;
        int result;
        std::u16string path;
    };
    const Case cases[] = {
        {u"/saves/EDIT.bin", 1, u"/saves/EDIT.bin"},
        {u"", 1, u"/old/EDIT.bin"},
        {std::nullopt, 0, u"/old/EDIT.bin"},
    };
    for (const Case& c : cases) {
        chooser.answer = c.answer;
        std::u16string path = u"/old/EDIT.bin";
        EXPECT_EQ(store.BrowseForFile(path, 0, u"bin", u"/old/EDIT.bin", u"*.bin|*.bin||", u"T"),
                  c.result);
        EXPECT_EQ(path, c.path);
    }
    ASSERT_EQ(chooser.requests.size(), 3u);
    EXPECT_FALSE(chooser.requests[0].open);
    EXPECT_EQ(chooser.requests[0].defaultExtension, u"bin");

    platform::InstallFileChooser(nullptr);
    std::u16string path = u"/old/EDIT.bin";
    EXPECT_EQ(store.BrowseForFile(path, 1, u"bin", u"", u"", u""), 0);
    EXPECT_EQ(path, u"/old/EDIT.bin");
}

TEST_F(FileDialogsTest, OnlyAConfirmedEditBinDialogMovesTheDefaultFolder) {
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    const std::u16string documents = data.GetDefaultFolder();

    chooser.answer = u"/games/Save/ML_01.BIN";
    EXPECT_EQ(data.ChooseMLFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = std::nullopt;
    EXPECT_EQ(data.ChooseEditFile(1), 0);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = u"/games/Save/Edit.BIN";
    EXPECT_EQ(data.ChooseEditFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), u"/games/Save");

    // Kept exactly as chosen: these file names are case-sensitive.
    chooser.answer = std::nullopt;
    data.ChooseEditFile(0);
    data.ChooseMLFile(0);
    ASSERT_EQ(chooser.requests.size(), 5u);
    EXPECT_EQ(chooser.requests[0].initialPath, documents + u"/ML*.bin");
    EXPECT_EQ(chooser.requests[1].initialPath, documents + u"/EDIT.bin");
    EXPECT_EQ(chooser.requests[2].initialPath, documents + u"/EDIT.bin");
    EXPECT_EQ(chooser.requests[3].initialPath, u"/games/Save/Edit.BIN");
    EXPECT_EQ(chooser.requests[4].initialPath, u"/games/Save/ML_01.BIN");
}

}  // namespace
