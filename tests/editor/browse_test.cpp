// Walking the league: the club found after both loads, other groups and
// teams, extended selection with the caret player shown, and an index whose
// club is missing.

#include <gtest/gtest.h>

#include <vector>

#include "platform/text.h"
#include "resources/control_ids.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"

namespace {

using editortest::EditorWindowTest;
using editortest::kClubGroup;
using editortest::kClubPlayerNames;
using editortest::kClubTeam;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;

// Gives the tests typed access to the three lists and reads back what the window shows. The lists
// are fetched anew on each call, so a test can hold its expectations across a reload without
// keeping a control itself.
class BrowseTest : public EditorWindowTest {
  protected:
    CComboBox& Groups() const { return ItemAs<CComboBox>(ids::kGroupList); }
    CListBox& Teams() const { return ItemAs<CListBox>(ids::kTeamList); }
    CListBox& Players() const { return ItemAs<CListBox>(ids::kPlayerList); }

    // The texts in item order, turned into UTF-8 so they compare with plain literals; an empty
    // list gives an empty vector.
    std::vector<std::string> ListTexts(const CListBox& list) const {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i) {
            texts.push_back(platform::Utf16ToUtf8(list.GetText(i)));
        }
        return texts;
    }
    // GetSelItems fills at most 32 indices and returns how many it wrote, and the buffer is cut to
    // that number: with rows 0 and 2 selected the result is {0, 2}. The list has to allow multiple
    // selection, since a single-selection list box answers LB_ERR (-1), which is no size for
    // resize.
    std::vector<int> Selected() const {
        std::vector<int> items(32);
        items.resize(static_cast<std::size_t>(Players().GetSelItems(32, items.data())));
        return items;
    }
    // Reads the name field of the player panel, not the list, so it can differ from the selection.
    std::string Shown() const { return platform::Utf16ToUtf8(Text(ids::kName)); }
};

TEST_F(BrowseTest, BothLoadsEndOnTheClubWithItsFirstPlayerShown) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    // The two files are loaded one at a time so that the state between them can be checked.
    OpenEdit(EditFile());
    // EDIT.bin alone fills nothing but its status line.
    EXPECT_EQ(Text(ids::kEditPath), editortest::EditLine(EditFile()));
    EXPECT_EQ(Groups().GetCount(), 0);
    EXPECT_FALSE(Item(ids::kEdit).IsWindowEnabled());

    OpenML(MLFile());
    // Fatal on a mismatch, because the next lines read items 0 and 1.
    ASSERT_EQ(Groups().GetCount(), 2);
    EXPECT_EQ(Groups().GetLBText(0), u"Group 1");
    EXPECT_EQ(Groups().GetLBText(1), u"Group 2");
    EXPECT_EQ(Groups().GetCurSel(), kClubGroup);
    EXPECT_EQ(ListTexts(Teams()),
              (std::vector<std::string>{"Carrow Rovers", "Dunmore City", "Empty Albion"}));
    EXPECT_EQ(Teams().GetCurSel(), kClubTeam);
    EXPECT_EQ(ListTexts(Players()),
              (std::vector<std::string>(std::begin(kClubPlayerNames), std::end(kClubPlayerNames))));
    // Each row carries its player's number as item data, and that has to stay in step with the
    // names compared above.
    for (int i = 0; i < Players().GetCount(); ++i) {
        EXPECT_EQ(Players().GetItemData(i), editortest::kClubPlayers[i]);
    }
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(Shown(), "Eli East");
    EXPECT_EQ(Text(ids::kPlayerCount), u"4 / 32");
    EXPECT_EQ(CWnd::GetFocus(), &Players());
    EXPECT_TRUE(Item(ids::kEdit).IsWindowEnabled());
    EXPECT_TRUE(Item(ids::kSelectMyClub).IsWindowEnabled());
    EXPECT_TRUE(TakeMessages().empty());
}

// A choice cascades downwards: a group refills the teams and selects the first, and a team refills
// the players and shows the first.
TEST_F(BrowseTest, ChoosingAGroupOrTeamShowsItsFirstTeamAndPlayer) {
    OpenLeague(editortest::KnownLeague());
    uit::ChooseItem(Groups(), 0);
    EXPECT_EQ(ListTexts(Teams()), (std::vector<std::string>{"Ashby Town", "Brent United"}));
    EXPECT_EQ(Teams().GetCurSel(), 0);
    EXPECT_EQ(ListTexts(Players()), (std::vector<std::string>{"Adam Ash", "Ben Birch"}));
    EXPECT_EQ(Shown(), "Adam Ash");
    EXPECT_EQ(Text(ids::kPlayerCount), u"2 / 32");

    uit::ClickItem(Teams(), 1);
    EXPECT_EQ(ListTexts(Players()), std::vector<std::string>{"Carl Cole"});
    EXPECT_EQ(Shown(), "Carl Cole");
    EXPECT_EQ(Text(ids::kPlayerCount), u"1 / 32");

    // Back to the club from anywhere.
    Click(ids::kSelectMyClub);
    // The click came from group 0, team 1, so the group selection has to move as well as the two
    // lists below it.
    EXPECT_EQ(Groups().GetCurSel(), kClubGroup);
    EXPECT_EQ(Teams().GetCurSel(), kClubTeam);
    EXPECT_EQ(Shown(), "Eli East");
}

TEST_F(BrowseTest, ATeamWithoutPlayersEmptiesTheListAndKeepsThePanel) {
    OpenLeague(editortest::KnownLeague());
    uit::ClickItem(Teams(), 2);  // Empty Albion
    EXPECT_EQ(Players().GetCount(), 0);
    EXPECT_EQ(Text(ids::kPlayerCount), u"0 / 32");
    EXPECT_EQ(Shown(), "Eli East");
}

// The steps build on each other, so their order matters. A plain click leaves {2}; Ctrl on 0 adds
// it and makes it the anchor; Shift on 3 selects from that anchor, 0 to 3; Ctrl on 1 takes it out
// again, yet Finn Ford is shown because the caret moved there.
TEST_F(BrowseTest, ExtendedSelectionShowsTheCaretPlayer) {
    OpenLeague(editortest::KnownLeague());
    struct Step {
        int item;
        unsigned modifiers;
        std::vector<int> selected;
        const char* shown;
    };
    const Step steps[] = {
        {2, uit::kNoModifier, {2}, "Gus Gale"},
        {0, uit::kControl, {0, 2}, "Eli East"},
        {3, uit::kShift, {0, 1, 2, 3}, "Hal Hart"},
        {1, uit::kControl, {0, 2, 3}, "Finn Ford"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        uit::ClickItem(Players(), step.item, step.modifiers);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(Shown(), step.shown);
    }
}

TEST_F(BrowseTest, AClubMatchingNoTeamLeavesTheListsEmptyAndEditOff) {
    auto league = editortest::KnownLeague();
    // No team in the league has this id, so the groups are still listed but none is selected.
    league.SetClubId(999);
    OpenLeague(league);
    EXPECT_EQ(Groups().GetCount(), 2);
    EXPECT_EQ(Groups().GetCurSel(), CB_ERR);
    EXPECT_EQ(Teams().GetCount(), 0);
    EXPECT_EQ(Players().GetCount(), 0);
    EXPECT_FALSE(Item(ids::kEdit).IsWindowEnabled());
    EXPECT_FALSE(Item(ids::kSelectMyClub).IsWindowEnabled());
    Click(ids::kSelectMyClub);  // disabled: nothing happens
    EXPECT_EQ(Teams().GetCount(), 0);
}

// A second save whose club is missing replaces the index: no item of the
// first one may stay (its team items would point into replaced entries).
TEST_F(BrowseTest, ReloadingASaveWithoutItsClubEmptiesTheOldLists) {
    OpenLeague(editortest::KnownLeague());
    // Makes sure the lists were filled first; otherwise the zeros below would prove nothing.
    ASSERT_EQ(Players().GetCount(), 4);
    auto other = editortest::KnownLeague();
    other.SetClubId(999);
    testsupport::WriteBytes(dir.File("ML_OTHER.bin"), other.FinishML());
    OpenML(dir.Wide("ML_OTHER.bin"));
    // Still 2 and not 4: the groups are replaced, not appended to.
    EXPECT_EQ(Groups().GetCount(), 2);
    EXPECT_EQ(Groups().GetCurSel(), CB_ERR);
    EXPECT_EQ(Teams().GetCount(), 0);
    EXPECT_EQ(Players().GetCount(), 0);
    EXPECT_EQ(Text(ids::kPlayerCount), u"0 / 32");
    // Edit and Select My Club stay as the first load left them.
    EXPECT_TRUE(Item(ids::kEdit).IsWindowEnabled());
    // In the test above, where the first load already lacks the club, both buttons are off.
    EXPECT_TRUE(Item(ids::kSelectMyClub).IsWindowEnabled());
}

}  // namespace
