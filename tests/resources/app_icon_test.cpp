#include "resources/app_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "resources/dialog129.h"

namespace {

// The top byte is the alpha, full in all four colours. Grass is darker than stripe in each of the
// three colour channels.
constexpr std::uint32_t kGrass = 0xFF2E8B3A;
constexpr std::uint32_t kStripe = 0xFF35A043;
constexpr std::uint32_t kChalk = 0xFFF4F4F4;
constexpr std::uint32_t kEdge = 0xFF1B5E25;

// The 32 × 32 pitch, pixel for pixel: . clear, e edge, g grass,
// s stripe, c chalk; + is where the centre circle's edge crosses a pixel and
// chalk is blended with the turf below.
// clang-format off
constexpr std::array<std::string_view, 32> kPitch32 = {
    "................................",
    "................................",
    "................................",
    "................................",
    ".eeeeeeeeeeeeeeeeeeeeeeeeeeeeee.",
    ".eggggssssggggssssggggssssgggge.",
    ".egccccccccccccccccccccccccccge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egccccccsggg++cc++gggsccccccge.",
    ".egcggsscsgg+++cc+++ggscssggcge.",
    ".egcggsscsg+++sccs+++gscssggcge.",
    ".egcggsscsg++gsccsg++gscssggcge.",
    ".egcggsscsgcggsccsggcgscssggcge.",
    ".egcggsscsgcggsccsggcgscssggcge.",
    ".egcggsscsg++gsccsg++gscssggcge.",
    ".egcggsscsg+++sccs+++gscssggcge.",
    ".egcggsscsgg+++cc+++ggscssggcge.",
    ".egccccccsggg++cc++gggsccccccge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egcggssssggggsccsggggssssggcge.",
    ".egccccccccccccccccccccccccccge.",
    ".eggggssssggggssssggggssssgggge.",
    ".eeeeeeeeeeeeeeeeeeeeeeeeeeeeee.",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

std::uint32_t Channel(std::uint32_t argb, int shift) {
    // With a shift of 8, for example, 0xFF2E8B3A gives the green channel, 0x8B; a shift of 24
    // gives the alpha.
    return (argb >> shift) & 0xFFu;
}

bool IsBlendOfChalk(std::uint32_t argb) {
    if (Channel(argb, 24) != 0xFF) {
        return false;
    }
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t turf = std::min({Channel(kGrass, shift), Channel(kStripe, shift)});
        const std::uint32_t v = Channel(argb, shift);
        if (v <= turf || v >= Channel(kChalk, shift)) {
            return false;
        }
    }
    return true;
}

TEST(AppIconTest, At32PixelsIsThePitch) {
    const auto pixels = resources::DrawAppIcon(32);
    for (std::size_t y = 0; y < kPitch32.size(); ++y) {
        for (std::size_t x = 0; x < kPitch32[y].size(); ++x) {
            const std::uint32_t p = pixels[y * 32 + x];
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            switch (kPitch32[y][x]) {
                case '.':
                    EXPECT_EQ(p, 0u);
                    break;
                case 'e':
                    EXPECT_EQ(p, kEdge);
                    break;
                case 'g':
                    EXPECT_EQ(p, kGrass);
                    break;
                case 's':
                    EXPECT_EQ(p, kStripe);
                    break;
                case 'c':
                    EXPECT_EQ(p, kChalk);
                    break;
                default:
                    EXPECT_TRUE(IsBlendOfChalk(p)) << std::hex << p;
                    break;
            }
        }
    }
}

// The pitch is the same mirrored left to right and top to bottom, at every
// size: both boxes of one width, the halfway line and the circle on the
// middle.
TEST(AppIconTest, IsSymmetricAtEverySize) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const auto pixels = resources::DrawAppIcon(size);
        const auto at = [&](int x, int y) {
            return pixels[static_cast<std::size_t>(y * size + x)];
        };
        int asymmetric = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool mirrored =
                    at(x, y) == at(size - 1 - x, y) && at(x, y) == at(x, size - 1 - y);
                if (!mirrored && asymmetric++ < 5) {
                    ADD_FAILURE() << "size " << size << ": pixel " << x << ", " << y
                                  << " differs from its mirror images";
                }
            }
        }
        EXPECT_EQ(asymmetric, 0) << "size " << size;
    }
}

TEST(AppIconTest, WindowIconIsTheDescriptionAt32Pixels) {
    const auto& icon = resources::AppIcon();
    // The sizes are asserted first because the comparison below reads as many pixels from
    // icon.pixels as were drawn, whatever the icon holds.
    ASSERT_EQ(icon.width, resources::kIconGrid);
    ASSERT_EQ(icon.height, resources::kIconGrid);
    const auto drawn = resources::DrawAppIcon(resources::kIconGrid);
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), icon.pixels));
}

// Whether an edge of the centre circle passes through the pixel (x, y) of
// the 32-pixel icon: within half a pixel's diagonal of its centre.
bool OnRingEdge(int x, int y) {
    for (const resources::IconShape& s : resources::AppIconShapes()) {
        if (s.kind != resources::IconShapeKind::kRing) {
            continue;
        }
        const double outer = (s.right - s.left) / 2;
        const double d = std::hypot(x + 0.5 - (s.left + outer), y + 0.5 - (s.top + outer));
        if (std::abs(d - outer) < 0.71 || std::abs(d - (outer - s.line)) < 0.71) {
            return true;
        }
    }
    return false;
}

// Larger icons are the same picture at a finer grain: averaged back down to
// 32 pixels they give the 32-pixel icon, but where the circle's edge crosses
// a pixel and finer points fall on it in other shares.
TEST(AppIconTest, LargerSizesAverageToThe32PixelIcon) {
    const auto small = resources::DrawAppIcon(32);
    for (const int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const auto large = resources::DrawAppIcon(size);
        const int k = size / 32;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                for (const int shift : {24, 16, 8, 0}) {
                    std::uint32_t sum = 0;
                    for (int dy = 0; dy < k; ++dy) {
                        for (int dx = 0; dx < k; ++dx) {
                            sum += Channel(
                                large[static_cast<std::size_t>((y * k + dy) * size + x * k + dx)],
                                shift);
                        }
                    }
                    const int mean = static_cast<int>(sum / static_cast<std::uint32_t>(k * k));
                    const int want = static_cast<int>(
                        Channel(small[static_cast<std::size_t>(y * 32 + x)], shift));
                    const int tolerance = OnRingEdge(x, y) ? 40 : 1;
                    EXPECT_NEAR(mean, want, tolerance) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

// The pitch covers 30 × 24 of the 32 × 32 grid at every size, the smallest
// too, where its edges fall inside pixels.
TEST(AppIconTest, PitchCoversTheSameShareAtEverySize) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const auto pixels = resources::DrawAppIcon(size);
        double alpha = 0;
        for (const std::uint32_t p : pixels) {
            alpha += Channel(p, 24) / 255.0;
        }
        EXPECT_NEAR(alpha / (size * size), 30.0 * 24.0 / (32.0 * 32.0), 0.002) << size;
    }
}

TEST(AppIconTest, ShapesCoverTheirLinesOnly) {
    using resources::IconShape;
    using resources::IconShapeKind;
    const IconShape frame{IconShapeKind::kFrame, kChalk, 2, 2, 10, 8, 1};
    const IconShape ring{IconShapeKind::kRing, kChalk, 0, 0, 10, 10, 1};
    struct Case {
        const IconShape* shape;
        double x, y;
        bool covered;
    };
    const Case cases[] = {
        {&frame, 2.5, 5, true}, {&frame, 9.5, 5, true},   {&frame, 5, 7.5, true},
        {&frame, 5, 5, false},  {&frame, 10, 5, false},   {&frame, 1.9, 5, false},
        {&ring, 5, 0.5, true},  {&ring, 9.5, 5, true},    {&ring, 5, 5, false},
        {&ring, 5, 1.2, false}, {&ring, 0.5, 0.5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources::Covers(*c.shape, c.x, c.y), c.covered) << c.x << ", " << c.y;
    }
}

}  // namespace
