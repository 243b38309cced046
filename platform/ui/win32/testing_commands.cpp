#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <shlobj.h>

#include <iterator>

#include "platform/ui/testing.h"
#include "platform/ui/testing_commands.h"

namespace platform::ui::testing {
namespace {

// A key message as a dialog's loop handles it: the dialog manager first.
void Deliver(MSG msg) {
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (root != nullptr && ::IsDialogMessageW(root, &msg) != 0) {
        return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

MSG KeyMessage(HWND hwnd, UINT message, WPARAM key) {
    const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    LPARAM flags = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (message == WM_KEYUP) {
        flags |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = flags;
    msg.time = ::GetTickCount();
    return msg;
}

POINT ScreenPoint(HWND hwnd, std::optional<CPoint> at) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    POINT point = at ? POINT{at->x, at->y} : POINT{client.right / 2, client.bottom / 2};
    ::ClientToScreen(hwnd, &point);
    return point;
}

}  // namespace

void PressChord(CWnd& window, const KeyChord& chord) {
    HWND hwnd = HwndOf(&window);
    if (hwnd == nullptr) {
        return;
    }
    HWND focus = ::GetFocus();
    HWND target = focus != nullptr && (focus == hwnd || ::IsChild(hwnd, focus) != 0) ? focus : hwnd;
    BYTE saved[256] = {};
    ::GetKeyboardState(saved);
    BYTE held[256];
    std::copy(std::begin(saved), std::end(saved), std::begin(held));
    if (chord.modifiers & kChordControl) {
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    }
    if (chord.modifiers & kChordShift) {
        held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    }
    if (chord.modifiers & kChordAlt) {
        held[VK_MENU] = held[VK_LMENU] = 0x80;
    }
    ::SetKeyboardState(held);
    const auto key = static_cast<WPARAM>(chord.key);
    Deliver(KeyMessage(target, WM_KEYDOWN, key));
    if (::IsWindow(target) != 0) {
        Deliver(KeyMessage(target, WM_KEYUP, key));
    }
    ::SetKeyboardState(saved);
    ProcessEvents();
}

void SendContextMenuRequest(CWnd& control, std::optional<CPoint> at) {
    HWND hwnd = HwndOf(&control);
    if (hwnd == nullptr) {
        return;
    }
    // What the system sends the window under a right click once the button
    // is released; a control without a menu passes it to its parent.
    const POINT point = ScreenPoint(hwnd, at);
    POINT inClient = point;
    ::ScreenToClient(hwnd, &inClient);
    HWND under = ::ChildWindowFromPointEx(hwnd, inClient, CWP_SKIPINVISIBLE);
    if (under == nullptr) {
        under = hwnd;
    }
    ::SendMessageW(under, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(under),
                   MAKELPARAM(point.x, point.y));
}

void TypeComposed(CWnd& window, std::u16string_view text) {
    HWND hwnd = HwndOf(&window);
    if (hwnd == nullptr) {
        return;
    }
    HWND focus = ::GetFocus();
    HWND target = focus != nullptr && (focus == hwnd || ::IsChild(hwnd, focus) != 0) ? focus : hwnd;
    // An input method's result reaches a window of the wide procedures as
    // characters, one code unit each.
    for (const char16_t unit : text) {
        MSG msg{};
        msg.hwnd = target;
        msg.message = WM_CHAR;
        msg.wParam = unit;
        msg.lParam = 1;
        Deliver(msg);
    }
}

bool DropFiles(CWnd& window, const std::vector<std::u16string>& paths, std::optional<CPoint> at) {
    HWND hwnd = HwndOf(&window);
    if (hwnd == nullptr || (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
        return false;
    }
    // The block the shell hands over: DROPFILES, then the wide paths, each
    // ending in a zero, and one zero more.
    std::size_t units = 1;
    for (const std::u16string& path : paths) {
        units += path.size() + 1;
    }
    HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    if (block == nullptr) {
        return false;
    }
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    const POINT point = ScreenPoint(hwnd, at);
    POINT inClient = point;
    ::ScreenToClient(hwnd, &inClient);
    header->pt = inClient;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
    for (const std::u16string& path : paths) {
        text = std::copy(path.begin(), path.end(), text);
        *text++ = L'\0';
    }
    *text = L'\0';
    ::GlobalUnlock(block);
    ::SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    ProcessEvents();
    return true;
}

}  // namespace platform::ui::testing
