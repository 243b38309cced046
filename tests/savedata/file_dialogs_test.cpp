// The data manager's file dialogs through the platform's file chooser: what a
// confirmed, empty or cancelled answer does to the path, where the dialogs
// go on starting, what a refused open leaves, and what happens when no
// chooser is installed (the command-line tool). Where the first dialog
// starts, found from the home folder, is in file_dialogs_posix_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/documents_folder.h"
#include "savedata/filestore.h"
#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/savedata/file_dialogs_fixture.h"
#include "tests/support/league_files.h"

namespace {

using testsupport::FileDialogsTest;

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
    // Where the first dialogs start: the game's folder in the documents
    // folder, or the nearest folder of it that is there.
    const std::u16string documents = data.GetDefaultFolder();
    const std::u16string start = platform::DialogStartFolder(documents).value_or(documents);
    std::filesystem::create_directories(home.Path() / "games/Save");
    const std::u16string games = Wide(home.Path() / "games/Save");

    chooser.answer = In(games, u"ML_01.BIN");
    EXPECT_EQ(data.ChooseMLFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = std::nullopt;
    EXPECT_EQ(data.ChooseEditFile(1), 0);
    EXPECT_EQ(data.GetDefaultFolder(), documents);
    chooser.answer = In(games, u"Edit.BIN");
    EXPECT_EQ(data.ChooseEditFile(1), 1);
    EXPECT_EQ(data.GetDefaultFolder(), games);

    // Kept exactly as chosen: these file names are case-sensitive.
    chooser.answer = std::nullopt;
    data.ChooseEditFile(0);
    data.ChooseMLFile(0);
    ASSERT_EQ(chooser.requests.size(), 5u);
    EXPECT_EQ(chooser.requests[0].initialPath, In(start, u"ML*.bin"));
    EXPECT_EQ(chooser.requests[1].initialPath, In(start, u"EDIT.bin"));
    EXPECT_EQ(chooser.requests[2].initialPath, In(start, u"EDIT.bin"));
    EXPECT_EQ(chooser.requests[3].initialPath, In(games, u"Edit.BIN"));
    EXPECT_EQ(chooser.requests[4].initialPath, In(games, u"ML_01.BIN"));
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
    const std::u16string none = In(Wide(dir.Path()), u"");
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
        if (data.IsEditLoaded()) {
            data.ChooseMLFile(0);
        }
        EXPECT_EQ(chooser.requests.at(0).initialPath, step.editPath);
        if (data.IsMLLoaded()) {
            EXPECT_EQ(chooser.requests.at(1).initialPath, step.mlPath);
        }
    }
}

}  // namespace
