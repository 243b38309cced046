#include "resources/icon_file.h"

#include <cstddef>

namespace resources {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> IcoFile(const platform::ui::IconImage& icon) {
    const auto width = static_cast<std::uint32_t>(icon.width);
    const auto height = static_cast<std::uint32_t>(icon.height);
    const std::uint32_t maskRow = (width + 31) / 32 * 4;  // 1 bit a pixel, rows of whole dwords
    const std::uint32_t imageBytes = 40 + width * height * 4 + maskRow * height;
    constexpr std::uint32_t kHeaders = 6 + 16;

    std::vector<std::uint8_t> out;
    out.reserve(kHeaders + imageBytes);
    // ICONDIR: reserved, type 1 (icon), one image.
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, 1, 2);
    // ICONDIRENTRY: width and height (0 stands for 256), no palette, one
    // plane, 32 bits, then where the image is.
    Put(out, width & 0xFF, 1);
    Put(out, height & 0xFF, 1);
    Put(out, 0, 1);
    Put(out, 0, 1);
    Put(out, 1, 2);
    Put(out, 32, 2);
    Put(out, imageBytes, 4);
    Put(out, kHeaders, 4);
    // BITMAPINFOHEADER: the height counts the colour rows and the mask's.
    Put(out, 40, 4);
    Put(out, width, 4);
    Put(out, height * 2, 4);
    Put(out, 1, 2);
    Put(out, 32, 2);
    Put(out, 0, 4);  // BI_RGB
    Put(out, width * height * 4 + maskRow * height, 4);
    for (int i = 0; i < 4; ++i) {
        Put(out, 0, 4);
    }
    // Rows from the bottom, each pixel B, G, R, A: 0xAARRGGBB little-endian.
    for (std::uint32_t y = height; y-- > 0;) {
        for (std::uint32_t x = 0; x < width; ++x) {
            Put(out, icon.pixels[static_cast<std::size_t>(y) * width + x], 4);
        }
    }
    out.insert(out.end(), static_cast<std::size_t>(maskRow) * height, 0);
    return out;
}

}  // namespace resources
