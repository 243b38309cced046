// The two language files the build places beside the executables.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "language/language.h"
#include "resources/control_ids.h"
#include "resources/dialog129.h"
#include "tests/language/fake_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

using Texts = std::map<std::uint16_t, std::u16string>;

const std::filesystem::path kShipped = GAFFER_LANGUAGE_FILES_DIR;
constexpr auto kMain = static_cast<std::uint16_t>(resources::ids::kEditorDialog);

// Every fixed text of template 129, as the template itself holds it. The
// link label (the template's address), the two counters and the status
// labels are left out: the editor sets them while it runs, and a language
// switch must not reset them.
const Texts& MainWindowTexts() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid in
    // loops and comparisons.
    static const Texts texts = [] {
        using platform::ui::ControlKind;
        namespace ids = resources::ids;
        Texts t;
        for (const auto& control : resources::Dialog129().controls) {
            const bool fixedKind = control.kind == ControlKind::kPushButton ||
                                   control.kind == ControlKind::kCheckBox ||
                                   control.kind == ControlKind::kStatic;
            const bool setAtRunTime = control.id == ids::kLink || control.id == ids::kPlayerCount ||
                                      control.id == ids::kCardCount;
            // Controls whose template text is empty are left out as well. The tests compare for
            // equality, so a language file that names one of them fails.
            if (fixedKind && !control.text.empty() && !setAtRunTime) {
                t[static_cast<std::uint16_t>(control.id)] = std::u16string(control.text);
            }
        }
        return t;
    }();
    return texts;
}

// Both ranges include their last id.
bool IsCard(int id) {
    namespace ids = resources::ids;
    return (id >= ids::kSkillCardFirst && id <= ids::kSkillCardLast) ||
           (id >= ids::kStyleCardFirst && id <= ids::kStyleCardLast);
}

// Kept as the game shows them in Chinese as well.
bool IsAbbreviation(int id) {
    namespace ids = resources::ids;
    return (id >= ids::kPositionCfLabel && id <= ids::kPositionSwLabel) || id == ids::kStepUp ||
           id == ids::kStepDown;
}

bool HasCjk(std::u16string_view text) {
    for (char16_t c : text) {
        // The block of the CJK unified ideographs. One such character is enough, so a text may mix
        // Chinese with Latin letters or digits.
        if (c >= 0x4E00 && c <= 0x9FFF) {
            return true;
        }
    }
    return false;
}

// The mnemonic letter after '&', or 0.
char16_t Mnemonic(std::u16string_view text) {
    const auto amp = text.find(u'&');
    // Only the first '&' counts: "&Open" gives 'O'. One at the very end has no letter after it and
    // gives 0 instead of an index past the text.
    return amp == std::u16string_view::npos || amp + 1 == text.size() ? 0 : text[amp + 1];
}

class ShippedFilesTest : public ::testing::Test {
  protected:
    // The working folder is already the temporary one when this runs. The copies must be there
    // before a language is applied, and since no other language folder is named, only they can be
    // found. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        for (const char* name : {"english.txt", "chinese.txt"}) {
            ASSERT_TRUE(std::filesystem::exists(kShipped / name)) << name << " not in the build";
            std::filesystem::copy_file(kShipped / name, dir.File(name));
        }
        ASSERT_EQ(language.Init(languagetest::PlacesIn(dir.File("config"))), 1);
    }
    // Also stores the code as the setting, so a call between two presses of the button influences
    // the second press.
    Texts Apply(std::uint16_t code) {
        // Made without ids, so it accepts every control the file names, including one the template
        // does not have.
        languagetest::FakeDialog dialog;
        EXPECT_EQ(language.ApplyLanguage(code, kMain, dialog), 1);
        // setCount grows with every call while the map keeps one entry per id, so the two differ
        // as soon as an id is repeated.
        EXPECT_EQ(dialog.setCount, static_cast<int>(dialog.texts.size()))
            << "a control named twice";
        return dialog.texts;
    }

    testsupport::TempDir dir;
    // Declared after dir, so it is destroyed first and the process leaves the folder before that
    // is removed.
    languagetest::WorkingDirectory cwd{dir.Path()};
    CLanguage language;
};

TEST_F(ShippedFilesTest, EnglishRepeatsTheWindowsOwnTexts) {
    EXPECT_EQ(Apply(CLanguage::kEnglish), MainWindowTexts());
}

TEST_F(ShippedFilesTest, ChineseRelabelsTheSameControls) {
    const Texts chinese = Apply(CLanguage::kChinese);
    std::set<std::uint16_t> ids, expected;
    for (const auto& [id, text] : chinese) {
        ids.insert(id);
    }
    for (const auto& [id, text] : MainWindowTexts()) {
        expected.insert(id);
    }
    // Must stop the test on a difference: chinese.at(id) below throws for an id the file lacks.
    ASSERT_EQ(ids, expected);

    for (const auto& [id, english] : MainWindowTexts()) {
        const std::u16string& text = chinese.at(id);
        if (IsAbbreviation(id)) {
            EXPECT_EQ(text, english) << id;
        } else {
            EXPECT_TRUE(HasCjk(text)) << id << " is not translated";
        }
        // Holds as well when neither text has an '&', since both sides are then 0.
        EXPECT_EQ(Mnemonic(text), Mnemonic(english)) << id << ": the same access key";
        if (IsCard(id)) {
            EXPECT_EQ(text.substr(0, 7), english.substr(0, 7)) << id << ": the card's code";
        }
    }
    EXPECT_NE(chinese.at(1055).find(u"英文"), std::u16string::npos)
        << "the button switches back to English";
}

TEST_F(ShippedFilesTest, TheButtonSwitchesEveryTextBothWays) {
    languagetest::FakeDialog dialog;
    ASSERT_EQ(language.ApplyCurrent(kMain, dialog), 1);
    ASSERT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    // Apply stores Chinese, which the press before it had stored already, so the next press still
    // leads to English.
    EXPECT_EQ(dialog.texts, Apply(CLanguage::kChinese));
    ASSERT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    // The dialog keeps its Chinese texts until they are overwritten, so equality shows that every
    // one of them was replaced.
    EXPECT_EQ(dialog.texts, MainWindowTexts());
}

// Reads the raw bytes without CLanguage, so it also catches departures from the format that the
// reader would tolerate.
TEST_F(ShippedFilesTest, BothFilesKeepTheFormat) {
    for (const char* name : {"english.txt", "chinese.txt"}) {
        const auto bytes = testsupport::ReadBytes(dir.File(name));
        ASSERT_GE(bytes.size(), 2u);
        ASSERT_EQ(bytes.size() % 2, 0u) << name;
        EXPECT_EQ(bytes[0], 0xFF) << name;
        EXPECT_EQ(bytes[1], 0xFE) << name;
        std::u16string text;
        for (std::size_t i = 2; i < bytes.size(); i += 2) {
            // Low byte first: 0x53 0x62 gives 0x6253, the first character of 打开.
            text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
        ASSERT_TRUE(text.ends_with(u"\r\n-1\r\n")) << name << " ends its section with -1";
        std::size_t start = 0;
        // start is the first unit of the current line and lf its line feed. An empty text between
        // two line feeds fails the first check below.
        for (std::size_t lf = text.find(u'\n'); lf != std::u16string::npos;
             start = lf + 1, lf = text.find(u'\n', start)) {
            EXPECT_TRUE(lf > start && text[lf - 1] == u'\r') << name << ": a bare line feed";
            // The length includes the carriage return and the line feed, which leaves 97 units for
            // the text itself.
            EXPECT_LE(lf + 1 - start, 99u) << name << ": a line longer than one read";
        }
        EXPECT_EQ(text.substr(0, 5), u"0129 ") << name;
    }
}

}  // namespace
