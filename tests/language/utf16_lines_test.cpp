/*
 * Checks two pure functions that take the number and the text out of one UTF-16 line, and a reader
 * that hands out units and lines from little-endian bytes. The table tests each give one line in
 * and compare one value out. The reader tests build the bytes with Utf16Le into a local that
 * outlives the reader. They then make their calls on a single reader, so every expectation there
 * depends on the reads made before it.
 */
#include "language/utf16_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/language/fake_dialog.h"

namespace {

using namespace std::string_literals;

// White space is skipped, one sign is taken, then digits up to the first other unit: "+1053x"
// after blanks gives 1053, but "+-5" gives 0 because the second sign is no digit. Values out of
// range clamp instead of wrapping, so 2147483648 gives kMax.
TEST(LineNumber, ReadsLikeTheWideStringToIntegerConversion) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // The literal with the zero unit is split in two because "\034" would be a single octal
    // escape. Its s suffix keeps the units behind the zero in the string.
    const struct {
        std::u16string line;
        std::int32_t number;
    } cases[] = {
        {u"0129 main", 129},
        {u"-1", -1},
        {u" \t\r\n\v\f+1053x", 1053},
        {u"1053", 1053},
        {u"", 0},
        {u"\r\n", 0},
        {u"abc 12", 0},
        {u"+-5", 0},
        {u"- 5", 0},
        {u"１２", 0},  // only ASCII digits count
        {u"12\0"
         u"34"s,
         12},
        {u"2147483647", kMax},
        {u"2147483648", kMax},
        {u"99999999999999999999999", kMax},
        {u"-2147483648", kMin},
        {u"-2147483649", kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language::LineNumber(c.line), c.number)
            << testing::PrintToString(std::u16string(c.line));
    }
}

// Line ends go from both ends first, then five units are skipped whatever they are, and the text
// stops at a zero unit. So "\r\n1053 Open" gives "Open", "1053:x" gives "x", and "10536", with
// nothing behind its fifth unit, gives an empty text.
TEST(LineText, StartsAtTheSixthUnitAfterTrimmingLineEnds) {
    const struct {
        std::u16string line;
        std::u16string text;
    } cases[] = {
        {u"1053 Open\r\n", u"Open"},
        {u"\r\n1053 Open", u"Open"},
        {u"1053 \t two  words \t\r\n", u"\t two  words \t"},
        {u"1053 ", u""},
        {u"1053", u""},
        {u"10536", u""},
        {u"1053:x", u"x"},
        {u"1053 A\0B\r\n"s, u"A"},
        {u"\r\r\n\n", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language::LineText(c.line), c.text)
            << testing::PrintToString(std::u16string(c.line));
    }
}

TEST(Utf16LineReader, ReadsUnitsLittleEndianInPiecesAndNoticesTheEnd) {
    std::u16string text =
        u"\xFEFF"
        u"ab\r\n" +
        std::u16string(100, u'x') + u"\n\x4E2D";
    const auto bytes = languagetest::Utf16Le(text);
    language::CUtf16LineReader reader(bytes);

    char16_t unit = 0;
    // The byte order mark is taken as a plain unit first; otherwise it would be expected at the
    // head of the first line.
    ASSERT_TRUE(reader.ReadUnit(unit));
    EXPECT_EQ(unit, 0xFEFF);
    std::u16string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"ab\r\n");
    ASSERT_TRUE(reader.ReadLine(line));
    // One read yields at most 99 units here, so the 100 x's arrive as 99 and then the last one
    // with its line feed.
    EXPECT_EQ(line, std::u16string(99, u'x'));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"x\n");
    EXPECT_FALSE(reader.AtEnd()) << "a line feed ends the read before the end is touched";
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"\x4E2D");
    EXPECT_TRUE(reader.AtEnd()) << "the last line ran into the end";
    // A read at the end fails and also empties the string, which still held the previous line.
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_TRUE(line.empty());
}

TEST(Utf16LineReader, ReadsEveryUnitAndDropsALoneLastByte) {
    std::u16string text;
    for (int i = 0; i < 5000; ++i) {
        // The units run from 0x4E00 to 0x6187 without a repeat, so a lost, doubled or swapped one
        // shows in the comparison.
        text.push_back(static_cast<char16_t>(0x4E00 + i));
    }
    auto bytes = languagetest::Utf16Le(text);
    bytes.push_back(0x41);
    language::CUtf16LineReader reader(bytes);

    std::u16string got;
    char16_t unit = 0;
    while (reader.ReadUnit(unit)) {
        got.push_back(unit);
    }
    EXPECT_EQ(got, text);
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
