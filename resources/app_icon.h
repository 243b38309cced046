#pragma once
// The application's icon as a description: shapes on a 32 × 32 grid, painted
// in order, the last on top. The window's icon (icon 128) is this description
// drawn at 32 pixels; the installed icons, PNG at every size and SVG, are
// drawn from it at build time, so there is one picture of the icon, not two.

#include <cstdint>
#include <span>
#include <vector>

namespace resources {

enum class IconShapeKind {
    kFill,   // the box filled
    kFrame,  // a line of `line` width along the inside of the box
    kRing,   // a circle line of `line` width inside the box, touching its sides
};

struct IconShape {
    IconShapeKind kind;
    std::uint32_t argb;  // 0xAARRGGBB
    // The box on the grid: x from left up to right, y from top down to bottom.
    double left;
    double top;
    double right;
    double bottom;
    double line;
};

inline constexpr int kIconGrid = 32;

std::span<const IconShape> AppIconShapes();

// Whether a point of the grid lies on the shape.
bool Covers(const IconShape& shape, double x, double y);

// The icon at size × size pixels: 0xAARRGGBB, not premultiplied, rows from
// the top. Each pixel is the mean of a few points spread over it, so edges
// that fall inside a pixel are blended at any size.
std::vector<std::uint32_t> DrawAppIcon(int size);

}  // namespace resources
