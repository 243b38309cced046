#pragma once
// The window's commands beyond its template's controls, as data: each with
// its id, its menu label and its keyboard chords. One table gives both the
// shortcuts and the context menu (platform/ui/commands.h), in this order; a
// new command is a row here and a row of the window's event table.

#include <span>

#include "platform/ui/commands.h"

namespace editor {

// Multiples of 16 below 0xF000 (the system menu's rule), far from the
// template's control ids.
inline constexpr UINT kUndoCommand = 0xE010;
inline constexpr UINT kRedoCommand = 0xE020;
inline constexpr UINT kFindCommand = 0xE030;
inline constexpr UINT kReviewCommand = 0xE040;

std::span<const platform::ui::MenuCommand> WindowCommands();

}  // namespace editor
