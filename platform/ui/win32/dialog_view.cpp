// A dialog within the screen: centred in the room there is and, when its
// template is larger, a window of that room whose client scrolls the
// controls with the platform's own scroll bars.

#include "platform/ui/win32/dialog_view.h"

#include "platform/ui/win32/dpi.h"
#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

std::shared_ptr<Win32Handle> DialogHandle(HWND hwnd) {
    auto handle = HandleOf(hwnd);
    return handle && handle->kind == ControlKind::kDialog ? handle : nullptr;
}

SIZE ClientSize(HWND hwnd) {
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE RangeOf(HWND hwnd, const Win32Handle& handle) {
    const SIZE client = ClientSize(hwnd);
    return {std::max<LONG>(0, handle.content.cx - client.cx),
            std::max<LONG>(0, handle.content.cy - client.cy)};
}

void SetBar(HWND hwnd, int bar, LONG content, LONG page, LONG position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar's range is inclusive, so content of 500 runs from 0 to 499. With a page of 300 the
    // platform stops the thumb at 499 - 300 + 1 = 200, the same limit RangeOf gives.
    info.nMax = std::max<LONG>(0, content - 1);
    info.nPage = static_cast<UINT>(std::max<LONG>(0, page));
    info.nPos = position;
    ::SetScrollInfo(hwnd, bar, &info, TRUE);
}

// Moves the controls so that the content's point `to` shows at the
// client's top left, within the range there is.
void ScrollTo(HWND hwnd, Win32Handle& handle, POINT to) {
    const SIZE range = RangeOf(hwnd, handle);
    to.x = std::clamp<LONG>(to.x, 0, range.cx);
    to.y = std::clamp<LONG>(to.y, 0, range.cy);
    const int dx = handle.scrolled.x - to.x;
    const int dy = handle.scrolled.y - to.y;
    handle.scrolled = to;
    if (dx != 0 || dy != 0) {
        ::ScrollWindowEx(hwnd, dx, dy, nullptr, nullptr, nullptr, nullptr,
                         SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    }
    const SIZE client = ClientSize(hwnd);
    SetBar(hwnd, SB_HORZ, handle.content.cx, client.cx, to.x);
    SetBar(hwnd, SB_VERT, handle.content.cy, client.cy, to.y);
}

// One line of scrolling: a character of the dialog font.
LONG LineStep(HWND hwnd, bool vertical) {
    const auto* dialog = dynamic_cast<const CDialog*>(HandlerOf(hwnd));
    const CSize units = dialog != nullptr ? dialog->GetBaseUnits() : CSize(8, 16);
    return std::max<LONG>(1, vertical ? units.cy : units.cx);
}

}  // namespace

std::optional<CRect>& AvailableAreaOverride() {
    // Lives as long as the program, so an area once set applies to every later AvailableArea call
    // until it is reset to nullopt.
    static std::optional<CRect> area;
    return area;
}

CRect AvailableArea(HWND window) {
    if (AvailableAreaOverride()) {
        return *AvailableAreaOverride();
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) {
        // An empty area means the monitor could not be asked; CenterWindow and FitToScreen then
        // leave the window as it is.
        return {};
    }
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

CRect DialogViewArea(const CWnd& dialog) {
    HWND hwnd = HwndOf(&dialog);
    if (!DialogHandle(hwnd)) {
        return {};
    }
    const SIZE client = ClientSize(hwnd);
    return {0, 0, client.cx, client.cy};
}

CSize DialogScrollRange(const CWnd& dialog) {
    HWND hwnd = HwndOf(&dialog);
    const auto handle = DialogHandle(hwnd);
    if (!handle) {
        return {};
    }
    const SIZE range = RangeOf(hwnd, *handle);
    return {range.cx, range.cy};
}

void ScrollDialogTo(CWnd& dialog, CPoint to) {
    HWND hwnd = HwndOf(&dialog);
    if (const auto handle = DialogHandle(hwnd)) {
        ScrollTo(hwnd, *handle, POINT{to.x, to.y});
    }
}

// Starts from handle->scrolled, applies the request in the low word of wParam and leaves the
// limits and the bars to ScrollTo. For a dialog the answer is true even when the request moves
// nothing, as with SB_ENDSCROLL.
bool ScrollByBar(HWND hwnd, UINT message, WPARAM wParam) {
    const auto handle = DialogHandle(hwnd);
    if (!handle) {
        return false;
    }
    const bool vertical = message == WM_VSCROLL;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &info);
    POINT to = handle->scrolled;
    // A reference into `to`, so the switch changes the axis of the bar used and the other keeps
    // its position.
    LONG& position = vertical ? to.y : to.x;
    const LONG line = LineStep(hwnd, vertical);
    const auto page = static_cast<LONG>(info.nPage);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Read from the SCROLLINFO because the message itself carries just 16 bits of the
            // thumb's position.
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            // One less than the content size and so past the last position; ScrollTo brings it
            // back. Content 500 in a client of 300: 499 becomes 200.
            position = info.nMax;
            break;
        default:
            return true;
    }
    ScrollTo(hwnd, *handle, to);
    return true;
}

bool ScrollByWheel(HWND hwnd, WPARAM wParam) {
    const auto handle = DialogHandle(hwnd);
    // Only the vertical range counts: a dialog that overhangs sideways alone leaves the wheel
    // unused.
    if (!handle || RangeOf(hwnd, *handle).cy <= 0) {
        return false;
    }
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam);
    POINT to = handle->scrolled;
    // Three lines a notch, and a positive delta scrolls up. With a line of 16, a delta of 120
    // gives 120 * 3 * 16 / 120 = 48; a fine wheel's 30 gives 12. Dividing last keeps such part
    // notches from rounding to zero.
    to.y -= notches * 3 * LineStep(hwnd, true) / WHEEL_DELTA;
    ScrollTo(hwnd, *handle, to);
    return true;
}

void ScrollIntoView(HWND hwnd, HWND control) {
    const auto handle = DialogHandle(hwnd);
    if (!handle || control == nullptr) {
        return;
    }
    const SIZE range = RangeOf(hwnd, *handle);
    if (range.cx <= 0 && range.cy <= 0) {
        return;
    }
    // A press of the mouse gives the focus too; the control stays under
    // the mouse until the button is released, or the click would miss it.
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0) {
        return;
    }
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&place), 2);
    const SIZE client = ClientSize(hwnd);
    const POINT from = handle->scrolled;
    // The control's place in the content, which is scrolled by `from`.
    const POINT to{RevealSpan(from.x, client.cx, place.left + from.x, place.right + from.x),
                   RevealSpan(from.y, client.cy, place.top + from.y, place.bottom + from.y)};
    if (to.x != from.x || to.y != from.y) {
        ScrollTo(hwnd, *handle, to);
    }
}

WholeContentShown::WholeContentShown(HWND hwnd) {
    const auto handle = DialogHandle(hwnd);
    if (!handle || handle->content.cx <= 0) {
        return;
    }
    const SIZE range = RangeOf(hwnd, *handle);
    if (range.cx <= 0 && range.cy <= 0) {
        return;
    }
    hwnd_ = hwnd;
    scrolled_ = handle->scrolled;
    ScrollTo(hwnd, *handle, POINT{0, 0});
    handle->keepPlace = true;
    ::ShowScrollBar(hwnd, SB_BOTH, FALSE);
    // The frame as the window wears it now, without its bars.
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const SIZE client = ClientSize(hwnd);
    // A window without a sizing frame may be larger than the screen.
    ::SetWindowPos(hwnd, nullptr, 0, 0,
                   handle->content.cx + (window.right - window.left) - client.cx,
                   handle->content.cy + (window.bottom - window.top) - client.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

WholeContentShown::~WholeContentShown() {
    if (hwnd_ == nullptr) {
        return;
    }
    const auto handle = DialogHandle(hwnd_);
    auto* dialog = dynamic_cast<CDialog*>(HandlerOf(hwnd_));
    if (!handle || dialog == nullptr) {
        return;
    }
    dialog->FitToScreen();
    ScrollTo(hwnd_, *handle, scrolled_);
    handle->keepPlace = false;
}

}  // namespace platform::ui

using platform::ui::HwndOf;

// The offsets stop at zero, so a frame larger than the area starts at the area's top left and its
// caption stays in view. A frame 600 wide in an area 1000 wide starts 200 in.
void CDialog::CenterWindow() {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return;
    }
    const CRect area = platform::ui::AvailableArea(hwnd);
    RECT frame{};
    if (area.IsRectEmpty() || !::GetWindowRect(hwnd, &frame)) {
        return;
    }
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    ::SetWindowPos(hwnd, nullptr, area.left + std::max<LONG>(0, (area.Width() - width) / 2),
                   area.top + std::max<LONG>(0, (area.Height() - height) / 2), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::FitToScreen() {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr || (template_.style & WS_THICKFRAME)) {
        return;
    }
    platform::ui::Win32Handle& handle = *platform::ui::Native(Handle());
    const CRect area = platform::ui::AvailableArea(hwnd);
    if (area.IsRectEmpty()) {
        return;
    }
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    const UINT dpi = handle.dpi != 0 ? handle.dpi : platform::ui::DpiOf(hwnd);
    const RECT frame = platform::ui::FrameForDpi(
        style & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), exStyle, dpi);
    const LONG frameWidth = frame.right - frame.left;
    const LONG frameHeight = frame.bottom - frame.top;
    const LONG roomWidth = area.Width() - frameWidth;
    const LONG roomHeight = area.Height() - frameHeight;
    const int barWidth = platform::ui::MetricForDpi(SM_CXVSCROLL, dpi);
    const int barHeight = platform::ui::MetricForDpi(SM_CYHSCROLL, dpi);
    // A scroll bar needed one way takes room the other way too.
    bool wide = false;
    bool tall = false;
    for (int pass = 0; pass < 3; ++pass) {
        wide = handle.content.cx > roomWidth - (tall ? barWidth : 0);
        tall = handle.content.cy > roomHeight - (wide ? barHeight : 0);
    }
    const LONG clientWidth = std::min(handle.content.cx, roomWidth - (tall ? barWidth : 0));
    const LONG clientHeight = std::min(handle.content.cy, roomHeight - (wide ? barHeight : 0));
    const LONG width = clientWidth + (tall ? barWidth : 0) + frameWidth;
    const LONG height = clientHeight + (wide ? barHeight : 0) + frameHeight;

    RECT now{};
    ::GetWindowRect(hwnd, &now);
    const bool hadBars = (style & (WS_HSCROLL | WS_VSCROLL)) != 0;
    if (now.right - now.left == width && now.bottom - now.top == height &&
        hadBars == (wide || tall)) {
        return;
    }
    if (!wide && !tall) {
        platform::ui::ScrollDialogTo(*this, CPoint(0, 0));
    }
    ::ShowScrollBar(hwnd, SB_HORZ, wide);
    ::ShowScrollBar(hwnd, SB_VERT, tall);
    ::SetWindowPos(hwnd, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    platform::ui::ScrollDialogTo(*this, CPoint(handle.scrolled.x, handle.scrolled.y));
    if ((template_.style & DS_CENTER) != 0 && !handle.keepPlace) {
        CenterWindow();
    }
}
