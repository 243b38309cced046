#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    void Write(const std::string& text) {
        std::ofstream(dir.File("OPTION.ini"), std::ios::binary) << text;
    }
    std::string Read() const {
        std::ifstream in(dir.File("OPTION.ini"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int ReadInt(std::u16string_view section, std::u16string_view key) const {
        return platform::ReadProfileInt(path, section, key, -99);
    }

    testsupport::TempDir dir;
    std::u16string path = dir.Wide("OPTION.ini");
};

TEST_F(SettingsFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), -99);
    Write("[OTHER]\nLanguage=1\n[OPTION]\nFont=3\n");
    EXPECT_EQ(ReadInt(u"MISSING", u"Language"), -99);
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), -99);
}

TEST_F(SettingsFileTest, NamesIgnoreCaseAndSurroundingWhiteSpace) {
    Write("; comment\r\n  [ option ]  \r\n\t language \t=\t 1 \r\n");
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), 1);
    EXPECT_EQ(ReadInt(u"Option", u"LANGUAGE"), 1);
}

TEST_F(SettingsFileTest, ValuesReadAsLeadingDecimalInteger) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {"-7", -7}, {"+3", 3},  {"12abc", 12},      {"abc", 0},
        {"", 0},    {"- 5", 0}, {"007", 7}, {"4294967295", -1},
    };
    for (const auto& [value, expected] : cases) {
        Write(std::string("[OPTION]\nLanguage=") + value + "\n");
        EXPECT_EQ(ReadInt(u"OPTION", u"Language"), expected) << "value '" << value << "'";
    }
}

TEST_F(SettingsFileTest, WriteCreatesFileSectionAndKey) {
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    EXPECT_EQ(Read(), "[OPTION]\nLanguage=0\n");
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), 0);
}

TEST_F(SettingsFileTest, WriteKeepsEveryOtherLine) {
    Write("; keep me\r\n[A]\r\nx = 1\r\n\r\n[option]\r\nlanguage = 0\r\nFont=2\r\n[B]\r\ny=3");
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"1"));
    EXPECT_EQ(
        Read(),
        "; keep me\r\n[A]\r\nx = 1\r\n\r\n[option]\r\nLanguage=1\r\nFont=2\r\n[B]\r\ny=3\r\n");
}

// Found by fuzzing: a stray carriage return at the end of a line's text was
// dropped by the next reader, one per write.
TEST_F(SettingsFileTest, WriteKeepsACarriageReturnEndingALinesText) {
    // The last line, without a line end, reads as "b=2\r".
    Write("a=1\nb=2\r\r");
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"1"));
    EXPECT_EQ(Read(), "a=1\nb=2\r\r\n[OPTION]\nLanguage=1\n");
    // Now the file holds a CR LF, so every line ends with one.
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    EXPECT_EQ(Read(), "a=1\r\nb=2\r\r\n[OPTION]\r\nLanguage=0\r\n");
}

TEST_F(SettingsFileTest, WriteAddsMissingKeyAtTheEndOfItsSection) {
    Write("[OPTION]\nFont=2\n\n[B]\ny=3\n");
    ASSERT_TRUE(platform::WriteProfileString(path, u"option", u"Language", u"2"));
    EXPECT_EQ(Read(), "[OPTION]\nFont=2\nLanguage=2\n\n[B]\ny=3\n");
    ASSERT_TRUE(platform::WriteProfileString(path, u"C", u"z", u"9"));
    EXPECT_EQ(Read(), "[OPTION]\nFont=2\nLanguage=2\n\n[B]\ny=3\n[C]\nz=9\n");
}

TEST_F(SettingsFileTest, WriteFailsWhereNoFileCanBeMade) {
    const std::u16string nowhere = dir.Wide("missing-folder/OPTION.ini");
    EXPECT_FALSE(platform::WriteProfileString(nowhere, u"OPTION", u"Language", u"1"));
    EXPECT_FALSE(platform::WriteProfileString(u"", u"OPTION", u"Language", u"1"));
}

}  // namespace
