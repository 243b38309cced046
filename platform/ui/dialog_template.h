#pragma once
// A dialog template as plain data: what the dialog's window and each of its
// controls are, where they stand (in dialog units) and how they start. The
// window layer builds a dialog from it; code without a window (the language
// files' checks) can read it as well.

#include <span>
#include <string_view>

#include "platform/ui/control_kind.h"
#include "platform/ui/styles.h"
#include "platform/ui/types.h"

namespace platform::ui {

// The face name of the platform's standard dialog font; the window layer
// picks the toolkit's counterpart.
inline constexpr std::u16string_view kStandardDialogFont = u"MS Shell Dlg";

// A control without an id of its own (frames).
inline constexpr int kNoControlId = -1;

struct ControlTemplate {
    ControlKind kind = ControlKind::kStatic;
    int id = kNoControlId;
    std::u16string_view text;
    // Dialog units; for a combo box cy is the height with its list dropped down.
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    // WS_*, with the kind's BS_*, SS_*, ES_*, LBS_* or CBS_* bits.
    DWORD style = 0;
    DWORD exStyle = 0;
    // Edit fields: the most characters the user may type; 0 is the platform default.
    int textLimit = 0;
    // Combo and list boxes: the items they start with.
    std::span<const std::u16string_view> items;
};

// One row of a template, the one place a row's fields are laid out; dialogs'
// templates and tests build their rows through it.
constexpr ControlTemplate ControlRow(ControlKind kind, int id, std::u16string_view text, short x,
                                     short y, short cx, short cy, DWORD style, DWORD exStyle = 0,
                                     int textLimit = 0,
                                     std::span<const std::u16string_view> items = {}) {
    return {kind, id, text, x, y, cx, cy, style, exStyle, textLimit, items};
}

struct DialogTemplate {
    UINT id = 0;
    std::u16string_view caption;
    // Client size in dialog units.
    short cx = 0;
    short cy = 0;
    std::u16string_view fontName;
    int fontPoints = 0;
    DWORD style = 0;  // WS_*, DS_*
    DWORD exStyle = 0;
    std::span<const ControlTemplate> controls;

    // The control with this id, or null.
    constexpr const ControlTemplate* Find(int controlId) const {
        for (const ControlTemplate& c : controls) {
            if (c.id == controlId && controlId != kNoControlId) {
                return &c;
            }
        }
        return nullptr;
    }
};

}  // namespace platform::ui
