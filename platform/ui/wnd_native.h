#pragma once
// The window layer's middle and its backends meet here (private to the
// layer). WindowHandle is what the middle keeps of every window, whatever
// the toolkit; a backend derives its own handle from it (qt/wnd_host.h,
// win32/wnd_host.h) with its native state, and supplies the calls below.
// wnd.cpp builds every member of CWnd that does not touch the toolkit on
// them; the members that do are each backend's own (qt/wnd*.cpp,
// win32/wnd*.cpp).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/control_kind.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

struct WindowHandle {
    WindowHandle() = default;
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    virtual ~WindowHandle();

    // What a backend supplies of every window.
    // The native window is there (false once it is gone).
    virtual bool Exists() const = 0;
    // Marks the window for repainting (InvalidateRect with erase).
    virtual void Repaint() = 0;

    CWnd* handler = nullptr;  // where the window's messages go
    ControlKind kind = ControlKind::kStatic;
    int id = 0;
    CFont* font = nullptr;  // the description SetFont was given; null: the window's own
    const CursorShape* cursor = nullptr;
    bool trackingLeave = false;
    // A dialog's controls by id, filled once as the dialog builds them, so
    // that GetDlgItem is a lookup and not a walk over the children.
    std::unordered_map<int, std::weak_ptr<WindowHandle>> items;
};

namespace native {
// A check box's mark (BST_CHECKED or BST_UNCHECKED); other windows have none.
int GetCheck(const CWnd& button);
void SetCheck(CWnd& button, int check);
}  // namespace native

}  // namespace platform::ui
