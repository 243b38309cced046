#pragma once
// The window side of the binding (private to the Win32 backend): the handle
// a CWnd refers to, found from the platform's window through a window
// property, and the layer's window procedure, which every control of the
// layer sends its messages through to the handle's current handler.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <memory>
#include <unordered_map>

#include "platform/ui/control_kind.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

struct WindowHandle {
    HWND hwnd = nullptr;      // null once the window is gone
    CWnd* handler = nullptr;  // where the window's messages go
    ControlKind kind = ControlKind::kStatic;
    int id = 0;
    CFont* font = nullptr;  // the description SetFont was given; null: the window's own
    const CursorShape* cursor = nullptr;
    bool trackingLeave = false;
    // The window class's own procedure, which the layer's passes messages on to.
    WNDPROC classProc = nullptr;
    // A dialog's controls by id, filled once as the dialog binds them.
    std::unordered_map<int, std::weak_ptr<WindowHandle>> items;
};

// The handle bound to a window of the layer, or null.
std::shared_ptr<WindowHandle> HandleOf(HWND hwnd);
// The handler of a window of the layer, or null.
CWnd* HandlerOf(HWND hwnd);
// The platform's window of a CWnd, or null.
inline HWND HwndOf(const CWnd* wnd) {
    WindowHandle* h = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    return h != nullptr ? h->hwnd : nullptr;
}

// Makes hwnd a window of the layer of the given kind: a new handle, bound to
// it by a window property (which the window keeps until it is destroyed).
// A control also gets the layer's window procedure in front of its class's;
// a dialog's own messages come through its dialog procedure instead.
std::shared_ptr<WindowHandle> BindWindow(HWND hwnd, ControlKind kind);

// The control kind a template row's class and style stand for.
ControlKind KindOfWindow(HWND hwnd);

}  // namespace platform::ui
