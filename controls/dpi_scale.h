#pragma once
// The sizes the owner-drawn controls draw in pixels of a screen of 96 pixels
// per inch (a frame line, a corner, a nudge), at the window's own scale: a
// line one pixel wide at 96 is two at 144 and 192, rounded half up as the
// platform's MulDiv rounds.

#include "platform/ui/wnd.h"

constexpr int ScaledPixels(int pixels, UINT dpi) {
    return (pixels * static_cast<int>(dpi) + static_cast<int>(USER_DEFAULT_SCREEN_DPI) / 2) /
           static_cast<int>(USER_DEFAULT_SCREEN_DPI);
}
static_assert(ScaledPixels(1, 96) == 1 && ScaledPixels(1, 144) == 2 && ScaledPixels(5, 192) == 10);
