// Edit mode: what Edit unlocks and Done or Cancel locks again, the card
// limit, "+", "-" and "All 6", and what a commit stores, read back from the
// save buffer: only values that differ from the player shown, on every
// selected player alike.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "resources/control_ids.h"
#include "savedata/edit_layout.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"

namespace {

using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace player = savedata::player;
namespace uit = platform::ui::testing;
using savedata::LeagueBuilder;

// The club's list: items 0-3 are players 4 (Eli East), 5 (Finn Ford, twelve
// cards, GK), 6 (Gus Gale) and 7 (Hal Hart); training records 0-3 in that order.
constexpr std::uint16_t kEli = 4;
constexpr std::uint16_t kFinn = 5;
constexpr std::uint16_t kGus = 6;
constexpr std::uint16_t kHal = 7;

constexpr int Style(int k) {
    return ids::kStyleCardFirst + k;
}
constexpr int Skill(int k) {
    return ids::kSkillCardFirst + k;
}

class EditModeTest : public EditorWindowTest {
  public:
    using EditorWindowTest::Click;
    CListBox& Players() const { return ItemAs<CListBox>(ids::kPlayerList); }
    CButton& Box(int id) const { return ItemAs<CButton>(id); }
    CComboBox& List(int id) const { return ItemAs<CComboBox>(id); }

    // Eli East shown, Gus Gale and Hal Hart selected with him, the way a user
    // gets there: control-clicks, the caret player last.
    void SelectEliGusHal() {
        uit::ClickItem(Players(), 2);
        uit::ClickItem(Players(), 3, uit::kControl);
        uit::ClickItem(Players(), 0, uit::kControl);
        ASSERT_EQ(Text(ids::kName), u"Eli East");
        ASSERT_EQ(Players().GetSelCount(), 3);
    }

    // The user replacing a box's text by keys (nothing happens in a
    // read-only box).
    void Type(int id, std::string_view text) {
        CWnd& box = Item(id);
        box.SetFocus();
        uit::KeyClick(box, uit::Key::kEnd);
        for (int n = box.GetWindowTextLength(); n > 0; --n) {
            uit::KeyClick(box, uit::Key::kBackspace);
        }
        uit::TypeText(box, text);
    }

    // The player's values as his records in the save buffer hold them.
    savedata::PlayerValues Stored(std::uint16_t view, int trainingSlot = -1) const {
        const savedata::Bytes ml = dialog->GetSaveData()->MLBuffer();
        std::vector<std::uint8_t> record(
            ml.begin() + static_cast<long>(LeagueBuilder::PlayerRecordOffset(view)),
            ml.begin() +
                static_cast<long>(LeagueBuilder::PlayerRecordOffset(view) + player::kRecordSize));
        std::vector<std::uint8_t> training;
        CPlayerView fresh;
        fresh.Decode(record);
        if (trainingSlot >= 0) {
            const auto at =
                LeagueBuilder::TrainingRecordOffset(static_cast<std::size_t>(trainingSlot));
            training.assign(ml.begin() + static_cast<long>(at),
                            ml.begin() + static_cast<long>(at + player::kTrainingRecordSize));
            fresh.DecodeTraining(training);
        }
        return fresh.Values();
    }
    std::vector<std::uint8_t> MLBytes() const {
        const auto b = dialog->GetSaveData()->MLBuffer();
        return {b.begin(), b.end()};
    }
    std::vector<std::uint8_t> EditBytes() const {
        const auto b = dialog->GetSaveData()->EditBuffer();
        return {b.begin(), b.end()};
    }
    const CPlayerView& View(std::uint16_t v) const {
        return *dialog->GetSaveData()->GetPlayerView(v);
    }
    bool Enabled(int id) const { return Item(id).IsWindowEnabled() != 0; }
    bool ReadOnly(int id) const { return (Item(id).GetStyle() & ES_READONLY) != 0; }
    int EnabledCards() const {
        int n = 0;
        for (int id = ids::kSkillCardFirst; id <= ids::kStyleCardLast; ++id) {
            n += Enabled(id) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(EditModeTest, EditUnlocksThePanelAndLocksTheBrowsingColumnDoneTheReverse) {
    OpenLeague(editortest::KnownLeague());
    // Unlocked while editing; the step box is editable in both modes.
    const int editing[] = {
        ids::kWillRetire, ids::kDone,       ids::kCancelEdit,    ids::kStepUp,
        ids::kStepDown,   ids::kPositionGk, ids::kPositionCf,    ids::kAttackLevel,
        ids::kInjury,     ids::kAllSix,     ids::kTrainingShoot, ids::kTrainingGoalkeeper,
        Style(0),         Skill(22)};
    const int browsing[] = {ids::kTeamList, ids::kPlayerList, ids::kGroupList, ids::kSelectMyClub,
                            ids::kEdit};
    const int readOnlyBrowsing[] = {ids::kName, ids::kAge, ids::kAttack, ids::kAggression};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "editing" : "browsing");
        Click(on ? ids::kEdit : ids::kDone);
        for (int id : editing) {
            EXPECT_EQ(Enabled(id), on) << id;
        }
        for (int id : browsing) {
            EXPECT_EQ(Enabled(id), !on) << id;
        }
        for (int id : readOnlyBrowsing) {
            EXPECT_EQ(ReadOnly(id), !on) << id;
        }
        EXPECT_FALSE(ReadOnly(ids::kStep));
        EXPECT_EQ(dialog->GetDefID(),
                  (DWORD{DC_HASDEFID} << 16 | static_cast<DWORD>(on ? ids::kDone : ids::kEdit)));
    }
}

// Each row: what the user does in the panel with Eli East shown and Gus Gale
// and Hal Hart selected too, then what each of the three has stored.
struct CommitCase {
    const char* name;
    std::function<void(EditModeTest&)> edit;
    std::function<void(const std::array<savedata::PlayerValues, 3>&)> check;
    const char16_t* ageShown = nullptr;  // the Age box after Done, when it matters
};

class CommitTest : public EditModeTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitTest, StoresOnEverySelectedPlayerOnlyWhatDiffersFromThePlayerShown) {
    auto league = editortest::KnownLeague();
    // Hal Hart retires too, so clearing the box has something to clear on him.
    savedata::PlayerValues hal;
    hal.basics[player::kBasicAge] = 27;
    hal.stats[0] = 57;
    hal.basics[player::kBasicWillRetire] = 1;
    league.PutPlayer(kHal, 1007, editortest::kClubId, hal);
    OpenLeague(league);
    SelectEliGusHal();
    const auto editBefore = EditBytes();
    Click(ids::kEdit);
    GetParam().edit(*this);
    Click(ids::kDone);
    GetParam().check({Stored(kEli, 0), Stored(kGus, 2), Stored(kHal, 3)});
    if (GetParam().ageShown != nullptr) {
        EXPECT_EQ(Text(ids::kAge), GetParam().ageShown);
    }
    // The one not selected keeps everything; EDIT.bin is untouched.
    EXPECT_EQ(Stored(kFinn, 1).stats, editortest::OddPlayer().stats);
    EXPECT_EQ(EditBytes(), editBefore);
    EXPECT_TRUE(Enabled(ids::kEdit));
}

void ExpectStat(const std::array<savedata::PlayerValues, 3>& stored, int stat,
                std::array<int, 3> values) {
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(stored[p].stats[static_cast<std::size_t>(stat)], values[p]) << "player " << p;
    }
}
void ExpectBasic(const std::array<savedata::PlayerValues, 3>& stored, std::size_t basic,
                 std::array<int, 3> values) {
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(stored[p].basics[basic], values[p]) << "player " << p;
    }
}

// Attack: Eli 40, Gus 56, Hal 57. Defence: Eli 41, the others 0. Ages 23,
// 26, 27. Eli and Hal retire.
const CommitCase kCommitCases[] = {
    {"OnlyDefenceChanged", [](EditModeTest& t) { t.Type(ids::kDefence, "70"); },
     [](const auto& s) {
         ExpectStat(s, 1, {70, 70, 70});
         ExpectStat(s, 0, {40, 56, 57});
     }},
    {"AttackToEighty", [](EditModeTest& t) { t.Type(ids::kAttack, "80"); },
     [](const auto& s) {
         ExpectStat(s, 0, {80, 80, 80});
     }},
    {"EmptiedStatBoxStoresZero", [](EditModeTest& t) { t.Type(ids::kAttack, ""); },
     [](const auto& s) {
         ExpectStat(s, 0, {0, 0, 0});
     }},
    {"WillRetireLeftChecked", [](EditModeTest&) {},
     [](const auto& s) {
         ExpectBasic(s, player::kBasicWillRetire, {1, 0, 1});
     }},
    {"WillRetireUnchecked", [](EditModeTest& t) { t.Click(ids::kWillRetire); },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicWillRetire, {0, 0, 0});
     }},
    {"AgeBelowTheRange", [](EditModeTest& t) { t.Type(ids::kAge, "12"); },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicAge, {15, 15, 15});
     },
     u"15"},
    {"AgeAboveTheRange", [](EditModeTest& t) { t.Type(ids::kAge, "50"); },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicAge, {46, 46, 46});
     },
     u"46"},
    // The box has no length limit: the number saturates, then clamps.
    {"AgeOfTwentyDigits", [](EditModeTest& t) { t.Type(ids::kAge, "99999999999999999999"); },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicAge, {46, 46, 46});
     },
     u"46"},
    {"AgeOfThePlayerShownWritesNoAge", [](EditModeTest& t) { t.Type(ids::kAge, "23"); },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicAge, {23, 26, 27});
     },
     u"23"},
    {"ListsChecksCardsAndTraining",
     [](EditModeTest& t) {
         uit::ChooseItem(t.List(ids::kForm), 2);
         uit::ChooseItem(t.List(ids::kTrainingShoot), 5);
         t.Click(ids::kPositionGk);
         t.Click(ids::kPositionCb);  // Eli's, cleared on all
         t.Click(Skill(0));
     },
     [](const auto& s) {
         ExpectBasic(s, player::kBasicForm, {2, 2, 2});
         for (const auto& p : s) {
             EXPECT_EQ(p.training[0], 5);
             EXPECT_NE(p.positions[0], 0);
             EXPECT_EQ(p.positions[2], 0);
             EXPECT_NE(p.skillCards[0], 0);
         }
         // Left as shown, so not copied from Eli: SMF, P02, form-less values.
         EXPECT_EQ(s[1].positions[7], 0);
         EXPECT_EQ(s[1].styleCards[1], 0);
         EXPECT_EQ(s[2].training[1], 2);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommitTest, ::testing::ValuesIn(kCommitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EditModeTest, StepButtonsChangeOnlyTheBoxesWithinZeroToNinetyNine) {
    OpenLeague(editortest::KnownLeague());
    Click(ids::kEdit);
    struct Step {
        const char* step;
        int button;
        const char* attack;
        const char* defence;
        const char16_t* attackAfter;
        const char16_t* defenceAfter;
        const char16_t* jumpAfter;  // Eli's 60 at first
    };
    const Step steps[] = {
        {"5", ids::kStepUp, "97", "40", u"99", u"45", u"65"},
        {"5", ids::kStepDown, "3", "40", u"0", u"35", u"60"},
        // An empty step box steps by 0: every box rewritten with its own value.
        {"", ids::kStepUp, "", "40", u"0", u"40", u"60"},
        {"", ids::kStepDown, "", "7", u"0", u"7", u"60"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.step) + (s.button == ids::kStepUp ? " up " : " down ") +
                     s.attack);
        Type(ids::kStep, s.step);
        Type(ids::kAttack, s.attack);
        Type(ids::kDefence, s.defence);
        Click(s.button);
        EXPECT_EQ(Text(ids::kAttack), s.attackAfter);
        EXPECT_EQ(Text(ids::kDefence), s.defenceAfter);
        EXPECT_EQ(Text(ids::kJump), s.jumpAfter);
    }
    // Nothing reaches the player before Done.
    EXPECT_EQ(View(kEli).GetStat(0), 40);
    EXPECT_EQ(Stored(kEli).stats[0], 40);
}

TEST_F(EditModeTest, ElevenCardsLockTheRestAndAPlayerStoredWithTwelveKeepsEveryBox) {
    OpenLeague(editortest::KnownLeague());
    // Eli has P02, P19 and S05; eight more make eleven.
    Click(ids::kEdit);
    EXPECT_EQ(EnabledCards(), 42);
    EXPECT_EQ(Text(ids::kCardCount), u"3 / 11");
    for (int k = 6; k < 14; ++k) {
        Click(Skill(k));
    }
    EXPECT_EQ(Text(ids::kCardCount), u"11 / 11");
    EXPECT_EQ(EnabledCards(), 11);
    EXPECT_FALSE(Enabled(Skill(20)));
    Click(Skill(20));  // disabled: no twelfth card
    EXPECT_EQ(Box(Skill(20)).GetCheck(), BST_UNCHECKED);
    Click(Skill(6));
    EXPECT_EQ(Text(ids::kCardCount), u"10 / 11");
    EXPECT_EQ(EnabledCards(), 42);
    Click(ids::kCancelEdit);
    EXPECT_EQ(EnabledCards(), 0);

    // Finn Ford was stored with twelve.
    uit::ClickItem(Players(), 1);
    Click(ids::kEdit);
    EXPECT_EQ(Text(ids::kCardCount), u"12 / 11");
    EXPECT_EQ(EnabledCards(), 42);
    Click(Style(0));
    EXPECT_EQ(Text(ids::kCardCount), u"11 / 11");
    EXPECT_EQ(EnabledCards(), 11);
}

TEST_F(EditModeTest, CancelRestoresEveryBoxFromThePlayerShownAndStoresNothing) {
    OpenLeague(editortest::KnownLeague());
    const auto mlBefore = MLBytes();
    Click(ids::kEdit);
    Type(ids::kName, "Nobody");
    Type(ids::kAge, "40");
    Type(ids::kAttack, "1");
    uit::ChooseItem(List(ids::kForm), 0);
    uit::ChooseItem(List(ids::kTrainingPass), 6);
    Click(ids::kWillRetire);
    Click(ids::kPositionGk);
    Click(Skill(0));
    Click(ids::kStepUp);
    Click(ids::kCancelEdit);
    EXPECT_EQ(Text(ids::kName), u"Eli East");
    EXPECT_EQ(Text(ids::kAge), u"23");
    EXPECT_EQ(Text(ids::kAttack), u"40");
    EXPECT_EQ(Text(ids::kDefence), u"41");
    EXPECT_EQ(List(ids::kForm).GetCurSel(), 7);
    EXPECT_EQ(List(ids::kTrainingPass).GetCurSel(), 1);
    EXPECT_EQ(Box(ids::kWillRetire).GetCheck(), BST_CHECKED);
    EXPECT_EQ(Box(ids::kPositionGk).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Box(Skill(0)).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Text(ids::kCardCount), u"3 / 11");
    EXPECT_TRUE(Enabled(ids::kEdit));
    EXPECT_FALSE(Enabled(ids::kDone));
    EXPECT_EQ(MLBytes(), mlBefore);
    EXPECT_EQ(View(kEli).GetName(), u"Eli East");
}

TEST_F(EditModeTest, EnterCommitsWhileEditingAndStartsAnEditOtherwise) {
    OpenLeague(editortest::KnownLeague());
    Click(ids::kEdit);
    Type(ids::kAttack, "77");
    uit::KeyClick(Item(ids::kAttack), uit::Key::kEnter);
    uit::ProcessEvents();
    EXPECT_FALSE(dialog->GetEndResult().has_value());
    EXPECT_EQ(Stored(kEli).stats[0], 77);
    EXPECT_TRUE(Enabled(ids::kEdit));
    uit::KeyClick(Players(), uit::Key::kEnter);
    uit::ProcessEvents();
    EXPECT_FALSE(dialog->GetEndResult().has_value());
    EXPECT_TRUE(Enabled(ids::kDone));
}

TEST_F(EditModeTest, NamesOneSelectedPlayerOnlyAndStoresACaseChange) {
    OpenLeague(editortest::KnownLeague());
    const auto nameField = [this](std::size_t record) {
        const auto edit = EditBytes();
        const auto at = LeagueBuilder::EditPlayerOffset(record) +
                        savedata::edit::kPlayerNameOffset +
                        savedata::edit::kPlayerNameSize * savedata::edit::kPlayerNameSlot;
        return std::string(edit.begin() + static_cast<long>(at),
                           edit.begin() + static_cast<long>(at + 10));
    };

    // Two selected: the box stays read-only.
    uit::ClickItem(Players(), 2, uit::kControl);
    Click(ids::kEdit);
    EXPECT_TRUE(ReadOnly(ids::kName));
    Type(ids::kName, "Two Names");
    EXPECT_EQ(Text(ids::kName), u"Gus Gale");
    Click(ids::kCancelEdit);

    // Letter case alone is a new name too: the file holds what the box
    // shows, and the list shows it.
    uit::ClickItem(Players(), 2);
    Click(ids::kEdit);
    EXPECT_FALSE(ReadOnly(ids::kName));
    Type(ids::kName, "GUS GALE");
    Click(ids::kDone);
    EXPECT_EQ(View(kGus).GetName(), u"GUS GALE");
    EXPECT_EQ(Players().GetText(2), u"GUS GALE");
    EXPECT_EQ(Text(ids::kName), u"GUS GALE");
    EXPECT_EQ(nameField(kGus), std::string("GUS GALE\0\0", 10));

    // The name left as shown writes nothing to EDIT.bin.
    const auto editBefore = EditBytes();
    Click(ids::kEdit);
    Click(ids::kDone);
    EXPECT_EQ(EditBytes(), editBefore);

    // Another name: stored, listed, and the renamed player still selected
    // and shown.
    Click(ids::kEdit);
    Type(ids::kName, "Gus Gates");
    Click(ids::kDone);
    EXPECT_EQ(nameField(kGus), std::string("Gus Gates\0", 10));
    EXPECT_EQ(Players().GetText(2), u"Gus Gates");
    EXPECT_EQ(Players().GetCaretIndex(), 2);
    EXPECT_EQ(Players().GetSelCount(), 1);
    EXPECT_GT(Players().GetSel(2), 0);
    EXPECT_EQ(Text(ids::kName), u"Gus Gates");
    EXPECT_EQ(Text(ids::kAttack), u"56");
}

// A player named only through the fallback shows the first record's name,
// which a rename would overwrite for another player, or not store at all; a
// name can also go only to the player shown. In both cases the box stays
// read-only.
TEST_F(EditModeTest, NameBoxStaysReadOnlyWhenNoNewNameCouldBeStored) {
    auto league = editortest::KnownLeague();
    league.PutEditPlayer(8, 4242, "Ian Irwin");  // player 1008 loses his record
    OpenLeague(league);
    uit::ClickItem(Players(), 0);
    uit::ClickItem(Players(), 2, uit::kControl);
    uit::ClickItem(Players(), 2, uit::kControl);  // Gus shown, only Eli selected
    ASSERT_EQ(Text(ids::kName), u"Gus Gale");
    Click(ids::kEdit);
    EXPECT_TRUE(ReadOnly(ids::kName));
    Click(ids::kCancelEdit);

    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 1);  // Carrow Rovers: Dan, Ian
    uit::ClickItem(Players(), 1);
    ASSERT_TRUE(View(8).IsNameBorrowed());
    EXPECT_EQ(Text(ids::kName), u"Adam Ash");
    Click(ids::kEdit);
    // A borrowed name takes no typing, and the window says why.
    prompter.ClearCalls();
    Item(ids::kName).SetFocus();
    uit::TypeText(Item(ids::kName), "x");
    EXPECT_EQ(Text(ids::kName), u"Adam Ash");
    const auto said = TakeMessages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(u"name cannot be changed"), std::u16string::npos);
    Click(ids::kDone);
    EXPECT_EQ(View(8).GetName(), u"Adam Ash");
    uit::ClickItem(Players(), 0);
    Click(ids::kEdit);
    EXPECT_FALSE(ReadOnly(ids::kName));
}

TEST_F(EditModeTest, TrainingOnlyForTheClubsPlayersWithATrainingRecord) {
    auto league = editortest::KnownLeague();
    league.PutPlayer(9, 1009, editortest::kClubId, editortest::KnownPlayer());
    league.PutEditPlayer(9, 1009, "Jon Judd");  // the club's fifth, never trained
    OpenLeague(league);
    struct Shown {
        int group;
        int team;
        int item;
        bool training;
    };
    const Shown cases[] = {
        {1, 1, 0, true},   // Eli East of the club
        {1, 1, 4, false},  // Jon Judd of the club, no training record
        {0, 0, 0, false},  // Adam Ash of Ashby Town
        {1, 0, 0, false},  // Dan Dale of Carrow Rovers
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.item);
        uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), c.group);
        uit::ClickItem(ItemAs<CListBox>(ids::kTeamList), c.team);
        uit::ClickItem(Players(), c.item);
        Click(ids::kEdit);
        EXPECT_EQ(Enabled(ids::kAllSix), c.training);
        EXPECT_EQ(Enabled(ids::kTrainingShoot), c.training);
        EXPECT_EQ(Enabled(ids::kTrainingGoalkeeper), c.training);
        EXPECT_TRUE(Enabled(ids::kForm));
        Click(ids::kCancelEdit);
    }
}

// Another club's player has no training record: Done stores his changed
// values all the same (the model writes the player record without one), and
// an unchanged Done leaves the save as it was.
TEST_F(EditModeTest, APlayerWithoutTrainingRecordStoresHisValuesAndNoTraining) {
    OpenLeague(editortest::KnownLeague());
    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);  // Adam Ash, Ben Birch
    const auto before = MLBytes();
    Click(ids::kEdit);
    Click(ids::kDone);
    EXPECT_EQ(MLBytes(), before);
    uit::ClickItem(Players(), 1, uit::kControl);
    Click(ids::kEdit);
    Type(ids::kDefence, "66");
    Click(ids::kDone);
    EXPECT_EQ(Stored(0).stats[1], 66);
    EXPECT_EQ(Stored(1).stats[1], 66);
}

TEST_F(EditModeTest, AllSixSetsEveryTrainingListAndGoalkeepersStoreTheirLevel) {
    OpenLeague(editortest::KnownLeague());
    struct Case {
        int item;
        std::uint16_t view;
        int trainingSlot;
        int goalkeeperStored;
    };
    const Case cases[] = {{0, kEli, 0, 0}, {1, kFinn, 1, 6}};  // Finn has the GK position
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        uit::ClickItem(Players(), c.item);
        Click(ids::kEdit);
        Click(ids::kAllSix);
        for (int id : {ids::kTrainingShoot, ids::kTrainingStamina, ids::kTrainingGoalkeeper}) {
            EXPECT_EQ(List(id).GetCurSel(), 6) << id;
        }
        Click(ids::kDone);
        const auto stored = Stored(c.view, c.trainingSlot);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(stored.training[i], 6) << i;
        }
        EXPECT_EQ(stored.training[player::kTrainingGoalkeeper], c.goalkeeperStored);
    }
}

// A selection mixing the club's trained players with one who has no
// training record: the levels go only where they are stored.
TEST_F(EditModeTest, TrainingLevelsGoOnlyToPlayersWithATrainingRecord) {
    auto league = editortest::KnownLeague();
    league.PutPlayer(9, 1009, editortest::kClubId, editortest::KnownPlayer());
    league.PutEditPlayer(9, 1009, "Jon Judd");
    OpenLeague(league);
    uit::ClickItem(Players(), 4);
    uit::ClickItem(Players(), 0, uit::kControl);
    Click(ids::kEdit);
    Click(ids::kAllSix);
    Type(ids::kAttack, "88");
    Click(ids::kDone);
    EXPECT_EQ(Stored(kEli, 0).training[0], 6);
    EXPECT_EQ(View(9).GetTraining(0), 0);
    EXPECT_EQ(Stored(9).stats[0], 88);
    uit::ClickItem(Players(), 4);
    EXPECT_EQ(List(ids::kTrainingShoot).GetCurSel(), 0);
}

}  // namespace
