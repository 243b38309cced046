// What the tests' helpers do the same on every backend: cutting a control's
// part out of a grabbed window, counting its colours, the active window.

#include <algorithm>

#include "platform/ui/app_native.h"
#include "platform/ui/testing.h"
#include "platform/ui/wnd.h"

namespace platform::ui::testing {

CWnd* ActiveWindow() {
    return native::ActiveWindow();
}

Image Crop(const Image& image, const CRect& rect) {
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    Image part;
    part.width = std::max(0, std::min<int>(rect.right, image.width) - left);
    part.height = std::max(0, std::min<int>(rect.bottom, image.height) - top);
    part.pixels.reserve(static_cast<std::size_t>(part.width) *
                        static_cast<std::size_t>(part.height));
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            part.pixels.push_back(image.At(left + x, top + y));
        }
    }
    return part;
}

CRect PlaceInDialog(const CWnd& dialog, const CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

Image GrabInDialog(CWnd& dialog, const CWnd& control) {
    ProcessEvents();
    return Crop(Grab(dialog), PlaceInDialog(dialog, control));
}

int CountColor(const Image& image, COLORREF color) {
    return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), color));
}

}  // namespace platform::ui::testing
