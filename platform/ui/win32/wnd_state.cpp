// A window's state: enabled, visible, its style bits, font, focus and icon,
// and repainting.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/win32/dpi.h"
#include "platform/ui/win32/gdi_objects.h"

using platform::ui::ControlKind;
using platform::ui::HandleOf;
using platform::ui::HandlerOf;
using platform::ui::HwndOf;

// The result is the earlier state, not success: 1 means the window was disabled before the call, 0
// that it was enabled or that there is no window.
BOOL CWnd::EnableWindow(BOOL enable) {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr && ::EnableWindow(hwnd, enable != 0) ? 1 : 0;
}

BOOL CWnd::IsWindowEnabled() const {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr && ::IsWindowEnabled(hwnd) ? 1 : 0;
}

// Like EnableWindow this reports the past: 1 if the window was visible before the command,
// whatever the command did.
BOOL CWnd::ShowWindow(int command) {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr && ::ShowWindow(hwnd, command) ? 1 : 0;
}

// The platform counts the ancestors too, so a shown control in a hidden dialog gives 0.
BOOL CWnd::IsWindowVisible() const {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr && ::IsWindowVisible(hwnd) ? 1 : 0;
}

void CWnd::Invalidate(BOOL erase) {
    if (HWND hwnd = HwndOf(this)) {
        ::InvalidateRect(hwnd, nullptr, erase);
    }
}

DWORD CWnd::GetStyle() const {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr ? static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) : 0;
}

DWORD CWnd::GetExStyle() const {
    HWND hwnd = HwndOf(this);
    return hwnd != nullptr ? static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE)) : 0;
}

namespace {

// The style bits a control reads only when it is made, which a change must
// reach through the control's own message.
void ApplyStyleChange(HWND hwnd, ControlKind kind, DWORD before, DWORD after) {
    // before ^ after keeps only the bits that differ, so a control gets a message only when the
    // bits it cares about have really changed.
    switch (kind) {
        case ControlKind::kEdit:
            if ((before ^ after) & ES_READONLY) {
                ::SendMessageW(hwnd, EM_SETREADONLY, (after & ES_READONLY) != 0, 0);
            }
            break;
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kGroupBox:
            // The button type is a number in the low bits, so the masked field is compared as a
            // whole. The message takes the low word of the style; the mask drops the WS_ bits
            // above it.
            if ((before ^ after) & BS_TYPEMASK) {
                ::SendMessageW(hwnd, BM_SETSTYLE, after & 0xFFFF, TRUE);
            }
            break;
        default:
            break;
    }
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return 0;
    }
    const DWORD before = GetStyle();
    // Removal comes first, so a bit named in both arguments ends up set: before 5, remove 4, add 6
    // gives 1 | 6 = 7.
    const DWORD after = (before & ~remove) | add;
    if (before == after) {
        return 0;
    }
    // Visibility and the enabled state change through their calls, which
    // tell the window; the rest are bits the window reads.
    const DWORD kept = WS_VISIBLE | WS_DISABLED;
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((after & ~kept) | (before & kept)));
    // handle_ cannot be null here, because HwndOf found a window through it.
    ApplyStyleChange(hwnd, handle_->kind, before, after);
    // The style written above still has the old WS_DISABLED bit, so the platform sees a real
    // change here and tells the window about it.
    if ((before ^ after) & WS_DISABLED) {
        ::EnableWindow(hwnd, (after & WS_DISABLED) == 0);
    }
    // SW_SHOWNA shows the window without activating it, so a style change does not take the
    // activation from another window.
    if ((before ^ after) & WS_VISIBLE) {
        ::ShowWindow(hwnd, (after & WS_VISIBLE) != 0 ? SW_SHOWNA : SW_HIDE);
    }
    // Flags such as SWP_FRAMECHANGED take effect only through this call. The zeros are ignored
    // because of SWP_NOMOVE and SWP_NOSIZE.
    if (flags != 0) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return;
    }
    // The handle keeps the caller's pointer, which GetFont hands back, so the CFont has to live as
    // long as it is set here.
    handle_->font = font;
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(platform::ui::NativeFont(font)),
                   redraw ? TRUE : FALSE);
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves; afterwards the platform would name the new window.
    CWnd* previous = GetFocus();
    if (HWND hwnd = HwndOf(this)) {
        ::SetFocus(hwnd);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    HWND focused = ::GetFocus();
    if (CWnd* handler = HandlerOf(focused)) {
        return handler;
    }
    // A drop-down box with free text keeps the focus in its own edit field.
    const auto parent = HandleOf(focused != nullptr ? ::GetParent(focused) : nullptr);
    // The check on the kind keeps other parents out: an unbound child directly in a dialog gives
    // null, not the dialog.
    return parent && parent->kind == ControlKind::kComboBox ? parent->handler : nullptr;
}

namespace {

// The platform's icon of an image, made once: windows keep using the
// handle they were given.
HICON NativeIcon(const platform::ui::IconImage& image) {
    // The key is the two addresses, not the pixel values, so pixels changed in place still give
    // the icon made first.
    static std::map<std::pair<const void*, const void*>, HICON> made;
    const auto key =
        std::make_pair(static_cast<const void*>(&image), static_cast<const void*>(image.pixels));
    if (const auto found = made.find(key); found != made.end()) {
        return found->second;
    }
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // rows from the top
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    // A pixel is one 32-bit number, 0xAARRGGBB: 0x80FF0000 is red at about half opacity.
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                        DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (colour == nullptr || bits == nullptr) {
        return nullptr;
    }
    const std::size_t count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Rows of 32-bit pixels need no padding, so the whole image goes over in one copy.
    std::copy(image.pixels, image.pixels + count, static_cast<std::uint32_t*>(bits));
    // The alpha channel decides; the mask only has to exist.
    const int maskStride = ((image.width + 15) / 16) * 2;
    // Rows of a one-bit bitmap are padded to 16 bits: a width of 17 gives (32 / 16) * 2 = 4 bytes
    // a row, a width of 16 gives 2.
    const std::vector<BYTE> maskBits(
        static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(image.height), 0);
    HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, maskBits.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    // The icon gets its own copies of both bitmaps, so they can be deleted right after.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    made.emplace(key, icon);
    return icon;
}

}  // namespace

// The icon goes to the top-level window above this one, so a control can be used to set its
// dialog's icon. WM_SETICON does not take ownership; the handle stays in NativeIcon's map.
void CWnd::SetIcon(const platform::ui::IconImage* icon, BOOL bigIcon) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr || icon == nullptr || icon->pixels == nullptr || icon->width <= 0 ||
        icon->height <= 0) {
        return;
    }
    if (HICON native = NativeIcon(*icon)) {
        ::SendMessageW(::GetAncestor(hwnd, GA_ROOT), WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                       reinterpret_cast<LPARAM>(native));
    }
}

UINT CWnd::GetDpiForWindow() const {
    // A dialog's controls are drawn at the DPI the dialog is laid out at,
    // which follows its monitor's.
    HWND hwnd = HwndOf(this);
    const auto root = HandleOf(hwnd != nullptr ? ::GetAncestor(hwnd, GA_ROOT) : nullptr);
    if (root && root->kind == ControlKind::kDialog && root->dpi != 0) {
        return root->dpi;
    }
    return platform::ui::DpiOf(hwnd);
}
