// The standard controls' operations as the dialog's handlers use them.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/testing.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace ui_test = platform::ui::testing;

// Checks list boxes, combo boxes, an edit box and a check box through the calls a dialog's
// handlers make. The fixture creates and shows a fresh dialog for each test, and Item fetches a
// control by its number as the wrapper type the test needs. Tests then mix program calls with
// simulated clicks and typing, because the two follow different rules: typing obeys the edit box's
// limits while SetWindowText does not. Return values are checked along with the resulting state,
// since LB_ERR and CB_ERR also come back from calls that changed something.
constexpr int kSingle = 10;
constexpr int kMulti = 11;
constexpr int kDrop = 12;
constexpr int kSorted = 13;
constexpr int kDigits = 14;
constexpr int kCheck = 15;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

constexpr ControlTemplate kControls[] = {
    {ControlKind::kListBox, kSingle, {}, 2, 2, 50, 40, kChild | LBS_NOTIFY, 0, 0, {}},
    {ControlKind::kListBox,
     kMulti,
     {},
     55,
     2,
     50,
     40,
     kChild | LBS_NOTIFY | LBS_EXTENDEDSEL,
     0,
     0,
     {}},
    {ControlKind::kComboBox, kDrop, {}, 110, 2, 40, 50, kChild | CBS_DROPDOWNLIST, 0, 0, {}},
    {ControlKind::kComboBox,
     kSorted,
     {},
     110,
     20,
     40,
     50,
     kChild | CBS_DROPDOWNLIST | CBS_SORT,
     0,
     0,
     {}},
    {ControlKind::kEdit, kDigits, {}, 2, 45, 40, 12, kChild | ES_NUMBER, 0, 2, {}},
    {ControlKind::kCheckBox, kCheck, u"x", 50, 45, 40, 10, kChild | BS_AUTOCHECKBOX, 0, 0, {}},
};
constexpr DialogTemplate kTemplate{
    704, u"Controls", 160, 60, platform::ui::kStandardDialogFont, 9, WS_POPUP, 0, kControls,
};

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so tests may use the controls
        // without checking the dialog first.
        ASSERT_EQ(dialog_.Create(), 1);
        ui_test::Show(dialog_);
    }
    template <class T>
    T& Item(int id) {
        auto* item = dynamic_cast<T*>(dialog_.GetDlgItem(id));
        EXPECT_NE(item, nullptr);
        return *item;
    }
    CDialog dialog_{kTemplate};
};

TEST_F(ControlsTest, ListItemsCarryDataAndTheCaretStartsOnTheFirst) {
    auto& list = Item<CListBox>(kMulti);
    // An empty list has no caret; adding items puts it on item 0, as the check after the loop
    // shows.
    EXPECT_EQ(list.GetCaretIndex(), LB_ERR);
    int anchor = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.AddString(u"p" + std::u16string(1, static_cast<char16_t>(u'0' + i))), i);
        EXPECT_EQ(list.SetItemData(i, static_cast<DWORD_PTR>(7000 + i)), 0);
    }
    EXPECT_EQ(list.SetItemDataPtr(3, &anchor), 0);
    EXPECT_EQ(list.GetItemDataPtr(3), &anchor);
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR{7001});
    EXPECT_EQ(list.SetItemData(4, 1), LB_ERR);
    EXPECT_EQ(list.GetText(2), u"p2");
    EXPECT_EQ(list.GetCaretIndex(), 0);
    EXPECT_EQ(list.GetSelCount(), 0);

    // Extended selection: several items, the caret apart from them.
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);
    list.SetSel(0);
    list.SetSel(2);
    EXPECT_EQ(list.GetCaretIndex(), 0);
    list.SetCaretIndex(3);
    int items[4] = {};
    // The first argument caps how many indexes are written: with items 0 and 2 selected, room for
    // one yields 1 and room for four yields 2.
    EXPECT_EQ(list.GetSelItems(1, items), 1);
    EXPECT_EQ(list.GetSelItems(4, items), 2);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(list.GetCaretIndex(), 3);
    // In an extended-selection list GetCurSel reports the caret's item, here 3, although that item
    // is not selected.
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetSel(1), 0);
    list.SetSel(-1, 0);
    EXPECT_EQ(list.GetSelCount(), 0);

    // The user's shift-click selects a range from the caret.
    ui_test::ClickItem(list, 1);
    // The plain click leaves item 1 selected alone and the shift-click extends to 3, so items 1, 2
    // and 3 count.
    ui_test::ClickItem(list, 3, ui_test::kShift);
    EXPECT_EQ(list.GetSelCount(), 3);
    EXPECT_EQ(list.GetCaretIndex(), 3);

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddString(u"again"), 0);
    EXPECT_EQ(list.GetCaretIndex(), 0);
}

TEST_F(ControlsTest, ASingleSelectionListSelectsOneOrNone) {
    auto& list = Item<CListBox>(kSingle);
    list.AddString(u"a");
    list.AddString(u"b");
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetSel(0), LB_ERR);
    // Clearing with -1 returns LB_ERR even though it succeeds, so the state is read back
    // separately.
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

TEST_F(ControlsTest, DropDownListsStartWithoutSelectionAndSortWhenAsked) {
    auto& drop = Item<CComboBox>(kDrop);
    EXPECT_EQ(drop.AddString(u"Group 1"), 0);
    EXPECT_EQ(drop.AddString(u"Group 2"), 1);
    EXPECT_EQ(drop.GetCurSel(), CB_ERR);
    EXPECT_EQ(drop.GetWindowText(), u"");
    EXPECT_EQ(drop.SetCurSel(1), 1);
    EXPECT_EQ(drop.GetWindowText(), u"Group 2");
    // An index past the end fails and also drops the earlier selection of item 1.
    EXPECT_EQ(drop.SetCurSel(2), CB_ERR);
    EXPECT_EQ(drop.GetCurSel(), CB_ERR);
    drop.ResetContent();
    EXPECT_EQ(drop.GetCount(), 0);

    auto& sorted = Item<CComboBox>(kSorted);
    sorted.AddString(u"b");
    sorted.AddString(u"C");
    // AddString returns the sorted position, so a later "a" lands at 0. Ordering ignores case: by
    // character code "C" would come before "b", not at index 2.
    EXPECT_EQ(sorted.AddString(u"a"), 0);
    EXPECT_EQ(sorted.GetLBText(2), u"C");
}

TEST_F(ControlsTest, TheUserTypesWithinTheLimitAndDigitsOnlyTheProgramSetsAnything) {
    auto& edit = Item<CEdit>(kDigits);
    EXPECT_EQ(edit.GetLimitText(), 2u);
    edit.SetFocus();
    // The letters are dropped by ES_NUMBER, 1 and 2 fill the limit of two, and 3 finds no room.
    ui_test::TypeText(dialog_, "a1b23");
    EXPECT_EQ(edit.GetWindowText(), u"12");
    edit.SetWindowText(u"abc123");
    EXPECT_EQ(edit.GetWindowText(), u"abc123");
    // Shortening an over-long text is still allowed.
    ui_test::KeyClick(dialog_, ui_test::Key::kEnd);
    ui_test::KeyClick(dialog_, ui_test::Key::kBackspace);
    EXPECT_EQ(edit.GetWindowText(), u"abc12");
    // Zero does not forbid typing; it restores the default limit.
    edit.LimitText(0);
    EXPECT_EQ(edit.GetLimitText(), kDefaultEditLimit);
    edit.SetReadOnly();
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
    edit.SetWindowText(u"");
    // Read-only stops the keyboard but not the program, whose SetWindowText just emptied the box.
    ui_test::TypeText(dialog_, "5");
    EXPECT_EQ(edit.GetWindowText(), u"");
}

TEST_F(ControlsTest, CheckBoxesToggleOnClickAndTakeTheProgramsState) {
    auto& check = Item<CButton>(kCheck);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    ui_test::Click(check);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(dialog_.IsDlgButtonChecked(kCheck), UINT{BST_UNCHECKED});
    dialog_.CheckDlgButton(kCheck, BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
}

}  // namespace
