// The Review dialog: what a save would write, beside the files as loaded or
// last saved, is what gaffer-cli diff prints for that pair and the one the
// saves then write; its button puts the same text on the clipboard.

#include "resources/review_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "editor/review_dlg.h"
#include "platform/text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"
#include "tests/support/modal_dialog.h"

namespace {

using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace review = resources::review;
namespace uit = platform::ui::testing;

struct Shown {
    std::string text;   // the dialog's own
    std::string lines;  // its list's items, each ended by '\n'
};

class ReviewTest : public EditorWindowTest {
  protected:
    // Review, with work done in its dialog while it runs; then closed by Escape.
    Shown RunReview(const std::function<void(CReviewDlg&)>& work = {}) {
        Shown shown;
        testsupport::WhenActive<CReviewDlg>([&](CReviewDlg& d) {
            CReviewDlg* dlg = &d;
            shown.text = platform::Utf16ToUtf8(dlg->Text());
            const auto& list = *dlg->GetDlgItemAs<CListBox>(review::kLines);
            for (int i = 0; i < list.GetCount(); ++i) {
                shown.lines += platform::Utf16ToUtf8(list.GetText(i)) + "\n";
            }
            if (work) {
                work(*dlg);
            }
            uit::KeyClick(*dlg, uit::Key::kEscape);
            if (!dlg->GetEndResult()) {
                ADD_FAILURE() << "Escape left the review open";
                dlg->EndDialog(IDCANCEL);
            }
        });
        uit::PressChord(*dialog, {'D', platform::ui::kChordControl});
        // The desktop activates the main window again once the dialog has
        // gone (the offscreen platform leaves that to the window manager).
        uit::Show(*dialog);
        return shown;
    }

    void Type(int id, std::string_view text) {
        CWnd& box = Item(id);
        box.SetFocus();
        box.SetWindowText(u"");
        uit::TypeText(box, text);
    }

    // The caret player committed with a new attack (and a new name).
    void Commit(int item, std::string_view attack, std::string_view name = {}) {
        uit::ClickItem(ItemAs<CListBox>(ids::kPlayerList), item);
        Click(ids::kEdit);
        Type(ids::kAttack, attack);
        if (!name.empty()) {
            Type(ids::kName, name);
        }
        Click(ids::kDone);
    }

    std::string Diff(const std::string& editB, const std::string& mlB) {
        std::ostringstream out, err;
        const int status =
            cli::RunDiff({dir.Wide(testsupport::kEditFileName), dir.Wide(testsupport::kMLFileName),
                          testsupport::Wide(editB), testsupport::Wide(mlB)},
                         out, err);
        EXPECT_EQ(status, 1) << err.str();
        return out.str();
    }
};

TEST_F(ReviewTest, TheReviewIsWhatDiffPrintsForThePairTheSavesWrite) {
    EXPECT_EQ(RunReview().text, "no differences\n");
    OpenLeague(editortest::KnownLeague());
    EXPECT_EQ(RunReview().text, "no differences\n");

    // Eli East renamed with a new attack; Finn Ford's injury code of 3,
    // which no item shows, is stored as C when his record is written again.
    Commit(0, "77", "Eli Easton");
    Commit(1, "9");
    const Shown shown = RunReview();
    EXPECT_NE(shown.text.find("Eli East (1004): name Eli East -> Eli Easton\n"), std::string::npos)
        << shown.text;
    EXPECT_EQ(shown.lines, shown.text);

    prompter.QueueFile(dir.Wide("EDIT_SAVED.bin"));
    Click(ids::kSaveEdit);
    prompter.QueueFile(dir.Wide("ML_SAVED.bin"));
    Click(ids::kSaveML);
    EXPECT_EQ(shown.text,
              Diff(dir.File("EDIT_SAVED.bin").string(), dir.File("ML_SAVED.bin").string()));

    // The saves are the new base.
    EXPECT_EQ(RunReview().text, "no differences\n");
}

TEST_F(ReviewTest, TheCopyButtonPutsTheTextOnTheClipboard) {
    OpenLeague(editortest::KnownLeague());
    Commit(2, "60");
    ASSERT_TRUE(platform::ui::SetClipboardText(nullptr, u"before"));
    std::u16string copied, status;
    const Shown shown = RunReview([&](CReviewDlg& dlg) {
        uit::Click(*dlg.GetDlgItem(review::kCopy));
        copied = platform::ui::GetClipboardText(&dlg).value_or(u"");
        status = dlg.GetDlgItemText(review::kStatus);
    });
    EXPECT_NE(shown.text.find("Gus Gale (1006): attack 56 -> 60\n"), std::string::npos)
        << shown.text;
    EXPECT_EQ(platform::Utf16ToUtf8(copied), shown.text);
    EXPECT_EQ(status, u"Copied to the clipboard.");
}

}  // namespace
