#pragma once
// Commands a dialog offers beside its template's controls: each one reached
// by its keyboard chords while the dialog's window is active and by an entry
// of a context menu, which opens on a right click (or the menu key) over the
// dialog's background or any control without a menu of its own (an edit
// field keeps the platform's); on Win32 the entries are in the dialog's
// system menu too. A chosen command arrives as the dialog's
// OnCommand(id, BN_CLICKED), as a menu's command does on the platform, so
// the dialog's event table routes it with its buttons. The backend holds
// the table from the call on, for as long as the dialog's window lives.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

class CDialog;
class CWnd;

namespace platform::ui {

enum ChordModifier : unsigned { kChordControl = 1, kChordShift = 2, kChordAlt = 4 };

// A key with the modifiers held: key is 'A'..'Z' or '0'..'9'.
struct KeyChord {
    char key = 0;
    unsigned modifiers = 0;
};

struct MenuCommand {
    // Below 0xF000 and a multiple of 16: the platform keeps a system
    // menu's four low bits for itself.
    UINT id = 0;
    std::u16string_view label;  // & before the mnemonic
    // Every chord that runs it; the first is the one the menu shows.
    std::span<const KeyChord> chords;
    bool separatorBefore = false;
};

// "Ctrl+Shift+Z", as the platforms write a shortcut.
std::u16string ChordText(const KeyChord& chord);
// The label, a tab and the first chord's text: a menu entry of the platform.
std::u16string MenuEntryText(const MenuCommand& command);

// Puts the commands on the dialog, once its window exists (in OnInitDialog
// or later). enabled is asked of each entry as a menu opens; a chord of a
// command it refuses does nothing either. The table must outlive the window.
void InstallCommands(CDialog& dialog, std::span<const MenuCommand> commands,
                     std::function<bool(UINT id)> enabled);

}  // namespace platform::ui

namespace platform::ui::testing {

// A menu as it was about to show: each entry's text (label, tab, chord)
// and whether it can be chosen.
struct ShownMenuEntry {
    std::u16string text;
    bool enabled = true;
};
// While installed, a menu the backend would show is handed to chooser
// instead, which returns the index of the entry to pick, or -1 to dismiss
// it (null reinstalls the platform's own menus). For tests: see
// platform/ui/testing_commands.h.
using MenuChooser = std::function<int(const std::vector<ShownMenuEntry>& entries)>;
void InstallMenuChooser(MenuChooser chooser);
// The backends' use: whether one is installed, and asking it.
bool HasMenuChooser();
int ChooseFromMenu(const std::vector<ShownMenuEntry>& entries);

}  // namespace platform::ui::testing
