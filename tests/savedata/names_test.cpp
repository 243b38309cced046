// Player and team names: the three lookups, reading and writing the fixed
// UTF-8 fields, and the fallback name that is never written back.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/text.h"
#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;
using testsupport::TempDir;

// Field 0 takes bytes 4 to 49 and field 1 bytes 50 to 95, which is the field that ReadName(record,
// 1) reads.
constexpr std::size_t kNameField = 4 + 46;  // name field 1 of an EditPlayerRecord
using EditRecord = std::array<std::uint8_t, 228>;

std::string NameOf(const CPlayerView& view) {
    return platform::Utf16ToUtf8(view.GetName());
}

// Adds no terminator: a name put here ends at the zeros already in the record, or at the field's
// end. The caller keeps at plus the size within the 228 bytes.
void PutField(EditRecord& r, std::size_t at, std::string_view bytes) {
    std::memcpy(r.data() + at, bytes.data(), bytes.size());
}

// The lookups run in order: an edit record with the player's id, then a link to a created player,
// then the first edit record as a borrowed fallback. Within a table the earliest match wins, so 12
// is named by record 2 and not 3, and 13 goes through link 1 to id 900, found in created slot 0
// before slot 5. 14 has a link, but to the absent 901, so it falls back just as 15 does, which has
// no link at all.
TEST(Names, EachPlayerIsNamedThroughTheFirstMatchingTable) {
    LeagueBuilder league;
    league.PutEditPlayer(0, 500, "First Record")
        .PutEditPlayer(1, 11, "Own Record")
        .PutEditPlayer(2, 12, "Earlier Twin")
        .PutEditPlayer(3, 12, "Later Twin")
        .PutCreatedPlayer(0, 900, "Created Early")
        .PutCreatedPlayer(5, 900, "Created Late")
        .PutLink(0, 11, 900)  // he has a record of his own: the player table wins
        .PutLink(1, 13, 900)
        .PutLink(2, 14, 901)   // no created record with this id
        .PutLink(3, 13, 555);  // a later link for 13 never wins
    const std::uint32_t ids[] = {11, 12, 13, 14, 15};
    // Player i is expected back as view i, so the ids and the expected names below must stay in
    // the same order.
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        league.PutPlayer(i, ids[i], 1);
    }
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->GetViewCount(), 5);

    const struct {
        const char* name;
        bool borrowed;
    } expected[] = {{"Own Record", false},
                    {"Earlier Twin", false},
                    {"Created Early", false},
                    {"First Record", true},
                    {"First Record", true}};
    for (std::uint16_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(NameOf(*data->GetPlayerView(i)), expected[i].name);
        EXPECT_EQ(data->GetPlayerView(i)->IsNameBorrowed(), expected[i].borrowed);
    }
}

// Id 77 has neither a record nor a link, so the view shows the name of player 500. Writing through
// it would rename that other player, which is why WriteName must return 0.
TEST(Names, ABorrowedNameIsShownButNeverWrittenBack) {
    LeagueBuilder league;
    league.PutEditPlayer(0, 500, "Someone Else").PutPlayer(0, 77, 1);
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    auto& view = *data->GetPlayerView(0);
    // A copy is needed because EditBuffer gives the live bytes. Comparing the whole buffer also
    // catches a write that lands in some other record.
    const auto before = std::vector(data->EditBuffer().begin(), data->EditBuffer().end());
    view.SetName(u"Renamed");
    EXPECT_EQ(view.WriteName(), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), data->EditBuffer().begin()));
}

// A name may use all 46 bytes, which leaves no room for a terminator, so the reader has to stop at
// the field's length as well as at a zero.
TEST(Names, AFieldWithoutZeroIsReadWhole) {
    EditRecord record{};
    const std::string full(46, 'x');
    PutField(record, kNameField, full);
    CPlayerView view;
    ASSERT_EQ(view.ReadName(record, 1), 1);
    EXPECT_EQ(NameOf(view), full);
}

// Only the new name and one zero are written: "Wxyz" over "Abcdefghi" replaces "Abcde" and leaves
// "fghi" behind the terminator. Field 0, just before it in the record, must stay as it was.
TEST(Names, AShorterNameEndsAtItsZeroAndLeavesTheOldBytes) {
    EditRecord record{};
    PutField(record, kNameField, "Abcdefghi");
    PutField(record, 4, "field zero");
    const auto fieldZero = std::vector(record.begin() + 4, record.begin() + 50);
    CPlayerView view;
    ASSERT_EQ(view.ReadName(record, 1), 1);
    view.SetName(u"Wxyz");
    ASSERT_EQ(view.WriteName(), 1);
    // The explicit length of 9 on both sides keeps the bytes after the embedded zero in the
    // comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[kNameField]), 9),
              std::string("Wxyz\0fghi", 9));
    EXPECT_TRUE(std::equal(fieldZero.begin(), fieldZero.end(), record.begin() + 4));

    CPlayerView reread;
    ASSERT_EQ(reread.ReadName(record, 1), 1);
    EXPECT_EQ(NameOf(reread), "Wxyz");
}

// Decoding loses bytes that are not UTF-8, so encoding the shown name again would change the file.
// A write without a rename must therefore leave the field alone, leftovers after the zero
// included, and still return 1.
TEST(Names, AnUnchangedNameRewritesTheFieldExactly) {
    using namespace std::string_literals;
    // The s suffix keeps each literal's full length. A plain C string would end at the first zero
    // and drop "left over" from the test.
    const std::string fields[] = {
        "J\xC3\xBCrgen M\xC3\xBCller\0left over"s,
        "Caf\xE9 Cr\xE8me\0"s,  // not UTF-8: shown with U+FFFD, never rewritten so
    };
    for (const auto& field : fields) {
        EditRecord record{};
        PutField(record, kNameField, field);
        const auto before = record;
        CPlayerView view;
        ASSERT_EQ(view.ReadName(record, 1), 1);
        ASSERT_EQ(view.WriteName(), 1);
        EXPECT_EQ(record, before) << field;
    }
    EditRecord record{};
    PutField(record, kNameField, fields[0]);
    CPlayerView view;
    ASSERT_EQ(view.ReadName(record, 1), 1);
    EXPECT_EQ(NameOf(view), "J\xC3\xBCrgen M\xC3\xBCller");
}

struct EdgeCase {
    const char* what;
    std::u16string name;
    std::size_t bytesKept;  // of the name's UTF-8 form
};

// The field holds 46 bytes of UTF-8 and a character is never split. 24 two-byte letters need 48
// bytes, so 23 are kept; 16 three-byte characters need 48 too, so 15 are kept, 45 bytes. In the
// last case 43 ASCII letters and a four-byte character make 47, so the whole surrogate pair goes
// and 43 bytes stay.
TEST(Names, LongNamesAreCutAtTheLastWholeCharacterThatFits) {
    const EdgeCase cases[] = {
        {"23 two-byte letters fill the field exactly", std::u16string(23, u'\u00E9'), 46},
        {"a 24th two-byte letter does not fit", std::u16string(24, u'\u00E9'), 46},
        {"15 CJK characters and one more", std::u16string(16, u'\u738B'), 45},
        {"a surrogate pair on the edge", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq\U0001F600",
         43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditRecord record;
        // A filler that is neither zero nor part of these names makes a missing terminator or a
        // write outside the field show up.
        record.fill(0xAB);
        CPlayerView view;
        ASSERT_EQ(view.ReadName(record, 1), 1);
        view.SetName(c.name);
        ASSERT_EQ(view.WriteName(), 1);
        const auto utf8 = platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(0, std::memcmp(&record[kNameField], utf8.data(), c.bytesKept));
        // A terminator is written only where there is room: after 45 bytes it takes the field's
        // last byte, after 46 there is none.
        if (c.bytesKept < 46) {
            EXPECT_EQ(record[kNameField + c.bytesKept], 0);
        }
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i < kNameField || i >= kNameField + 46) {
                ASSERT_EQ(record[i], 0xAB) << "byte " << i << " lies outside the field";
            }
        }
        CPlayerView reread;
        ASSERT_EQ(reread.ReadName(record, 1), 1);
        EXPECT_EQ(platform::Utf16ToUtf8(reread.GetName()), utf8.substr(0, c.bytesKept));
        // The lists show the writing view's name: it must be what the file holds.
        EXPECT_EQ(view.GetName(), reread.GetName());
    }
}

// An empty span gives the view no record, so reading fails and the later write has nowhere to go.
TEST(Names, NoRecordMeansNoNameToWrite) {
    CPlayerView view;
    EXPECT_EQ(view.ReadName({}, 1), 0);
    EXPECT_EQ(view.WriteName(), 0);
}

// Id 7 is in records 3 and 4, and the lower one names the team. Id 8 has a name of 72 bytes with
// no shorter cut expected, and id 9 has no record, which leaves the name empty: teams get no
// borrowed fallback as players do.
TEST(Names, TeamsAreNamedFromTheFirstRecordWithTheirId) {
    LeagueBuilder league;
    league.SetGroupSizes({3}).SetGroupOrder({0});
    league.PutSlot(0, 100, 7).PutSlot(1, 101, 8).PutSlot(2, 102, 9);
    league.PutTeamRecord(3, 7, "Northbridge Rovers")
        .PutTeamRecord(4, 7, "Shadowed")
        .PutTeamRecord(1314, 8, std::string(72, 'L'));  // the last record examined
    TempDir dir;
    auto data = testsupport::LoadLeague(league, dir);
    ASSERT_TRUE(data);
    const auto* group = data->GetGroup(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(platform::Utf16ToUtf8(group->teams[0].Name()), "Northbridge Rovers");
    EXPECT_EQ(platform::Utf16ToUtf8(group->teams[1].Name()), std::string(72, 'L'));
    EXPECT_TRUE(group->teams[2].Name().empty());
}

}  // namespace

namespace {

// Views 0 and 2 share one name record (the same player id), view 1 reaches
// it through a link to a created player of that id, view 3 borrows the
// fallback record that view 4 owns.
LeagueBuilder SharedNameLeague() {
    LeagueBuilder league;
    league.PutEditPlayer(0, 40, "Fallback Owner")
        .PutEditPlayer(1, 12, "D. Pefiork")
        .PutCreatedPlayer(0, 950, "Created")
        .PutLink(0, 13, 950)
        .PutPlayer(0, 12, 1)
        .PutPlayer(1, 13, 1)
        .PutPlayer(2, 12, 1)
        .PutPlayer(3, 99, 1)
        .PutPlayer(4, 40, 1);
    return league;
}

// Reads the file's bytes directly, past any view, so a test can tell what is stored from what is
// shown. It stops at the first zero, so the stored name must be shorter than 46 bytes.
std::string StoredName(CSaveData& data, std::size_t record) {
    const auto field =
        data.EditBuffer().subspan(LeagueBuilder::EditPlayerOffset(record) + kNameField, 46);
    return std::string(reinterpret_cast<const char*>(field.data()));
}

}  // namespace

// Views 0 and 2 both stand for player 12, whose name is in edit record 1.
TEST(Names, ViewsSharingANameRecordFollowEachRenameAndTheLastOneWins) {
    TempDir dir;
    auto data = testsupport::LoadLeague(SharedNameLeague(), dir);
    ASSERT_TRUE(data);
    auto& first = *data->GetPlayerView(0);
    auto& second = *data->GetPlayerView(2);

    first.SetName(u"Xavier");
    ASSERT_EQ(first.WriteName(), 1);
    EXPECT_EQ(NameOf(second), "Xavier") << "the other view shows what the record now holds";
    // Renaming back to the name both showed at first is a real rename.
    second.SetName(u"D. Pefiork");
    // The new name equals the one this view loaded, while the record now holds "Xavier". Comparing
    // with the loaded name would take this for no change and skip the write.
    ASSERT_EQ(second.WriteName(), 1);
    EXPECT_EQ(StoredName(*data, 1), "D. Pefiork");
    EXPECT_EQ(NameOf(first), "D. Pefiork");
    // Writing the first view again, unchanged since, puts no stale name back.
    ASSERT_EQ(first.WriteName(), 1);
    EXPECT_EQ(StoredName(*data, 1), "D. Pefiork");
}

// Both views are renamed before either is written. The first write must not replace the second
// view's unwritten name, and the second write then reaches the first view, which has nothing
// pending any more.
TEST(Names, ARenameKeepsAnotherSharersPendingRenameAndReachesBorrowers) {
    TempDir dir;
    auto data = testsupport::LoadLeague(SharedNameLeague(), dir);
    ASSERT_TRUE(data);
    auto& first = *data->GetPlayerView(0);
    auto& second = *data->GetPlayerView(2);
    second.SetName(u"Second's Own");
    first.SetName(u"First's Own");
    ASSERT_EQ(first.WriteName(), 1);
    EXPECT_EQ(NameOf(second), "Second's Own");
    ASSERT_EQ(second.WriteName(), 1);
    EXPECT_EQ(StoredName(*data, 1), "Second's Own") << "the last rename wins";
    EXPECT_EQ(NameOf(first), "Second's Own");
    EXPECT_EQ(NameOf(*data->GetPlayerView(1)), "Created") << "a record of its own";

    // View 4 owns record 0, the fallback that view 3 shows. The rename has to reach view 3 as
    // well, which stays marked as borrowed and so still cannot write the name itself.
    auto& owner = *data->GetPlayerView(4);
    owner.SetName(u"New Owner Name");
    ASSERT_EQ(owner.WriteName(), 1);
    EXPECT_EQ(NameOf(*data->GetPlayerView(3)), "New Owner Name");
    EXPECT_TRUE(data->GetPlayerView(3)->IsNameBorrowed());
}
