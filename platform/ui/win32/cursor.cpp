// The standard cursor shapes and the cursor a window shows (answered on
// WM_SETCURSOR by the window procedures).

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.

struct platform::ui::CursorShape {
    HCURSOR cursor;
};

using platform::ui::CursorShape;

const CursorShape* LoadStandardCursor(int id) {
    static const CursorShape arrow{::LoadCursorW(nullptr, IDC_ARROW)};
    static const CursorShape hand{::LoadCursorW(nullptr, IDC_HAND)};
    switch (id) {
        case 32512:  // IDC_ARROW's number
            return &arrow;
        case 32649:  // IDC_HAND's
            return &hand;
        default:
            return nullptr;
    }
}

HCURSOR platform::ui::NativeCursor(const CursorShape* shape) {
    return shape != nullptr ? shape->cursor : nullptr;
}

void CWnd::SetCursor(const CursorShape* cursor) {
    if (GetSafeHwnd() != nullptr) {
        handle_->cursor = cursor;
    }
}
