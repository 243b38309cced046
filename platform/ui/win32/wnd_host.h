#pragma once
// The window side of the binding (private to the Win32 backend): the handle
// a CWnd refers to, found from the platform's window through a window
// property, and the layer's window procedure, which every control of the
// layer sends its messages through to the handle's current handler.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/control_kind.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

// A list box's selection and caret, as the user's input may change them.
struct ListState {
    std::vector<int> selected;
    int caret = -1;
    bool operator==(const ListState&) const = default;
};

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
    // A list box as it was before the user's input now being handled: only
    // a change announces itself.
    ListState listBefore;
    // A modal dialog's owner, disabled while the dialog runs.
    HWND disabledOwner = nullptr;
    // A dialog's client as its template makes it, in pixels, and how far it
    // is scrolled when the window is smaller.
    SIZE content{0, 0};
    POINT scrolled{0, 0};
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
// The end of a window's binding, on its WM_NCDESTROY: the handle stays with
// the objects that hold it, with no window behind it.
void UnbindWindow(HWND hwnd);

// The control kind a template row's class and style stand for.
ControlKind KindOfWindow(HWND hwnd);

// The messages every window of the layer hands to its handler once the
// platform has handled them: the mouse, mouse-leave tracking and sizes.
void DeliverToHandler(WindowHandle& handle, UINT message, WPARAM wParam, LPARAM lParam);
// WM_SETCURSOR answered with the window's own cursor; false leaves it to the platform.
bool AnswerSetCursor(const WindowHandle& handle, LPARAM lParam);
// A list box's state now.
ListState ListStateOf(HWND list);

// The platform's cursor of a standard shape.
HCURSOR NativeCursor(const CursorShape* shape);

// The template as the platform's dialog manager reads it (DLGTEMPLATEEX),
// without WS_VISIBLE on the dialog itself: the dialog shows when it is run.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);
// The platform's window style of a template row.
DWORD ControlStyle(const ControlTemplate& control);

}  // namespace platform::ui
