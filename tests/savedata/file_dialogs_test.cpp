// The data manager's file dialogs through the platform's file chooser: what a
// confirmed, empty or cancelled answer does to the path, where the dialogs
// start, what a refused open leaves, and what happens when no chooser is
// installed (the command-line tool).

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/text.h"
#include "savedata/filestore.h"
#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/support/league_files.h"
#include "tests/support/scoped_home.h"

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
    FileDialogsTest() : previous_(platform::InstallFileChooser(&chooser)) {
        std::filesystem::create_directories(home.Konami());
    }
    ~FileDialogsTest() override { platform::InstallFileChooser(previous_); }
    static std::u16string Wide(const std::filesystem::path& path) {
        return platform::Utf8ToUtf16(path.string());
    }
    testsupport::ScopedHome home;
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
    ASSERT_EQ(documents, Wide(home.Konami()));
    std::filesystem::create_directories(home.Path() / "games/Save");
    const std::u16string games = Wide(home.Path() / "games/Save");

    chooser.answer = games + u"/ML_01.BIN";
    EXPECT_EQ(data.ChooseMLFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = std::nullopt;
    EXPECT_EQ(data.ChooseEditFile(1), 0);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = games + u"/Edit.BIN";
    EXPECT_EQ(data.ChooseEditFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), games);

    // Kept exactly as chosen: these file names are case-sensitive.
    chooser.answer = std::nullopt;
    data.ChooseEditFile(0);
    data.ChooseMLFile(0);
    ASSERT_EQ(chooser.requests.size(), 5u);
    EXPECT_EQ(chooser.requests[0].initialPath, documents + u"/ML*.bin");
    EXPECT_EQ(chooser.requests[1].initialPath, documents + u"/EDIT.bin");
    EXPECT_EQ(chooser.requests[2].initialPath, documents + u"/EDIT.bin");
    EXPECT_EQ(chooser.requests[3].initialPath, games + u"/Edit.BIN");
    EXPECT_EQ(chooser.requests[4].initialPath, games + u"/ML_01.BIN");
}

// A folder that is gone (the game's folder never made, a chosen folder
// removed since) is not where a dialog starts: the next one that is there
// is. A save dialog with no file chosen yet starts there too, on no name.
TEST_F(FileDialogsTest, DialogsStartInAFolderThatIsThere) {
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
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

// A refused file never becomes the path of its kind: the save dialog would
// start on it, one confirmation away from writing the loaded file over it.
TEST_F(FileDialogsTest, ARefusedOpenGivesThePathBack) {
    testsupport::TempDir dir;
    testsupport::WriteLeague(savedata::LeagueBuilder(), dir);
    testsupport::WriteBytes(dir.File("short.bin"), {1, 2, 3});
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    using Outcome = CSaveData::OpenOutcome;
    struct Step {
        std::optional<std::u16string> answer;
        Outcome (CSaveData::*open)();
        Outcome outcome;
        std::u16string editPath, mlPath;  // as the save dialogs then start
    };
    const std::u16string edit = dir.Wide("EDIT.bin"), ml = dir.Wide("ML_TEST.bin"),
                         bad = dir.Wide("short.bin");
    // The refused EDIT.bin's dialog moved the default folder all the same.
    const std::u16string none = Wide(dir.Path()) + u"/";
    const Step steps[] = {
        {bad, &CSaveData::OpenEditFile, Outcome::kRefused, none, none},
        {edit, &CSaveData::OpenEditFile, Outcome::kLoaded, edit, none},
        {bad, &CSaveData::OpenMLFile, Outcome::kRefused, edit, none},
        {ml, &CSaveData::OpenMLFile, Outcome::kLoaded, edit, ml},
        {bad, &CSaveData::OpenEditFile, Outcome::kRefused, edit, ml},
        {bad, &CSaveData::OpenMLFile, Outcome::kRefused, edit, ml},
        {std::nullopt, &CSaveData::OpenMLFile, Outcome::kCancelled, edit, ml},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        chooser.answer = step.answer;
        EXPECT_EQ((data.*step.open)(), step.outcome);
        if (step.outcome == Outcome::kRefused) {
            EXPECT_EQ(data.GetLoadRefusal().path, bad);
        }
        chooser.answer = std::nullopt;
        chooser.requests.clear();
        data.ChooseEditFile(0);
        if (data.IsEditLoaded())
            data.ChooseMLFile(0);
        EXPECT_EQ(chooser.requests.at(0).initialPath, step.editPath);
        if (data.IsMLLoaded()) {
            EXPECT_EQ(chooser.requests.at(1).initialPath, step.mlPath);
        }
    }
}

}  // namespace
