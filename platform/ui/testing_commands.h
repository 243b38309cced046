#pragma once
// Driving what platform/ui/commands.h, file_drop.h and edit_filter.h add to
// a window, the way the user does: a chord pressed, a context menu opened
// and an entry picked, files dropped.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/commands.h"
#include "platform/ui/geometry.h"

class CWnd;

namespace platform::ui::testing {

// The chord pressed where the user's keys go: the window's focused control
// (else the window), and released.
void PressChord(CWnd& window, const KeyChord& chord);

// What a right click over the control sends (at a point of its client area,
// by default its centre), for a dialog over its background. The menu that
// opens is recorded and its entry pick chosen (-1: dismissed): its entries,
// or none when no menu opened.
std::optional<std::vector<ShownMenuEntry>> OpenContextMenu(CWnd& control, int pick = -1,
                                                           std::optional<CPoint> at = {});

// The commands' entries of the dialog's system menu, as it would open, and
// choosing the index-th of them; empty and false where the platform shows no
// system menu of the window's own (the Qt backend: the window manager's).
std::vector<ShownMenuEntry> SystemMenuEntries(CWnd& dialog);
bool ChooseSystemMenuEntry(CWnd& dialog, int index);

// The files dragged over the window and dropped at point (its centre by
// default); the window's handler has run when this returns. False when the
// window did not take them.
bool DropFiles(CWnd& window, const std::vector<std::u16string>& paths,
               std::optional<CPoint> at = {});

// Text an input method composed (any characters, where TypeText takes
// ASCII), committed into the focused edit field of the window as the
// platform delivers it.
void TypeComposed(CWnd& window, std::u16string_view text);

// Backends' part of OpenContextMenu.
void SendContextMenuRequest(CWnd& control, std::optional<CPoint> at);

}  // namespace platform::ui::testing
