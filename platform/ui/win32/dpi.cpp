#include "platform/ui/win32/dpi.h"
// dpi.h first: it brings the platform's headers.

namespace platform::ui {

UINT DpiOf(HWND hwnd) {
    const UINT dpi = hwnd != nullptr ? ::GetDpiForWindow(hwnd) : 0;
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int MetricForDpi(int index, UINT dpi) {
    return ::GetSystemMetricsForDpi(index, dpi);
}

RECT FrameForDpi(DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    return frame;
}

void KeepDialogScalingOurs(HWND dialog) {
    // Windows 10 1803 and later; where the call is missing (Wine, older
    // systems) the system does no rescaling of its own either.
    using SetBehavior =
        BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    static const auto set = reinterpret_cast<SetBehavior>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
    if (set != nullptr) {
        set(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
}

}  // namespace platform::ui
