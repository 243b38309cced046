#include "packaging/icon_svg.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace packaging {

namespace {

using resources::IconShape;
using resources::IconShapeKind;

std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A colour as SVG paint for the attribute `paint` (fill or stroke), with its
// opacity when it is not opaque.
std::string Paint(const char* paint, std::uint32_t argb) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(argb & 0xFFFFFFu));
    std::string text = std::string(paint) + "=\"" + hex + "\"";
    if (const std::uint32_t alpha = argb >> 24; alpha != 0xFF) {
        text += std::string(" ") + paint + "-opacity=\"" + Number(alpha / 255.0) + "\"";
    }
    return text;
}

// A frame or ring is a line along the inside of its box: SVG strokes are
// centred on the path, so the path runs half a line inside.
std::string Element(const IconShape& s) {
    const double w = s.right - s.left;
    const double h = s.bottom - s.top;
    const std::string stroke =
        "fill=\"none\" " + Paint("stroke", s.argb) + " stroke-width=\"" + Number(s.line) + "\"";
    switch (s.kind) {
        case IconShapeKind::kFill:
            return "<rect x=\"" + Number(s.left) + "\" y=\"" + Number(s.top) + "\" width=\"" +
                   Number(w) + "\" height=\"" + Number(h) + "\" " + Paint("fill", s.argb) + "/>";
        case IconShapeKind::kFrame:
            return "<rect x=\"" + Number(s.left + s.line / 2) + "\" y=\"" +
                   Number(s.top + s.line / 2) + "\" width=\"" + Number(w - s.line) +
                   "\" height=\"" + Number(h - s.line) + "\" " + stroke + "/>";
        case IconShapeKind::kRing:
            return "<circle cx=\"" + Number(s.left + w / 2) + "\" cy=\"" + Number(s.top + h / 2) +
                   "\" r=\"" + Number((w - s.line) / 2) + "\" " + stroke + "/>";
    }
    return {};
}

}  // namespace

std::string IconSvg(std::span<const IconShape> shapes, int grid) {
    const std::string g = std::to_string(grid);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        g + "\" height=\"" + g + "\" viewBox=\"0 0 " + g + " " + g + "\">\n";
    for (const IconShape& shape : shapes) {
        svg += "  " + Element(shape) + "\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace packaging
