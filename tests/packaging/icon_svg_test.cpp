/*
 * Checks the SVG text that IconSvg writes for icon shapes. The first test compares single shapes
 * with hand-written elements; the second uses one-shape output as the pattern for finding each
 * line of the whole application icon.
 */
#include "packaging/icon_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using resources::IconShape;
using resources::IconShapeKind;

// Each kind of shape as its SVG element. Strokes are centred on their path,
// so a line drawn inside a box runs half its width in.
TEST(IconSvgTest, WritesEachShapeAsItsElement) {
    struct Case {
        IconShape shape;
        const char* element;
    };
    // The ring's box runs from 10.4 to 20.6, so its centre is 15.5 and its radius 5.1 less half
    // the stroke, 0.55, which gives 4.55. Alpha 0x80 is 128 / 255 = 0.501961; full alpha writes no
    // opacity.
    const Case cases[] = {
        {{IconShapeKind::kFill, 0xFF2E8B3A, 1, 4, 31, 28, 0},
         R"(<rect x="1" y="4" width="30" height="24" fill="#2e8b3a"/>)"},
        {{IconShapeKind::kFrame, 0xFFF4F4F4, 3, 6, 29, 26, 1},
         R"(<rect x="3.5" y="6.5" width="25" height="19" fill="none" stroke="#f4f4f4" )"
         R"(stroke-width="1"/>)"},
        {{IconShapeKind::kRing, 0xFFF4F4F4, 10.4, 10.4, 20.6, 20.6, 1.1},
         R"(<circle cx="15.5" cy="15.5" r="4.55" fill="none" stroke="#f4f4f4" )"
         R"(stroke-width="1.1"/>)"},
        {{IconShapeKind::kFill, 0x80000000, 0, 0, 2, 2, 0},
         R"(<rect x="0" y="0" width="2" height="2" fill="#000000" fill-opacity="0.501961"/>)"},
    };
    for (const Case& c : cases) {
        const std::string svg = packaging::IconSvg({&c.shape, 1}, 32);
        EXPECT_NE(svg.find(std::string("\n  ") + c.element + "\n"), std::string::npos) << svg;
    }
}

TEST(IconSvgTest, ApplicationIconHasOneElementPerShapeInPaintingOrder) {
    const auto shapes = resources::AppIconShapes();
    const std::string svg = packaging::IconSvg(shapes, resources::kIconGrid);
    EXPECT_NE(svg.find(R"(viewBox="0 0 32 32")"), std::string::npos);
    std::size_t at = 0;
    for (const IconShape& shape : shapes) {
        const std::string element = packaging::IconSvg({&shape, 1}, resources::kIconGrid);
        const std::size_t start = element.find("\n  <") + 1;
        const std::string line = element.substr(start, element.find('\n', start) - start + 1);
        // Searching on from the end of the previous match enforces the order, and two equal shapes
        // need two lines.
        at = svg.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
        at += line.size();
    }
    EXPECT_EQ(svg.substr(at), "</svg>\n");
}

}  // namespace
