// Numbers written as text: the widest values of every type the windows and
// messages write, which must neither be cut nor lose their sign.

#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(NumberText, DecimalTextWritesEveryWidthWhole) {
    EXPECT_EQ(platform::DecimalText(0), u"0");
    EXPECT_EQ(platform::DecimalText(-12), u"-12");
    EXPECT_EQ(platform::DecimalText(std::numeric_limits<int>::min()), u"-2147483648");
    EXPECT_EQ(platform::DecimalText(std::numeric_limits<unsigned>::max()), u"4294967295");
    EXPECT_EQ(platform::DecimalText(std::numeric_limits<std::int64_t>::min()),
              u"-9223372036854775808");
    EXPECT_EQ(platform::DecimalText(std::numeric_limits<std::uint64_t>::max()),
              u"18446744073709551615");
    EXPECT_EQ(platform::DecimalText(std::uint8_t{255}), u"255")
        << "a byte is a number, not a letter";
}

TEST(NumberText, HexWritesAllEightDigits) {
    EXPECT_EQ(platform::Hex(0), "0x00000000");
    EXPECT_EQ(platform::Hex(0x0BADF00D), "0x0BADF00D");
    EXPECT_EQ(platform::Hex(0xFFFFFFFF), "0xFFFFFFFF");
}

}  // namespace
