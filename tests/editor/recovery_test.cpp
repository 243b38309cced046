// Kept commits opened again from the window: the notice at start-up asks
// whether to open the pair they were made on when both files are as they
// were, and then makes the commits again as unsaved ones (undoable, kept,
// saved as the window saves); when a file has changed it says which and
// asks nothing.

#include <gtest/gtest.h>

#include "editor/command_table.h"
#include "editor/unsaved_edits.h"
#include "platform/text.h"
#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/kept_edits.h"

namespace {

namespace ids = resources::ids;
namespace uit = platform::ui::testing;
using testsupport::ReadBytes;

class RecoveryTest : public editortest::EditorWindowTest {
  protected:
    ~RecoveryTest() override { dialog.reset(); }

    // Two commits kept on close: values on the club's first two, a rename.
    void KeepTwoCommits() {
        OpenLeague(editortest::KnownLeague(5));
        const CSaveData& loaded = *dialog->GetSaveData();
        loadedEdit.assign(loaded.EditBuffer().begin(), loaded.EditBuffer().end());
        loadedML.assign(loaded.MLBuffer().begin(), loaded.MLBuffer().end());
        auto& players = ItemAs<CListBox>(ids::kPlayerList);
        uit::ClickItem(players, 0);
        uit::ClickItem(players, 1, uit::kControl);
        Click(ids::kEdit);
        Item(ids::kAttack).SetWindowText(u"77");
        Click(ids::kDone);
        uit::ClickItem(players, 2);
        Click(ids::kEdit);
        Item(ids::kName).SetWindowText(u"Gus Galeson");
        Click(ids::kDone);
        CSaveData& data = *dialog->GetSaveData();
        committedEdit.assign(data.EditBuffer().begin(), data.EditBuffer().end());
        committedML.assign(data.MLBuffer().begin(), data.MLBuffer().end());
        uit::KeyClick(*dialog, uit::Key::kEscape);
        dialog.reset();
        ASSERT_EQ(kept.EditsFiles().size(), 1u);
        ASSERT_TRUE(StartWindow());
        prompter.ClearCalls();
    }

    testsupport::ScopedKeptEdits kept{dir};
    std::vector<std::uint8_t> loadedEdit, loadedML, committedEdit, committedML;
};

TEST_F(RecoveryTest, AnUnchangedPairIsOpenedWithItsCommitsUnsaved) {
    ASSERT_NO_FATAL_FAILURE(KeepTwoCommits());
    prompter.QueueAnswer(IDYES);
    const auto journal = editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].type, static_cast<UINT>(MB_YESNO));
    ASSERT_TRUE(journal.has_value());
    ASSERT_EQ(journal->commits.size(), 2u);
    ASSERT_TRUE(dialog->ReopenKept(*journal));

    CSaveData& data = *dialog->GetSaveData();
    EXPECT_TRUE(std::equal(committedEdit.begin(), committedEdit.end(), data.EditBuffer().begin()));
    EXPECT_TRUE(std::equal(committedML.begin(), committedML.end(), data.MLBuffer().begin()));
    EXPECT_EQ(Text(ids::kName), u"Gus Galeson");  // the last commit's player, shown
    // Kept again by this run, under a journal of its own; the old one is gone.
    const auto files = kept.EditsFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(platform::Utf8ToUtf16(files[0].stem().string()), journal->stem);

    // Undoable back to the files as loaded.
    uit::PressChord(*dialog, {'Z', platform::ui::kChordControl});
    uit::PressChord(*dialog, {'Z', platform::ui::kChordControl});
    EXPECT_FALSE(dialog->CommandEnabled(editor::kUndoCommand));
    EXPECT_TRUE(kept.EditsFiles().empty());
    EXPECT_TRUE(std::equal(loadedML.begin(), loadedML.end(), data.MLBuffer().begin()));
    EXPECT_TRUE(std::equal(loadedEdit.begin(), loadedEdit.end(), data.EditBuffer().begin()));
}

TEST_F(RecoveryTest, NoOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(KeepTwoCommits());
    prompter.QueueAnswer(IDNO);
    EXPECT_FALSE(editor::TellOfUnsavedEdits(*dialog).has_value());
    EXPECT_EQ(dialog->GetSaveData()->GetMLPath(), nullptr);
}

TEST_F(RecoveryTest, AChangedFileIsNamedAndNothingIsOffered) {
    ASSERT_NO_FATAL_FAILURE(KeepTwoCommits());
    std::vector<std::uint8_t> changed = ReadBytes(dir.File("ML_TEST.bin"));
    changed[1000] ^= 1;
    testsupport::WriteBytes(dir.File("ML_TEST.bin"), changed);
    EXPECT_FALSE(editor::TellOfUnsavedEdits(*dialog).has_value());
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const auto& call = prompter.Calls()[0];
    EXPECT_EQ(call.type, static_cast<UINT>(MB_OK));
    EXPECT_NE(call.text.find(MLFile() + u" has changed since"), std::u16string::npos)
        << platform::Utf16ToUtf8(call.text);
    EXPECT_EQ(call.text.find(EditFile() + u" has"), std::u16string::npos);
}

}  // namespace
