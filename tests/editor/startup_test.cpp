// The window as it opens, how it fails to start, and how Enter and the
// language button behave before any edit.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/app.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"

namespace {

using editortest::EditorStartTest;
using editortest::EditorWindowTest;
using editortest::Kind;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;

using StartupTest = EditorWindowTest;

TEST_F(StartupTest, OpensWithOnlyTheFileAndLanguageButtonsToPress) {
    for (int id : {ids::kOpenEdit, ids::kSaveEdit, ids::kOpenML, ids::kSaveML, ids::kToChinese,
                   ids::kStep, ids::kGroupList, ids::kTeamList, ids::kPlayerList}) {
        EXPECT_TRUE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id : {ids::kSelectMyClub, ids::kEdit, ids::kDone, ids::kCancelEdit, ids::kStepUp,
                   ids::kStepDown, ids::kAllSix, ids::kWillRetire, ids::kForm, ids::kInjury,
                   ids::kAttackLevel, ids::kTrainingShoot, ids::kTrainingGoalkeeper,
                   ids::kPositionGk, ids::kPositionCf}) {
        EXPECT_FALSE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id = ids::kSkillCardFirst; id <= ids::kStyleCardLast; ++id) {
        EXPECT_FALSE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id : {ids::kGroupList}) {
        EXPECT_EQ(ItemAs<CComboBox>(id).GetCount(), 0);
    }
    for (int id : {ids::kTeamList, ids::kPlayerList}) {
        EXPECT_EQ(ItemAs<CListBox>(id).GetCount(), 0) << id;
    }
    for (int id : {ids::kEditPath, ids::kMLPath, ids::kSaveTitle}) {
        EXPECT_EQ(Text(id), u"") << id;
    }
    EXPECT_EQ(Text(ids::kStep), u"1");
    EXPECT_EQ(Text(ids::kPlayerCount), u"0 / 32");
    EXPECT_EQ(Text(ids::kCardCount), u"0 / 11");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");
    EXPECT_EQ(dialog->GetDefID(), 0u);

    // The limits of the window's own fields: two digits for the step, 40
    // characters for the name, the platform's default for the age.
    EXPECT_EQ(ItemAs<CEdit>(ids::kStep).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAttack).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAggression).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kName).GetLimitText(), 40u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAge).GetLimitText(), kDefaultEditLimit);
    ItemAs<CEdit>(ids::kStep).SetWindowText(u"");
    ItemAs<CEdit>(ids::kStep).SetFocus();
    uit::TypeText(*dialog, "4x27");
    EXPECT_EQ(Text(ids::kStep), u"42");

    // Made at start-up: the data manager with its default folder, and
    // OPTION.ini in the working folder.
    ASSERT_NE(dialog->GetSaveData(), nullptr);
    EXPECT_TRUE(dialog->GetSaveData()->GetDefaultFolder().ends_with(u"/KONAMI"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("OPTION.ini")));
    EXPECT_TRUE(prompter.Calls().empty());
}

TEST_F(StartupTest, EnterBeforeAnyEditClosesTheWindowLikeEscape) {
    // With the focus off the push buttons (here the player list).
    for (auto key : {uit::Key::kEnter, uit::Key::kEscape}) {
        SCOPED_TRACE(static_cast<int>(key));
        dialog = std::make_unique<CEditorDlg>();
        uit::RunSoon([this, key] {
            Item(ids::kPlayerList).SetFocus();
            uit::KeyClick(*dialog, key);
        });
        const int result = dialog->DoModal();
        EXPECT_EQ(result, key == uit::Key::kEnter ? IDOK : IDCANCEL);
        EXPECT_FALSE(dialog->IsWindowVisible());
    }
}

TEST_F(StartupTest, EnterOnTheFocusedFirstButtonOpensTheFileDialog) {
    dialog = std::make_unique<CEditorDlg>();
    uit::RunSoon([this] {
        // Enter on the control the window starts with the focus on.
        uit::KeyClick(*dialog, uit::Key::kEnter);
        EXPECT_FALSE(dialog->GetEndResult().has_value());
        uit::KeyClick(*dialog, uit::Key::kEscape);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].kind, Kind::kOpenFile);
}

TEST_F(EditorStartTest, InitFailedWhenTheWorkingFolderCannotBeRead) {
    // The language manager keeps the folder the program starts in; a folder
    // removed under the program cannot be read.
    const std::filesystem::path gone = dir.File("gone");
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);

    EXPECT_FALSE(StartWindow());
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const auto& box = prompter.Calls()[0];
    EXPECT_EQ(box.kind, Kind::kMessageBox);
    EXPECT_EQ(box.text, u"Init Failed");
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(dialog->GetEndResult(), IDCANCEL);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

// The shipped language files. At start-up the stored language relabels the
// controls before the skinned buttons bind: a bound button keeps its window
// text and only draws a new caption, so a button's window text in the stored
// language shows the order. The caption never changes.
TEST_F(EditorStartTest, StoredLanguageRelabelsTheControlsBeforeTheButtonsBind) {
    for (const char* name : {"english.txt", "chinese.txt"}) {
        std::filesystem::copy_file(std::filesystem::path(GAFFER_LANGUAGE_FILES_DIR) / name,
                                   dir.File(name));
    }
    const std::string option = "[OPTION]\nLanguage=1\n";
    testsupport::WriteBytes(dir.File("OPTION.ini"), {option.begin(), option.end()});
    ASSERT_TRUE(StartWindow());
    EXPECT_EQ(Text(ids::kToChinese), u"切换到英文");
    EXPECT_NE(Text(ids::kClubLabel), u"Club");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");

    Click(ids::kToChinese);
    EXPECT_EQ(Text(ids::kClubLabel), u"Club");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");
}

}  // namespace
