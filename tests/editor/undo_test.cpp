// Undo and redo of commits: each undo gives back every byte its commit
// changed, in both files, so that a save after it writes the files as they
// were loaded; redo writes the commit again; the history starts anew with
// each load and outlives a save; the commits kept unsaved follow it. The
// commands are reached by their chords and by the context menu (on Win32
// also by the system menu), and only while browsing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "editor/command_table.h"
#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/kept_edits.h"
#include "tests/support/system.h"

namespace {

namespace ids = resources::ids;
namespace uit = platform::ui::testing;
using platform::ui::kChordControl;
using platform::ui::kChordShift;
using platform::ui::KeyChord;
using testsupport::ReadBytes;

constexpr KeyChord kCtrlZ{'Z', kChordControl};
constexpr KeyChord kCtrlY{'Y', kChordControl};
constexpr KeyChord kCtrlShiftZ{'Z', kChordControl | kChordShift};

class UndoTest : public editortest::EditorWindowTest {
  protected:
    ~UndoTest() override { dialog.reset(); }  // it keeps its commits in kept's folder

    CListBox& Players() const { return ItemAs<CListBox>(ids::kPlayerList); }

    void Type(int id, std::string_view text) {
        CWnd& box = Item(id);
        box.SetFocus();
        uit::KeyClick(box, uit::Key::kEnd);
        for (int n = box.GetWindowTextLength(); n > 0; --n) {
            uit::KeyClick(box, uit::Key::kBackspace);
        }
        uit::TypeText(box, text);
    }

    // Loaded from disk, with every byte the league does not place random.
    void Load() {
        OpenLeague(editortest::KnownLeague(11));
        loadedEdit = ReadBytes(dir.File("EDIT.bin"));
        loadedML = ReadBytes(dir.File("ML_TEST.bin"));
    }

  public:
    // Attack and a training level on three of the club's players.
    void CommitValues() {
        uit::ClickItem(Players(), 2);
        uit::ClickItem(Players(), 3, uit::kControl);
        uit::ClickItem(Players(), 0, uit::kControl);
        Click(ids::kEdit);
        Type(ids::kAttack, "91");
        uit::ChooseItem(ItemAs<CComboBox>(ids::kTrainingShoot), 6);
        Click(ids::kDone);
    }
    void CommitRename() {
        uit::ClickItem(Players(), 1);
        Click(ids::kEdit);
        Type(ids::kName, "Finn Fordham");
        Click(ids::kDone);
    }

  protected:
    void SaveBoth() {
        prompter.QueueFile(MLFile());
        Click(ids::kSaveML);
        prompter.QueueFile(EditFile());
        Click(ids::kSaveEdit);
    }
    void ExpectFilesAsLoaded() {
        EXPECT_TRUE(ReadBytes(dir.File("EDIT.bin")) == loadedEdit);
        EXPECT_TRUE(ReadBytes(dir.File("ML_TEST.bin")) == loadedML);
    }
    bool CanUndo() const { return dialog->CommandEnabled(editor::kUndoCommand); }
    bool CanRedo() const { return dialog->CommandEnabled(editor::kRedoCommand); }
    // How many commits the one kept file holds (0: none kept).
    std::size_t KeptCommits() const {
        const auto files = kept.EditsFiles();
        if (files.empty()) {
            return 0;
        }
        EXPECT_EQ(files.size(), 1u);
        const auto bytes = ReadBytes(files.back());
        return nlohmann::json::parse(bytes.begin(), bytes.end()).size();
    }

    testsupport::ScopedKeptEdits kept{dir};
    std::vector<std::uint8_t> loadedEdit, loadedML;
};

TEST_F(UndoTest, UndoneCommitsSaveTheLoadedBytes) {
    struct Case {
        const char* name;
        void (UndoTest::*commit)();
    };
    const Case cases[] = {
        {"values on three players", &UndoTest::CommitValues},
        {"a rename", &UndoTest::CommitRename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        (this->*c.commit)();
        ASSERT_TRUE(CanUndo());
        uit::PressChord(*dialog, kCtrlZ);
        EXPECT_FALSE(CanUndo());
        SaveBoth();
        ExpectFilesAsLoaded();
    }
    // Both, undone in turn: the rename first, then the values.
    Load();
    CommitValues();
    CommitRename();
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_EQ(Players().GetText(1), u"Finn Ford");
    uit::PressChord(*dialog, kCtrlZ);
    SaveBoth();
    ExpectFilesAsLoaded();
}

TEST_F(UndoTest, RedoWritesTheCommitAgainByEitherChord) {
    Load();
    CommitValues();
    CommitRename();
    CSaveData& data = *dialog->GetSaveData();
    const std::vector<std::uint8_t> edit(data.EditBuffer().begin(), data.EditBuffer().end());
    const std::vector<std::uint8_t> ml(data.MLBuffer().begin(), data.MLBuffer().end());
    uit::PressChord(*dialog, kCtrlZ);
    uit::PressChord(*dialog, kCtrlZ);
    uit::PressChord(*dialog, kCtrlY);
    uit::PressChord(*dialog, kCtrlShiftZ);
    EXPECT_FALSE(CanRedo());
    EXPECT_TRUE(std::equal(edit.begin(), edit.end(), data.EditBuffer().begin()));
    EXPECT_TRUE(std::equal(ml.begin(), ml.end(), data.MLBuffer().begin()));
    EXPECT_EQ(Players().GetText(1), u"Finn Fordham");
    // A new commit after an undo drops what could have been redone.
    uit::PressChord(*dialog, kCtrlZ);
    uit::PressChord(*dialog, kCtrlZ);
    CommitRename();
    EXPECT_FALSE(CanRedo());
}

TEST_F(UndoTest, UndoShowsTheFirstPlayerTheCommitTouched) {
    Load();
    CommitValues();  // Gus Gale, Hal Hart, Eli East: Gus is the caret player
    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_EQ(ItemAs<CComboBox>(ids::kGroupList).GetCurSel(), editortest::kClubGroup);
    EXPECT_EQ(ItemAs<CListBox>(ids::kTeamList).GetCurSel(), editortest::kClubTeam);
    // The first of the selection in list order.
    EXPECT_EQ(Players().GetCaretIndex(), 0);
    EXPECT_EQ(Players().GetSelCount(), 1);
    EXPECT_EQ(Text(ids::kName), u"Eli East");
    EXPECT_NE(Text(ids::kAttack), u"91");
    uit::PressChord(*dialog, kCtrlY);
    EXPECT_EQ(Text(ids::kAttack), u"91");
}

TEST_F(UndoTest, ALoadClearsTheHistoryAndASaveKeepsIt) {
    Load();
    CommitValues();
    SaveBoth();
    EXPECT_TRUE(dialog->GetHistory().MatchesSaved(editor::LeagueFile::kML));
    // After the save the undo changes memory, not the file, until the next save.
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_FALSE(dialog->GetHistory().MatchesSaved(editor::LeagueFile::kML));
    EXPECT_TRUE(dialog->GetHistory().MatchesSaved(editor::LeagueFile::kEdit));
    EXPECT_FALSE(ReadBytes(dir.File("ML_TEST.bin")) == loadedML);
    SaveBoth();
    ExpectFilesAsLoaded();

    uit::PressChord(*dialog, kCtrlY);
    ASSERT_TRUE(CanUndo());
    OpenML(MLFile());
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    uit::PressChord(*dialog, kCtrlZ);
    ASSERT_NE(Players().GetCount(), 0);
}

// What is kept on close is the commits after the saved mark that are not
// undone, rewritten as each undo and redo is made.
TEST_F(UndoTest, KeptCommitsFollowUndoAndRedo) {
    Load();
    CommitValues();
    CommitRename();
    EXPECT_EQ(KeptCommits(), 2u);
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_EQ(KeptCommits(), 1u);
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_EQ(KeptCommits(), 0u);
    uit::PressChord(*dialog, kCtrlY);
    EXPECT_EQ(KeptCommits(), 1u);
    SaveBoth();
    EXPECT_EQ(KeptCommits(), 0u);
    // An undone saved commit is not kept; a redone one is unsaved again.
    uit::PressChord(*dialog, kCtrlZ);
    EXPECT_EQ(KeptCommits(), 0u);
    uit::PressChord(*dialog, kCtrlY);
    EXPECT_EQ(KeptCommits(), 1u);
}

TEST_F(UndoTest, TheContextMenuShowsAndRunsTheCommands) {
    Load();
    // Right over the dialog's background (its top left corner holds no
    // control) and over each list.
    const auto background = uit::OpenContextMenu(*dialog, -1, CPoint(2, 2));
    ASSERT_TRUE(background.has_value());
    ASSERT_EQ(background->size(), 4u);
    EXPECT_EQ((*background)[0].text, u"&Undo\tCtrl+Z");
    EXPECT_EQ((*background)[1].text, u"&Redo\tCtrl+Y");
    EXPECT_EQ((*background)[2].text, u"&Find a player...\tCtrl+F");
    EXPECT_EQ((*background)[3].text, u"Re&view what a save writes...\tCtrl+D");
    EXPECT_FALSE((*background)[0].enabled);
    EXPECT_FALSE((*background)[1].enabled);
    EXPECT_TRUE((*background)[2].enabled);
    EXPECT_TRUE((*background)[3].enabled);

    CommitValues();
    for (const int list : {ids::kPlayerList, ids::kTeamList}) {
        const auto menu = uit::OpenContextMenu(Item(list));
        ASSERT_TRUE(menu.has_value()) << list;
        EXPECT_TRUE((*menu)[0].enabled);
    }
    ASSERT_TRUE(uit::OpenContextMenu(Players(), 0).has_value());  // Undo
    EXPECT_FALSE(CanUndo());
    ASSERT_TRUE(uit::OpenContextMenu(Players(), 1).has_value());  // Redo
    EXPECT_FALSE(CanRedo());

    const auto system = uit::SystemMenuEntries(*dialog);
    if (testsupport::kOnWindows) {
        ASSERT_EQ(system.size(), 4u);
        EXPECT_EQ(system[0].text, u"&Undo\tCtrl+Z");
        EXPECT_TRUE(system[0].enabled);
        EXPECT_FALSE(system[1].enabled);
        EXPECT_TRUE(uit::ChooseSystemMenuEntry(*dialog, 0));
        EXPECT_FALSE(CanUndo());
    }
}

TEST_F(UndoTest, InEditModeNothingIsUndone) {
    Load();
    CommitValues();
    Click(ids::kEdit);
    Players().SetFocus();
    uit::PressChord(*dialog, kCtrlZ);
    const auto menu = uit::OpenContextMenu(*dialog, 0, CPoint(2, 2));
    ASSERT_TRUE(menu.has_value());
    EXPECT_FALSE((*menu)[0].enabled);
    Click(ids::kCancelEdit);
    EXPECT_TRUE(CanUndo());
}

}  // namespace
