// The Win32 backend's CWnd members that reach the platform's window: its
// parent, its text, its context, and the check marks of check boxes.

#include "platform/ui/win32/gdi_objects.h"
#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <map>
#include <string>

using platform::ui::HandlerOf;
using platform::ui::HwndOf;

namespace {

// wchar_t is 16 bits wide on Windows, so no conversion is needed. The pointer lasts only as long
// as the string is alive and unchanged.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

CWnd* CWnd::GetParent() const {
    HWND hwnd = HwndOf(this);
    // For a popup window ::GetParent returns the owner, which is not a parent, hence the check for
    // WS_CHILD.
    if (hwnd == nullptr || (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0) {
        return nullptr;
    }
    return HandlerOf(::GetParent(hwnd));
}

std::u16string CWnd::GetWindowText() const {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) {
        return {};
    }
    // GetWindowTextW also writes a terminator: a length of 2 needs 3 units, and the resize below
    // cuts back to the 2 copied.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = ::GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

LRESULT CWnd::OnSetText(std::u16string_view text) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return 0;
    }
    const std::u16string terminated(text);
    const auto lParam = reinterpret_cast<LPARAM>(Wide(terminated));
    // The class's own procedure stores it; past the layer's, which would
    // hand it back here.
    if (WNDPROC classProc = platform::ui::Native(handle_.get())->classProc) {
        return ::CallWindowProcW(classProc, hwnd, WM_SETTEXT, 0, lParam);
    }
    return ::DefDlgProcW(hwnd, WM_SETTEXT, 0, lParam);
}

namespace {

// The system font at a window's DPI. The stock one is made once, at one
// DPI (Wine's at 96 whatever the screen's), and the context of a window
// drawn at another would measure in it.
HFONT SystemFontAt(UINT dpi) {
    static std::map<UINT, HFONT> made;
    if (const auto found = made.find(dpi); found != made.end()) {
        return found->second;
    }
    auto* stock = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    LOGFONTW lf{};
    HFONT font = nullptr;
    if (::GetObjectW(stock, sizeof(lf), &lf) != 0) {
        // The system font's cell is 16 pixels high at 96 pixels per inch.
        lf.lfHeight = ::MulDiv(16, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        lf.lfWidth = 0;
        font = ::CreateFontIndirectW(&lf);
    }
    made.emplace(dpi, font);
    return font;
}

}  // namespace

CDC* CWnd::GetDC() {
    // The platform's context of a window has the system font selected, not
    // the window's own.
    HWND hwnd = HwndOf(this);
    auto* dc = new CDC(platform::ui::SurfaceOn(::GetDC(hwnd)));
    dc->SelectStockObject(SYSTEM_FONT);
    const UINT dpi = GetDpiForWindow();
    if (HFONT scaled = dpi != USER_DEFAULT_SCREEN_DPI ? SystemFontAt(dpi) : nullptr) {
        ::SelectObject(platform::ui::HdcOf(*dc), scaled);
    }
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (dc == nullptr) {
        return 0;
    }
    HDC hdc = platform::ui::HdcOf(*dc);
    delete dc;
    return hdc != nullptr ? ::ReleaseDC(HwndOf(this), hdc) : 1;
}

namespace platform::ui::native {

namespace {

// Only check boxes keep a check mark; the platform's push buttons may hold
// one in their state bits, which the layer never shows.
HWND CheckBoxOf(const CWnd& button) {
    return button.GetSafeHwnd() != nullptr && button.Handle()->kind == ControlKind::kCheckBox
               ? HwndOf(&button)
               : nullptr;
}

}  // namespace

int GetCheck(const CWnd& button) {
    HWND box = CheckBoxOf(button);
    return box != nullptr && ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_CHECKED
                                                                                   : BST_UNCHECKED;
}

void SetCheck(CWnd& button, int check) {
    if (HWND box = CheckBoxOf(button)) {
        ::SendMessageW(box, BM_SETCHECK, check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

}  // namespace platform::ui::native
