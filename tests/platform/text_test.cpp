#include "platform/text.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Utf8Case>& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, Converts) {
    EXPECT_EQ(platform::Utf8ToUtf16(GetParam().utf8), GetParam().utf16) << GetParam().what;
}

// Malformed input: one U+FFFD per maximal subpart (Unicode 15, section 3.9,
// "U+FFFD Substitution of Maximal Subparts", table 3-8).
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToUtf16Test,
    ::testing::Values(
        Utf8Case{"ascii", "Ronaldo 9", u"Ronaldo 9"},
        Utf8Case{"two-byte", "Jos\xC3\xA9", u"Jos\u00E9"},
        Utf8Case{"three-byte", "\xE5\xBC\xA0\xE4\xB8\x89", u"\u5F20\u4E09"},
        Utf8Case{"four-byte", "\xF0\x9F\x98\x80", u"\U0001F600"},
        Utf8Case{"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        Utf8Case{"lone continuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        Utf8Case{"truncated three-byte is one subpart", "\xE2\x82z", u"\uFFFDz"},
        Utf8Case{"truncated at end", "ab\xE2\x82", u"ab\uFFFD"},
        Utf8Case{"surrogate encoded", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"F0 with low second byte", "\xF0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"invalid lead bytes", "\xF5\xFF", u"\uFFFD\uFFFD"},
        Utf8Case{"table 3-8 sample", "\x61\xF1\x80\x80\xE1\x80\xC2\x62", u"a\uFFFD\uFFFD\uFFFDb"}),
    CaseName);

TEST(Utf16ToUtf8Test, EncodesEveryPlaneAndReplacesUnpairedSurrogates) {
    EXPECT_EQ(platform::Utf16ToUtf8(u"Jos\u00E9 \u5F20 \U0001F600"),
              "Jos\xC3\xA9 \xE5\xBC\xA0 \xF0\x9F\x98\x80");
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(u"a\xD800z")), "a\xEF\xBF\xBDz");
    // Low before high is no pair, so each half gets its own U+FFFD, EF BF BD in UTF-8.
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(u"\xDC00\xD800")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // A high surrogate as the last unit has nothing after it to pair with.
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(u"end\xD83D")), "end\xEF\xBF\xBD");
}

TEST(Utf16ToUtf8Test, RoundTripsWellFormedText) {
    // U+10348 needs a surrogate pair, and U+FFFF is a noncharacter but still well-formed, so both
    // must survive.
    const std::u16string text = u"M\u00FCller \u7403\u961F \U00010348 \uFFFF";
    EXPECT_EQ(platform::Utf8ToUtf16(platform::Utf16ToUtf8(text)), text);
}

// WTF-8 keeps what UTF-8 cannot: each unpaired surrogate as its own three
// bytes, both ways; everything else as UTF-8 has it.
TEST(Wtf8Test, KeepsUnpairedSurrogatesBothWays) {
    const struct {
        const char* what;
        std::u16string utf16;
        std::string wtf8;
    } cases[] = {
        {"text and a pair", u"Jos\u00E9 \U0001F600", "Jos\xC3\xA9 \xF0\x9F\x98\x80"},
        {"lone high", std::u16string(u"ML_\xD800.bin"), "ML_\xED\xA0\x80.bin"},
        {"lone low", std::u16string(u"\xDFFF"), "\xED\xBF\xBF"},
        {"low before high", std::u16string(u"\xDC00\xD83D"), "\xED\xB0\x80\xED\xA0\xBD"},
        {"high at the end", std::u16string(u"end\xDBFF"), "end\xED\xAF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::Utf16ToWtf8(c.utf16), c.wtf8);
        EXPECT_EQ(platform::Wtf8ToUtf16(c.wtf8), c.utf16);
    }
    // Bytes that are neither UTF-8 nor a surrogate's are replaced as
    // Utf8ToUtf16 replaces them (the cut ED 9F at the end is one subpart),
    // and do not hide a surrogate after them.
    EXPECT_EQ(platform::Wtf8ToUtf16("\xE2\xED\xA0\x80\xFF\xED\x9F"),
              std::u16string(u"\uFFFD\xD800\uFFFD\uFFFD"));
}

}  // namespace
