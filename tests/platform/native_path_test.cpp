#include "platform/native_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace {

struct NameCase {
    const char* what;
    std::string native;
    std::u16string path;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<NameCase>& info) {
    std::string name = info.param.what;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    return name;
}

std::u16string Units(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

class NativeNameTest : public ::testing::TestWithParam<NameCase> {};

// Both ways: the bytes give the path, and the path gives back every byte.
TEST_P(NativeNameTest, RoundTripsByteForByte) {
    if (testsupport::kOnWindows && platform::Utf8ToUtf16(GetParam().native) != GetParam().path) {
        GTEST_SKIP() << "POSIX by nature (names of bytes that are not UTF-8): not on Windows";
    }
    EXPECT_EQ(platform::PathFromNative(GetParam().native), GetParam().path);
    EXPECT_EQ(platform::NativePath(GetParam().path), GetParam().native);
}

// Valid UTF-8 as Utf8ToUtf16 reads it; each byte of an ill-formed sequence
// as U+DC00 + byte, whatever made it ill-formed.
INSTANTIATE_TEST_SUITE_P(
    Table, NativeNameTest,
    ::testing::Values(
        NameCase{"ascii", "/saves/EDIT.bin", u"/saves/EDIT.bin"},
        NameCase{"two three and four bytes", "Jos\xC3\xA9 \xE5\xBC\xA0 \xF0\x9F\x98\x80",
                 u"Jos\u00E9 \u5F20 \U0001F600"},
        NameCase{"0xFF", "ED\xFFIT.bin", Units({'E', 'D', 0xDCFF, 'I', 'T', '.', 'b', 'i', 'n'})},
        NameCase{"Latin-1 name", "Jos\xE9.bin", Units({'J', 'o', 's', 0xDCE9, '.', 'b', 'i', 'n'})},
        NameCase{"lone continuation", "a\x80z", Units({'a', 0xDC80, 'z'})},
        NameCase{"truncated three-byte", "\xE2\x82z", Units({0xDCE2, 0xDC82, 'z'})},
        NameCase{"truncated at end", "ab\xF0\x9F\x98", Units({'a', 'b', 0xDCF0, 0xDC9F, 0xDC98})},
        NameCase{"overlong two-byte slash", "\xC0\xAF", Units({0xDCC0, 0xDCAF})},
        NameCase{"overlong three-byte", "\xE0\x80\xAF", Units({0xDCE0, 0xDC80, 0xDCAF})},
        NameCase{"overlong four-byte", "\xF0\x80\x80\xAF", Units({0xDCF0, 0xDC80, 0xDC80, 0xDCAF})},
        NameCase{"surrogate code point encoded", "\xED\xA0\x80\xED\xBF\xBF",
                 Units({0xDCED, 0xDCA0, 0xDC80, 0xDCED, 0xDCBF, 0xDCBF})},
        NameCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        NameCase{"lead bytes that start nothing", "\xF5\xF8\xFE", Units({0xDCF5, 0xDCF8, 0xDCFE})},
        NameCase{"escape after a pair stays an escape", "\xF0\x9F\x98\x80\x80",
                 Units({0xD83D, 0xDE00, 0xDC80})},
        NameCase{"valid after invalid", "\xFF\xC3\xA9", Units({0xDCFF, 0x00E9})},
        NameCase{"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    CaseName);

// Every string of up to two bytes, and all of three and four bytes drawn
// from the bytes that border the ranges of well-formed UTF-8, come back
// whole; those that are valid read as Utf8ToUtf16 reads them.
TEST(NativePathTest, EveryShortByteStringRoundTrips) {
    GAFFER_SKIP_ON_WINDOWS("names of bytes that are not UTF-8");
    std::size_t checked = 0;
    auto check = [&checked](const std::string& bytes) {
        const std::u16string path = platform::PathFromNative(bytes);
        ASSERT_EQ(platform::NativePath(path), bytes);
        const std::u16string text = platform::Utf8ToUtf16(bytes);
        if (text.find(u'\uFFFD') == std::u16string::npos) {
            ASSERT_EQ(path, text);
        }
        ++checked;
    };
    for (int a = 0; a < 256; ++a) {
        check(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) {
            check({static_cast<char>(a), static_cast<char>(b)});
        }
    }
    constexpr std::array<unsigned char, 22> kEdges = {
        0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
        0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    for (const unsigned char a : kEdges) {
        for (const unsigned char b : kEdges) {
            for (const unsigned char c : kEdges) {
                const std::string three{static_cast<char>(a), static_cast<char>(b),
                                        static_cast<char>(c)};
                check(three);
                for (const unsigned char d : kEdges) {
                    check(three + static_cast<char>(d));
                }
            }
        }
    }
    EXPECT_EQ(checked, 256u + 65536u + 22u * 22u * 22u * (1u + 22u));
}

struct TextCase {
    const char* what;
    std::u16string path;
    std::string native;
};

// UTF-16 text that no name read from the system gives (it came from the
// window or a settings file): the escapes give their bytes, any other
// unpaired surrogate becomes U+FFFD as in Utf16ToUtf8.
TEST(NativePathTest, TextWithLoneSurrogatesGivesTheseBytes) {
    GAFFER_SKIP_ON_WINDOWS("names of bytes that are not UTF-8");
    const TextCase cases[] = {
        {"escape alone", Units({0xDCFF}), "\xFF"},
        {"escapes spelling UTF-8 give that UTF-8", Units({0xDCC3, 0xDCA9}), "\xC3\xA9"},
        {"escape range after a high surrogate is a pair", Units({0xD800, 0xDC80}),
         "\xF0\x90\x82\x80"},
        {"lone high surrogate", Units({'a', 0xD800, 'z'}), "a\xEF\xBF\xBDz"},
        {"high surrogate at the end", Units({'a', 0xDBFF}), "a\xEF\xBF\xBD"},
        {"low surrogate below the escapes", Units({0xDC7F}), "\xEF\xBF\xBD"},
        {"low surrogate above the escapes", Units({0xDD00, 0xDFFF}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"two highs then an escape-range low", Units({0xD800, 0xD800, 0xDCFF}),
         "\xEF\xBF\xBD\xF0\x90\x83\xBF"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(platform::NativePath(c.path), c.native) << c.what;
    }
    // Such text is no name the system gave, so it need not come back as it
    // was: the bytes read back as the name they are.
    EXPECT_EQ(platform::PathFromNative(platform::NativePath(Units({0xDCC3, 0xDCA9}))), u"\u00E9");
}

TEST(NativePathTest, ShownPathSpellsEscapedBytesAndReplacesOtherLoneSurrogates) {
    GAFFER_SKIP_ON_WINDOWS("names of bytes that are not UTF-8");
    EXPECT_EQ(platform::ShownPath(platform::PathFromNative("/s/ED\xFFIT\xC0\xAF.bin")),
              u"/s/ED\\xFFIT\\xC0\\xAF.bin");
    EXPECT_EQ(platform::ShownPath(u"\u5F20\U0001F600"), u"\u5F20\U0001F600");
    EXPECT_EQ(platform::ShownPath(Units({'a', 0xD800, 'b', 0xDD00})), u"a\uFFFDb\uFFFD");
    EXPECT_EQ(platform::ShownPathUtf8(platform::PathFromNative("Jos\xE9 \xC3\xA9")),
              "Jos\\xE9 \xC3\xA9");
    EXPECT_EQ(platform::ShownNativePath("ML\xF4\x90\x80\x80.bin"), "ML\\xF4\\x90\\x80\\x80.bin");
}

// A name may hold any character but the separator: one with a line feed
// would forge a line of a listing, one with ESC would command the terminal.
TEST(NativePathTest, ShownPathEscapesControlCharactersOnEverySystem) {
    const std::u16string path = u"ML\n\x1B[2J\u0085\x7F.bin";
    EXPECT_EQ(platform::ShownPath(path), u"ML\\n\\x1B[2J\\u0085\\x7F.bin");
    EXPECT_EQ(platform::ShownPathUtf8(path), "ML\\n\\x1B[2J\\u0085\\x7F.bin");
    EXPECT_EQ(platform::ShownNativePath("a\tb\rc"), "a\\tb\\rc");
}

// The names reach the system calls whole: a file made, found in its
// folder's listing, read and replaced under a name that is not UTF-8.
TEST(NativePathTest, FilesUnderNamesThatAreNotUtf8) {
    GAFFER_SKIP_ON_WINDOWS("names of bytes that are not UTF-8");
    testsupport::TempDir dir;
    const std::string folder = dir.Path().string() + "/\xC0\xAF-folder";
    const std::string file = folder + "/ED\xFFIT\xED\xA0\x80.bin";
    std::string error;
    ASSERT_TRUE(platform::CreateFolders(platform::PathFromNative(folder), error)) << error;
    const std::u16string path = platform::PathFromNative(file);
    const std::vector<std::uint8_t> first = {1, 2, 3}, second = {4, 5};
    std::string message;
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, first, &message)) << message;
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, second, &message)) << message;
    EXPECT_EQ(testsupport::ReadBytes(file), second);
    EXPECT_EQ(platform::ReadWholeFile(path), second);
    EXPECT_EQ(platform::ProbeFile(path).size, second.size());
    EXPECT_EQ(platform::AbsolutePath(path), platform::PathFromNative(file));

    const auto entries = platform::ListFolder(platform::PathFromNative(folder), error, false);
    ASSERT_TRUE(entries.has_value()) << error;
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(platform::NativePath(entries->front().name), "ED\xFFIT\xED\xA0\x80.bin");
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A failure names the file readably, not with bytes a terminal garbles.
TEST(NativePathTest, MessagesShowTheNameEscaped) {
    GAFFER_SKIP_ON_WINDOWS("names of bytes that are not UTF-8");
    testsupport::TempDir dir;
    const std::string missing = dir.Path().string() + "/no\xFF-folder/ED\xFFIT.bin";
    std::string message;
    EXPECT_FALSE(platform::ReplaceFileAtomically(platform::PathFromNative(missing),
                                                 std::vector<std::uint8_t>{1}, &message));
    EXPECT_NE(message.find(dir.Path().string() + "/no\\xFF-folder/ED\\xFFIT.bin"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find('\xFF'), std::string::npos) << message;
}

}  // namespace
