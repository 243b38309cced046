#pragma once
// How a dialog larger than the screen shows its controls (private to the
// Win32 backend): the window takes the room there is and scrolls its
// client area; the tests read and drive it through these.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <optional>

#include "platform/ui/geometry.h"

class CWnd;

namespace platform::ui {

// The screen area a window may take; tests may set it in place of the
// work area of the window's monitor.
std::optional<CRect>& AvailableAreaOverride();
CRect AvailableArea(HWND window);

// Where the dialog shows its controls, in its client coordinates (empty for
// other windows), how far it scrolls, and scrolling it as its bars do.
CRect DialogViewArea(const CWnd& dialog);
CSize DialogScrollRange(const CWnd& dialog);
void ScrollDialogTo(CWnd& dialog, CPoint to);

// The dialog's own scroll bars (WM_HSCROLL, WM_VSCROLL) and the mouse wheel
// over it; false when there is nothing of the dialog's to scroll.
bool ScrollByBar(HWND dialog, UINT message, WPARAM wParam);
bool ScrollByWheel(HWND dialog, WPARAM wParam);

// Scrolls the dialog just enough that the control, which has just taken
// the focus from the keyboard (Tab, the arrows, a mnemonic) or the program,
// shows whole (its top left part when it is larger than the view).
void ScrollIntoView(HWND dialog, HWND control);

// While it lives, a dialog larger than the screen stands at its whole
// content's size, unscrolled and without its bars, so that a picture of its
// client holds every control; then it is as it was. Other windows stay.
class WholeContentShown {
  public:
    explicit WholeContentShown(HWND window);
    ~WholeContentShown();
    WholeContentShown(const WholeContentShown&) = delete;
    WholeContentShown& operator=(const WholeContentShown&) = delete;

  private:
    HWND hwnd_ = nullptr;
    POINT scrolled_{0, 0};
};

}  // namespace platform::ui
