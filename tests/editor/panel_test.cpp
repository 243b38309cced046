// The player panel: every value of a known player in its control, the
// out-of-order rows included; values no list item stands for; the card
// counter past the limit; showing changes no state.

#include <gtest/gtest.h>

#include "resources/control_ids.h"
#include "tests/support/editor_window.h"

namespace {

using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;

using PanelTest = EditorWindowTest;

// Takes a zero-based offset while the cards are numbered from one, so kStyle(1) is P02 and
// kStyle(18) is P19.
constexpr int kStyle(int k) {
    return ids::kStyleCardFirst + k;
}
// Zero-based like kStyle: kSkill(4) is S05.
constexpr int kSkill(int k) {
    return ids::kSkillCardFirst + k;
}

TEST_F(PanelTest, ShowsEveryValueOfThePlayerInItsControl) {
    OpenLeague(editortest::KnownLeague());  // shows player 4, the club's first
    // Stat i is 40 + i; the rows from Technique on stand out of index order.
    struct Field {
        int id;
        const char16_t* text;
    };
    // With stat i holding 40 + i, each text tells which stat the control reads: "62" under
    // Technique is stat 22, "61" under Teamwork is stat 21. Two swapped rows would therefore fail
    // here.
    const Field fields[] = {
        {ids::kAttack, u"40"},     {ids::kDefence, u"41"},       {ids::kJump, u"60"},
        {ids::kTechnique, u"62"},  {ids::kTenacity, u"64"},      {ids::kKeeperSkills, u"65"},
        {ids::kTeamwork, u"61"},   {ids::kAggression, u"63"},    {ids::kAge, u"23"},
        {ids::kName, u"Eli East"}, {ids::kCardCount, u"3 / 11"},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(Text(f.id), f.text) << f.id;
    }
    struct List {
        int id;
        int selected;
    };
    // The numbers are zero-based item positions, so 0 means the first item is selected, not that
    // nothing is.
    const List lists[] = {
        {ids::kForm, 7},
        {ids::kWeakFootAccuracy, 5},
        {ids::kWeakFootFrequency, 6},
        {ids::kInjury, 2},
        {ids::kAttackLevel, 1},
        {ids::kTrainingShoot, 0},
        {ids::kTrainingPass, 1},
        {ids::kTrainingDefence, 3},
        {ids::kTrainingSpeed, 4},
        {ids::kTrainingStamina, 6},
        {ids::kTrainingGoalkeeper, 0},
    };
    for (const List& l : lists) {
        EXPECT_EQ(ItemAs<CComboBox>(l.id).GetCurSel(), l.selected) << l.id;
    }
    // Checked: will retire, CB, SMF (the box after AMF), P02, P19, S05.
    const int checked[] = {ids::kWillRetire, ids::kPositionCb, ids::kPositionSmf,
                           kStyle(1),        kStyle(18),       kSkill(4)};
    // Walks the ids as one numeric range, so a box added inside it is tested too and must be
    // listed in checked if this player sets it.
    for (int id = ids::kPositionGk; id <= ids::kStyleCardLast; ++id) {
        auto* box = dialog->GetDlgItemAs<CButton>(id);
        // Ids in the range that give no button are skipped, as are the two buttons that hold no
        // player value.
        if (box == nullptr || id == ids::kAllSix || id == ids::kStepUp) {
            continue;
        }
        // Compared both ways: a box checked by mistake fails just as a missing check does.
        const bool expected =
            std::find(std::begin(checked), std::end(checked), id) != std::end(checked);
        EXPECT_EQ(box->GetCheck() == BST_CHECKED, expected) << id;
    }
    EXPECT_EQ(ItemAs<CButton>(ids::kPositionAmf).GetCheck(), BST_UNCHECKED);
}

TEST_F(PanelTest, ValuesWithoutAnItemLeaveTheirListsUnselectedAndCardsCountPastTheLimit) {
    OpenLeague(editortest::KnownLeague());
    uit::ClickItem(ItemAs<CListBox>(ids::kPlayerList), 1);  // player 5
    EXPECT_EQ(Text(ids::kName), u"Finn Ford");
    EXPECT_EQ(Text(ids::kCardCount), u"12 / 11");
    // CB_ERR is -1, no selection at all, which differs from the first item, 0, that the form list
    // shows below.
    for (int id :
         {ids::kAttackLevel, ids::kInjury, ids::kTrainingShoot, ids::kTrainingGoalkeeper}) {
        EXPECT_EQ(ItemAs<CComboBox>(id).GetCurSel(), CB_ERR) << id;
    }
    EXPECT_EQ(ItemAs<CComboBox>(ids::kForm).GetCurSel(), 0);
    EXPECT_EQ(Text(ids::kAttack), u"0");
}

TEST_F(PanelTest, ShowingChangesNoEnabledOrReadOnlyStateAndAMissingViewNothing) {
    OpenLeague(editortest::KnownLeague());
    const int watched[] = {ids::kForm, ids::kWillRetire,    ids::kPositionGk,
                           kStyle(0),  ids::kTrainingShoot, ids::kDone};
    // Each click shows another player, so the states are tested after every change and not just
    // after loading.
    for (int i = 0; i < 4; ++i) {
        uit::ClickItem(ItemAs<CListBox>(ids::kPlayerList), i);
        for (int id : watched) {
            EXPECT_FALSE(Item(id).IsWindowEnabled()) << id;
        }
        // Text boxes are tested by their read-only style bit, the controls above by being
        // disabled.
        for (int id : {ids::kName, ids::kAge, ids::kAttack}) {
            EXPECT_TRUE(Item(id).GetStyle() & ES_READONLY) << id;
        }
    }
    // Taken after the last click, so a refused call that cleared or changed the panel would show.
    const std::u16string name = Text(ids::kName);
    EXPECT_FALSE(dialog->ShowPlayer(7'499));
    EXPECT_FALSE(dialog->ShowPlayer(0xFFFF));
    EXPECT_EQ(Text(ids::kName), name);
    // ShowPlayer takes a player index, not a list position: 0 is Adam Ash, while the list's first
    // item is player 4.
    EXPECT_TRUE(dialog->ShowPlayer(0));
    EXPECT_EQ(Text(ids::kName), u"Adam Ash");
}

}  // namespace
