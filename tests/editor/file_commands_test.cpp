// The four file commands: each message with its condition, the dialogs'
// titles, initial names and default folder, and what a failed load keeps.

#include <gtest/gtest.h>

#include <functional>

#include "platform/file_lock.h"
#include "platform/files_fault.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "resources/control_ids.h"
#include "savedata/image_writer.h"
#include "savedata/savedata.h"
#include "tests/support/backup_folder.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"

namespace {

using editortest::EditorWindowTest;
using editortest::Kind;
namespace ids = resources::ids;

using FileCommandsTest = EditorWindowTest;

TEST_F(FileCommandsTest, EachMessageWithItsCondition) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    testsupport::WriteBytes(dir.File("short.bin"), {1, 2, 3});
    struct Case {
        const char* condition;
        std::function<void()> before;
        int button;
        std::optional<std::u16string> chosen;  // the dialog's answer, if one is shown
        std::u16string message;                // empty: none
        bool dialogShown;
    };
    const auto edit = [this] { OpenEdit(EditFile()); };
    const auto both = [this] {
        OpenEdit(EditFile());
        OpenML(MLFile());
    };
    const Case cases[] = {
        {"open a save before EDIT.bin",
         {},
         ids::kOpenML,
         {},
         u"Please Open the EDIT.bin first.",
         false},
        {"save a save before EDIT.bin",
         {},
         ids::kSaveML,
         {},
         u" Please Open the EDIT.bin first.",
         false},
        {"save a save while none is loaded",
         edit,
         ids::kSaveML,
         {},
         u" Please Open the Save Bin of PES2011 Master League first. ",
         false},
        {"EDIT.bin that fails to load",
         {},
         ids::kOpenEdit,
         dir.Wide("short.bin"),
         u"Read EDIT.bin File Failed. Please try again.",
         true},
        {"save that fails to load", edit, ids::kOpenML, dir.Wide("short.bin"),
         u"Read Masetr League Save File Failed. Please try again.", true},
        {"EDIT.bin saved", edit, ids::kSaveEdit, dir.Wide("EDIT_COPY.bin"),
         u" Save EDIT Bin OK! \t", true},
        {"save saved", both, ids::kSaveML, dir.Wide("ML_COPY.bin"),
         u" Save Master League Bin OK! \t", true},
        {"EDIT.bin saved with nothing loaded",
         {},
         ids::kSaveEdit,
         dir.Wide("EDIT_NONE.bin"),
         u"",
         true},
        {"a cancelled dialog", edit, ids::kOpenML, std::nullopt, u"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        ASSERT_TRUE(StartWindow());
        if (c.before) {
            c.before();
        }
        prompter.ClearCalls();
        prompter.QueueFile(c.chosen);
        Click(c.button);
        const auto& calls = prompter.Calls();
        const bool shown = !calls.empty() && calls.front().kind != Kind::kMessageBox;
        if (shown) {
            EXPECT_EQ(calls.front().kind, c.button == ids::kSaveEdit || c.button == ids::kSaveML
                                              ? Kind::kSaveFile
                                              : Kind::kOpenFile);
        }
        EXPECT_EQ(shown, c.dialogShown);
        const auto messages = TakeMessages();
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
        // A dialog that was not shown leaves its answer queued: drop it.
        prompter = platform::ui::ScriptedPrompter();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("EDIT_NONE.bin")));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("ML_COPY.bin")),
              testsupport::ReadBytes(dir.File("ML_TEST.bin")));
}

TEST_F(FileCommandsTest, MessagesCarryTheProgramsNameAndOneOkButton) {
    Click(ids::kOpenML);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].caption, AfxGetAppName());
    EXPECT_EQ(prompter.Calls()[0].type, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(prompter.Calls()[0].hadOwner);
}

TEST_F(FileCommandsTest, DialogsStartWhereTheLastEditBinWasChosen) {
    const std::u16string documents = dialog->GetSaveData()->GetDefaultFolder();
    testsupport::WriteLeague(editortest::KnownLeague(), dir);

    OpenEdit(EditFile());
    OpenML(MLFile());
    Click(ids::kSaveML);  // answered from the queue: cancelled
    Click(ids::kSaveEdit);
    const std::u16string folder = dir.Path().u16string();
    struct Expected {
        Kind kind;
        std::u16string title;
        std::u16string initial;
    };
    const Expected expected[] = {
        {Kind::kOpenFile, u"Open PES2011 Edit Bin File", documents + u"/EDIT.bin"},
        {Kind::kOpenFile, u"Open PES2011 Master League Bin File", folder + u"/ML*.bin"},
        {Kind::kSaveFile, u"Save PES2011 Master League Bin File", MLFile()},
        {Kind::kSaveFile, u"Save PES2011 Edit Bin File", EditFile()},
    };
    const auto& calls = prompter.Calls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].caption, expected[i].title);
        EXPECT_EQ(calls[i].file.initialPath, expected[i].initial);
        EXPECT_EQ(calls[i].file.defaultExtension, u"bin");
        EXPECT_EQ(calls[i].file.filter, u"*.bin|*.bin||");
    }
    EXPECT_EQ(dialog->GetSaveData()->GetDefaultFolder(), folder);
    EXPECT_EQ(Text(ids::kMLPath), MLFile());
    EXPECT_EQ(Text(ids::kSaveTitle), u"Known League 2011");

    // Saving under another name stores the path for later saves, but the
    // status line keeps the file that was opened; the folder stays.
    prompter.ClearCalls();
    prompter.QueueFile(dir.Wide("ML_SAVED.bin"));
    Click(ids::kSaveML);
    prompter.QueueFile(std::nullopt);
    Click(ids::kSaveML);
    ASSERT_EQ(prompter.Calls().size(), 3u);  // dialog, OK message, dialog
    EXPECT_EQ(prompter.Calls()[2].file.initialPath, dir.Wide("ML_SAVED.bin"));
    EXPECT_EQ(Text(ids::kMLPath), MLFile());
}

// The path is replaced as the dialog is confirmed, before the load: after a
// refused second save the first stays loaded and shown, and the next save
// writes its bytes under the name of the refused file.
TEST_F(FileCommandsTest, AFailedSecondLoadKeepsTheFirstFile) {
    OpenLeague(editortest::KnownLeague());
    testsupport::WriteBytes(dir.File("ML_BAD.bin"), std::vector<std::uint8_t>(100, 7));
    prompter.ClearCalls();
    OpenML(dir.Wide("ML_BAD.bin"));
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{
                                  u"Read Masetr League Save File Failed. Please try again."});
    EXPECT_EQ(Text(ids::kMLPath), MLFile());
    EXPECT_EQ(ItemAs<CListBox>(ids::kPlayerList).GetCount(), 4);
    EXPECT_EQ(Text(ids::kName), u"Eli East");

    prompter.QueueFile(dir.Wide("ML_BAD.bin"));  // the save dialog confirmed as it starts
    Click(ids::kSaveML);
    ASSERT_FALSE(prompter.Calls().empty());
    EXPECT_EQ(prompter.Calls()[0].file.initialPath, dir.Wide("ML_BAD.bin"));
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
    EXPECT_EQ(testsupport::ReadBytes(dir.File("ML_BAD.bin")),
              testsupport::ReadBytes(dir.File("ML_TEST.bin")));
}

TEST_F(FileCommandsTest, ReopeningEditBinRebuildsAndReturnsToTheClub) {
    OpenLeague(editortest::KnownLeague());
    platform::ui::testing::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);
    ASSERT_EQ(Text(ids::kName), u"Adam Ash");
    OpenEdit(EditFile());
    EXPECT_EQ(ItemAs<CComboBox>(ids::kGroupList).GetCurSel(), editortest::kClubGroup);
    EXPECT_EQ(Text(ids::kName), u"Eli East");
    EXPECT_TRUE(TakeMessages().empty());
}

// The saves of the window, beside other writers: the command-line tool's
// lock, a failure, and a file another program changed since it was opened.
class WindowSaveTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        OpenLeague(editortest::KnownLeague());
        TakeMessages();
        before = testsupport::ReadBytes(dir.File(testsupport::kMLFileName));
    }
    void TearDown() override { platform::SetReplaceSeam({}); }
    // "Save Master League Bin" of an edited save, confirmed as the dialog
    // starts; the messages it showed.
    std::vector<std::u16string> SaveEditedML(std::size_t at) {
        dialog->GetSaveData()->MLBuffer()[at] ^= 0x01;
        prompter.QueueFile(MLFile());
        Click(ids::kSaveML);
        return TakeMessages();
    }
    std::vector<std::uint8_t> OnDisk() const {
        return testsupport::ReadBytes(dir.File(testsupport::kMLFileName));
    }

    testsupport::BackupFolder backups;
    std::vector<std::uint8_t> before;
};

TEST_F(WindowSaveTest, WhileAnotherProgramHoldsTheFilesNothingIsWritten) {
    platform::FolderLock other;
    const std::u16string files[] = {MLFile()};
    ASSERT_TRUE(other.Acquire(files));
    const auto messages = SaveEditedML(6000);
    ASSERT_EQ(messages.size(), 1u);
    const std::string text = platform::Utf16ToUtf8(messages[0]);
    EXPECT_NE(text.find(platform::Utf16ToUtf8(MLFile()) +
                        ": in use: another gaffer-cli run or the editor is working on the files"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Nothing was written"), std::string::npos) << text;
    EXPECT_EQ(OnDisk(), before);

    other.Release();
    EXPECT_EQ(SaveEditedML(6001), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
}

TEST_F(WindowSaveTest, AFailedSaveSaysWhyAndWhichFileWasLeftAsItWas) {
    const std::string shown = platform::Utf16ToUtf8(MLFile());
    platform::SetReplaceSeam([&](platform::ReplaceStep step, const std::string& target) {
        return step == platform::ReplaceStep::kWrite && target.ends_with(testsupport::kMLFileName)
                   ? ENOSPC
                   : 0;
    });
    const auto messages = SaveEditedML(6000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(messages[0]), "The file could not be saved.\n" + shown +
                                                      ": cannot write: No space left on device\n" +
                                                      shown + " was left as it was.");
    EXPECT_EQ(OnDisk(), before);
}

// The window saves, another program rewrites the save, the window saves
// again: the other program's version is kept in a backup, and the message
// says so and names it.
TEST_F(WindowSaveTest, AVersionAnotherProgramWroteIsBackedUpAndNamed) {
    ASSERT_EQ(SaveEditedML(6000), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
    ASSERT_EQ(backups.Names().size(), 1u) << "the file as it was opened";

    savedata::ImageWriter other(savedata::FileKind::kMasterLeague);
    other.FillNoise(99);
    const auto theirs = other.Finish();
    testsupport::WriteBytes(dir.File(testsupport::kMLFileName), theirs);
    const auto messages = SaveEditedML(6001);
    ASSERT_EQ(messages.size(), 1u);
    const auto& made = dialog->GetSaveData()->GetBackupsMade();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(messages[0], u" Save Master League Bin OK! \t\n" + MLFile() +
                               u" had been changed by another program since this window opened "
                               u"or saved it; that version is kept in the backup " +
                               made[0] + u".");
    EXPECT_EQ(testsupport::ReadBytes(platform::Utf16ToUtf8(made[0])), theirs);
    EXPECT_EQ(backups.Names().size(), 2u);
}

}  // namespace
