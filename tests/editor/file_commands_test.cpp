// The four file commands: each message with its condition, the dialogs'
// titles, initial names and default folder, what a failed load says and
// keeps, and the notice of a pair whose EDIT.bin is not the save's.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "resources/control_ids.h"
#include "savedata/checksum.h"
#include "savedata/image_writer.h"
#include "savedata/savedata.h"
#include "tests/support/backup_folder.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"
#include "tests/support/scoped_home.h"

namespace {

using editortest::EditorWindowTest;
using editortest::Kind;
namespace ids = resources::ids;

// The documents folder's KONAMI exists: the open dialogs start there.
class FileCommandsTest : public EditorWindowTest {
  protected:
    // The member home is built before this body runs, and the body runs before gtest calls SetUp,
    // so the folder exists by the time any test body opens a dialog. A folder that is already
    // there is no error.
    FileCommandsTest() { std::filesystem::create_directories(home.Konami()); }
    testsupport::ScopedHome home;
};

// Both lines are compared character for character with what the window shows, so a change of
// wording, spelling or punctuation there has to be made here too.
constexpr std::u16string_view kReadEditFailed = u"Read EDIT.bin File Failed. Please try again.";
constexpr std::u16string_view kReadMLFailed =
    u"Read Masetr League Save File Failed. Please try again.";

// The refusal's message: the fixed line, then which file and why.
std::u16string Refused(std::u16string_view first, const std::u16string& file,
                       const std::string& reason) {
    // The reason arrives as UTF-8 and the message is UTF-16, hence the conversion. For short.bin
    // the result is the fixed line, a line break, the full path, a colon and space, then "wrong
    // size, 3 bytes (EDIT.bin has 6902664)".
    return std::u16string(first) + u"\n" + file + u": " + platform::Utf8ToUtf16(reason);
}

// Eight upper-case digits padded with zeros, as the checksum message prints them: 0x1A2B becomes
// "0x00001A2B". That is ten characters and the terminator, which fit the buffer of sixteen.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Runs one button press per table row, each in a window of its own, and checks three things:
// whether a file dialog came first, whether it was an open or a save dialog, and the exact message
// that followed.
TEST_F(FileCommandsTest, EachMessageWithItsCondition) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    // Three bytes are enough to be refused by size, and that length comes back in the expected
    // reasons as "wrong size, 3 bytes".
    testsupport::WriteBytes(dir.File("short.bin"), {1, 2, 3});
    struct Case {
        const char* condition;
        // Brings the new window into the state the row needs. Left empty, the button is pressed
        // with nothing loaded.
        std::function<void()> before;
        int button;
        std::optional<std::u16string> chosen;  // the dialog's answer, if one is shown
        std::u16string message;                // empty: none
        bool dialogShown;
    };
    // These are only stored in the table here. They run inside the loop after StartWindow, so the
    // files are opened in that row's window and not in an earlier one.
    const auto edit = [this] { OpenEdit(EditFile()); };
    const auto both = [this] {
        OpenEdit(EditFile());
        OpenML(MLFile());
    };
    // The leading spaces and the trailing tab in some messages are part of the comparison. An
    // empty answer stands for a cancelled dialog where one is shown, and for no answer needed
    // where none is. Pressing the EDIT.bin save button with nothing loaded still shows its dialog,
    // but then must neither write nor speak.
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
         Refused(kReadEditFailed, dir.Wide("short.bin"),
                 "wrong size, 3 bytes (EDIT.bin has 6902664)"),
         true},
        {"save that fails to load", edit, ids::kOpenML, dir.Wide("short.bin"),
         Refused(kReadMLFailed, dir.Wide("short.bin"),
                 "wrong size, 3 bytes (a Master League save has 7415072)"),
         true},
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
        // An empty std::function tests as false, and calling it would throw
        // std::bad_function_call.
        if (c.before) {
            c.before();
        }
        // Forgets the dialogs that the preparation opened, so that the first recorded call belongs
        // to the button under test. The answer has to be queued before the click, because the
        // dialog asks for it while the click is being handled.
        prompter.ClearCalls();
        prompter.QueueFile(c.chosen);
        Click(c.button);
        const auto& calls = prompter.Calls();
        // A file dialog comes before any message about its outcome, so the first call decides.
        // Opening a save before EDIT.bin records a message box first, which makes this false. It
        // is worked out before TakeMessages, which empties the record.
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
            // Stops the test before messages[0] is read from an empty list, and also catches a
            // second message.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
        // A dialog that was not shown leaves its answer queued: drop it.
        prompter = platform::ui::ScriptedPrompter();
    }
    // The row that saved with nothing loaded did choose this path, so a missing file shows that
    // the command wrote nothing rather than an empty image.
    EXPECT_FALSE(std::filesystem::exists(dir.File("EDIT_NONE.bin")));
    // The save was written without an edit, so the copy has to match the opened file byte for
    // byte, checksum included.
    EXPECT_EQ(testsupport::ReadBytes(dir.File("ML_COPY.bin")),
              testsupport::ReadBytes(dir.File("ML_TEST.bin")));
}

// Opening a save in a window without EDIT.bin is the shortest way to a message: it shows no file
// dialog, so the message box is the only call recorded.
TEST_F(FileCommandsTest, MessagesCarryTheProgramsNameAndOneOkButton) {
    Click(ids::kOpenML);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].caption, AfxGetAppName());
    EXPECT_EQ(prompter.Calls()[0].type, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(prompter.Calls()[0].hadOwner);
}

TEST_F(FileCommandsTest, DialogsStartWhereTheLastEditBinWasChosen) {
#ifdef _WIN32
    GTEST_SKIP() << "the game's folder is made under a documents folder found from HOME";
#endif
    // Has to be read before the first load, because choosing an EDIT.bin moves the default folder
    // to that file's folder, as the check after the loop confirms.
    const std::u16string documents = dialog->GetSaveData()->GetDefaultFolder();
    testsupport::WriteLeague(editortest::KnownLeague(), dir);

    // Four commands, four dialogs: both loads succeed silently and both saves are cancelled, so no
    // message box gets between the calls and the indexes line up with the table below.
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
    // The first dialog starts in the documents folder. The second already follows the folder of
    // the chosen EDIT.bin and proposes a pattern instead of a name. The two save dialogs propose
    // the full path of the file that is loaded.
    const Expected expected[] = {
        {Kind::kOpenFile, u"Open PES2011 Edit Bin File",
         documents + platform::kPathSeparator + u"EDIT.bin"},
        {Kind::kOpenFile, u"Open PES2011 Master League Bin File",
         folder + platform::kPathSeparator + u"ML*.bin"},
        {Kind::kSaveFile, u"Save PES2011 Master League Bin File", MLFile()},
        {Kind::kSaveFile, u"Save PES2011 Edit Bin File", EditFile()},
    };
    const auto& calls = prompter.Calls();
    // Must stop the test on a mismatch, since the loop indexes the expected table by the number of
    // calls.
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
    // The second dialog is opened only to see which path it proposes; cancelling it keeps a second
    // write and a second message out of the record.
    prompter.QueueFile(std::nullopt);
    Click(ids::kSaveML);
    ASSERT_EQ(prompter.Calls().size(), 3u);  // dialog, OK message, dialog
    EXPECT_EQ(prompter.Calls()[2].file.initialPath, dir.Wide("ML_SAVED.bin"));
    EXPECT_EQ(Text(ids::kMLPath), MLFile());
}

// After a refused second save the first stays loaded and shown, and so does
// its path: the save dialog starts on the file that is loaded, never on the
// refused one (one Enter there would have written the first save over it).
TEST_F(FileCommandsTest, AFailedSecondLoadKeepsTheFirstFileAndItsPath) {
    OpenLeague(editortest::KnownLeague());
    // The length is what gets this file refused, so the message names 100 bytes. The content is
    // compared at the end to show that the file was not written to.
    const std::vector<std::uint8_t> bad(100, 7);
    testsupport::WriteBytes(dir.File("ML_BAD.bin"), bad);
    prompter.ClearCalls();
    OpenML(dir.Wide("ML_BAD.bin"));
    EXPECT_EQ(TakeMessages(),
              std::vector<std::u16string>{Refused(kReadMLFailed, dir.Wide("ML_BAD.bin"),
                                                  "wrong size, 100 bytes (a Master League save "
                                                  "has 7415072)")});
    EXPECT_EQ(Text(ids::kMLPath), editortest::MLLine(MLFile()));
    // Four players with Eli East shown is the view of the first save, so the refused load has
    // neither emptied nor rebuilt the list.
    EXPECT_EQ(ItemAs<CListBox>(ids::kPlayerList).GetCount(), 4);
    EXPECT_EQ(Text(ids::kName), u"Eli East");

    Click(ids::kSaveML);  // answered from the queue: cancelled
    // One call, the save dialog: TakeMessages above has already cleared the record of the refused
    // load.
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].file.initialPath, MLFile());
    EXPECT_EQ(testsupport::ReadBytes(dir.File("ML_BAD.bin")), bad);
}

// Every way a load can refuse its file, as the message below the fixed line
// says it; the loaded pair, its status lines and its paths stay.
TEST_F(FileCommandsTest, ARefusedLoadSaysWhichFileAndWhy) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    const auto editBytes = testsupport::ReadBytes(dir.File("EDIT.bin"));
    const auto mlBytes = testsupport::ReadBytes(dir.File("ML_TEST.bin"));
    auto changedEdit = editBytes;
    // Flipping a single bit keeps the length right, so the load gets past the size check and is
    // refused for its checksum. The same goes for the changed save below.
    changedEdit[5000] ^= 0x01;
    auto changedML = mlBytes;
    changedML[20000] ^= 0x80;
    testsupport::WriteBytes(dir.File("changed_edit.bin"), changedEdit);
    testsupport::WriteBytes(dir.File("changed_ml.bin"), changedML);
    // One byte short of a full EDIT.bin, 6902664 - 1 = 6902663, so the size check has to be exact
    // and not just a rough limit.
    testsupport::WriteBytes(dir.File("short.bin"), {editBytes.begin(), editBytes.end() - 1});
    std::filesystem::create_directory(dir.File("folder.bin"));
    // Both numbers are taken from the changed image itself, so the expected text follows the test
    // data and no checksum is written out here.
    const auto mismatch = [](const std::vector<std::uint8_t>& image) {
        return "checksum mismatch (stored " + Hex(savedata::StoredChecksum(image)) + ", computed " +
               Hex(savedata::ComputeChecksum(image)) + ")";
    };
    struct Case {
        const char* file;
        int button;
        std::string reason;
    };
    // Two rows offer a good file to the wrong button. They are refused by size, because the two
    // kinds of file differ in length.
    const Case cases[] = {
        {"missing.bin", ids::kOpenEdit, "cannot open: No such file or directory"},
        {"folder.bin", ids::kOpenML, "cannot open: a folder, not a regular file"},
        {"short.bin", ids::kOpenEdit, "wrong size, 6902663 bytes (EDIT.bin has 6902664)"},
        {"ML_TEST.bin", ids::kOpenEdit, "wrong size, 7415072 bytes (EDIT.bin has 6902664)"},
        {"EDIT.bin", ids::kOpenML, "wrong size, 6902664 bytes (a Master League save has 7415072)"},
        {"changed_edit.bin", ids::kOpenEdit, mismatch(changedEdit)},
        {"changed_ml.bin", ids::kOpenML, mismatch(changedML)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each row starts from a fresh window with a good pair loaded, so that what is left after
        // the refusal can only be that pair.
        ASSERT_TRUE(StartWindow());
        OpenEdit(EditFile());
        OpenML(MLFile());
        prompter.ClearCalls();
        const bool edit = c.button == ids::kOpenEdit;
        prompter.QueueFile(dir.Wide(c.file));
        Click(c.button);
        EXPECT_EQ(TakeMessages(),
                  std::vector<std::u16string>{
                      Refused(edit ? kReadEditFailed : kReadMLFailed, dir.Wide(c.file), c.reason)});
        EXPECT_EQ(Text(ids::kEditPath), editortest::EditLine(EditFile()));
        EXPECT_EQ(Text(ids::kMLPath), editortest::MLLine(MLFile()));
        // The stored path is not shown directly; the save dialog reveals it as its initial path.
        // The button matches the kind of file that was refused, since that is the path the failed
        // load could have replaced.
        Click(edit ? ids::kSaveEdit : ids::kSaveML);  // cancelled
        ASSERT_EQ(prompter.Calls().size(), 1u);
        EXPECT_EQ(prompter.Calls()[0].file.initialPath, edit ? EditFile() : MLFile());
        prompter.ClearCalls();
    }
}

// The notice comes once, after the load that made the pair, when more than
// half of the save's players or of its teams find no name in EDIT.bin.
TEST_F(FileCommandsTest, AMismatchedPairIsPointedOutOnce) {
    const auto known = editortest::KnownLeague();
    // KnownLeague's players (ids 1000 to 1008) and teams, named or not.
    const std::uint16_t teams[] = {101, 102, 201, 202, 203};
    struct Case {
        const char* what;
        std::size_t namedPlayers;  // the first ones
        std::size_t namedTeams;
        std::u16string notice;  // empty: none
    };
    // The notice names the folder of the save, not the name of the EDIT.bin that was opened. Here
    // both files lie in the same test folder.
    const std::u16string folder = u" may not be the one from the save's folder (" +
                                  platform::Utf8ToUtf16(dir.Path().string()) + u").";
    // The rows sit on both sides of the half. With five of nine players named, four are missing,
    // and 4 x 2 = 8 is not more than 9: no notice. With four named, five are missing, and 10 is
    // more than 9. Two teams of five leave three missing, 6 against 5, which is enough although
    // every player has a name. The text gives both counts whichever one caused it.
    const Case cases[] = {
        {"all named", 9, 5, u""},
        {"five players of nine", 5, 5, u""},
        {"four players of nine", 4, 5,
         u"5 of the save's 9 players and 0 of its 5 teams have no name in this EDIT.bin.\n"
         u"This EDIT.bin" +
             folder},
        {"two teams of five", 9, 2,
         u"0 of the save's 9 players and 3 of its 5 teams have no name in this EDIT.bin.\n"
         u"This EDIT.bin" +
             folder},
        {"another league's", 0, 0,
         u"9 of the save's 9 players and 5 of its 5 teams have no name in this EDIT.bin.\n"
         u"This EDIT.bin" +
             folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteLeague(known, dir);
        savedata::LeagueBuilder names;
        for (std::size_t i = 0; i < c.namedPlayers; ++i) {
            // The ids must be those of KnownLeague, 1000 onwards, because a name counts only for
            // the player whose id the save holds. Leaving out the last ones makes exactly those
            // nameless.
            names.PutEditPlayer(i, static_cast<std::uint32_t>(1000 + i), "Named Player");
        }
        for (std::size_t t = 0; t < c.namedTeams; ++t) {
            names.PutTeamRecord(t, teams[t], "Named Team");
        }
        testsupport::WriteBytes(dir.File("OTHER_EDIT.bin"), names.FinishEdit());

        ASSERT_TRUE(StartWindow());
        OpenEdit(dir.Wide("OTHER_EDIT.bin"));
        EXPECT_TRUE(TakeMessages().empty()) << "nothing to compare before the save";
        OpenML(MLFile());
        const auto messages = TakeMessages();
        if (c.notice.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages, std::vector<std::u16string>{c.notice});
        }
        // The save's own EDIT.bin names everyone: no notice.
        OpenEdit(EditFile());
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(FileCommandsTest, ReopeningEditBinRebuildsAndReturnsToTheClub) {
    OpenLeague(editortest::KnownLeague());
    platform::ui::testing::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);
    // Shows that the view has really left the club; without this, the checks after the reload
    // would also pass if the choice had done nothing.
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
    // The base class comes first, since OpenLeague needs its window and folder. Messages from
    // opening are dropped so that the tests see only those of their own saves, and the bytes on
    // disk are kept for the tests that expect no write.
    void SetUp() override {
        EditorWindowTest::SetUp();
        OpenLeague(editortest::KnownLeague());
        TakeMessages();
        before = testsupport::ReadBytes(dir.File(testsupport::kMLFileName));
    }
    // The seam is set through a free function and not held by the fixture, so it would outlive the
    // test and make later saves of a file with the same name fail.
    void TearDown() override { platform::SetReplaceSeam({}); }
    // "Save Master League Bin" of an edited save, confirmed as the dialog
    // starts; the messages it showed.
    std::vector<std::u16string> SaveEditedML(std::size_t at) {
        // Flips one bit of the loaded image, so that a save that goes through differs from the
        // file on disk. A test that saves twice passes another offset the second time, because
        // flipping the same bit again would restore the original byte.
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
    // Without the lock the save would simply succeed and the checks below would say nothing about
    // sharing.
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
    // The same window can save as soon as the lock is gone, so the refusal leaves nothing behind
    // that blocks it.
    EXPECT_EQ(SaveEditedML(6001), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
}

TEST_F(WindowSaveTest, AFailedSaveSaysWhyAndWhichFileWasLeftAsItWas) {
    const std::string shown = platform::Utf16ToUtf8(MLFile());
    // Returns an errno value to make a step fail and 0 to let it go on. Only the write step of the
    // save itself fails; the target is a full path, hence the comparison of its end. ENOSPC is
    // what turns into "No space left on device" in the message.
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
    // The first save makes this window the last known writer of the file, so that the rewrite
    // below counts as another program's change since the save and not since the opening.
    ASSERT_EQ(SaveEditedML(6000), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
    ASSERT_EQ(backups.Names().size(), 1u) << "the file as it was opened";

    savedata::ImageWriter other(savedata::FileKind::kMasterLeague);
    other.FillNoise(99);
    const auto theirs = other.Finish();
    testsupport::WriteBytes(dir.File(testsupport::kMLFileName), theirs);
    const auto messages = SaveEditedML(6001);
    ASSERT_EQ(messages.size(), 1u);
    const auto& made = dialog->GetSaveData()->GetBackupsMade();
    // One entry although the folder holds two backups by now: the list covers the latest save
    // only, which is why its first entry is the other program's version.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(messages[0], u" Save Master League Bin OK! \t\n" + MLFile() +
                               u" had been changed by another program since this window opened "
                               u"or saved it; that version is kept in the backup " +
                               made[0] + u".");
    EXPECT_EQ(testsupport::ReadBytes(platform::Utf16ToUtf8(made[0])), theirs);
    EXPECT_EQ(backups.Names().size(), 2u);
}

// Files whose names are not UTF-8, chosen in the dialogs: they load and save
// under exactly those names, and the status lines show the odd bytes as
// \xHH instead of lone surrogates the font cannot draw.
TEST_F(FileCommandsTest, FilesNamedInBytesThatAreNotUtf8LoadAndSave) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names files in UTF-16: no name is bytes that are not UTF-8";
#endif
    const savedata::LeagueBuilder league = editortest::KnownLeague();
    // None of these bytes form valid UTF-8: FF never occurs in it, C0 AF is an overlong form, and
    // ED A0 80 encodes a surrogate. The status line therefore shows each of them on its own, five
    // escapes for the save's name.
    const std::string editName = "ED\xFFIT.bin", mlName = "ML\xC0\xAF\xED\xA0\x80.bin";
    testsupport::WriteBytes(dir.File(editName), league.FinishEdit());
    testsupport::WriteBytes(dir.File(mlName), league.FinishML());
    testsupport::BackupFolder backups;
    OpenEdit(dir.Wide(editName));
    OpenML(dir.Wide(mlName));
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{});
    EXPECT_EQ(Text(ids::kName), u"Eli East");
    EXPECT_EQ(Text(ids::kEditPath), dir.Wide("ED") + u"\\xFFIT.bin");
    EXPECT_EQ(Text(ids::kMLPath), dir.Wide("ML") + u"\\xC0\\xAF\\xED\\xA0\\x80.bin");

    const auto before = testsupport::ReadBytes(dir.File(mlName));
    // The edit makes the write visible: the file under the odd name must change while keeping its
    // length. Had the save gone to a differently spelled name, the bytes read back would be the
    // old ones.
    dialog->GetSaveData()->MLBuffer()[6000] ^= 0x01;
    prompter.QueueFile(dir.Wide(mlName));
    Click(ids::kSaveML);
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{u" Save Master League Bin OK! \t"});
    const auto after = testsupport::ReadBytes(dir.File(mlName));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);

    const std::string copyName = "copy-\xE9.bin";
    prompter.QueueFile(dir.Wide(copyName));
    Click(ids::kSaveEdit);
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{u" Save EDIT Bin OK! \t"});
    // EDIT.bin was not edited, so the copy under a third odd name must equal the file that was
    // opened.
    EXPECT_EQ(testsupport::ReadBytes(dir.File(copyName)),
              testsupport::ReadBytes(dir.File(editName)));
}

}  // namespace
