#pragma once
// The plain Win32 backend of the window layer.
//
// Native here (win32/): the windows of the platform's own classes, bound to
// the layer by a window property, and the layer's window procedure in front
// of theirs (window_proc.cpp); the CWnd members that reach a window
// (wnd*.cpp); the dialog from its template as a DLGTEMPLATEEX in memory, on
// the platform's dialog manager and its modal loop (dialog*.cpp), scrolled
// when the screen is smaller (dialog_view.cpp); the device context's surface
// of CDC and the GDI objects (dc.cpp, gdi_objects.cpp); the standard
// controls' messages (controls.cpp); posted work and the window's picture
// painted into memory (app.cpp, capture.cpp); the platform's message boxes and
// file dialogs (prompter.cpp); the check of the values the shared headers
// copy from the platform's (copied_values.cpp).
// Left to the middle (platform/ui/*.cpp): as for the Qt backend, see
// qt/wnd_host.h.
//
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
#include "platform/ui/wnd_native.h"

namespace platform::ui {

// A list box's selection and caret, as the user's input may change them.
struct ListState {
    std::vector<int> selected;
    int caret = -1;
    bool operator==(const ListState&) const = default;
};

// The handle of a window of the layer: what the middle keeps (wnd_native.h)
// and the platform's window.
struct Win32Handle final : WindowHandle {
    bool Exists() const override { return hwnd != nullptr; }
    void Repaint() override { ::InvalidateRect(hwnd, nullptr, TRUE); }

    HWND hwnd = nullptr;  // null once the window is gone
    // The window class's own procedure, which the layer's passes messages on to.
    WNDPROC classProc = nullptr;
    // A list box as it was before the user's input now being handled: only
    // a change announces itself.
    ListState listBefore;
    // A modal dialog's owner, disabled while the dialog runs.
    HWND disabledOwner = nullptr;
    // A dialog's client as its template makes it, in pixels, and how far it
    // is scrolled when the window is smaller.
    SIZE content{0, 0};
    POINT scrolled{0, 0};
    // A dialog's DPI, which its controls are drawn at (0 until it is built);
    // while it follows a new one, or shows its whole content for a picture,
    // the window keeps its place on the screen.
    UINT dpi = 0;
    bool keepPlace = false;
    // A dialog's units at 96 pixels per inch (pixels per 4 and 8 dialog
    // units), which its units at any DPI are in proportion to.
    SIZE units96{0, 0};
    // A control's row of its dialog's template, for laying it out anew.
    const ControlTemplate* row = nullptr;
};

// The backend's side of a window of the layer (every handle is a window's).
inline Win32Handle* Native(WindowHandle* handle) {
    return static_cast<Win32Handle*>(handle);
}
inline std::shared_ptr<Win32Handle> Native(const std::shared_ptr<WindowHandle>& handle) {
    return std::static_pointer_cast<Win32Handle>(handle);
}

// The handle bound to a window of the layer, or null.
std::shared_ptr<Win32Handle> HandleOf(HWND hwnd);
// The handler of a window of the layer, or null.
CWnd* HandlerOf(HWND hwnd);
// The platform's window of a CWnd, or null.
inline HWND HwndOf(const CWnd* wnd) {
    Win32Handle* h = wnd != nullptr ? Native(wnd->GetSafeHwnd()) : nullptr;
    return h != nullptr ? h->hwnd : nullptr;
}

// Makes hwnd a window of the layer of the given kind: a new handle, bound to
// it by a window property (which the window keeps until it is destroyed).
// A control also gets the layer's window procedure in front of its class's;
// a dialog's own messages come through its dialog procedure instead.
std::shared_ptr<Win32Handle> BindWindow(HWND hwnd, ControlKind kind);
// The end of a window's binding, on its WM_NCDESTROY: the handle stays with
// the objects that hold it, with no window behind it.
void UnbindWindow(HWND hwnd);

// The control kind a template row's class and style stand for.
ControlKind KindOfWindow(HWND hwnd);

// The messages every window of the layer hands to its handler once the
// platform has handled them: the mouse, mouse-leave tracking and sizes.
void DeliverToHandler(Win32Handle& handle, UINT message, WPARAM wParam, LPARAM lParam);
// WM_SETCURSOR answered with the window's own cursor; false leaves it to the platform.
bool AnswerSetCursor(const Win32Handle& handle, LPARAM lParam);
// A list box's state now.
ListState ListStateOf(HWND list);

// A disabled check box or drop-down list painted in the colour query's
// colours (WM_PAINT, WM_PRINTCLIENT), where the platform would grey its
// text; false for every other window and message (disabled_faces.cpp).
bool PaintDisabledFace(const Win32Handle& handle, UINT message, WPARAM wParam, LPARAM lParam);
// A message after which such a face is due again: the platform may have
// drawn its own at once.
bool ChangesDisabledFace(const Win32Handle& handle, UINT message);

// The platform's cursor of a standard shape.
HCURSOR NativeCursor(const CursorShape* shape);

// The template as the platform's dialog manager reads it (DLGTEMPLATEEX),
// without WS_VISIBLE on the dialog itself: the dialog shows when it is run.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);
// The platform's window style and extended style of a template row.
DWORD ControlStyle(const ControlTemplate& control);
DWORD ControlExStyle(const ControlTemplate& control);

}  // namespace platform::ui
