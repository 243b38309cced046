// Icon 128: a small football pitch, drawn here rather than shipped as a file.

#include <array>
#include <cstdint>
#include <cstdlib>

#include "resources/dialog129.h"

namespace resources {

namespace {

constexpr int kSize = 32;

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kGrass = 0xFF2E8B3A;
constexpr std::uint32_t kStripe = 0xFF35A043;
constexpr std::uint32_t kChalk = 0xFFF4F4F4;
constexpr std::uint32_t kEdge = 0xFF1B5E25;

std::array<std::uint32_t, kSize * kSize> DrawPitch() {
    std::array<std::uint32_t, kSize * kSize> px{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint32_t c = kClear;
            const bool inside = x >= 1 && x <= 30 && y >= 4 && y <= 27;
            if (inside) {
                c = ((x / 4) % 2 == 0) ? kGrass : kStripe;
                const bool border = x == 1 || x == 30 || y == 4 || y == 27;
                const bool touch = x == 3 || x == 28 || y == 6 || y == 25;
                const bool inTouch = x >= 3 && x <= 28 && y >= 6 && y <= 25;
                const int dx = x - 15;
                const int dy = y - 15;
                const int r2 = dx * dx + dy * dy;
                const bool circle = r2 >= 16 && r2 <= 26;
                const bool halfway = x == 15 && inTouch;
                const bool boxes = (y >= 11 && y <= 19) && (x == 8 || x == 22) && inTouch;
                const bool boxLines =
                    (y == 11 || y == 19) && ((x >= 3 && x <= 8) || (x >= 22 && x <= 28));
                if (border) {
                    c = kEdge;
                } else if ((touch && inTouch) || circle || halfway || boxes || boxLines) {
                    c = kChalk;
                }
            }
            px[static_cast<std::size_t>(y * kSize + x)] = c;
        }
    }
    return px;
}

}  // namespace

const platform::ui::IconImage& AppIcon() {
    static const std::array<std::uint32_t, kSize* kSize> pixels = DrawPitch();
    static const platform::ui::IconImage icon{kSize, kSize, pixels.data()};
    return icon;
}

}  // namespace resources
