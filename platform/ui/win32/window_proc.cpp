// The binding of the platform's windows to their handles, and the layer's
// window procedure in front of each control's class procedure: the class
// handles every message first, then the handler bound now hears of it.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <windowsx.h>

#include <string>
#include <string_view>

#include "platform/ui/win32/dialog_view.h"
#include "platform/ui/win32/gdi_objects.h"

namespace platform::ui {

namespace {

constexpr wchar_t kHandleProperty[] = L"Gaffer.Win32Handle";

std::shared_ptr<Win32Handle>* StoredHandle(HWND hwnd) {
    return hwnd != nullptr
               ? static_cast<std::shared_ptr<Win32Handle>*>(::GetPropW(hwnd, kHandleProperty))
               : nullptr;
}

// Coordinates are signed: a low word of 0xFFFF, as when a captured mouse moves left of the client
// area, gives x = -1, where LOWORD would give 65535.
CPoint PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool IsOwnerDrawButton(const Win32Handle& handle) {
    return (handle.kind == ControlKind::kPushButton || handle.kind == ControlKind::kCheckBox) &&
           (::GetWindowLongPtrW(handle.hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsOwnerDraw(const Win32Handle& handle) {
    return IsOwnerDrawButton(handle) ||
           (handle.kind == ControlKind::kStatic &&
            (::GetWindowLongPtrW(handle.hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW);
}

LRESULT CallClass(const Win32Handle& handle, HWND hwnd, UINT message, WPARAM wParam,
                  LPARAM lParam) {
    return handle.classProc != nullptr
               ? ::CallWindowProcW(handle.classProc, hwnd, message, wParam, lParam)
               : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The messages the handler answers in the class's place.
bool Answer(const std::shared_ptr<Win32Handle>& handle, UINT message, WPARAM wParam, LPARAM lParam,
            LRESULT* result) {
    CWnd* handler = handle->handler;
    switch (message) {
        case WM_SETTEXT:
            if (handler == nullptr) {
                return false;
            }
            *result = handler->OnSetText(
                lParam != 0 ? std::u16string_view(reinterpret_cast<const char16_t*>(lParam))
                            : std::u16string_view());
            return true;
        case WM_ERASEBKGND:
            if (handler == nullptr || !IsOwnerDraw(*handle)) {
                return false;
            }
            {
                CDC dc(platform::ui::SurfaceOn(reinterpret_cast<HDC>(wParam)));
                *result = handler->OnEraseBkgnd(&dc);
            }
            return true;
        case WM_SETCURSOR:
            if (!AnswerSetCursor(*handle, lParam)) {
                return false;
            }
            *result = TRUE;
            return true;
        case WM_GETDLGCODE:
            // The push button with the focus takes Enter, owner-drawn or not:
            // the dialog manager presses the focused button that says it is
            // the default one.
            if (handle->kind != ControlKind::kPushButton) {
                return false;
            }
            *result = CallClass(*handle, handle->hwnd, message, wParam, lParam);
            if (::GetFocus() == handle->hwnd) {
                *result = (*result & ~DLGC_UNDEFPUSHBUTTON) | DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            }
            return true;
        case BM_SETSTYLE:
            // The dialog manager marks its default button through the button
            // type; an owner-drawn button stays owner-drawn.
            if (!IsOwnerDrawButton(*handle)) {
                return false;
            }
            *result = 0;
            return true;
        default:
            return false;
    }
}

// Where the user's input to a list box begins: a press of the button (the
// list announces its change as it is released or dragged) or a key.
bool IsSelectingInput(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message in place of WM_LBUTTONDOWN.
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_CHAR:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Held for the whole message: a handler may destroy the window it came from.
    const std::shared_ptr<Win32Handle> handle = HandleOf(hwnd);
    if (!handle) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        const WNDPROC classProc = handle->classProc;
        UnbindWindow(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc));
        return ::CallWindowProcW(classProc, hwnd, message, wParam, lParam);
    }
    if (handle->kind == ControlKind::kListBox && IsSelectingInput(message)) {
        handle->listBefore = ListStateOf(hwnd);
    }
    LRESULT result = 0;
    if (Answer(handle, message, wParam, lParam, &result)) {
        return result;
    }
    if (PaintDisabledFace(*handle, message, wParam, lParam)) {
        return 0;
    }
    if (message == WM_LBUTTONDBLCLK && handle->kind == ControlKind::kPushButton &&
        IsOwnerDrawButton(*handle)) {
        // An owner-drawn button reports the second press of a double-click
        // as BN_DOUBLECLICKED and no click, which no handler hears: four
        // quick clicks on "+" would step twice. As a plain push button
        // does, it takes the press as a press: down, then a click on release.
        message = WM_LBUTTONDOWN;
    }
    result = CallClass(*handle, hwnd, message, wParam, lParam);
    if (ChangesDisabledFace(*handle, message)) {
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (message == WM_SETFOCUS) {
        // However the focus came (Tab, the arrows, a mnemonic), the control
        // that has it shows.
        ScrollIntoView(::GetParent(hwnd), hwnd);
    }
    DeliverToHandler(*handle, message, wParam, lParam);
    return result;
}

}  // namespace

std::shared_ptr<Win32Handle> HandleOf(HWND hwnd) {
    const auto* stored = StoredHandle(hwnd);
    return stored != nullptr ? *stored : nullptr;
}

CWnd* HandlerOf(HWND hwnd) {
    const auto* stored = StoredHandle(hwnd);
    return stored != nullptr ? (*stored)->handler : nullptr;
}

std::shared_ptr<Win32Handle> BindWindow(HWND hwnd, ControlKind kind) {
    if (hwnd == nullptr || StoredHandle(hwnd) != nullptr) {
        return nullptr;
    }
    auto handle = std::make_shared<Win32Handle>();
    handle->hwnd = hwnd;
    handle->kind = kind;
    handle->id = static_cast<int>(::GetDlgCtrlID(hwnd));
    auto* stored = new std::shared_ptr<Win32Handle>(handle);
    if (!::SetPropW(hwnd, kHandleProperty, stored)) {
        delete stored;
        return nullptr;
    }
    if (kind != ControlKind::kDialog) {
        handle->classProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
    }
    return handle;
}

// Clearing hwnd tells everyone still holding the record, such as a CWnd, that the window is gone.
// Only the property's share is deleted, and a second call does nothing.
void UnbindWindow(HWND hwnd) {
    auto* stored = StoredHandle(hwnd);
    if (stored == nullptr) {
        return;
    }
    ::RemovePropW(hwnd, kHandleProperty);
    (*stored)->hwnd = nullptr;
    (*stored)->trackingLeave = false;
    delete stored;
}

ListState ListStateOf(HWND list) {
    ListState state;
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(list, GWL_STYLE));
    // The style decides which messages apply: LB_GETSELCOUNT is an error on a single-selection
    // list, and LB_GETCURSEL does not describe a multiple selection.
    if (style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
        const LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
        if (count > 0) {
            state.selected.resize(static_cast<std::size_t>(count));
            const LRESULT got = ::SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                               reinterpret_cast<LPARAM>(state.selected.data()));
            // Keeps only what the list really copied: 3 announced and 2 copied leaves 2 entries,
            // and LB_ERR (-1) leaves none.
            state.selected.resize(static_cast<std::size_t>(got > 0 ? got : 0));
        }
    } else if (const LRESULT selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0); selected >= 0) {
        // LB_GETCURSEL answers LB_ERR (-1) when nothing is selected, which leaves the vector
        // empty.
        state.selected.push_back(static_cast<int>(selected));
    }
    state.caret = static_cast<int>(::SendMessageW(list, LB_GETCARETINDEX, 0, 0));
    return state;
}

ControlKind KindOfWindow(HWND hwnd) {
    wchar_t name[32] = {};
    ::GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    const std::wstring_view cls(name);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
    // The system's class name for dialog boxes.
    if (cls == L"#32770") {
        return ControlKind::kDialog;
    }
    if (cls == L"Edit") {
        return ControlKind::kEdit;
    }
    if (cls == L"ComboBox") {
        return ControlKind::kComboBox;
    }
    if (cls == L"ListBox") {
        return ControlKind::kListBox;
    }
    if (cls == L"Button") {
        // Radio buttons count as check boxes, so the check mark functions of CWnd work on them
        // too. An owner-drawn button falls to the default and is a push button.
        switch (style & BS_TYPEMASK) {
            case BS_GROUPBOX:
                return ControlKind::kGroupBox;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return ControlKind::kCheckBox;
            default:
                return ControlKind::kPushButton;
        }
    }
    // Catches every class not named above, and also a failed GetClassNameW, which leaves the name
    // empty.
    return ControlKind::kStatic;
}

void DeliverToHandler(Win32Handle& handle, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* handler = handle.handler;
    if (handler == nullptr) {
        return;
    }
    const auto flags = static_cast<UINT>(wParam);
    switch (message) {
        case WM_MOUSEMOVE:
            handler->OnMouseMove(flags, PointOf(lParam));
            break;
        case WM_LBUTTONDOWN:
            handler->OnLButtonDown(flags, PointOf(lParam));
            break;
        case WM_LBUTTONUP:
            handler->OnLButtonUp(flags, PointOf(lParam));
            break;
        case WM_MOUSELEAVE:
            // One leave per request of the layer's; the class's own
            // tracking (hot buttons) ends here too and is not ours to report.
            if (handle.trackingLeave) {
                handle.trackingLeave = false;
                handler->OnMouseLeave(wParam, lParam);
            }
            break;
        case WM_SIZE:
            handler->OnSize(flags, LOWORD(lParam), HIWORD(lParam));
            break;
        default:
            break;
    }
}

bool AnswerSetCursor(const Win32Handle& handle, LPARAM lParam) {
    if (handle.cursor == nullptr || LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    ::SetCursor(NativeCursor(handle.cursor));
    return true;
}

}  // namespace platform::ui

BOOL TrackMouseEvent(platform::ui::MouseTrackRequest* request) {
    if (request == nullptr || request->hwndTrack == nullptr || !request->hwndTrack->Exists()) {
        return 0;
    }
    platform::ui::Win32Handle& handle = *platform::ui::Native(request->hwndTrack);
    if (request->dwFlags & TME_LEAVE) {
        handle.trackingLeave = !(request->dwFlags & TME_CANCEL);
    }
    TRACKMOUSEEVENT native{};
    native.cbSize = sizeof(native);
    native.dwFlags = request->dwFlags;
    native.hwndTrack = handle.hwnd;
    native.dwHoverTime = request->dwHoverTime != 0 ? request->dwHoverTime : HOVER_DEFAULT;
    return ::TrackMouseEvent(&native);
}
