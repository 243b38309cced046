// The language file format, read through CLanguage into a dialog that has
// the controls 1053, 1054 and 1055.

#include <gtest/gtest.h>

#include <string>

#include "language/language.h"
#include "tests/language/fake_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;
using Texts = std::map<std::uint16_t, std::u16string>;

// One language file and the texts it must leave in the dialog. The expected map lists every
// control that gets a text, so a case that relabels nothing has an empty map, and a control set to
// an empty text still has an entry.
struct FormatCase {
    const char* name;
    std::u16string file;  // after the byte-order mark
    Texts expected;
    bool byteOrderMark = true;
};

// googletest finds this by argument-dependent lookup and prints the case's name for a failed
// parameter instead of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// "1053 " takes 5 units, so with these 94 the piece is exactly 99 units long and the next read
// starts at "1054 tail".
const std::u16string kLong94(94, u'a');
// With the 5 units of "1053 " this makes 98. The carriage return is the 99th, and the line feed
// left over is read as an empty line.
const std::u16string kLong93(93, u'b');

// Item ids are cut to 16 bits: 66589 - 65536 = 1053, and 65535 equals -1. Either 32-bit maximum
// also has 65535 in its low 16 bits, so a saturated number ends the section. The header is not
// cut, hence 65665 (65536 + 129) opens nothing. Text starts at the sixth unit whatever the
// number's length. Without a mark the first unit is lost: 0129 and 1129 both become 129. The NUL
// case needs the s suffix, since a plain literal would be cut off at the NUL.
const FormatCase kCases[] = {
    {"the example of the format",
     u"0129 main window\r\n1053 Open Master League Bin\r\n1055 To Chinese\r\n1140 Attack\r\n-1\r\n",
     {{1053, u"Open Master League Bin"}, {1055, u"To Chinese"}}},
    {"an empty file", u"", {}},
    {"no section for the dialog", u"0130 other\r\n1053 A\r\n-1\r\n", {}},
    {"the header is compared as a whole number", u"65665 129+65536\r\n1053 A\r\n", {}},
    {"lines before the header are skipped",
     u"0130 other\r\n1054 B\r\n-1\r\n0129 main\r\n1053 A\r\n",
     {{1053, u"A"}}},
    {"an item before the header with the dialog's number is taken for it",
     u"0130 other\r\n0129 a label of 130\r\n1053 A\r\n-1\r\n0129 main\r\n1053 B\r\n-1\r\n",
     {{1053, u"A"}}},
    {"a header as last line without line end applies nothing", u"1053 A\r\n0129", {}},
    {"a header as last line with line end applies nothing", u"0129 main\r\n", {}},
    {"a last item line without line end is applied",
     u"0129\r\n1053 A\r\n1054 B",
     {{1053, u"A"}, {1054, u"B"}}},
    {"-1 ends the section", u"0129\r\n1053 A\r\n-1\r\n1054 B\r\n", {{1053, u"A"}}},
    {"65535 ends the section", u"0129\r\n1053 A\r\n65535\r\n1054 B\r\n", {{1053, u"A"}}},
    {"a number beyond 32 bits saturates and ends the section",
     u"0129\r\n1053 A\r\n99999999999 x\r\n1054 B\r\n",
     {{1053, u"A"}}},
    {"an id 65,536 above a control names it; the text still starts at the sixth unit",
     u"0129\r\n66589 X\r\n66590Y\r\n",
     {{1053, u" X"}, {1054, u"Y"}}},
    {"unknown ids and empty lines are skipped",
     u"0129\r\n\r\n1999 Z\r\n\r\n1054 B\r\n",
     {{1054, u"B"}}},
    {"number-only lines set an empty text",
     u"0129\r\n1053\r\n1054 \r\n1055  \r\n",
     {{1053, u""}, {1054, u""}, {1055, u" "}}},
    {"the separator is any character",
     u"0129\r\n1053:A\r\n1054\tB\r\n",
     {{1053, u"A"}, {1054, u"B"}}},
    {"trailing spaces and tabs stay, carriage returns and line feeds do not",
     u"0129\r\n1053 A b \t \r\r\n1054  SS\n1055 \tC\r\n",
     {{1053, u"A b \t "}, {1054, u" SS"}, {1055, u"\tC"}}},
    {"an over-long line is read in pieces of 99 units",
     u"0129\r\n1053 " + kLong94 + u"1054 tail\r\n1055 C\r\n",
     {{1053, kLong94}, {1054, u"tail"}, {1055, u"C"}}},
    {"a line of 98 units and CR LF leaves its line feed for the next read",
     u"0129\r\n1053 " + kLong93 + u"\r\n1054 B\r\n",
     {{1053, kLong93}, {1054, u"B"}}},
    {"a NUL unit ends the line's text",
     u"0129\r\n1053 A\0B\r\n1054 C\r\n"s,
     {{1053, u"A"}, {1054, u"C"}}},
    {"without byte-order mark a first header 0129 still reads as 129",
     u"0129 main\r\n1053 A\r\n",
     {{1053, u"A"}},
     false},
    {"without byte-order mark a first line 1129 loses its first digit",
     u"1129 item\r\n1053 A\r\n",
     {{1053, u"A"}},
     false},
};

class FileFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FileFormatTest, RelabelsExactlyTheNamedControls) {
    const FormatCase& c = GetParam();
    testsupport::TempDir dir;
    // Declared after dir, so it is destroyed first and the process leaves the folder before dir
    // goes.
    const languagetest::WorkingDirectory cwd(dir.Path());
    testsupport::WriteBytes(dir.File("english.txt"),
                            languagetest::LanguageFile(c.file, c.byteOrderMark));
    CLanguage language;
    // Init has to follow the change of folder, because it fixes where english.txt is looked for.
    ASSERT_EQ(language.Init(languagetest::PlacesIn(dir.File("config"))), 1);
    languagetest::FakeDialog dialog({1053, 1054, 1055});

    // The result is 1 even for cases that set no text, such as the empty file: it tells that the
    // file was read, not that a label changed.
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kEnglish, 129, dialog), 1);
    EXPECT_EQ(dialog.texts, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, FileFormatTest, ::testing::ValuesIn(kCases));

// The extra 0x42 is half a UTF-16 unit. Were it taken as a unit of its own, the text would become
// "AB" instead of "A".
TEST(FileFormat, ALoneByteAtTheEndIsIgnored) {
    testsupport::TempDir dir;
    const languagetest::WorkingDirectory cwd(dir.Path());
    auto bytes = languagetest::LanguageFile(u"0129\r\n1053 A");
    bytes.push_back(0x42);
    testsupport::WriteBytes(dir.File("english.txt"), bytes);
    CLanguage language;
    ASSERT_EQ(language.Init(languagetest::PlacesIn(dir.File("config"))), 1);
    languagetest::FakeDialog dialog({1053});
    // No setting is stored here, so the current language is English and english.txt is the file
    // read.
    EXPECT_EQ(language.ApplyCurrent(129, dialog), 1);
    EXPECT_EQ(dialog.texts, (Texts{{1053, u"A"}}));
}

}  // namespace
