#pragma once
// What the small dialogs beside template 129 share: a modal dialog in the
// platform's own colours, and their push buttons.

#include <string_view>

#include "platform/ui/dialog_template.h"

namespace resources::rows {

inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | DS_CENTER;

constexpr platform::ui::ControlTemplate Button(int id, std::u16string_view text, short x, short y,
                                               short cx, short cy, DWORD kind = BS_PUSHBUTTON) {
    return platform::ui::ControlRow(platform::ui::ControlKind::kPushButton, id, text, x, y, cx, cy,
                                    kChild | WS_TABSTOP | kind);
}

}  // namespace resources::rows
