// The colour scheme by pixels: value bands at their edges, the dark theme on
// every kind of control, and the answers themselves (one brush for all).

#include "editor/colours.h"

#include <gtest/gtest.h>

#include <map>

#include "resources/control_ids.h"
#include "tests/support/editor_window.h"

namespace {

using editortest::CountColor;
using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;

constexpr COLORREF kWhite = editor::kWhiteColor;
constexpr COLORREF kTop = editor::kTopColor;
constexpr COLORREF kHigh = editor::kHighColor;
constexpr COLORREF kGood = editor::kGoodColor;
constexpr COLORREF kFair = editor::kFairColor;
constexpr COLORREF kBands[] = {kWhite, kTop, kHigh, kGood, kFair};

class ColoursTest : public EditorWindowTest {
  protected:
    // An edit field's pixels inside its frame, where its text is. The Win32
    // backend's fields wear the platform's sunken edge, drawn in the system's
    // 3D colours (white among them), outside the client area; the Qt
    // backend's frame is inside its field and drawn from the answered brush.
    uit::Image GrabField(int id) const {
        uit::Image image = GrabControl(id);
#if defined(GAFFER_UI_WIN32)
        CRect client;
        Item(id).GetClientRect(&client);
        const LONG dx = (image.width - client.Width()) / 2;
        const LONG dy = (image.height - client.Height()) / 2;
        image = uit::Crop(image, CRect(CPoint(dx, dy), client.Size()));
#endif
        return image;
    }
};

// The text shows in exactly one band colour.
void ExpectTextIn(const uit::Image& image, COLORREF expected) {
    EXPECT_GT(CountColor(image, expected), 3);
    for (COLORREF other : kBands) {
        if (other != expected) {
            EXPECT_EQ(CountColor(image, other), 0) << std::hex << other;
        }
    }
}

TEST_F(ColoursTest, AbilitiesAndAgeTakeTheirBandAtEachEdge) {
    const std::map<const char16_t*, COLORREF> bands = {
        {u"74", kWhite}, {u"75", kFair}, {u"79", kFair}, {u"80", kGood}, {u"89", kGood},
        {u"90", kHigh},  {u"94", kHigh}, {u"95", kTop},  {u"99", kTop},  {u"0", kWhite},
    };
    for (int id : {ids::kAttack, ids::kAggression, ids::kAge}) {
        for (const auto& [text, colour] : bands) {
            SCOPED_TRACE(testing::Message() << id << " " << std::u16string_view(text).size());
            Item(id).SetWindowText(text);
            ExpectTextIn(GrabField(id), colour);
        }
    }
    // Emptied, or typed into digit by digit: white, then the new value's band.
    Item(ids::kAttack).SetWindowText(u"");
    EXPECT_EQ(CountColor(GrabField(ids::kAttack), kTop), 0);
    Item(ids::kAttack).SetWindowText(u"9");
    ExpectTextIn(GrabField(ids::kAttack), kWhite);
    Item(ids::kAttack).SetWindowText(u"95");
    ExpectTextIn(GrabField(ids::kAttack), kTop);
}

// The lists are disabled while browsing, and disabled text keeps the
// toolkit's grey; edit mode enables them, so they are enabled here.
TEST_F(ColoursTest, RatingsAndInjuryTakeTheirBandBySelection) {
    struct Case {
        int id;
        int item;
        COLORREF colour;
    };
    const Case cases[] = {
        {ids::kForm, 3, kWhite},  // "4"
        {ids::kForm, 4, kGood},   // "5"
        {ids::kForm, 5, kHigh},   // "6"
        {ids::kForm, 6, kTop},    // "7"
        {ids::kForm, 7, kTop},    // "8"
        {ids::kWeakFootAccuracy, 5, kHigh},
        {ids::kWeakFootFrequency, 4, kGood},
        {ids::kInjury, 0, kWhite},  // C
        {ids::kInjury, 1, kGood},   // B
        {ids::kInjury, 2, kTop},    // A
        {ids::kAttackLevel, 0, kWhite},
        {ids::kTrainingShoot, 6, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " item " << c.item);
        Item(c.id).EnableWindow(1);
        ItemAs<CComboBox>(c.id).SetCurSel(c.item);
#if defined(GAFFER_UI_WIN32)
        // The platform paints a drop-down list's closed face as a field of
        // its own light colour whatever the answer, so there the answered
        // band is read from the colour query itself.
        CDC dc;
        dialog->ChooseControlColors(&dc, &Item(c.id), CTLCOLOR_LISTBOX);
        EXPECT_EQ(dc.GetTextColor(), c.colour);
#else
        ExpectTextIn(GrabControl(c.id), c.colour);
#endif
    }
    // No selection: no text, and the answer is white.
    ItemAs<CComboBox>(ids::kInjury).SetCurSel(-1);
    CDC dc;
    dialog->ChooseControlColors(&dc, &Item(ids::kInjury), CTLCOLOR_LISTBOX);
    EXPECT_EQ(dc.GetTextColor(), kWhite);
}

// While browsing, the ratings' lists and the check boxes are disabled, and
// still show their colours: the band of the value, white card texts.
TEST_F(ColoursTest, BrowsingTheBandsAndTextsShowInTheDisabledControls) {
    OpenLeague(editortest::KnownLeague());
    ASSERT_FALSE(Item(ids::kForm).IsWindowEnabled());
    ASSERT_FALSE(Item(ids::kSkillCardFirst).IsWindowEnabled());
    const struct {
        int id;
        int item;
        COLORREF colour;
    } cases[] = {
        {ids::kForm, 6, kTop},  // "7"
        {ids::kForm, 5, kHigh},  {ids::kWeakFootAccuracy, 4, kGood}, {ids::kInjury, 2, kTop},  // A
        {ids::kForm, 3, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " item " << c.item);
        ItemAs<CComboBox>(c.id).SetCurSel(c.item);
        // The field the item shows in: within the edges, left of the arrow.
        const uit::Image face = GrabControl(c.id);
        ExpectTextIn(uit::Crop(face, CRect(3, 3, face.width * 3 / 5, face.height - 3)), c.colour);
    }
    for (int id : {ids::kSkillCardFirst, ids::kWillRetire}) {
        EXPECT_GT(CountColor(GrabControl(id), kWhite), 10) << id;
    }
}

TEST_F(ColoursTest, EveryAnswerButThePushButtonsIsTheOneDarkBrush) {
    CDC dc;
    CBrush* brush = dialog->ChooseControlColors(&dc, dialog.get(), CTLCOLOR_DLG);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor(), editor::kBackgroundColor);
    EXPECT_EQ(dc.GetTextColor(), kWhite);
    EXPECT_EQ(dc.GetBkColor(), editor::kBackgroundColor);
    for (int id : {ids::kClubLabel, ids::kName, ids::kTeamList, ids::kForm, ids::kAttack,
                   ids::kWillRetire, ids::kTrainingShoot}) {
        EXPECT_EQ(dialog->ChooseControlColors(&dc, &Item(id), CTLCOLOR_STATIC), brush) << id;
        EXPECT_EQ(dc.GetBkColor(), editor::kBackgroundColor);
    }
    CBrush* hollow = dialog->ChooseControlColors(&dc, &Item(ids::kOpenEdit), CTLCOLOR_BTN);
    ASSERT_NE(hollow, nullptr);
    EXPECT_TRUE(hollow->IsHollow());
}

// The theme as it reaches the screen: the background of each kind of control
// the toolkit paints is the dark grey, enabled or not, read-only or not.
TEST_F(ColoursTest, TheDarkThemeShowsOnEveryKindOfControl) {
    OpenLeague(editortest::KnownLeague());
    Item(ids::kShirtName).EnableWindow(0);  // a disabled edit field as well
    const uit::Image shot = uit::Grab(*dialog);
    struct Sample {
        const char* what;
        int id;      // 0: the window itself
        int dx, dy;  // from the control's bottom right corner when negative
    };
    const Sample samples[] = {
        {"window", 0, 3, 3},
        {"label", ids::kClubLabel, -2, -2},
        {"check box beside its box", ids::kWillRetire, -2, -2},
        {"frame inside", ids::kPositionCb, 0, 0},
        {"read-only edit", ids::kName, 3, 3},
        {"disabled edit", ids::kShirtName, 3, 3},
        {"team list below its items", ids::kTeamList, 20, -10},
        {"player list below its items", ids::kPlayerList, 20, -10},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        CRect r(0, 0, shot.width, shot.height);
        if (s.id != 0) {
            Item(s.id).GetWindowRect(&r);
            dialog->ScreenToClient(&r);
        }
        const int x = s.dx >= 0 ? r.left + s.dx : r.right + s.dx;
        const int y = s.dy >= 0 ? r.top + s.dy : r.bottom + s.dy;
        if (s.id == ids::kPositionCb) {
            // The frame around the positions: a point between the boxes.
            EXPECT_EQ(shot.At(r.left - 3, r.top - 3), editor::kBackgroundColor);
            continue;
        }
        EXPECT_EQ(shot.At(x, y), editor::kBackgroundColor) << x << "," << y;
    }
    // The closed part of a drop-down list is the toolkit's raised face drawn
    // from the answered brush: a grey a shade lighter than the window's,
    // never the toolkit's light default.
#if defined(GAFFER_UI_WIN32)
    // The platform's own face of a closed drop-down list (see above).
    const std::initializer_list<int> dropDowns = {};
#else
    const std::initializer_list<int> dropDowns = {ids::kGroupList, ids::kForm,
                                                  ids::kTrainingGoalkeeper};
#endif
    for (int id : dropDowns) {
        CRect r;
        Item(id).GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        const COLORREF face = shot.At(r.left + 4, r.top + r.Height() / 2);
        EXPECT_EQ(GetRValue(face), GetGValue(face)) << id;
        EXPECT_EQ(GetGValue(face), GetBValue(face)) << id;
        EXPECT_GE(GetRValue(face), 75) << id;
        EXPECT_LE(GetRValue(face), 110) << id;
    }
}

}  // namespace
