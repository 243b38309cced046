/*
 * Checks, byte by byte, the icon file built in memory from an image: a tiny 2 by 2 picture pins
 * down the layout, and the application's own icon its size.
 */
#include "resources/icon_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/dialog129.h"

namespace {

// Little-endian read, from the last byte down: CC BB AA 80 gives 0x80AABBCC. The index is
// unchecked, so offset + size must stay within bytes.
std::uint32_t At(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;) {
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

// The headers Windows reads, and the pixels where it looks for them: rows
// from the bottom, blue first, the alpha kept.
TEST(IcoFile, HoldsTheIconAsWindowsReadsIt) {
    const std::uint32_t pixels[] = {0xFF112233, 0x00000000,  // top row
                                    0x80AABBCC, 0xFFFFFFFF};
    const platform::ui::IconImage icon{2, 2, pixels};
    const auto ico = resources::IcoFile(icon);
    // Mask rows are padded to four bytes, so two rows take 8. Stopping here on a mismatch keeps
    // the fixed offsets below in bounds.
    ASSERT_EQ(ico.size(), 6u + 16u + 40u + 16u + 8u);
    EXPECT_EQ(At(ico, 2, 2), 1u) << "an icon";
    EXPECT_EQ(At(ico, 4, 2), 1u) << "one image";
    EXPECT_EQ(ico[6], 2);
    EXPECT_EQ(ico[7], 2);
    EXPECT_EQ(At(ico, 12, 2), 32u);
    // 86 - 22 = 64 bytes follow the two leading headers.
    EXPECT_EQ(At(ico, 14, 4), ico.size() - 22u);
    EXPECT_EQ(At(ico, 18, 4), 22u);
    EXPECT_EQ(At(ico, 22, 4), 40u);
    EXPECT_EQ(At(ico, 30, 4), 4u) << "twice the height: colours and mask";
    EXPECT_EQ(At(ico, 62, 4), 0x80AABBCCu) << "the bottom row first";
    EXPECT_EQ(At(ico, 66, 4), 0xFFFFFFFFu);
    EXPECT_EQ(At(ico, 70, 4), 0xFF112233u);
    EXPECT_EQ(ico[62], 0xCC) << "blue first";
    EXPECT_EQ(At(ico, 78, 4), 0u) << "an empty mask";
}

TEST(IcoFile, TheApplicationsIconIs32By32) {
    const auto ico = resources::IcoFile(resources::AppIcon());
    EXPECT_EQ(ico[6], 32);
    // 32 one-bit mask pixels fill four bytes exactly, without padding.
    EXPECT_EQ(ico.size(), 22u + 40u + 32u * 32u * 4u + 32u * 4u);
}

}  // namespace
