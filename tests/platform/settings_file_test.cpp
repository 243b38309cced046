// Settings parsing: sections and keys, the values read, the encodings a
// settings file comes in, what a write keeps, and files that are no
// settings. The permission bits kept by a write are tested in
// settings_file_posix_test.cpp.

#include "platform/settings_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/text.h"
#include "tests/platform/settings_file_fixture.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SettingsFileTest;

TEST_F(SettingsFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), -99);
    // Each section has only one of the two names, so a search that strays beyond its section would
    // find Language=1 under [OTHER].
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
    // Digits are read up to the first other character, and text that does not start with a number
    // gives 0. A sign counts only directly before a digit, so "- 5" is 0. 4294967295 is 2^32 - 1,
    // which wraps to -1 in a 32-bit int.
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
    // The key's line is written anew in the caller's spelling, "language = 0" becoming
    // "Language=1", while the section line stays [option]. The last line, y=3, gains the line end
    // it lacked.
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
    // The text "b=2\r" is ended with CR LF. After a bare LF the next reader would take the text's
    // own carriage return for part of the line end and drop it.
    EXPECT_EQ(Read(), "a=1\nb=2\r\r\n[OPTION]\nLanguage=1\n");
    // Now the file holds a CR LF, so every line ends with one.
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    EXPECT_EQ(Read(), "a=1\r\nb=2\r\r\n[OPTION]\r\nLanguage=0\r\n");
}

// UTF-16 as bytes of the given order, after its byte order mark.
std::string Utf16Bytes(std::u16string_view text, bool little) {
    std::string bytes(little ? "\xFF\xFE" : "\xFE\xFF");
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Notepad saves with UTF-8's byte order mark, or as "Unicode" (UTF-16);
// Windows' profile functions read both, and write each back as it was.
TEST_F(SettingsFileTest, AFileWithAByteOrderMarkIsReadAndWrittenInItsForm) {
    const std::u16string before = u"; Jos\u00E9\r\n[OPTION]\r\nLanguage=1\r\n";
    const std::u16string after = u"; Jos\u00E9\r\n[OPTION]\r\nLanguage=0\r\n";
    const struct {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + platform::Utf16ToUtf8(before),
         "\xEF\xBB\xBF" + platform::Utf16ToUtf8(after)},
        {"UTF-16 little-endian", Utf16Bytes(before, true), Utf16Bytes(after, true)},
        {"UTF-16 big-endian", Utf16Bytes(before, false), Utf16Bytes(after, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.before);
        EXPECT_EQ(ReadInt(u"OPTION", u"Language"), 1);
        ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
        EXPECT_EQ(Read(), c.after) << "one [OPTION] section, in the file's own form";
        EXPECT_EQ(ReadInt(u"OPTION", u"Language"), 0);
    }
    // UTF-16 that cannot be written back byte for byte is read, never written.
    const std::string odd = Utf16Bytes(before, true) + "x";
    Write(odd);
    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), 1);
    EXPECT_FALSE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    EXPECT_EQ(Read(), odd);
}

TEST_F(SettingsFileTest, WriteAddsMissingKeyAtTheEndOfItsSection) {
    Write("[OPTION]\nFont=2\n\n[B]\ny=3\n");
    // The key goes in after Font=2 and before the blank line, so the gap ahead of [B] stays. A
    // section that does not exist is added at the end of the file, as [C] shows next.
    ASSERT_TRUE(platform::WriteProfileString(path, u"option", u"Language", u"2"));
    EXPECT_EQ(Read(), "[OPTION]\nFont=2\nLanguage=2\n\n[B]\ny=3\n");
    ASSERT_TRUE(platform::WriteProfileString(path, u"C", u"z", u"9"));
    EXPECT_EQ(Read(), "[OPTION]\nFont=2\nLanguage=2\n\n[B]\ny=3\n[C]\nz=9\n");
}

TEST_F(SettingsFileTest, WriteFailsWhereNoFileCanBeMade) {
    // The folder is missing, and a write is not expected to create it.
    const std::u16string nowhere = dir.Wide("missing-folder/OPTION.ini");
    EXPECT_FALSE(platform::WriteProfileString(nowhere, u"OPTION", u"Language", u"1"));
    EXPECT_FALSE(platform::WriteProfileString(u"", u"OPTION", u"Language", u"1"));
}

void MakeFifo([[maybe_unused]] const fs::path& path) {
#ifndef _WIN32
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
}

// Found by trying: a settings file that was a link to /dev/zero ended the
// program, a FIFO hung it, a huge file took seconds and gigabytes, and a
// link to another file had the key appended to that file. Now none of them
// is read as settings (a link to a regular file reads as that file) and
// none is written: what stands at the path, and what a link names, stay as
// they were.
struct HostileFile {
    const char* what;
    bool posixOnly;  // FIFOs, devices and symbolic links
    int read;
    std::function<void(const fs::path& file, const testsupport::TempDir& other)> make;
};

void PrintTo(const HostileFile& file, std::ostream* os) {
    *os << file.what;
}

const std::string kNotes = "[OPTION]\nLanguage=1\n";

const HostileFile kHostileFiles[] = {
    {"a link to /dev/zero", true, -99,
     [](const fs::path& p, const auto&) { fs::create_symlink("/dev/zero", p); }},
    {"a FIFO", true, -99, [](const fs::path& p, const auto&) { MakeFifo(p); }},
    {"a huge file", false, -99,
     [](const fs::path& p, const auto&) {
         std::ofstream(p, std::ios::binary) << kNotes;
         fs::resize_file(p, platform::kMaxSettingsFileBytes + 1);
     }},
    {"a link to another file", true, 1,
     [](const fs::path& p, const auto& other) { fs::create_symlink(other.File("notes.txt"), p); }},
    {"a dangling link", true, -99,
     [](const fs::path& p, const auto& other) { fs::create_symlink(other.File("none"), p); }},
    {"a folder", false, -99, [](const fs::path& p, const auto&) { fs::create_directory(p); }},
};

class HostileSettingsFileTest : public SettingsFileTest,
                                public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileSettingsFileTest, IsNeitherReadNorWritten) {
    const HostileFile& c = GetParam();
    if (c.posixOnly) {
        GAFFER_SKIP_ON_WINDOWS("FIFOs, devices and symbolic links");
    }
    const testsupport::TempDir other;
    const fs::path target = other.File("notes.txt");
    std::ofstream(target, std::ios::binary) << kNotes;
    const fs::path file = dir.File("OPTION.ini");
    c.make(file, other);
    const auto before = fs::symlink_status(file);
    const auto size = fs::is_regular_file(before) ? fs::file_size(file) : 0;

    EXPECT_EQ(ReadInt(u"OPTION", u"Language"), c.read);
    EXPECT_FALSE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    if (fs::is_regular_file(before)) {
        EXPECT_EQ(fs::file_size(file), size);
    }
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kNotes);
    EXPECT_FALSE(fs::exists(other.File("none")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1) << "no file left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileSettingsFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& row) {
                             std::string name;
                             for (const char c : std::string_view(row.param.what)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
