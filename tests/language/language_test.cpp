#include "language/language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/settings_file.h"
#include "tests/language/fake_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

using languagetest::FakeDialog;
using languagetest::LanguageFile;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

constexpr std::uint16_t kMain = 129;

class LanguageTest : public ::testing::Test {
  protected:
    void WriteFile(const std::string& name, std::u16string_view text) {
        WriteBytes(dir.File(name), LanguageFile(text));
    }
    void WriteSetting(const std::string& text) {
        WriteBytes(dir.File("OPTION.ini"), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string Setting() const {
        const auto bytes = ReadBytes(dir.File("OPTION.ini"));
        return {bytes.begin(), bytes.end()};
    }

    testsupport::TempDir dir;
    languagetest::WorkingDirectory cwd{dir.Path()};
    CLanguage language;
    FakeDialog dialog{{1053, 1055}};
};

TEST_F(LanguageTest, FirstStartReadsEnglishCreatesTheSettingAndAppliesEnglish) {
    WriteFile("english.txt", u"0129 main\r\n1053 Open\r\n-1\r\n");
    ASSERT_EQ(language.Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kEnglish);
    EXPECT_FALSE(std::filesystem::exists(dir.File("OPTION.ini"))) << "Init writes nothing";

    EXPECT_EQ(language.ApplyCurrent(kMain, dialog), 1);
    EXPECT_EQ(dialog.texts, (std::map<std::uint16_t, std::u16string>{{1053, u"Open"}}));
    // -1 unless the section and the key are there.
    EXPECT_EQ(platform::ReadProfileInt(dir.Wide("OPTION.ini"), u"OPTION", u"Language", -1), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), 0);
}

TEST_F(LanguageTest, TheFilesStayInTheFolderOfStartUp) {
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    ASSERT_EQ(language.Init(), 1);
    const testsupport::TempDir elsewhere;
    const languagetest::WorkingDirectory moved(elsewhere.Path());

    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, dialog), 1);
    EXPECT_EQ(dialog.texts[1053], u"打开");
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("OPTION.ini")));
}

TEST_F(LanguageTest, AStoredLanguageWithoutFileIsKeptAndRelabelsNothing) {
    WriteFile("english.txt", u"0129\r\n1053 Open\r\n");
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    WriteSetting("[OPTION]\r\nLanguage=2\r\n");
    ASSERT_EQ(language.Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), 2);

    EXPECT_EQ(language.ApplyCurrent(kMain, dialog), 0);
    EXPECT_EQ(Setting(), "[OPTION]\r\nLanguage=2\r\n") << "written back unchanged";
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), 2);
    EXPECT_EQ(dialog.setCount, 0);
}

TEST_F(LanguageTest, StoredValuesAreReducedToSixteenBits) {
    WriteSetting("[option]\nlanguage=65537\n");
    ASSERT_EQ(language.Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
    WriteSetting("[OPTION]\nLanguage=Chinese\n");
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish) << "not a number";
}

TEST_F(LanguageTest, TheButtonSwitchesByTheStoredValue) {
    WriteFile("english.txt", u"0129\r\n1053 Open\r\n1055 To Chinese\r\n");
    ASSERT_EQ(language.Init(), 1);
    ASSERT_EQ(language.ApplyCurrent(kMain, dialog), 1);

    // Without chinese.txt the setting still changes, and the screen does not.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);
    EXPECT_EQ(dialog.setCount, 2);

    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
    EXPECT_EQ(dialog.setCount, 4) << "english.txt applied again";

    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n1055 切换到英文\r\n");
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    EXPECT_EQ(dialog.texts[1055], u"切换到英文");
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
}

TEST_F(LanguageTest, ASettingThatCannotBeWrittenAppliesTheSameLanguageOnEveryPress) {
    // A folder in the place of OPTION.ini can be neither read nor written.
    std::filesystem::create_directory(dir.File("OPTION.ini"));
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    ASSERT_EQ(language.Init(), 1);
    for (int press = 1; press <= 2; ++press) {
        EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
        EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
        EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese) << "memory still changes";
        EXPECT_EQ(dialog.setCount, press);
    }
}

TEST_F(LanguageTest, MissingOrUnopenableFilesReturnZeroAndKeepTheNewSetting) {
    ASSERT_EQ(language.Init(), 1);
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, dialog), 0) << "missing";
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);

    std::filesystem::create_directory(dir.File("english.txt"));
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kEnglish, kMain, dialog), 0) << "a folder";
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
    EXPECT_EQ(dialog.setCount, 0);
}

TEST_F(LanguageTest, AReadOnlyFileIsNotApplied) {
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    chmod(dir.Path().c_str(), 0755);
    ASSERT_EQ(language.Init(), 1);
    // The exit status carries the result and the number of texts set.
    const auto apply = [this] {
        const int result = language.ApplyLanguage(CLanguage::kChinese, kMain, dialog);
        return result * 10 + dialog.setCount;
    };
    chmod(dir.File("chinese.txt").c_str(), 0444);
    EXPECT_EQ(languagetest::RunUnprivileged(apply), 0);
    chmod(dir.File("chinese.txt").c_str(), 0666);
    EXPECT_EQ(languagetest::RunUnprivileged(apply), 11) << "the same file once it may be written";
}

TEST(LanguageWithoutInit, HasNoStoreAndDoesNothing) {
    testsupport::TempDir dir;
    const languagetest::WorkingDirectory cwd(dir.Path());
    WriteBytes(dir.File("english.txt"), LanguageFile(u"0129\r\n1053 Open\r\n"));
    CLanguage language;
    FakeDialog dialog;
    EXPECT_EQ(language.ReadLanguageSetting(), 0);
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kEnglish, kMain, dialog), 0);
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0);
    EXPECT_EQ(dialog.setCount, 0);
    EXPECT_TRUE(language.WorkingDirectory().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("OPTION.ini")));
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
