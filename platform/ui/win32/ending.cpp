// The endings as Windows brings them to a windowed program: the end of the
// session, asked of every top-level window (WM_QUERYENDSESSION) and then
// told (WM_ENDSESSION), after which the system ends the process. A hidden
// top-level window of the layer's own hears them, so they reach the main
// window whatever dialog stands. Windows sends a windowed program no
// signal; the console's Ctrl-C reaches only what temp_files removes.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include "platform/ui/app.h"
#include "platform/ui/ending.h"
#include "platform/ui/ending_steps.h"
#include "platform/ui/win32/wnd_host.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
namespace {

constexpr const wchar_t* kClassName = L"GafferEndingWindow";
bool g_watching = false;

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            // The session is let end: nothing here asks the user anything.
            if (g_watching) {
                AskEndSession();
            }
            return TRUE;
        case WM_ENDSESSION:
            if (g_watching && wParam != 0) {
                g_watching = false;
                EndNow(Ending::kSessionEnd);
            }
            return 0;
        default:
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND EndingWindow() {
    static const HWND window = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassExW(&windowClass);
        // Top-level (a message-only window hears no broadcast), never shown.
        return ::CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    }();
    return window;
}

BOOL CALLBACK CloseIfModal(HWND hwnd, LPARAM mainWindow) {
    wchar_t name[16] = {};
    ::GetClassNameW(hwnd, name, 16);
    // The dialog class: message boxes and the file dialogs.
    if (hwnd != reinterpret_cast<HWND>(mainWindow) && ::IsWindowVisible(hwnd) &&
        ::IsWindowEnabled(hwnd) && lstrcmpW(name, L"#32770") == 0) {
        ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

}  // namespace

void WatchEndings() {
    EndingWindow();
    g_watching = true;
}

void StopWatchingEndings() {
    g_watching = false;
}

void FinishEnding() {}

void CloseModalWindows() {
    CWinApp* app = AfxGetApp();
    const HWND main = app != nullptr ? HwndOf(app->m_pMainWnd) : nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseIfModal, reinterpret_cast<LPARAM>(main));
}

}  // namespace platform::ui

namespace platform::ui::testing {

bool DeliverEnding(Ending ending) {
    if (ending != Ending::kSessionEnd) {
        return false;
    }
    const HWND window = EndingWindow();
    if (::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) == FALSE) {
        return false;
    }
    ::SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return true;
}

void ResetEndings() {
    ForgetEnding();
    g_watching = true;
}

}  // namespace platform::ui::testing
