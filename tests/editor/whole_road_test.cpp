// The road a user takes, end to end: both files opened through the file
// dialogs, the club selected, three players picked with control-clicks, one
// value changed in edit mode, both files saved under new names. Read back,
// exactly the intended bits differ; every other byte of both files, the
// league's random foreign bytes included, is the input's.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "resources/control_ids.h"
#include "savedata/checksum_layout.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"

namespace {

using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace player = savedata::player;
namespace uit = platform::ui::testing;

using WholeRoadTest = EditorWindowTest;

// Eli East, Gus Gale and Hal Hart: the club's items 0, 2 and 3.
constexpr std::uint16_t kChosen[] = {4, 6, 7};

TEST_F(WholeRoadTest, ThreePlayersGetTheNewDefenceAndNothingElseChanges) {
    const auto league = editortest::KnownLeague(0x5EED);
    testsupport::WriteLeague(league, dir);
    const auto editIn = testsupport::ReadBytes(dir.File("EDIT.bin"));
    const auto mlIn = testsupport::ReadBytes(dir.File("ML_TEST.bin"));
    // Noise everywhere the league places nothing, bit 7 of the stat bytes too.
    const auto zero = [](const std::vector<std::uint8_t>& b) {
        return static_cast<std::size_t>(std::count(b.begin(), b.end(), 0));
    };
    ASSERT_LT(zero(mlIn), mlIn.size() / 8);
    ASSERT_LT(zero(editIn), editIn.size() / 8);

    OpenEdit(EditFile());
    OpenML(MLFile());
    Click(ids::kSelectMyClub);
    auto& players = ItemAs<CListBox>(ids::kPlayerList);
    uit::ClickItem(players, 2, uit::kControl);  // Eli East already selected
    uit::ClickItem(players, 3, uit::kControl);
    ASSERT_EQ(players.GetSelCount(), 3);
    ASSERT_EQ(Text(ids::kName), u"Hal Hart");
    ASSERT_EQ(Text(ids::kDefence), u"0");

    Click(ids::kEdit);
    CWnd& defence = Item(ids::kDefence);
    defence.SetFocus();
    // The caret where the user puts it: the platform's field keeps it where
    // it was (before the text), the Qt backend's at the end.
    uit::KeyClick(defence, uit::Key::kEnd);
    uit::KeyClick(defence, uit::Key::kBackspace);
    uit::TypeText(defence, "77");
    Click(ids::kDone);

    prompter.QueueFile(dir.Wide("EDIT_NEW.bin"));
    Click(ids::kSaveEdit);
    prompter.QueueFile(dir.Wide("ML_NEW.bin"));
    Click(ids::kSaveML);
    EXPECT_EQ(TakeMessages(), (std::vector<std::u16string>{u" Save EDIT Bin OK! \t",
                                                           u" Save Master League Bin OK! \t"}));

    // The written pair loads (both checksums hold) and shows the new values.
    CSaveData written;
    ASSERT_EQ(written.Init(), 1);
    written.SetEditPath(dir.Wide("EDIT_NEW.bin"));
    written.SetMLPath(dir.Wide("ML_NEW.bin"));
    ASSERT_EQ(written.LoadEdit(), 1);
    ASSERT_EQ(written.LoadML(), 1);
    ASSERT_EQ(written.RebuildIndex(), 1);
    const auto known = editortest::KnownPlayer();
    for (const std::uint16_t v : kChosen) {
        EXPECT_EQ(written.GetPlayerView(v)->GetStat(1), 77) << v;
    }
    EXPECT_EQ(written.GetPlayerView(4)->Values().stats[0], known.stats[0]);
    EXPECT_EQ(written.GetPlayerView(6)->Values().stats[0], 56);
    EXPECT_EQ(written.GetPlayerView(5)->Values().stats[1], 0);

    // Byte for byte: EDIT.bin is the input; the save differs in bits 0-6 of
    // Defence's byte of the three records, and in its checksum.
    EXPECT_EQ(testsupport::ReadBytes(dir.File("EDIT_NEW.bin")), editIn);
    const auto mlOut = testsupport::ReadBytes(dir.File("ML_NEW.bin"));
    ASSERT_EQ(mlOut.size(), mlIn.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < mlIn.size(); ++i) {
        const bool checksum = i >= savedata::kChecksumOffset &&
                              i < savedata::kChecksumOffset + savedata::kChecksumSize;
        if (mlOut[i] != mlIn[i] && !checksum) {
            changed.push_back(i);
        }
    }
    std::vector<std::size_t> expected;
    for (const std::uint16_t v : kChosen) {
        expected.push_back(savedata::LeagueBuilder::PlayerRecordOffset(v) + player::kStatsOffset +
                           1);
    }
    EXPECT_EQ(changed, expected);
    for (const std::size_t at : expected) {
        EXPECT_EQ(mlOut[at] & 0x7F, 77) << at;
        EXPECT_EQ(mlOut[at] & 0x80, mlIn[at] & 0x80) << "the SW position bit of " << at;
    }
    // The inputs were not touched.
    EXPECT_EQ(testsupport::ReadBytes(dir.File("ML_TEST.bin")), mlIn);
}

}  // namespace
