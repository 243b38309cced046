// CWnd: binding an object to a control, owner drawing, text, mouse tracking.

#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static.h"
#include "platform/ui/testing.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace ui_test = platform::ui::testing;

constexpr int kButton = 10;
constexpr int kLabel = 11;
// Gives the focus somewhere to go while kButton is drawn without it.
constexpr int kNeighbour = 12;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr ControlTemplate kControls[] = {
    {ControlKind::kPushButton, kButton, u"&Edit", 10, 10, 60, 14, kChild | WS_TABSTOP, 0, 0, {}},
    {ControlKind::kStatic, kLabel, u"label", 10, 30, 60, 10, kChild | SS_LEFT, 0, 0, {}},
    {ControlKind::kPushButton, kNeighbour, u"Other", 80, 10, 60, 14, kChild | WS_TABSTOP, 0, 0, {}},
};

constexpr DialogTemplate kTemplate{
    701, u"Wnd", 150, 50, platform::ui::kStandardDialogFont, 9, WS_POPUP | WS_CAPTION, 0, kControls,
};

constexpr COLORREF kFill = RGB(10, 200, 30);

// Draws itself in one colour and records what the layer sent it.
class RecordingButton : public CButton {
  public:
    // Runs inside SubclassDlgItem with the control already attached, so the text read here is the
    // template's "&Edit". Button types are numbers in the low style bits, not separate flags, so
    // the old type is cleared before BS_OWNERDRAW is set. From then on painting goes through
    // DrawItem.
    void PreSubclassWindow() override {
        textAtAttach = GetWindowText();
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
        CButton::PreSubclassWindow();
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        states.push_back(dis->itemState);
        CBrush brush(kFill);
        dis->hDC->FillRect(dis->rcItem, &brush);
    }
    void OnMouseMove(UINT flags, CPoint point) override {
        CButton::OnMouseMove(flags, point);
        ++moves;
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        // Each move asks again for a leave notification. Repeated requests do not add up: two
        // moves still give one leave.
        EXPECT_TRUE(TrackMouseEvent(&tme));
    }
    LRESULT OnMouseLeave(WPARAM, LPARAM) override {
        ++leaves;
        return 0;
    }
    // Keeps the text to itself: the window text stays as it was.
    LRESULT OnSetText(std::u16string_view text) override {
        shown = std::u16string(text);
        Invalidate();
        return 0;
    }
    // True ends the click here; false lets it go on to the dialog's OnCommand.
    bool OnClicked() override {
        ++clicks;
        return swallowClicks;
    }

    std::u16string textAtAttach;
    std::u16string shown;
    std::vector<UINT> states;
    int moves = 0;
    int leaves = 0;
    int clicks = 0;
    bool swallowClicks = true;
};

// Counts the clicks on kButton that the control did not take for itself. Other commands keep the
// base class's handling.
class ClickCountDlg : public CDialog {
  public:
    ClickCountDlg() : CDialog(kTemplate) {}
    bool OnCommand(UINT id, UINT code) override {
        if (id == kButton && code == BN_CLICKED) {
            ++parentClicks;
            return true;
        }
        return CDialog::OnCommand(id, code);
    }
    int parentClicks = 0;
};

class WndTest : public ::testing::Test {
  protected:
    // Every test gets its own dialog, and a failed assert here skips the test body. Controls bound
    // in a body are destroyed before dialog_, which is a fixture member.
    void SetUp() override {
        ASSERT_EQ(dialog_.Create(), 1);
        ui_test::Show(dialog_);
    }
    ClickCountDlg dialog_;
};

TEST_F(WndTest, ABoundObjectTakesOverTheControlAndGivesItBack) {
    // Kept to check that the dialog hands out this same object again once the bound one is
    // destroyed.
    CWnd* original = dialog_.GetDlgItem(kButton);
    {
        RecordingButton button;
        ASSERT_EQ(button.SubclassDlgItem(kButton, &dialog_), 1);
        // A second bind answers 0 and leaves the first intact, as the checks after it show.
        EXPECT_EQ(button.SubclassDlgItem(kButton, &dialog_), 0);  // bound already
        EXPECT_EQ(button.textAtAttach, u"&Edit");
        EXPECT_EQ(dialog_.GetDlgItem(kButton), &button);
        EXPECT_EQ(button.GetDlgCtrlID(), kButton);
        EXPECT_EQ(button.GetParent(), &dialog_);
        EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);

        // The owner draw paints what the control shows.
        const ui_test::Image shot = ui_test::Grab(button);
        EXPECT_EQ(shot.At(0, 0), kFill);
        EXPECT_EQ(shot.At(shot.width - 1, shot.height - 1), kFill);
        EXPECT_FALSE(button.states.empty());
    }
    EXPECT_EQ(dialog_.GetDlgItem(kButton), original);
    CRect missing;
    // Binding to an id the dialog lacks answers 0 and leaves the object without a window. Asking
    // it for its client area is still allowed and gives an empty rectangle.
    RecordingButton stray;
    EXPECT_EQ(stray.SubclassDlgItem(999, &dialog_), 0);
    EXPECT_EQ(stray.GetSafeHwnd(), nullptr);
    stray.GetClientRect(&missing);
    EXPECT_TRUE(missing.IsRectEmpty());
}

TEST_F(WndTest, DrawItemGetsPressedFocusAndDisabledStates) {
    RecordingButton button;
    ASSERT_EQ(button.SubclassDlgItem(kButton, &dialog_), 1);
    // Forces a fresh paint and returns the state of the last draw, since one grab may draw more
    // than once. With no draw at all it returns ~0u, which cannot be mistaken for the 0 of a plain
    // button.
    auto lastState = [&] {
        button.states.clear();
        ui_test::Grab(button);
        return button.states.empty() ? ~0u : button.states.back();
    };
    // Moves the focus off the button first; otherwise ODS_FOCUS could already be in the state
    // expected to be 0.
    dialog_.GetDlgItem(kNeighbour)->SetFocus();
    EXPECT_EQ(lastState(), 0u);
    button.SetFocus();
    EXPECT_EQ(lastState(), UINT{ODS_FOCUS});
    const CRect inside(0, 0, 4, 4);
    ui_test::Press(button, inside.BottomRight());
    EXPECT_EQ(lastState(), UINT{ODS_SELECTED | ODS_FOCUS});
    ui_test::Release(button, inside.BottomRight());
    button.EnableWindow(0);
    // Only the disabled bit is compared, because the focus bit may or may not remain on a disabled
    // button.
    EXPECT_EQ(lastState() & ODS_DISABLED, UINT{ODS_DISABLED});
}

TEST_F(WndTest, ATextTheControlKeepsToItselfLeavesTheWindowTextAlone) {
    RecordingButton button;
    ASSERT_EQ(button.SubclassDlgItem(kButton, &dialog_), 1);
    // Through the dialog, as a language file relabels controls.
    dialog_.SetDlgItemText(kButton, u"&Bearbeiten");
    // OnSetText kept the new text without calling the base class, so the window text below is
    // still the template's.
    EXPECT_EQ(button.shown, u"&Bearbeiten");
    EXPECT_EQ(button.GetWindowText(), u"&Edit");
    // A control that passes the text on stores it.
    dialog_.SetDlgItemText(kLabel, u"new");
    EXPECT_EQ(dialog_.GetDlgItemText(kLabel), u"new");
}

TEST_F(WndTest, OneLeaveNotificationPerTrackingRequest) {
    RecordingButton button;
    ASSERT_EQ(button.SubclassDlgItem(kButton, &dialog_), 1);
    ui_test::MouseMove(button, CPoint(3, 3));
    ui_test::MouseMove(button, CPoint(5, 4));
    EXPECT_EQ(button.moves, 2);
    ui_test::MouseLeave(button);
    // The first leave used up the pending request and no move has made a new one, so this one must
    // not be reported.
    ui_test::MouseLeave(button);
    EXPECT_EQ(button.leaves, 1);
}

// The control's OnClicked is asked before the dialog. The first click stops there, leaving
// parentClicks at 0; the second is counted by both.
TEST_F(WndTest, AReflectedClickStaysWithTheControlWhenItTakesIt) {
    RecordingButton button;
    ASSERT_EQ(button.SubclassDlgItem(kButton, &dialog_), 1);
    ui_test::Click(button);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(dialog_.parentClicks, 0);
    button.swallowClicks = false;
    ui_test::Click(button);
    EXPECT_EQ(button.clicks, 2);
    EXPECT_EQ(dialog_.parentClicks, 1);
}

TEST_F(WndTest, ANotifyingLabelGetsTheMouseAndShowsItsCursor) {
    struct Label : CStatic {
        void OnMouseMove(UINT, CPoint) override { ++moves; }
        int moves = 0;
    } label;
    ASSERT_EQ(label.SubclassDlgItem(kLabel, &dialog_), 1);
    // Without SS_NOTIFY a static control lets the mouse through to the window behind it, and
    // OnMouseMove would not be called.
    label.ModifyStyle(0, SS_NOTIFY);
    ui_test::MouseMove(label, CPoint(2, 2));
    EXPECT_EQ(label.moves, 1);
    label.SetCursor(LoadStandardCursor(IDC_HAND));
    EXPECT_EQ(label.GetCursor(), LoadStandardCursor(IDC_HAND));
}

// Leading spaces are skipped and reading stops at the first non-digit, so "12ab" gives 12. With no
// digits, a minus sign in an unsigned read or a number out of range, both the value and the flag
// are 0. The limits are 4294967295 unsigned and 2147483647 signed, so 2147483648 fails as signed.
TEST_F(WndTest, WindowTextNumbersReadAsThePlatformReadsThem) {
    struct Case {
        std::u16string text;
        BOOL isSigned;
        // A signed result comes back in a UINT, so -5 is expected as 4294967291.
        UINT value;
        BOOL translated;
    };
    const Case cases[] = {
        {u"42", 0, 42, 1},        {u"  7", 0, 7, 1},
        {u"12ab", 0, 12, 1},      {u"", 0, 0, 0},
        {u"x1", 0, 0, 0},         {u"-5", 1, static_cast<UINT>(-5), 1},
        {u"-5", 0, 0, 0},         {u"4294967295", 0, 4294967295u, 1},
        {u"4294967296", 0, 0, 0}, {u"2147483648", 1, 0, 0},
    };
    for (const Case& c : cases) {
        dialog_.SetDlgItemText(kLabel, c.text);
        // Neither 0 nor 1, so a flag that was never written fails the comparison.
        BOOL translated = -1;
        EXPECT_EQ(dialog_.GetDlgItemInt(kLabel, &translated, c.isSigned), c.value)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(translated, c.translated) << std::string(c.text.begin(), c.text.end());
    }
    dialog_.SetDlgItemInt(kLabel, 99, 0);
    EXPECT_EQ(dialog_.GetDlgItemText(kLabel), u"99");
}

}  // namespace
