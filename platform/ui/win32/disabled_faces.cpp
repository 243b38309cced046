// The faces of disabled check boxes and drop-down lists. The platform draws
// their text in its grey over whatever the colour query answered, so the
// window's browse mode (where the player's values stand in disabled
// controls) would lose their colours: a form of 7 in grey, not red. The
// backend paints those faces itself instead, in the colours the query
// answers: the check box's box in the platform's disabled look and its text
// in the answered colour; the drop-down list's frame and arrow as the
// platform draws them, its field over with the answer.

#include "platform/ui/win32/dpi.h"
#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <algorithm>
#include <string>

namespace platform::ui {

namespace {

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        std::max(0, ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())))));
    return text;
}

// The colour query's answer for the control, set on hdc: its brush.
HBRUSH AskColours(HWND control, HDC hdc) {
    HWND parent = ::GetParent(control);
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(hdc),
                                                         reinterpret_cast<LPARAM>(control)));
    return brush != nullptr ? brush : ::GetSysColorBrush(COLOR_BTNFACE);
}

// A check box as the platform lays it out: the box at the left, centred
// down, 12 pixels and one at 96 per inch; the text half a digit's width
// beyond it, on one line, centred down.
void PaintCheckBox(HWND hwnd, HDC hdc) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HBRUSH brush = AskColours(hwnd, hdc);
    ::FillRect(hdc, &client, brush);
    const int box = ::MulDiv(12, static_cast<int>(DpiOf(hwnd)), USER_DEFAULT_SCREEN_DPI) + 1;
    const LONG top = (client.bottom - box) / 2;
    RECT boxRect{client.left, top, client.left + box, top + box};
    UINT state = DFCS_BUTTONCHECK | DFCS_INACTIVE;
    if (::SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        state |= DFCS_CHECKED;
    }
    ::DrawFrameControl(hdc, &boxRect, DFC_BUTTON, state);

    auto font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(hdc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    SIZE digit{};
    ::GetTextExtentPoint32W(hdc, L"0", 1, &digit);
    RECT text = client;
    text.left = boxRect.right + digit.cx / 2;
    const std::wstring caption = TextOf(hwnd);
    const int mode = ::SetBkMode(hdc, TRANSPARENT);
    ::DrawTextW(hdc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    ::SetBkMode(hdc, mode);
    ::SelectObject(hdc, previous);
}

// A drop-down list: the platform's face first (frame, arrow), then its
// field over with the selected item in the answered colours, where and as
// the platform writes it.
void PaintDropDownList(const Win32Handle& handle, HDC hdc, UINT message, LPARAM flags) {
    HWND hwnd = handle.hwnd;
    ::CallWindowProcW(handle.classProc, hwnd, message, reinterpret_cast<WPARAM>(hdc),
                      message == WM_PRINTCLIENT ? flags : 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (::GetComboBoxInfo(hwnd, &info) == 0) {
        return;
    }
    const RECT field = info.rcItem;
    HBRUSH brush = AskColours(hwnd, hdc);
    ::FillRect(hdc, &field, brush);
    const auto selected = ::SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
    if (selected < 0) {
        return;
    }
    const auto length = ::SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length <= 0) {
        return;
    }
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                   reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    auto font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(hdc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    const int mode = ::SetBkMode(hdc, TRANSPARENT);
    ::ExtTextOutW(hdc, field.left + 1, field.top + 1, ETO_CLIPPED, &field, item.c_str(),
                  static_cast<UINT>(item.size()), nullptr);
    ::SetBkMode(hdc, mode);
    ::SelectObject(hdc, previous);
}

bool HasOwnFace(const Win32Handle& handle) {
    if (handle.hwnd == nullptr || ::IsWindowEnabled(handle.hwnd) != 0) {
        return false;
    }
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(handle.hwnd, GWL_STYLE));
    switch (handle.kind) {
        case ControlKind::kCheckBox:
            return (style & BS_TYPEMASK) == BS_CHECKBOX || (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
        case ControlKind::kComboBox:
            return (style & 0x3) == CBS_DROPDOWNLIST;
        default:
            return false;
    }
}

}  // namespace

bool PaintDisabledFace(const Win32Handle& handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message != WM_PAINT && message != WM_PRINTCLIENT) || !HasOwnFace(handle)) {
        return false;
    }
    PAINTSTRUCT paint{};
    HDC hdc = message == WM_PRINTCLIENT || wParam != 0 ? reinterpret_cast<HDC>(wParam)
                                                       : ::BeginPaint(handle.hwnd, &paint);
    if (hdc != nullptr) {
        const int saved = ::SaveDC(hdc);
        if (handle.kind == ControlKind::kCheckBox) {
            PaintCheckBox(handle.hwnd, hdc);
        } else {
            PaintDropDownList(handle, hdc, message, lParam);
        }
        ::RestoreDC(hdc, saved);
    }
    if (message == WM_PAINT && wParam == 0) {
        ::EndPaint(handle.hwnd, &paint);
    }
    return true;
}

bool ChangesDisabledFace(const Win32Handle& handle, UINT message) {
    switch (message) {
        case BM_SETCHECK:
        case CB_SETCURSEL:
        case WM_SETTEXT:
        case WM_ENABLE:
        case WM_SETFONT:
            return HasOwnFace(handle);
        default:
            return false;
    }
}

}  // namespace platform::ui
