#include "platform/ui/color.h"

#include "platform/ui/color_native.h"

COLORREF GetSysColor(int index) {
    if (const std::optional<COLORREF> system = platform::ui::native::SystemColor(index)) {
        return *system;
    }
    switch (index) {
        case COLOR_WINDOW:
        case COLOR_BTNHIGHLIGHT:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNFACE:
        case COLOR_3DLIGHT:
            return RGB(212, 208, 200);
        case COLOR_BTNSHADOW:
        case COLOR_GRAYTEXT:
            return RGB(128, 128, 128);
        case COLOR_3DDKSHADOW:
            return RGB(64, 64, 64);
        case COLOR_INACTIVECAPTIONTEXT:
            // The classic scheme's light grey would vanish on a light button;
            // a mid grey keeps disabled captions readable above their emboss
            // (where the system's scheme stands, its own value does).
            return RGB(128, 128, 128);
        default:
            return 0;
    }
}
