/*
 * Creates the dialog from its template and checks that the live window agrees with it in controls,
 * opening state, list items, edit limits and placement. The fixture builds a new dialog for each
 * test, so text typed or a window shown in one cannot reach another. Some expectations are read
 * from the template, others are literals here, so a change to the template may need a matching
 * change in this file.
 */
#include "resources/dialog129.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"
#include "platform/ui/testing.h"
#include "resources/control_ids.h"

namespace {

using platform::ui::ControlKind;
namespace ui_test = platform::ui::testing;

class Dialog129Test : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may use the dialog
    // without checking that it was created.
    void SetUp() override { ASSERT_EQ(dialog_.Create(), 1); }
    CDialog dialog_{resources::Dialog129()};
};

// Push buttons, check boxes and group boxes share CButton, so a mix-up among those three passes. A
// null wnd gives false, as dynamic_cast of null is null.
bool HasClassFor(ControlKind kind, CWnd* wnd) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kGroupBox:
            return dynamic_cast<CButton*>(wnd) != nullptr;
        case ControlKind::kStatic:
            return dynamic_cast<CStatic*>(wnd) != nullptr;
        case ControlKind::kEdit:
            return dynamic_cast<CEdit*>(wnd) != nullptr;
        case ControlKind::kComboBox:
            return dynamic_cast<CComboBox*>(wnd) != nullptr;
        case ControlKind::kListBox:
            return dynamic_cast<CListBox*>(wnd) != nullptr;
        case ControlKind::kDialog:
            break;
    }
    return false;
}

TEST_F(Dialog129Test, EveryControlOfTheTemplateExistsWithItsKindTextAndState) {
    std::set<int> seen;
    for (const auto& c : resources::Dialog129().controls) {
        // Controls without an id cannot be looked up, and they are left out of the count below.
        if (c.id == platform::ui::kNoControlId) {
            continue;
        }
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(seen.insert(c.id).second) << "duplicate id";
        CWnd* wnd = dialog_.GetDlgItem(c.id);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->GetDlgCtrlID(), c.id);
        EXPECT_TRUE(HasClassFor(c.kind, wnd));
        EXPECT_EQ(wnd->IsWindowEnabled() != 0, (c.style & WS_DISABLED) == 0);
        // On Windows a combo box's window text follows its selection or edit field, so the
        // template's text is no measure for it.
        if (c.kind != ControlKind::kComboBox && c.kind != ControlKind::kListBox) {
            EXPECT_EQ(wnd->GetWindowText(), std::u16string(c.text));
        }
    }
    // Pins the number of controls with an id: adding or removing one in the template means
    // changing this number.
    EXPECT_EQ(seen.size(), 181u);
}

TEST_F(Dialog129Test, StartsAsTheWindowOpens) {
    using namespace resources::ids;
    // The file buttons and the language button work at once; the rest waits.
    for (int id : {kOpenEdit, kSaveEdit, kOpenML, kSaveML, kToChinese}) {
        EXPECT_TRUE(dialog_.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    for (int id : {kSelectMyClub, kEdit, kDone, kCancelEdit, kStepUp, kStepDown, kAllSix,
                   kWillRetire, kForm, kInjury, kAttackLevel, kTrainingGoalkeeper, kPositionGk}) {
        EXPECT_FALSE(dialog_.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // Relies on the card ids being consecutive, with a control behind each number from first to
    // last.
    for (int id = kSkillCardFirst; id <= kStyleCardLast; ++id) {
        EXPECT_FALSE(dialog_.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // The texts are compared exactly: the blank before SS and the runs of blanks in the card texts
    // count.
    EXPECT_EQ(dialog_.GetDlgItemText(kStep), u"1");
    EXPECT_EQ(dialog_.GetDlgItemText(kPlayerCount), u"0 / 32");
    EXPECT_EQ(dialog_.GetDlgItemText(kCardCount), u"0 / 11");
    EXPECT_EQ(dialog_.GetDlgItemText(kPositionSsLabel), u" SS");
    EXPECT_EQ(dialog_.GetDlgItemText(kSkillCardFirst), u"S01    Marauding");
    EXPECT_EQ(dialog_.GetDlgItemText(kStyleCardLast), u"P19    Fox in the Box");
    EXPECT_EQ(dialog_.GetDlgItemText(kLink), resources::kLinkAddress);
    EXPECT_EQ(dialog_.GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");

    auto* players = dynamic_cast<CListBox*>(dialog_.GetDlgItem(kPlayerList));
    auto* teams = dynamic_cast<CListBox*>(dialog_.GetDlgItem(kTeamList));
    ASSERT_NE(players, nullptr);
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(players->GetCount(), 0);
    EXPECT_EQ(teams->GetCount(), 0);
    // Only the player list takes several players at once.
    EXPECT_NE(players->GetStyle() & LBS_EXTENDEDSEL, 0u);
    EXPECT_EQ(teams->GetStyle() & LBS_EXTENDEDSEL, 0u);
}

TEST_F(Dialog129Test, DropDownListsHoldTheirFixedItemsWithNothingSelected) {
    using namespace resources::ids;
    struct Case {
        int id;
        std::vector<std::u16string> items;
    };
    // An empty list here means the combo box must start without items.
    const std::vector<Case> cases = {
        {kForm, {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}},
        {kWeakFootFrequency, {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}},
        {kInjury, {u"C", u"B", u"A"}},
        {kAttackLevel, {u"Attack", u"Balance", u"Defence"}},
        {kTrainingShoot, {u"0", u"1", u"2", u"3", u"4", u"5", u"6"}},
        {kGroupList, {}},
        {kCommentary, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* combo = dynamic_cast<CComboBox*>(dialog_.GetDlgItem(c.id));
        ASSERT_NE(combo, nullptr);
        // Fatal, so that the loop below never indexes past the expected items.
        ASSERT_EQ(combo->GetCount(), static_cast<int>(c.items.size()));
        for (int i = 0; i < combo->GetCount(); ++i) {
            EXPECT_EQ(combo->GetLBText(i), c.items[static_cast<std::size_t>(i)]);
        }
        // CB_ERR is the answer when nothing is selected; index 0 would mean the first item was
        // preselected.
        EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    }
}

TEST_F(Dialog129Test, EditFieldsTakeOnlyWhatTheirStylesAllow) {
    using namespace resources::ids;
    ui_test::Show(dialog_);
    CWnd* step = dialog_.GetDlgItem(kStep);
    // The field opens with "1", which would use up one of its two places.
    step->SetWindowText(u"");
    step->SetFocus();
    ui_test::TypeText(dialog_, "4x27");
    // The 4 is taken, the x refused as no digit, the 2 taken, and the 7 finds the field full.
    EXPECT_EQ(step->GetWindowText(), u"42");

    auto* name = dynamic_cast<CEdit*>(dialog_.GetDlgItem(kName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetLimitText(), 40u);
    EXPECT_NE(name->GetStyle() & ES_READONLY, 0u);
    auto* attack = dynamic_cast<CEdit*>(dialog_.GetDlgItem(kAttack));
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetLimitText(), 2u);
    EXPECT_NE(attack->GetStyle() & ES_NUMBER, 0u);
    EXPECT_NE(dialog_.GetDlgItem(kAge)->GetExStyle() & WS_EX_RIGHT, 0u);
    EXPECT_NE(dialog_.GetDlgItem(kAggression)->GetExStyle() & WS_EX_RIGHT, 0u);
}

TEST_F(Dialog129Test, WindowHasTheTemplateSizeAndControlsStandAtTheirPlaces) {
    CRect client;
    dialog_.GetClientRect(&client);
    // The size is in dialog units, a quarter of the base width and an eighth of the base height.
    // With base units of 6 x 13, 667 * 6 / 4 = 1000.5 and 422 * 13 / 8 = 685.75, which round to
    // 1001 x 686 pixels.
    CRect expected(0, 0, 667, 422);
    dialog_.MapDialogRect(&expected);
    EXPECT_EQ(client, expected);

    // A control's pixel rectangle is its template rectangle mapped.
    const auto* link = resources::Dialog129().Find(resources::ids::kLink);
    ASSERT_NE(link, nullptr);
    CRect mapped(link->x, link->y, link->x + link->cx, link->y + link->cy);
    dialog_.MapDialogRect(&mapped);
    CRect placed;
    CWnd* wnd = dialog_.GetDlgItem(resources::ids::kLink);
    wnd->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the mapped rectangle is relative to the
    // dialog's client area.
    dialog_.ScreenToClient(&placed);
    // Only the corner is compared, since a control may stand wider than its template to make room
    // for its text.
    EXPECT_EQ(placed.left, mapped.left);
    EXPECT_EQ(placed.top, mapped.top);

    ui_test::Show(dialog_);
    const ui_test::Image shot = ui_test::Grab(dialog_);
    EXPECT_EQ(shot.width, client.Width());
    EXPECT_EQ(shot.height, client.Height());
    // For a look at the whole window beside the layout it was built from.
    EXPECT_TRUE(shot.SavePng("dialog129.png"));
}

}  // namespace
