/*
 * Builds a small league whose values are known in advance and drives the editor window through it
 * as a user would. File dialogs are answered from a queue filled before each click, and message
 * boxes are read back from the prompter's record of calls. The fixture moves the whole process
 * into its temporary folder, so the order in which it is built and taken down matters.
 */
#include "tests/support/editor_window.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/ui/button.h"
#include "savedata/player_record_layout.h"
#include "tests/support/league_files.h"

namespace editortest {

namespace player = savedata::player;

savedata::PlayerValues KnownPlayer() {
    savedata::PlayerValues v;
    for (std::size_t i = 0; i < v.stats.size(); ++i) {
        // Each stat gets a different value, 40 for the first and 65 for stat 25, so a control tied
        // to the wrong stat shows a wrong number.
        v.stats[i] = static_cast<std::uint8_t>(40 + i);
    }
    v.basics[player::kBasicAge] = 23;
    v.basics[player::kBasicInjury] = 2;
    v.basics[player::kBasicWeakFootAcc] = 5;
    v.basics[player::kBasicWeakFootFreq] = 6;
    v.basics[player::kBasicForm] = 7;
    v.basics[player::kBasicAttackLevel] = 1;
    v.basics[player::kBasicWillRetire] = 1;
    v.positions[2] = 1;  // CB
    v.positions[7] = 1;  // SMF
    v.styleCards[1] = 1;
    v.styleCards[18] = 1;
    v.skillCards[4] = 1;
    return v;
}

savedata::PlayerValues OddPlayer() {
    savedata::PlayerValues v;
    v.basics[player::kBasicAge] = 30;
    v.basics[player::kBasicAttackLevel] = player::kAttackLevelNone;
    v.positions[player::kPositionGK] = 1;
    // Six cards of each sort make the twelve.
    for (std::size_t k = 0; k < 6; ++k) {
        v.styleCards[k] = 1;
        v.skillCards[k] = 1;
    }
    return v;
}

savedata::LeagueBuilder KnownLeague(std::optional<std::uint32_t> noiseSeed) {
    savedata::LeagueBuilder league(noiseSeed);
    league.SetTitle(u"Known League 2011").SetClubId(kClubId);
    league.SetGroupSizes({2, 3}).SetGroupOrder({0, 1});
    // The group sizes 2 and 3 split this list: the first two teams form group 0, the other three
    // group 1.
    const std::uint16_t teams[] = {101, 102, 201, 202, 203};
    const char* names[] = {"Ashby Town", "Brent United", "Carrow Rovers", "Dunmore City",
                           "Empty Albion"};
    for (std::size_t t = 0; t < std::size(teams); ++t) {
        league.PutSlot(t, teams[t], teams[t]);
        league.PutTeamRecord(t, teams[t], names[t]);
    }
    struct Player {
        std::uint16_t team;
        const char* name;
    };
    const Player players[] = {
        {101, "Adam Ash"}, {101, "Ben Birch"}, {102, "Carl Cole"},
        {201, "Dan Dale"}, {202, "Eli East"},  {202, "Finn Ford"},
        {202, "Gus Gale"}, {202, "Hal Hart"},  {201, "Ian Irwin"},
    };
    for (std::size_t i = 0; i < std::size(players); ++i) {
        const auto id = static_cast<std::uint32_t>(1000 + i);
        savedata::PlayerValues values;
        // Ages and first stats rise with the index, so player 3 is 23 with a first stat of 53.
        values.basics[player::kBasicAge] = static_cast<std::uint8_t>(20 + i);
        values.stats[0] = static_cast<std::uint8_t>(50 + i);
        // Replaces the whole set of values, so player 4 is 23 and not 24.
        if (i == 4) {
            values = KnownPlayer();
        } else if (i == 5) {
            values = OddPlayer();
        }
        // The record has to be written before the injury bits of player 5 are set in it after the
        // loop.
        league.PutPlayer(i, id, players[i].team, values);
        league.PutEditPlayer(i, id, players[i].name);
    }
    // The injury field's fourth code, which no item stands for.
    league.ML().Image()[savedata::LeagueBuilder::PlayerRecordOffset(5) + 64] |= 0xC0;
    league.AddTraining(4, {0, 1, 2, 3, 4, 5, 6, 0});
    league.AddTraining(5, {7, 7, 7, 7, 7, 7, 7, 7});
    league.AddTraining(6, {1, 1, 1, 1, 1, 1, 1, 0});
    league.AddTraining(7, {2, 2, 2, 2, 2, 2, 2, 0});
    return league;
}

EditorWindowTest::EditorWindowTest() : previousDirectory_(std::filesystem::current_path()) {
    // OPTION.ini and the language files live where the program starts.
    std::filesystem::current_path(dir.Path());
    scope_.emplace(prompter);
}

// The window goes first, while its prompter and working folder are still in place. The old
// directory is restored before dir, a member, is destroyed after this body.
EditorWindowTest::~EditorWindowTest() {
    dialog.reset();
    scope_.reset();
    std::filesystem::current_path(previousDirectory_);
}

void EditorWindowTest::SetUp() {
    if (startInSetUp_) {
        ASSERT_TRUE(StartWindow());
    }
}

bool EditorWindowTest::StartWindow() {
    dialog = std::make_unique<CEditorDlg>();
    dialog->Create();
    // Set when the window ended itself during Create; it is then not shown, but dialog still holds
    // it for the test to examine.
    if (dialog->GetEndResult()) {
        return false;
    }
    uit::Show(*dialog);
    return true;
}

void EditorWindowTest::Click(int id) {
    uit::Click(Item(id));
    // Handles what the click left pending, so a test can check the result straight away.
    uit::ProcessEvents();
}

void EditorWindowTest::OpenEdit(std::optional<std::u16string> file) {
    // Queued before the click, because the file dialog asks for its answer while the click is
    // being handled.
    prompter.QueueFile(std::move(file));
    Click(1051);
}

void EditorWindowTest::OpenML(std::optional<std::u16string> file) {
    prompter.QueueFile(std::move(file));
    Click(1053);
}

void EditorWindowTest::OpenLeague(const savedata::LeagueBuilder& league) {
    // Both files must be on disk before the window is told to open them.
    testsupport::WriteLeague(league, dir);
    OpenEdit(EditFile());
    OpenML(MLFile());
}

std::u16string EditorWindowTest::Text(int id) const {
    return Item(id).GetWindowText();
}

CWnd& EditorWindowTest::Item(int id) const {
    CWnd* item = dialog->GetDlgItem(id);
    if (item == nullptr) {
        ADD_FAILURE() << "no control " << id;
        std::abort();
    }
    return *item;
}

uit::Image EditorWindowTest::GrabControl(int id) const {
    return uit::GrabInDialog(*dialog, Item(id));
}

std::vector<std::u16string> EditorWindowTest::TakeMessages() {
    std::vector<std::u16string> texts;
    for (const auto& call : prompter.Calls()) {
        if (call.kind == Kind::kMessageBox) {
            texts.push_back(call.text);
        }
    }
    // Drops the file dialog calls too, not only the message boxes collected above.
    prompter.ClearCalls();
    return texts;
}

}  // namespace editortest
