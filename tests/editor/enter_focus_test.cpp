// Enter and the focus: before any file Enter closes the window; from the
// first load on it never does, and on a player it starts an edit; Edit,
// Done and Cancel, by mouse or by key, leave the focus where the next keys
// belong. The name box takes what a name field holds, and no more.

#include <gtest/gtest.h>

#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"

namespace {

namespace ids = resources::ids;
namespace uit = platform::ui::testing;

class EnterFocusTest : public editortest::EditorWindowTest {
  public:
    void Press(int id) { Click(id); }
    CWnd& Control(int id) const { return Item(id); }
    CEditorDlg& Window() const { return *dialog; }

  protected:
    CListBox& Players() const { return ItemAs<CListBox>(ids::kPlayerList); }
    bool Editing() const { return Item(ids::kDone).IsWindowEnabled() != 0; }
    bool Focused(int id) const { return CWnd::GetFocus() == &Item(id); }
};

TEST_F(EnterFocusTest, BeforeAnyFileEnterClosesTheWindow) {
    // Away from the push buttons, which take Enter themselves.
    Item(ids::kPlayerList).SetFocus();
    uit::KeyClick(*dialog, uit::Key::kEnter);
    EXPECT_EQ(dialog->GetEndResult(), IDOK);
}

TEST_F(EnterFocusTest, AfterTheFirstLoadEnterNeverCloses) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    OpenEdit(EditFile());
    uit::KeyClick(*dialog, uit::Key::kEnter);
    EXPECT_FALSE(dialog->GetEndResult().has_value());
    OpenML(MLFile());
    ASSERT_TRUE(Focused(ids::kPlayerList));
    uit::KeyClick(*dialog, uit::Key::kEnter);
    EXPECT_FALSE(dialog->GetEndResult().has_value());
    EXPECT_TRUE(Editing());
}

// Each way out of edit mode gives the player list the focus, so that the
// next Enter starts the next edit; Edit gives it to the panel's first field.
TEST_F(EnterFocusTest, TheFocusFollowsTheMode) {
    OpenLeague(editortest::KnownLeague());
    struct End {
        const char* how;
        void (*end)(EnterFocusTest&);
    };
    const End ends[] = {
        {"Done clicked", [](EnterFocusTest& t) { t.Press(ids::kDone); }},
        {"Cancel clicked", [](EnterFocusTest& t) { t.Press(ids::kCancelEdit); }},
        {"Enter", [](EnterFocusTest& t) { uit::KeyClick(t.Window(), uit::Key::kEnter); }},
        {"Space on Cancel",
         [](EnterFocusTest& t) {
             t.Control(ids::kCancelEdit).SetFocus();
             uit::KeyClick(t.Control(ids::kCancelEdit), uit::Key::kSpace);
         }},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.how);
        uit::ClickItem(Players(), 1);
        Click(ids::kEdit);
        ASSERT_TRUE(Editing());
        EXPECT_TRUE(Focused(ids::kName));  // one player selected: his name comes first
        e.end(*this);
        ASSERT_FALSE(Editing());
        EXPECT_TRUE(Focused(ids::kPlayerList));
        uit::KeyClick(*dialog, uit::Key::kEnter);
        EXPECT_TRUE(Editing());
        Click(ids::kCancelEdit);
    }
    // Several selected: no name to type, the first value's box takes the keys.
    uit::ClickItem(Players(), 0);
    uit::ClickItem(Players(), 1, uit::kControl);
    Click(ids::kEdit);
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, &Item(ids::kName));
    EXPECT_TRUE(focus->IsWindowEnabled());
}

// 46 bytes of UTF-8: fifteen Chinese characters and one more ASCII letter.
TEST_F(EnterFocusTest, TheNameBoxTakesWhatANameFieldHolds) {
    OpenLeague(editortest::KnownLeague());
    uit::ClickItem(Players(), 0);
    Click(ids::kEdit);
    Item(ids::kName).SetWindowText(u"");
    Item(ids::kName).SetFocus();
    const std::u16string twenty = u"张伟王芳李娜刘洋陈杰杨静赵磊黄敏周强吴丽";
    for (const char16_t c : twenty) {
        uit::TypeComposed(*dialog, std::u16string(1, c));
    }
    EXPECT_EQ(Text(ids::kName), twenty.substr(0, 15));
    uit::TypeText(Item(ids::kName), "ab");
    EXPECT_EQ(Text(ids::kName), twenty.substr(0, 15) + u"a");
    EXPECT_TRUE(TakeMessages().empty());
    Click(ids::kDone);
    // Stored as shown: nothing is cut on the way into the file.
    EXPECT_EQ(dialog->GetSaveData()->GetPlayerView(editortest::kClubPlayers[0])->GetName(),
              twenty.substr(0, 15) + u"a");
}

}  // namespace
