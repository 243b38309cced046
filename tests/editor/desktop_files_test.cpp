// Files the desktop hands over: named in either order, alone with the other
// from the folder, or dropped on the window (one or both, in any order,
// refused while editing); a mismatched EDIT.bin's teams go by their ids.

#include "editor/desktop_files.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"

namespace {

namespace ids = resources::ids;
namespace uit = platform::ui::testing;
using editor::LeagueFile;

class DesktopFilesTest : public editortest::EditorWindowTest {};

TEST_F(DesktopFilesTest, KindsAreToldBySize) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    // Three bytes match neither league file's size, so this file stands for one whose kind cannot
    // be told.
    testsupport::WriteBytes(dir.File("odd.bin"), {1, 2, 3});
    const std::u16string edit = EditFile(), ml = MLFile(), odd = dir.Wide("odd.bin");
    struct Case {
        const char* what;
        std::vector<std::u16string> files;
        // Passed to PlanOpens as its second argument: whether a file given alone may bring in its
        // partner from the same folder. With the save alone, true yields EDIT.bin and then the
        // save, false the save only.
        bool beside;
        // The expected plan in loading order: wherever both kinds appear, EDIT.bin comes first,
        // even when the save was named first.
        std::vector<editor::FileToOpen> opens;
    };
    const Case cases[] = {
        {"in order", {edit, ml}, false, {{LeagueFile::kEdit, edit}, {LeagueFile::kML, ml}}},
        {"reversed", {ml, edit}, false, {{LeagueFile::kEdit, edit}, {LeagueFile::kML, ml}}},
        {"a file of neither size keeps its place",
         {odd, ml},
         false,
         {{LeagueFile::kEdit, odd}, {LeagueFile::kML, ml}}},
        {"beside a save", {ml}, true, {{LeagueFile::kEdit, edit}, {LeagueFile::kML, ml}}},
        {"beside an EDIT.bin", {edit}, true, {{LeagueFile::kEdit, edit}, {LeagueFile::kML, ml}}},
        {"a save dropped alone", {ml}, false, {{LeagueFile::kML, ml}}},
        {"neither size alone", {odd}, true, {{LeagueFile::kEdit, odd}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const editor::OpenPlan plan = editor::PlanOpens(c.files, c.beside);
        EXPECT_FALSE(plan.refusal.has_value());
        // Stops here on a length mismatch, since the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(plan.opens.size(), c.opens.size());
        for (std::size_t i = 0; i < c.opens.size(); ++i) {
            EXPECT_EQ(plan.opens[i].kind, c.opens[i].kind);
            EXPECT_EQ(plan.opens[i].path, c.opens[i].path);
        }
    }
    // Two saves beside an EDIT.bin: which one is meant is the user's to say.
    testsupport::WriteBytes(dir.File("ML_02.bin"), testsupport::ReadBytes(dir.File("ML_TEST.bin")));
    // The second save is written only after the table has run, because the "beside an EDIT.bin"
    // row needs a single save in the folder. With two, the plan holds just the EDIT.bin.
    EXPECT_EQ(editor::PlanOpens({edit}, true).opens.size(), 1u);
    EXPECT_TRUE(editor::PlanOpens({edit, ml, odd}, true).refusal.has_value());
}

TEST_F(DesktopFilesTest, DroppedFilesLoadAsTheOpenButtonsWould) {
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    // The drop itself is accepted; that the save cannot load yet shows only in the message.
    ASSERT_TRUE(uit::DropFiles(*dialog, {MLFile()}));
    EXPECT_EQ(TakeMessages(), std::vector<std::u16string>{u"Please Open the EDIT.bin first."});
    // Over a list, the save first.
    const CRect list = uit::PlaceInDialog(*dialog, Item(ids::kPlayerList));
    // Had the files loaded in the order dropped, the save would bring up the same message as
    // above; the empty message list below rules that out.
    ASSERT_TRUE(uit::DropFiles(*dialog, {MLFile(), EditFile()},
                               CPoint((list.left + list.right) / 2, (list.top + list.bottom) / 2)));
    EXPECT_EQ(Text(ids::kEditPath), editortest::EditLine(EditFile()));
    EXPECT_EQ(Text(ids::kMLPath), editortest::MLLine(MLFile()));
    EXPECT_EQ(Text(ids::kName), u"Eli East");
    EXPECT_TRUE(TakeMessages().empty());

    Click(ids::kEdit);
    ASSERT_TRUE(uit::DropFiles(*dialog, {EditFile()}));
    const auto said = TakeMessages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(u"while a player is being edited"), std::u16string::npos);
    // Done still enabled shows that the refused drop left the edit running.
    EXPECT_TRUE(Item(ids::kDone).IsWindowEnabled());

    // Editing has to end first, or the next message could come from the edit in progress and not
    // from the three files.
    Click(ids::kCancelEdit);
    ASSERT_TRUE(uit::DropFiles(*dialog, {EditFile(), MLFile(), EditFile()}));
    ASSERT_EQ(TakeMessages().size(), 1u);
}

TEST_F(DesktopFilesTest, ATeamWithoutANameGoesByItsId) {
    auto league = editortest::KnownLeague();
    // Slot 3 still holds a named record, but under id 999. The list looks names up by id, so club
    // 202 finds none and shows its number, not "Nobody".
    league.PutTeamRecord(3, 999, "Nobody");  // the club's record names another team
    OpenLeague(league);
    EXPECT_EQ(ItemAs<CListBox>(ids::kTeamList).GetText(editortest::kClubTeam), u"team 202");
}

}  // namespace
