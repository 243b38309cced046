// CDialog: dialog units, the event table, Enter and Escape, the colour query.

#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message_map.h"
#include "platform/ui/testing.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace ui_test = platform::ui::testing;

constexpr int kGo = 10;
constexpr int kOther = 11;
constexpr int kOff = 12;
constexpr int kList = 20;
constexpr int kCombo = 21;
// The card ids follow one another without a gap, because a single BnClickedRange row covers
// kCardFirst to kCardLast and passes the clicked id on: a click on the last box is recorded as
// "card 32".
constexpr int kCardFirst = 30;
constexpr int kCardLast = 32;
constexpr int kLabel = 40;
constexpr int kField = 41;
constexpr int kReadOnly = 42;
constexpr int kDrawn = 13;

// The list box and the combo box share these items, so index 1 reads "two" in both.
constexpr std::u16string_view kItems[] = {u"one", u"two", u"three"};
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Odd positions, so that rounding shows.
constexpr ControlTemplate kControls[] = {
    {ControlKind::kPushButton, kGo, u"&Go", 3, 5, 41, 13, kChild | WS_TABSTOP, 0, 0, {}},
    {ControlKind::kPushButton, kOther, u"Other", 50, 5, 41, 13, kChild | WS_TABSTOP, 0, 0, {}},
    {ControlKind::kPushButton, kOff, u"Off", 100, 5, 41, 13, kChild | WS_DISABLED, 0, 0, {}},
    {ControlKind::kListBox,
     kList,
     {},
     3,
     22,
     60,
     50,
     kChild | LBS_NOTIFY | LBS_EXTENDEDSEL,
     0,
     0,
     kItems},
    {ControlKind::kComboBox, kCombo, {}, 70, 22, 60, 60, kChild | CBS_DROPDOWNLIST, 0, 0, kItems},
    {ControlKind::kCheckBox, kCardFirst, u"a", 140, 22, 30, 8, kChild | BS_AUTOCHECKBOX, 0, 0, {}},
    {ControlKind::kCheckBox,
     kCardFirst + 1,
     u"b",
     140,
     32,
     30,
     8,
     kChild | BS_AUTOCHECKBOX,
     0,
     0,
     {}},
    {ControlKind::kCheckBox, kCardLast, u"c", 140, 42, 30, 8, kChild | BS_AUTOCHECKBOX, 0, 0, {}},
    {ControlKind::kStatic, kLabel, u"WWWWWWWW", 70, 45, 60, 10, kChild | SS_LEFT, 0, 0, {}},
    {ControlKind::kEdit, kField, u"12", 70, 60, 30, 12, kChild | ES_CENTER, 0, 0, {}},
    {ControlKind::kEdit, kReadOnly, u"34", 105, 60, 30, 12, kChild | ES_READONLY, 0, 0, {}},
    {ControlKind::kPushButton,
     kDrawn,
     u"Drawn",
     140,
     60,
     30,
     12,
     kChild | WS_TABSTOP | BS_OWNERDRAW,
     0,
     0,
     {}},
};

// 181 is not a multiple of 4 nor 81 of 8, so the client size can need rounding just as the
// controls' positions do.
constexpr DialogTemplate kTemplate{
    700,
    u"Test",
    181,
    81,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
    0,
    kControls,
};

// A dialog whose event table records which handler ran.
class TableDlg : public CDialog {
  public:
    TableDlg() : CDialog(kTemplate) {}

    // Defined below the table, where the number of rows in kCommands is known; inside the class
    // the array is declared without a bound.
    bool OnCommand(UINT id, UINT code) override;

    void OnGo() { calls.push_back("go"); }
    void OnDrawn() { calls.push_back("drawn"); }
    void OnListChanged() { calls.push_back("list"); }
    void OnComboChanged() { calls.push_back("combo"); }
    // Takes the id because one range row serves three boxes; the handlers with a row of their own
    // need none.
    void OnCard(UINT id) { calls.push_back("card " + std::to_string(id)); }

    // Handlers append in the order they run, so comparing the whole vector checks the order, the
    // number and the absence of other calls at once.
    std::vector<std::string> calls;
    static const CommandEntry<TableDlg> kCommands[];
};

// kOther and kOff have no row on purpose: a click on kOther must leave calls as it was.
const CommandEntry<TableDlg> TableDlg::kCommands[] = {
    BnClicked(kGo, &TableDlg::OnGo),
    BnClicked(kDrawn, &TableDlg::OnDrawn),
    LbnSelChange(kList, &TableDlg::OnListChanged),
    CbnSelChange(kCombo, &TableDlg::OnComboChanged),
    BnClickedRange(kCardFirst, kCardLast, &TableDlg::OnCard),
};

bool TableDlg::OnCommand(UINT id, UINT code) {
    // The table goes first, and a command it takes does not reach the base class. IDOK and
    // IDCANCEL have no row, so they fall through to CDialog.
    return RouteCommand(*this, kCommands, id, code) || CDialog::OnCommand(id, code);
}

// Multiplies before dividing and adds half the divisor, so the result is rounded to nearest
// instead of cut off: 181 * 7 / 4 is 316.75, and (1267 + 2) / 4 gives 317. This holds for values
// that are not negative, which is what the templates supply.
int RoundedMulDiv(int a, int b, int c) {
    return (a * b + c / 2) / c;
}

TEST(DialogUnits, BaseUnitsComeFromTheDialogFontAsThePlatformComputesThem) {
    CDialog dialog(kTemplate);
    ASSERT_EQ(dialog.Create(), 1);
    CDC dc;
    // The dialog's font has to be selected before measuring, or the extent would be that of the
    // context's default font.
    dc.SelectObject(dialog.GetDialogFont());
    const CSize letters = dc.GetTextExtent(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const CSize base = dialog.GetBaseUnits();
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. A width of 390 gives 15, then 16 / 2 = 8, for an average of 7.5.
    EXPECT_EQ(base.cx, (letters.cx / 26 + 1) / 2);
    EXPECT_EQ(base.cy, letters.cy);

    CRect client;
    dialog.GetClientRect(&client);
    // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the
    // base height.
    EXPECT_EQ(client.Width(), RoundedMulDiv(181, base.cx, 4));
    EXPECT_EQ(client.Height(), RoundedMulDiv(81, base.cy, 8));

    // Each coordinate and size is mapped on its own, rounded to nearest.
    for (const ControlTemplate& c : kControls) {
        SCOPED_TRACE(c.id);
        CRect r;
        // The window rectangle comes in screen coordinates, while the template counts from the
        // client area's corner, hence the conversion before comparing.
        dialog.GetDlgItem(c.id)->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        EXPECT_EQ(r.left, RoundedMulDiv(c.x, base.cx, 4));
        EXPECT_EQ(r.top, RoundedMulDiv(c.y, base.cy, 8));
        EXPECT_EQ(r.Width(), RoundedMulDiv(c.cx, base.cx, 4));
        // A combo box's template height includes its dropped list (60 units here), so the closed
        // control's height cannot be compared with it.
        if (c.kind != ControlKind::kComboBox) {
            EXPECT_EQ(r.Height(), RoundedMulDiv(c.cy, base.cy, 8));
        }
    }
    // These are the edges of kGo: 3 + 41 = 44 and 5 + 13 = 18. MapDialogRect maps edges, not
    // sizes, which can differ by a pixel: with a base width of 6 the edges become 5 and 66, 61
    // apart, while the width of 41 units mapped alone is 62.
    CRect units(3, 5, 44, 18);
    dialog.MapDialogRect(&units);
    EXPECT_EQ(units, CRect(RoundedMulDiv(3, base.cx, 4), RoundedMulDiv(5, base.cy, 8),
                           RoundedMulDiv(44, base.cx, 4), RoundedMulDiv(18, base.cy, 8)));
}

TEST(DialogTable, UserActionsReachTheirHandlersAndProgramChangesDoNot) {
    TableDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(kList));
    auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(kCombo));
    // The cast gives null when the id belongs to another kind of control, so the test stops here
    // instead of dereferencing it.
    ASSERT_NE(list, nullptr);
    ASSERT_NE(combo, nullptr);

    // Each of these calls changes something that has a row in the table when the user does it, so
    // a notification sent for a program's change would show up in calls. They also set the start
    // for the clicks below: item 1 selected in the list, item 2 in the combo box.
    list->SetSel(1);
    list->SetCaretIndex(2);
    combo->SetCurSel(2);
    dynamic_cast<CButton*>(dialog.GetDlgItem(kCardFirst))->SetCheck(BST_CHECKED);
    EXPECT_TRUE(dialog.calls.empty());

    ui_test::Click(*dialog.GetDlgItem(kGo));
    // A plain click replaces the selection, so item 1 gives way to item 0, which is a change and
    // the first "list".
    ui_test::ClickItem(*list, 0);
    ui_test::ClickItem(*list, 0);  // no change, no notification
    // With Control held, item 2 joins item 0 instead of replacing it. That is the second "list",
    // and it leaves two items selected and the caret on 2.
    ui_test::ClickItem(*list, 2, ui_test::kControl);
    // The combo box stood at item 2, so choosing item 1 is a real change and is notified.
    ui_test::ChooseItem(*combo, 1);
    ui_test::Click(*dialog.GetDlgItem(kCardLast));
    ui_test::Click(*dialog.GetDlgItem(kOther));  // in no row
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"go", "list", "list", "combo",
                                                      "card " + std::to_string(kCardLast)}));
    int selected[3] = {};
    // The buffer has room for all three items; the return value says how many entries were filled,
    // and only those are read.
    ASSERT_EQ(list->GetSelItems(3, selected), 2);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 2);
    EXPECT_EQ(list->GetCaretIndex(), 2);
    EXPECT_EQ(dialog.GetDlgItemText(kCombo), u"two");
    // Neither the handled commands nor the click on kOther, which the table passes to the base
    // class, may end the dialog.
    EXPECT_FALSE(dialog.GetEndResult().has_value());
}

TEST(DialogKeys, EnterGoesToTheFocusedPushButtonThenTheDefaultButtonThenIdok) {
    using Calls = std::vector<std::string>;
    // One way of pressing a key or closing the window. A defId of 0 means that no default button
    // is named, and an empty result means that the dialog must still be open afterwards.
    struct Case {
        const char* name;
        int focus;
        UINT defId;
        const char* key;
        std::optional<int> result;
        Calls calls;
    };
    // A focused push button wins over the named default; from other controls Enter goes to the
    // default, and to IDOK only when none is named. A disabled default swallows the key: with kOff
    // named, nothing is called and the dialog does not end with IDOK either.
    const Case cases[] = {
        {"list, no default", kList, 0, "enter", IDOK, {}},
        {"list, default named", kList, kGo, "enter", std::nullopt, {"go"}},
        {"list, default disabled", kList, kOff, "enter", std::nullopt, {}},
        {"edit box, no default", kField, 0, "enter", IDOK, {}},
        {"edit box, default named", kField, kGo, "enter", std::nullopt, {"go"}},
        {"check box, default named", kCardFirst, kGo, "enter", std::nullopt, {"go"}},
        {"plain push button, no default", kGo, 0, "enter", std::nullopt, {"go"}},
        {"plain push button, another default", kGo, kDrawn, "enter", std::nullopt, {"go"}},
        // The skinned buttons are owner-drawn: they take Enter all the same.
        {"owner-drawn push button, no default", kDrawn, 0, "enter", std::nullopt, {"drawn"}},
        {"owner-drawn push button, another default", kDrawn, kGo, "enter", std::nullopt, {"drawn"}},
        {"escape, default named", kList, kGo, "escape", IDCANCEL, {}},
        {"escape on a push button", kGo, 0, "escape", IDCANCEL, {}},
        {"close box", kList, kGo, "close", IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each row, since the end result and the recorded calls of one row
        // would otherwise carry over into the next.
        TableDlg dialog;
        ASSERT_EQ(dialog.Create(), 1);
        ui_test::Show(dialog);
        dialog.GetDlgItem(c.focus)->SetFocus();
        // Without the focus where the row wants it, the key would test another control, so the row
        // is not worth continuing.
        ASSERT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(c.focus));
        dialog.SetDefID(c.defId);
        // The answer packs two words: DC_HASDEFID in the high one and the id in the low one, as
        // DM_GETDEFID does. With no default the whole value is 0.
        EXPECT_EQ(dialog.GetDefID(), c.defId ? (DWORD{DC_HASDEFID} << 16) | c.defId : 0u);
        // Wrapped in std::string so that the text is compared and not the pointers. Anything but
        // "enter" and "escape" closes the window by its close box.
        if (std::string(c.key) == "enter") {
            ui_test::KeyClick(dialog, ui_test::Key::kEnter);
        } else if (std::string(c.key) == "escape") {
            ui_test::KeyClick(dialog, ui_test::Key::kEscape);
        } else {
            ui_test::CloseWindow(dialog);
        }
        EXPECT_EQ(dialog.GetEndResult(), c.result);
        // An ended dialog is hidden and an open one stays visible, so visibility must be the
        // opposite of having a result.
        EXPECT_EQ(dialog.IsWindowVisible() != 0, !c.result.has_value());
        EXPECT_EQ(dialog.calls, c.calls);
    }
}

// Unlike the rows above, this never calls SetDefID, so the button must take Enter with the default
// id as Create leaves it.
TEST(DialogKeys, AFocusedPlainButtonTakesEnterItself) {
    TableDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    dialog.GetDlgItem(kGo)->SetFocus();
    ui_test::KeyClick(dialog, ui_test::Key::kEnter);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"go"});
    EXPECT_FALSE(dialog.GetEndResult().has_value());
}

// The screen's available area set for one test.
class DialogFitTest : public ::testing::Test {
  protected:
    // The area outlives the dialogs, so it is reset here and not at the end of each test: TearDown
    // also runs when an ASSERT leaves the test body early.
    void TearDown() override { ui_test::SetAvailableArea(std::nullopt); }
};

// The control's rectangle in the dialog's client coordinates, read afresh on each call, so after a
// scroll it gives the shifted place.
CRect PlaceIn(CDialog& dialog, int id) {
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_F(DialogFitTest, AtItsSizeTheDialogStaysAsItsTemplateMakesIt) {
    ui_test::SetAvailableArea(CRect(0, 0, 1280, 720));
    TableDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    CRect client;
    dialog.GetClientRect(&client);
    // The template's whole extent mapped to pixels is the client size expected when nothing had to
    // shrink.
    CRect units(0, 0, kTemplate.cx, kTemplate.cy);
    dialog.MapDialogRect(&units);
    EXPECT_EQ(client, units);
    EXPECT_EQ(ui_test::ScrollRange(dialog), CSize(0, 0));
    EXPECT_EQ(ui_test::ViewArea(dialog), client);
}

TEST_F(DialogFitTest, ADialogLargerThanTheScreenScrollsToEveryControl) {
    // The full size in pixels depends on the font, so a first dialog is measured before the area
    // is narrowed.
    TableDlg probe;
    ASSERT_EQ(probe.Create(), 1);
    CRect full;
    probe.GetClientRect(&full);
    // Half the full size each way forces scrolling in both directions. The origin of 40, 30 makes
    // a dialog placed as if the area began at 0, 0 fail the frame check.
    const CRect area(40, 30, 40 + full.Width() / 2, 30 + full.Height() / 2);
    ui_test::SetAvailableArea(area);

    TableDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    CRect frame;
    dialog.GetWindowRect(&frame);
    EXPECT_TRUE(Inside(frame, area));
    const CRect view = ui_test::ViewArea(dialog);
    const CSize range = ui_test::ScrollRange(dialog);
    EXPECT_GT(range.cx, 0);
    EXPECT_GT(range.cy, 0);
    // Right and bottom edges are exclusive: with view.right at 150, the last column that shows is
    // 149.
    const auto shows = [&view](CPoint p) {
        return p.x >= view.left && p.x < view.right && p.y >= view.top && p.y < view.bottom;
    };
    for (const ControlTemplate& c : kControls) {
        SCOPED_TRACE(c.id);
        // Back to the origin first, because the offsets below are worked out from the control's
        // unscrolled place.
        ui_test::ScrollDialog(dialog, CPoint(0, 0));
        const CRect place = PlaceIn(dialog, c.id);
        // Scrolled until the control's near corner shows, then its far corner
        // (a control may be larger than the view).
        ui_test::ScrollDialog(dialog, CPoint(std::min<LONG>(place.left, range.cx),
                                             std::min<LONG>(place.top, range.cy)));
        EXPECT_TRUE(shows(PlaceIn(dialog, c.id).TopLeft()));
        // The scroll that brings the control's far edge to the view's edge, or 0 if it already
        // shows. With place.right at 200 and view.right at 150 it is 50, which moves the last
        // column from 199 to 149.
        const CPoint to(std::max<LONG>(0, place.right - view.right),
                        std::max<LONG>(0, place.bottom - view.bottom));
        // An offset beyond the range would mean that part of the control can never be reached.
        ASSERT_LE(to.x, range.cx);
        ASSERT_LE(to.y, range.cy);
        ui_test::ScrollDialog(dialog, to);
        const CRect far = PlaceIn(dialog, c.id);
        EXPECT_TRUE(shows(CPoint(far.right - 1, far.bottom - 1)));
    }
    // Scrolled, the controls still take the user's clicks.
    ui_test::ScrollDialog(dialog, CPoint(range.cx, range.cy));
    // kDrawn lies near the lower right corner, which scrolling to the end of both ranges brings
    // into view.
    ui_test::Click(*dialog.GetDlgItem(kDrawn));
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"drawn"});
}

// Quick clicks are clicks, each of them: an owner-drawn button's second
// press of a double-click too (four quick clicks on "+" step four times).
// The platform's own sequence of a double-click (press, release, double-click,
// release); the toolkit's test double-click is a sequence of its own.
#if defined(GAFFER_UI_WIN32)
TEST(DialogTable, EveryQuickClickOnAnOwnerDrawnButtonCounts) {
    TableDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    ui_test::DoubleClick(*dialog.GetDlgItem(kDrawn));
    ui_test::DoubleClick(*dialog.GetDlgItem(kDrawn));
    // Each double-click holds two presses, so two of them must give four calls.
    EXPECT_EQ(dialog.calls, std::vector<std::string>(4, "drawn"));
}
#endif

// A column of controls much taller than the room the screen gives it. The
// two check boxes are one group (the arrows move between them), "&Far" at
// the bottom has a mnemonic.
constexpr int kColumnButton = 60;
constexpr int kColumnBox = 61;
constexpr int kColumnBoxTwo = 62;
constexpr int kColumnField = 63;
constexpr int kColumnFar = 64;
// WS_GROUP starts a new group at each control that has it. kColumnBoxTwo leaves it out and so
// joins the group of kColumnBox, which ends at the edit field.
constexpr DWORD kStop = kChild | WS_TABSTOP | WS_GROUP;
constexpr ControlTemplate kColumn[] = {
    {ControlKind::kPushButton, kColumnButton, u"One", 5, 5, 60, 14, kStop, 0, 0, {}},
    {ControlKind::kCheckBox, kColumnBox, u"Two", 5, 90, 60, 10, kStop | BS_AUTOCHECKBOX, 0, 0, {}},
    {ControlKind::kCheckBox,
     kColumnBoxTwo,
     u"Three",
     5,
     180,
     60,
     10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
     0,
     0,
     {}},
    {ControlKind::kEdit, kColumnField, u"", 5, 270, 60, 12, kStop, 0, 0, {}},
    {ControlKind::kPushButton, kColumnFar, u"&Far", 5, 360, 60, 14, kStop, 0, 0, {}},
};
// At a base height of 16, 380 units are 760 pixels, far more than the 200 that the test below
// allows.
constexpr DialogTemplate kColumnTemplate{
    701,
    u"Column",
    70,
    380,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
    0,
    kColumn,
};

TEST_F(DialogFitTest, MovingTheFocusShowsTheControlThatTakesIt) {
    ui_test::SetAvailableArea(CRect(0, 0, 400, 200));
    CDialog dialog(kColumnTemplate);
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    // If the column fitted, the checks below would pass without any scrolling.
    ASSERT_GT(ui_test::ScrollRange(dialog).cy, 0);
    const CRect view = ui_test::ViewArea(dialog);
    // Checks both halves of the rule: the focus is on the expected control, and that control lies
    // wholly within the view. A failed ASSERT in here leaves only the lambda, not the test.
    const auto expectShown = [&](int id) {
        SCOPED_TRACE(id);
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), id);
        EXPECT_TRUE(Inside(PlaceIn(dialog, id), view))
            << PlaceIn(dialog, id).top << " in " << view.top << ".." << view.bottom;
    };
    dialog.GetDlgItem(kColumnButton)->SetFocus();
    ui_test::ProcessEvents();
    expectShown(kColumnButton);
    // Tab down the column and round to its top again.
    for (int id : {kColumnBox, kColumnBoxTwo, kColumnField, kColumnFar, kColumnButton}) {
        ui_test::KeyClick(dialog, ui_test::Key::kTab);
        expectShown(id);
    }
    // Going back from the first control wraps to the last, the longest jump downwards.
    ui_test::KeyClick(dialog, ui_test::Key::kTab, ui_test::kShift);
    expectShown(kColumnFar);
    // The program's focus too.
    dialog.GetDlgItem(kColumnButton)->SetFocus();
    ui_test::ProcessEvents();
    expectShown(kColumnButton);
    dialog.GetDlgItem(kColumnField)->SetFocus();
    ui_test::ProcessEvents();
    expectShown(kColumnField);
#if defined(GAFFER_UI_WIN32)
    // The platform's mnemonic presses its button and gives it the focus (the
    // toolkit's only presses it); its arrows move between the boxes of a
    // group (the toolkit's only between buttons, and only across).
    dialog.GetDlgItem(kColumnButton)->SetFocus();
    // The letter comes from "&Far". The focus starts at the top so that the mnemonic has to scroll
    // to the bottom.
    ui_test::PressMnemonic(dialog, 'f');
    expectShown(kColumnFar);
    dialog.GetDlgItem(kColumnBox)->SetFocus();
    ui_test::KeyClick(dialog, ui_test::Key::kDown);
    expectShown(kColumnBoxTwo);
#endif
}

TEST(DialogModal, ADialogEndedWhileInitialisingIsNeverShown) {
    struct FailingDlg : CDialog {
        FailingDlg() : CDialog(kTemplate) {}
        BOOL OnInitDialog() override {
            ++inits;
            // Ends the dialog before it has been shown. DoModal must then return this code instead
            // of waiting for a user who has no window to close.
            EndDialog(IDCANCEL);
            return 1;
        }
        int inits = 0;
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Shows that initialisation did run, so the IDCANCEL above is the one given to EndDialog.
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

// Answers the colour query like a dark theme and records who asked.
class ColourDlg : public CDialog {
  public:
    ColourDlg() : CDialog(kTemplate) {}

    CBrush* OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override {
        // Recorded before any branch, so the buttons that get the null brush are listed too. The
        // dialog's question about itself is recorded under id 0.
        asked.emplace_back(wnd->GetDlgCtrlID(), ctlColor);
        if (ctlColor == CTLCOLOR_BTN) {
            return GetStockBrush(NULL_BRUSH);
        }
        // Only the label has a colour of its own that a test can change; the other controls get
        // white.
        dc->SetTextColor(wnd->GetDlgCtrlID() == kLabel ? labelText : RGB(255, 255, 255));
        dc->SetBkColor(kBack);
        // The caller receives a pointer, so the brush is a member that lives as long as the dialog
        // and not a local.
        return &brush_;
    }

    static constexpr COLORREF kBack = RGB(75, 75, 75);
    COLORREF labelText = RGB(255, 0, 0);
    std::vector<std::pair<int, UINT>> asked;

  private:
    CBrush brush_{kBack};
};

// Counts exact matches only: a pixel blended from text and background belongs to neither colour.
// Right and bottom edges are left out, so the count can reach width times height.
int CountColour(const ui_test::Image& image, const CRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            n += image.At(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// The result is in client coordinates, the same ones that index a grabbed image of the dialog.
CRect PlaceOf(CDialog& dialog, int id) {
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

TEST(DialogColours, EachPaintAsksTheQueryAndShowsItsAnswer) {
    ColourDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    ui_test::Image shot = ui_test::Grab(dialog);

    // The kinds the platform names for each asker.
    auto kindAsked = [&](int id) {
        for (const auto& [who, kind] : dialog.asked) {
            if (who == id) {
                return kind;
            }
        }
        // No CTLCOLOR kind has this value, so a control that never asked fails its check.
        return ~0u;
    };
    EXPECT_EQ(kindAsked(0), CTLCOLOR_DLG);
    EXPECT_EQ(kindAsked(kLabel), CTLCOLOR_STATIC);
    EXPECT_EQ(kindAsked(kField), CTLCOLOR_EDIT);
    // A read-only edit box asks as a static control, unlike the editable one above.
    EXPECT_EQ(kindAsked(kReadOnly), CTLCOLOR_STATIC);
    EXPECT_EQ(kindAsked(kList), CTLCOLOR_LISTBOX);
    EXPECT_EQ(kindAsked(kGo), CTLCOLOR_BTN);

    // This pixel lies above and to the left of the controls, so it shows the brush given for the
    // dialog itself.
    EXPECT_EQ(shot.At(1, 1), ColourDlg::kBack);
    const CRect label = PlaceOf(dialog, kLabel);
    EXPECT_GT(CountColour(shot, label, RGB(255, 0, 0)), 20);
    // Text and background together must fill the label, which rules out a stray frame, an
    // unpainted strip or blended edges on the letters.
    EXPECT_EQ(CountColour(shot, label, RGB(255, 0, 0)) + CountColour(shot, label, ColourDlg::kBack),
              label.Width() * label.Height());
    // An edit field's inside takes the brush and its text the text colour.
    CRect field = PlaceOf(dialog, kField);
    // Takes 4 pixels off each side so that the field's border does not enter the counts.
    field.DeflateRect(4);
    EXPECT_GT(CountColour(shot, field, ColourDlg::kBack), field.Width() * field.Height() / 2);
    EXPECT_GT(CountColour(shot, field, RGB(255, 255, 255)), 5);

    // A new answer shows at the next paint, without any other call.
    dialog.labelText = RGB(0, 255, 0);
    // Only the label is marked for repainting; the query asked during that paint is what must
    // fetch the new colour.
    dialog.GetDlgItem(kLabel)->Invalidate();
    shot = ui_test::Grab(dialog);
    EXPECT_EQ(CountColour(shot, label, RGB(255, 0, 0)), 0);
    EXPECT_GT(CountColour(shot, label, RGB(0, 255, 0)), 20);
}

TEST(DialogColours, TheFirstFrameAlreadyShowsTheAnswers) {
    // A screenshot paints the window once: what it shows then must not wait
    // for a second paint (a list's frame once did).
    ColourDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    // Taken without a Show beforehand, so that no earlier paint can hide a control that gets its
    // colours late.
    const ui_test::Image first = ui_test::Grab(dialog);
    const ui_test::Image second = ui_test::Grab(dialog);
    ASSERT_EQ(first.width, second.width);
    int differing = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) {
        // Counts the differences instead of stopping at the first, so a failure tells a few stray
        // pixels from a whole control.
        differing += first.pixels[i] != second.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
