// Icon 128: a small football pitch, drawn from its description rather than
// shipped as a file.

#include "resources/app_icon.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "resources/dialog129.h"

namespace resources {

namespace {

constexpr std::uint32_t kGrass = 0xFF2E8B3A;
constexpr std::uint32_t kStripe = 0xFF35A043;
constexpr std::uint32_t kChalk = 0xFFF4F4F4;
constexpr std::uint32_t kEdge = 0xFF1B5E25;

using enum IconShapeKind;

// The pitch fills x 1–31, y 4–28 of the grid; the rest stays clear. Every
// line is placed about the grid's middle, (16, 16), so the picture is the
// same mirrored either way; the halfway line is two units wide to lie on
// whole units about it, sharp at 32 pixels.
constexpr std::array kShapes{
    IconShape{kFill, kGrass, 1, 4, 31, 28, 0},
    // Mowing stripes, bands of four columns, one under the halfway line.
    IconShape{kFill, kStripe, 6, 4, 10, 28, 0},
    IconShape{kFill, kStripe, 14, 4, 18, 28, 0},
    IconShape{kFill, kStripe, 22, 4, 26, 28, 0},
    // Touch and goal lines, the centre circle, the halfway line, the boxes.
    IconShape{kFrame, kChalk, 3, 6, 29, 26, 1},
    IconShape{kRing, kChalk, 10.9, 10.9, 21.1, 21.1, 1.1},
    IconShape{kFill, kChalk, 15, 6, 17, 26, 0},
    IconShape{kFrame, kChalk, 3, 11, 9, 21, 1},
    IconShape{kFrame, kChalk, 23, 11, 29, 21, 1},
    IconShape{kFrame, kEdge, 1, 4, 31, 28, 1},
};

// Points per pixel along each axis.
constexpr int kSamples = 4;

bool InBox(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

std::uint32_t ColourAt(double x, double y) {
    for (auto it = kShapes.rbegin(); it != kShapes.rend(); ++it) {
        if (Covers(*it, x, y)) {
            return it->argb;
        }
    }
    return 0;
}

std::uint32_t Channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

// The mean of the colours at the pixel's points, weighted by their alpha.
std::uint32_t PixelAt(int px, int py, double scale) {
    std::array<std::uint32_t, 4> sums{};  // alpha, then red, green, blue times alpha
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = (px + (sx + 0.5) / kSamples) * scale;
            const double y = (py + (sy + 0.5) / kSamples) * scale;
            const std::uint32_t c = ColourAt(x, y);
            const std::uint32_t a = Channel(c, 24);
            sums[0] += a;
            for (std::size_t i = 1; i < sums.size(); ++i) {
                sums[i] += Channel(c, 24 - 8 * static_cast<int>(i)) * a;
            }
        }
    }
    if (sums[0] == 0) {
        return 0;
    }
    constexpr std::uint32_t kCount = kSamples * kSamples;
    std::uint32_t argb = ((sums[0] + kCount / 2) / kCount) << 24;
    for (std::size_t i = 1; i < sums.size(); ++i) {
        argb |= ((sums[i] + sums[0] / 2) / sums[0]) << (24 - 8 * static_cast<int>(i));
    }
    return argb;
}

}  // namespace

std::span<const IconShape> AppIconShapes() {
    return kShapes;
}

bool Covers(const IconShape& shape, double x, double y) {
    if (!InBox(x, y, shape.left, shape.top, shape.right, shape.bottom)) {
        return false;
    }
    switch (shape.kind) {
        case kFill:
            return true;
        case kFrame:
            return !InBox(x, y, shape.left + shape.line, shape.top + shape.line,
                          shape.right - shape.line, shape.bottom - shape.line);
        case kRing: {
            const double outer = (shape.right - shape.left) / 2;
            const double d =
                std::hypot(x - (shape.left + shape.right) / 2, y - (shape.top + shape.bottom) / 2);
            return d <= outer && d >= outer - shape.line;
        }
    }
    return false;
}

std::vector<std::uint32_t> DrawAppIcon(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) *
                                      static_cast<std::size_t>(size));
    const double scale = static_cast<double>(kIconGrid) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels[static_cast<std::size_t>(y * size + x)] = PixelAt(x, y, scale);
        }
    }
    return pixels;
}

const platform::ui::IconImage& AppIcon() {
    static const std::vector<std::uint32_t> pixels = DrawAppIcon(kIconGrid);
    static const platform::ui::IconImage icon{kIconGrid, kIconGrid, pixels.data()};
    return icon;
}

}  // namespace resources
