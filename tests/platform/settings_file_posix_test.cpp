// The settings file keeps its permission bits, which only POSIX systems
// have, when a write puts a new file in its place.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/platform/settings_file_fixture.h"

namespace {

using testsupport::SettingsFileTest;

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
