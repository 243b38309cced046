// Paths on Windows are UTF-16 already: the narrow form is UTF-8 (WTF-8,
// which also keeps an unpaired surrogate), and nothing is escaped.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/native_path.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Win32NativePath, TheNarrowFormIsUtf8BothWays) {
    const std::string native = "C:\\Spiele\\Jos\xC3\xA9 \xE5\xBC\xA0\\ML_01.bin";
    const std::u16string path = u"C:\\Spiele\\Jos\u00E9 \u5F20\\ML_01.bin";
    EXPECT_EQ(platform::PathFromNative(native), path);
    EXPECT_EQ(platform::NativePath(path), native);
    EXPECT_EQ(platform::ShownPath(path), path);
    EXPECT_EQ(platform::ShownNativePath(native), native);
}

// A name the system holds may carry a lone surrogate, which no UTF-8 text
// can: the narrow form keeps it, and it is shown as U+FFFD.
TEST(Win32NativePath, ALoneSurrogateIsKeptAndShownAsAReplacement) {
    const std::u16string path = std::u16string(u"ML_") + char16_t(0xD800) + u".bin";
    EXPECT_EQ(platform::NativePath(path), "ML_\xED\xA0\x80.bin");
    EXPECT_EQ(platform::PathFromNative(platform::NativePath(path)), path);
    EXPECT_EQ(platform::ShownPath(path), u"ML_\uFFFD.bin");
    EXPECT_EQ(platform::ShownPathUtf8(path), "ML_\xEF\xBF\xBD.bin");
}

// The DOS devices are refused by their names, in any folder and with any
// extension, before anything opens them (the console would be read).
TEST(Win32NativePath, ADeviceNameIsADeviceWhereverItStands) {
    testsupport::TempDir dir;
    const std::string folder = platform::NativePath(dir.Path().u16string());
    const std::string devices[] = {"CON",    "con",         "LPT1",
                                   "CONIN$", "conout$.txt", "NUL.bin",
                                   "aux .x", "COM9:",       folder + "\\prn.bin",
                                   "C:con",  "lpt\xC2\xB9"};
    for (const std::string& name : devices) {
        SCOPED_TRACE(name);
        const std::u16string path = platform::PathFromNative(name);
        const platform::FileProbe probe = platform::ProbeFile(path);
        EXPECT_TRUE(probe.exists);
        EXPECT_FALSE(probe.regular);
        EXPECT_EQ(probe.type, "a device");
        std::string error;
        EXPECT_FALSE(platform::ReadRegularFile(path, 1024, error));
        EXPECT_EQ(error, "is a device, not a regular file");
    }
    // Names that only begin like one are files.
    for (const char* name : {"CONSOLE.bin", "COM10", "LPT0", "NULL", "ML_CON.bin"}) {
        EXPECT_FALSE(platform::ProbeFile(dir.Wide(name)).exists) << name;
    }
}

// A name read from argv opens the file of that name.
TEST(Win32NativePath, AFileUnderANameFromArgvOpens) {
    testsupport::TempDir dir;
    const std::string folder = platform::NativePath(dir.Path().u16string());
    const std::u16string path = platform::PathFromNative(folder + "\\Jos\xC3\xA9.bin");
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, bytes, nullptr));
    EXPECT_EQ(platform::ReadWholeFile(path), bytes);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / L"Jos\u00E9.bin"));
}

}  // namespace
