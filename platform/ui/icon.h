#pragma once
// An image for window icons, as plain data: width × height pixels of
// 0xAARRGGBB, rows from the top.

#include <cstdint>

namespace platform::ui {

struct IconImage {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

}  // namespace platform::ui
