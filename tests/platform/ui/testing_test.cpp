// The test helpers' own arithmetic: cutting a part out of a grabbed image.

#include "platform/ui/testing.h"

#include <gtest/gtest.h>

namespace {

namespace ui_test = platform::ui::testing;

// The colour that names the place (x, y) of the image below.
COLORREF PlaceColour(LONG x, LONG y) {
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), 0);
}

// A 4 x 3 image whose every pixel names its place.
ui_test::Image Numbered() {
    ui_test::Image image;
    image.width = 4;
    image.height = 3;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels.push_back(PlaceColour(x, y));
        }
    }
    return image;
}

// A rectangle over an edge keeps only what lies inside the image, taken from
// its own place: a control partly scrolled out of view.
TEST(TestingCropTest, CutsToTheImageAndKeepsEachPixelsPlace) {
    struct Case {
        CRect rect;
        CRect inside;  // what the crop must hold, in image coordinates
    };
    const Case cases[] = {
        {CRect(1, 1, 3, 2), CRect(1, 1, 3, 2)},    // within
        {CRect(-2, 0, 2, 2), CRect(0, 0, 2, 2)},   // over the left edge
        {CRect(0, -1, 1, 3), CRect(0, 0, 1, 3)},   // over the top edge
        {CRect(2, 1, 9, 9), CRect(2, 1, 4, 3)},    // over the right and bottom
        {CRect(-5, -5, 9, 9), CRect(0, 0, 4, 3)},  // all of it and more
        {CRect(5, 0, 7, 2), CRect(5, 0, 5, 2)},    // beside it: no columns
        {CRect(-3, -3, -1, -1), CRect(0, 0, 0, 0)},
    };
    const ui_test::Image image = Numbered();
    for (const Case& c : cases) {
        const ui_test::Image part = ui_test::Crop(image, c.rect);
        ASSERT_EQ(part.width, c.inside.Width()) << c.rect.left << "," << c.rect.top;
        ASSERT_EQ(part.height, c.inside.Height()) << c.rect.left << "," << c.rect.top;
        ASSERT_EQ(part.pixels.size(), static_cast<std::size_t>(part.width * part.height));
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                EXPECT_EQ(part.At(x, y), PlaceColour(c.inside.left + x, c.inside.top + y))
                    << c.rect.left << "," << c.rect.top << " at " << x << "," << y;
            }
        }
    }
}

TEST(TestingCropTest, CountsExactColoursOnly) {
    const ui_test::Image image = Numbered();
    EXPECT_EQ(ui_test::CountColor(image, RGB(0, 0, 0)), 1);
    EXPECT_EQ(ui_test::CountColor(ui_test::Crop(image, CRect(0, 0, 4, 1)), RGB(3, 0, 0)), 1);
    EXPECT_EQ(ui_test::CountColor(image, RGB(0, 0, 1)), 0);
}

}  // namespace
