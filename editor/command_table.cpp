/*
 * Keeps the command rows in constant static storage and hands them out as a span, so a caller
 * reads the table in place and in row order.
 */
#include "editor/command_table.h"

namespace editor {
namespace {

using platform::ui::kChordControl;
using platform::ui::kChordShift;
using platform::ui::KeyChord;

constexpr KeyChord kUndoChords[] = {{'Z', kChordControl}};
// Both conventions of the desktops: Windows' Ctrl+Y, and Ctrl+Shift+Z.
constexpr KeyChord kRedoChords[] = {{'Y', kChordControl}, {'Z', kChordControl | kChordShift}};

constexpr KeyChord kFindChords[] = {{'F', kChordControl}};
constexpr KeyChord kReviewChords[] = {{'D', kChordControl}};

constexpr platform::ui::MenuCommand kCommands[] = {
    {kUndoCommand, u"&Undo", kUndoChords},
    {kRedoCommand, u"&Redo", kRedoChords},
    {kFindCommand, u"&Find a player...", kFindChords},
    {kReviewCommand, u"Re&view what a save writes...", kReviewChords},
};

// Checked while compiling, row by row: 0xE010 leaves remainder 0 and passes, while an id of 0xE015
// would leave 5 and stop the build.
static_assert([] {
    for (const auto& command : kCommands) {
        if (command.id % 16 != 0 || command.id >= 0xF000) {
            return false;
        }
    }
    return true;
}());

}  // namespace

std::span<const platform::ui::MenuCommand> WindowCommands() {
    return kCommands;
}

}  // namespace editor
