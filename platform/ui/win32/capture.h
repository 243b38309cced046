#pragma once
// A window's client area as the platform paints it, read back into memory
// (private to the Win32 backend): the screenshot and the tests' grabs.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::ui {

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xFFRRGGBB, rows from the top
};

// The whole client area, also where it is covered or off the screen; none
// when the window is gone or cannot be painted into memory.
std::optional<CapturedImage> CaptureClient(HWND hwnd);

}  // namespace platform::ui
