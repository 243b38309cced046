/*
 * Words a command's menu entry and shortcut, and keeps one chooser for the whole process that can
 * answer a menu by index in the user's place.
 */
#include "platform/ui/commands.h"

#include <utility>

namespace platform::ui {

// The order is fixed whatever the bits: key 'Z' with modifiers 3 gives "Ctrl+Shift+Z".
std::u16string ChordText(const KeyChord& chord) {
    std::u16string text;
    if (chord.modifiers & kChordControl) {
        text += u"Ctrl+";
    }
    if (chord.modifiers & kChordAlt) {
        text += u"Alt+";
    }
    if (chord.modifiers & kChordShift) {
        text += u"Shift+";
    }
    text += static_cast<char16_t>(chord.key);
    return text;
}

std::u16string MenuEntryText(const MenuCommand& command) {
    std::u16string text(command.label);
    if (!command.chords.empty()) {
        text += u"\t" + ChordText(command.chords.front());
    }
    return text;
}

}  // namespace platform::ui

namespace platform::ui::testing {
namespace {

MenuChooser& Chooser() {
    static MenuChooser chooser;
    return chooser;
}

}  // namespace

void InstallMenuChooser(MenuChooser chooser) {
    Chooser() = std::move(chooser);
}

bool HasMenuChooser() {
    return static_cast<bool>(Chooser());
}

// Without a chooser the answer is -1, the same as a dismissed menu; HasMenuChooser tells the two
// apart.
int ChooseFromMenu(const std::vector<ShownMenuEntry>& entries) {
    return Chooser() ? Chooser()(entries) : -1;
}

}  // namespace platform::ui::testing
