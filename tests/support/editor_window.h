#pragma once
// What the main window's tests share: a league with known values, and the
// window itself, built in a fresh working folder (where it keeps OPTION.ini
// and looks for its language files) and shown offscreen, with a scripted
// prompter standing in for the user at every file dialog and message box.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_dlg.h"
#include "platform/ui/scripted_prompter.h"
#include "platform/ui/testing.h"
#include "savedata/chosen_path.h"
#include "savedata/league_builder.h"
#include "tests/support/temp_dir.h"

namespace editortest {

namespace uit = platform::ui::testing;
using Kind = platform::ui::ScriptedPrompter::Kind;

using uit::CountColor;

// Two groups. Group 1: "Ashby Town" (players 0, 1) and "Brent United" (2).
// Group 2: "Carrow Rovers" (3, 8), "Dunmore City", the user's club (4 to 7,
// all with training records), and "Empty Albion" without players.
inline constexpr std::uint16_t kClubId = 202;
inline constexpr int kClubGroup = 1;
inline constexpr int kClubTeam = 1;
// The club's players in list order, by view index.
inline constexpr std::uint16_t kClubPlayers[] = {4, 5, 6, 7};
inline constexpr const char* kClubPlayerNames[] = {"Eli East", "Finn Ford", "Gus Gale", "Hal Hart"};

// Player 4: stat i = 40 + i, age 23, injury A, weak foot 5 / 6 (shown "6",
// "7"), form 7 (shown "8"), attack level 1, will retire; positions CB and
// SMF; style cards P02, P19, skill card S05; training levels 0, 1, ... 6, 0.
savedata::PlayerValues KnownPlayer();
// Player 5: twelve cards, attack level none, injury code 3 and a training
// level of 7 (none of which its list has an item for).
savedata::PlayerValues OddPlayer();
// With a noise seed, every byte the league does not place is random.
savedata::LeagueBuilder KnownLeague(std::optional<std::uint32_t> noiseSeed = std::nullopt);

// What a status line shows of a loaded file's path (folded where file names
// ignore case).
inline std::u16string EditLine(std::u16string_view path) {
    return savedata::ShownEditPath(path);
}
inline std::u16string MLLine(std::u16string_view path) {
    return savedata::ShownMLPath(path);
}

class EditorWindowTest : public ::testing::Test {
  protected:
    EditorWindowTest();
    ~EditorWindowTest() override;

    // Builds and shows the window; false when it ended in its initialisation.
    bool StartWindow();
    void SetUp() override;

    // The user clicking a control of the window.
    void Click(int id);
    // "Open PES2010 EDIT Bin" / "Open Master League Bin", the open dialog
    // answered with the file (none: cancelled).
    void OpenEdit(std::optional<std::u16string> file);
    void OpenML(std::optional<std::u16string> file);
    // Writes the league into the test folder and opens both files.
    void OpenLeague(const savedata::LeagueBuilder& league);

    std::u16string Text(int id) const;
    CWnd& Item(int id) const;
    template <class T>
    T& ItemAs(int id) const {
        T* item = dialog->GetDlgItemAs<T>(id);
        if (item == nullptr) {
            ADD_FAILURE() << "no control " << id << " of that class";
            std::abort();
        }
        return *item;
    }
    // The control's pixels as the window shows them, after pending repaints.
    uit::Image GrabControl(int id) const;
    // The message boxes shown since the last call, by text.
    std::vector<std::u16string> TakeMessages();

    std::u16string EditFile() const { return dir.Wide("EDIT.bin"); }
    std::u16string MLFile() const { return dir.Wide("ML_TEST.bin"); }

    testsupport::TempDir dir;
    platform::ui::ScriptedPrompter prompter;
    std::unique_ptr<CEditorDlg> dialog;

  private:
    std::filesystem::path previousDirectory_;
    std::optional<platform::ui::ScopedPrompter> scope_;
    bool startInSetUp_ = true;

  protected:
    // For tests that prepare the working folder before the window starts.
    void StartInTheTest() { startInSetUp_ = false; }
};

// Waits for a test that calls StartInTheTest in its constructor.
class EditorStartTest : public EditorWindowTest {
  protected:
    EditorStartTest() { StartInTheTest(); }
};

}  // namespace editortest
