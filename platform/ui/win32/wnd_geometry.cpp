// Where a window is and how large: its rectangles, coordinate mapping and moves.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <algorithm>

using platform::ui::HwndOf;

namespace {

// Copies the platform's RECT edge by edge; right and bottom stay exclusive, so a width is right
// minus left.
CRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// A window that is gone, or a platform call that fails, gives a default CRect in place of the
// caller's old numbers. Only a null rect returns without writing.
void CWnd::GetClientRect(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    RECT r{};
    HWND hwnd = HwndOf(this);
    *rect = hwnd != nullptr && ::GetClientRect(hwnd, &r) ? FromRect(r) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    RECT r{};
    HWND hwnd = HwndOf(this);
    *rect = hwnd != nullptr && ::GetWindowRect(hwnd, &r) ? FromRect(r) : CRect();
}

void CWnd::ScreenToClient(CPoint* point) const {
    HWND hwnd = HwndOf(this);
    if (point == nullptr || hwnd == nullptr) {
        return;
    }
    POINT p{point->x, point->y};
    ::ScreenToClient(hwnd, &p);
    *point = CPoint(p.x, p.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (HWND hwnd = HwndOf(this)) {
        ::MoveWindow(hwnd, x, y, std::max(width, 0), std::max(height, 0), repaint);
    }
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return 0;
    }
    HWND after = HwndOf(insertAfter);
    // A null handle passed on would mean HWND_TOP to the platform and raise the window, so no
    // insertAfter window means the order is kept.
    if (after == nullptr) {
        flags |= SWP_NOZORDER;
    }
    // The platform's sizes: a top-level window's include its frame, as
    // GetWindowRect's do.
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    return ::SetWindowPos(hwnd, after, x, y, cx, cy, flags) ? 1 : 0;
}
