// The language files on a POSIX system: an installed copy's files are
// read-only to the user (tried by a child that gave up root's rights), and
// a working folder removed under the program leaves it without one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "language/language.h"
#include "tests/language/fake_dialog.h"
#include "tests/language/language_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using languagetest::FakeDialog;
using languagetest::kMain;
using languagetest::LanguageTest;

// The installed copy's files belong to the system: they are only read.
TEST_F(LanguageTest, AReadOnlyFileIsApplied) {
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    chmod(dir.Path().c_str(), 0755);
    ASSERT_EQ(Init(), 1);
    // The exit status carries the result and the number of texts set.
    const auto apply = [this] {
        const int result = language.ApplyLanguage(CLanguage::kChinese, kMain, dialog);
        return result * 10 + dialog.setCount;
    };
    chmod(dir.File("chinese.txt").c_str(), 0444);
    EXPECT_EQ(languagetest::RunUnprivileged(apply), 11);
}

TEST(LanguageWithoutInit, FailsWhenTheWorkingDirectoryIsGone) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.File("gone"));
    const languagetest::WorkingDirectory cwd(dir.File("gone"));
    std::filesystem::remove(dir.File("gone"));
    CLanguage language;
    FakeDialog dialog;
    EXPECT_EQ(language.Init(), 0);
    EXPECT_EQ(language.ApplyCurrent(kMain, dialog), 0);
}

}  // namespace
