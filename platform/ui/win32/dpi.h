#pragma once
// The scale the backend's windows are drawn at (private to the Win32
// backend). The program is aware of each monitor's DPI (its manifest), so
// the system stretches nothing: the dialog's font, dialog units, frames and
// scroll bars are each taken at the DPI of the window's monitor, and made
// again when the window moves to a monitor of another (WM_DPICHANGED).

#include "platform/ui/win32/win32.h"
// win32.h first: see there.

namespace platform::ui {

// The window's DPI; USER_DEFAULT_SCREEN_DPI without a window.
UINT DpiOf(HWND hwnd);
// A system metric (scroll bar widths, the check box) at that DPI.
int MetricForDpi(int index, UINT dpi);
// The frame around a client area of that style, at that DPI.
RECT FrameForDpi(DWORD style, DWORD exStyle, UINT dpi);
// The dialog's controls and fonts follow a new DPI through the layer alone:
// the system's own rescaling of dialogs (Windows 10 1703 on) would move the
// controls and change the fonts under it.
void KeepDialogScalingOurs(HWND dialog);

}  // namespace platform::ui
