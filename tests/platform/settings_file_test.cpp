#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Found by trying: a settings file that was a link to /dev/zero ended the
// program, a FIFO hung it, a huge file took seconds and gigabytes, and a
// link to another file had the key appended to that file. Now none of them
// is read as settings (a link to a regular file reads as that file) and
// none is written: what stands at the path, and what a link names, stay as
// they were.
TEST_F(SettingsFileTest, HostileFilesAreNeitherReadNorWritten) {
    namespace fs = std::filesystem;
    const testsupport::TempDir other;
    const fs::path target = other.File("notes.txt");
    const std::string notes = "[OPTION]\nLanguage=1\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        int read;
    };
    const Case cases[] = {
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, -99},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, -99},
        {"a huge file",
         [&](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << notes;
             fs::resize_file(p, platform::kMaxSettingsFileBytes + 1);
         },
         -99},
        {"a link to another file", [&](const fs::path& p) { fs::create_symlink(target, p); }, 1},
        {"a dangling link", [&](const fs::path& p) { fs::create_symlink(other.File("none"), p); },
         -99},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, -99},
    };
    const fs::path file = dir.File("OPTION.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << notes;
        c.make(file);
        const auto before = fs::symlink_status(file);
        const auto size = fs::is_regular_file(before) ? fs::file_size(file) : 0;

        EXPECT_EQ(ReadInt(u"OPTION", u"Language"), c.read);
        EXPECT_FALSE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        if (fs::is_regular_file(before)) {
            EXPECT_EQ(fs::file_size(file), size);
        }
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), notes);
        EXPECT_FALSE(fs::exists(other.File("none")));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1) << "no file left";
        fs::remove_all(file);
    }
}

TEST_F(SettingsFileTest, WriteReplacesTheFileAndKeepsItsPermissions) {
    Write("[OPTION]\nLanguage=1\n");
    ASSERT_EQ(chmod(dir.File("OPTION.ini").c_str(), 0604), 0);
    struct stat before {};
    ASSERT_EQ(stat(dir.File("OPTION.ini").c_str(), &before), 0);
    ASSERT_TRUE(platform::WriteProfileString(path, u"OPTION", u"Language", u"0"));
    struct stat after {};
    ASSERT_EQ(stat(dir.File("OPTION.ini").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file put in place, not the old one rewritten";
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(Read(), "[OPTION]\nLanguage=0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
