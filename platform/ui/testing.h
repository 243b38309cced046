#pragma once
// Driving real widgets from tests without naming the toolkit: grab a window's
// pixels, click, move the mouse, press keys, type. Everything is delivered at
// once (no event loop needed) as the toolkit would deliver user input.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

class CWnd;
class CListBox;
class CComboBox;

namespace platform::ui::testing {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the top

    COLORREF At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool SavePng(const std::string& path) const;
};

enum class Key { kEnter, kEscape, kSpace, kTab, kBackspace, kUp, kDown, kHome, kEnd };
enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2 };

// Shows the window (a dialog modelessly) and lets it settle.
void Show(CWnd& wnd);
// Runs pending toolkit events (deferred repaints and the like).
void ProcessEvents();
// Runs work from the event loop as soon as it next turns, e.g. inside a
// modal dialog's loop.
void RunSoon(std::function<void()> work);
// The window of the layer the user works in now (a modal dialog while it
// runs), or null.
CWnd* ActiveWindow();

// A dialog's whole client area, also where it is scrolled out of view.
Image Grab(CWnd& wnd);
// The part of the image inside rect, cut to the image's bounds.
Image Crop(const Image& image, const CRect& rect);
// The control's window rectangle in the dialog's client coordinates.
CRect PlaceInDialog(const CWnd& dialog, const CWnd& control);
// The control's pixels as the dialog shows them, with whatever lies beneath
// it, once pending repaints have run.
Image GrabInDialog(CWnd& dialog, const CWnd& control);
// How many pixels of the image have exactly this colour.
int CountColor(const Image& image, COLORREF color);

// The floor of a window's screenshot: a bare toolkit window of the image's
// size showing its pixels, shown, grabbed and written as PNG the way
// SaveWindowImage writes a window. False when the file cannot be written.
bool ShowPixelsAndSave(const Image& image, const std::u16string& pngPath);

// The screen area windows may take, in place of the screen's own (none:
// the screen's again).
void SetAvailableArea(std::optional<CRect> area);
// Where a dialog shows its controls, in its client coordinates (empty for
// other windows), how far it scrolls, and scrolling it as its bars do.
CRect ViewArea(const CWnd& dialog);
CSize ScrollRange(const CWnd& dialog);
void ScrollDialog(CWnd& dialog, CPoint to);

// The dialog moved to a monitor of this DPI, as the platform tells a window
// drawn at its monitor's scale (WM_DPICHANGED, the window's rectangle in
// proportion). False where the toolkit scales the drawing itself (Qt):
// there the window's pixels never change with the DPI.
bool SetDpi(CWnd& dialog, UINT dpi);

// The room a control's own text needs as the toolkit draws it, and the room
// the control gives it (pixels; a label's height counts its wrapped lines).
struct TextFit {
    CSize needed;
    CSize available;
    bool Fits() const { return needed.cx <= available.cx && needed.cy <= available.cy; }
};
TextFit MeasureText(const CWnd& control);
// The toolkit's family that the platform's dialog face resolves to.
std::string DialogFaceName();

// Points are in the window's client coordinates; the default is its centre.
void Click(CWnd& wnd);
void Click(CWnd& wnd, CPoint at, unsigned modifiers = kNoModifier);
void Press(CWnd& wnd, CPoint at);
// The whole sequence the toolkit delivers for a double-click at the centre:
// press, release, double-click, release.
void DoubleClick(CWnd& wnd);
void Release(CWnd& wnd, CPoint at);
void MouseMove(CWnd& wnd, CPoint at);
// The mouse leaving the window.
void MouseLeave(CWnd& wnd);

// Sent to the window, which passes on what it does not handle.
void KeyClick(CWnd& wnd, Key key, unsigned modifiers = kNoModifier);
// Alt with the letter a control's text marks (its '&' mnemonic), sent where
// the window's keys go.
void PressMnemonic(CWnd& wnd, char letter);
// ASCII only; set other text with SetWindowText.
void TypeText(CWnd& wnd, std::string_view ascii);
// The close box of a top-level window.
void CloseWindow(CWnd& wnd);

// The user clicking a list box item (with shift or control for extended selection).
void ClickItem(CListBox& list, int index, unsigned modifiers = kNoModifier);
// The whole double-click sequence on a list box item.
void DoubleClickItem(CListBox& list, int index);
// The user choosing an item of a drop-down list.
void ChooseItem(CComboBox& combo, int index);

// The toolkit's class of the window's widget ("QPushButton", ...).
std::string ToolkitClassName(const CWnd& wnd);

}  // namespace platform::ui::testing
