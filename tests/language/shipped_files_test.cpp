// The two language files the build places beside the executables.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "language/language.h"
#include "tests/language/fake_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

using Texts = std::map<std::uint16_t, std::u16string>;

const std::filesystem::path kShipped = GAFFER_LANGUAGE_FILES_DIR;

std::u16string CardText(char16_t group, int index, std::u16string_view name) {
    std::u16string text{group, static_cast<char16_t>(u'0' + (index + 1) / 10),
                        static_cast<char16_t>(u'0' + (index + 1) % 10)};
    return text + u"    " + std::u16string(name);
}

// Every fixed control text of the main window. The link label (its address
// is the template's), the two counters and the status labels are left out:
// the editor sets them while it runs, and a language switch must not reset
// them.
const Texts& MainWindowTexts() {
    static const Texts texts = [] {
        Texts t = {
            {1051, u"Open PES2010 EDIT Bin"},
            {1052, u"Save PES2010 EDIT Bin"},
            {1053, u"Open Master League Bin"},
            {1054, u"Save Master League Bin"},
            {1055, u"To Chinese"},
            {1007, u"Club"},
            {1008, u"Member"},
            {1009, u"&Select My Club"},
            {1029, u"Name*"},
            {1045, u"Name Shirt*"},
            {1041, u"Commentary*"},
            {1038, u"Nationality"},
            {1005, u"Nation"},
            {1140, u"Attack"},
            {1141, u"Defence"},
            {1142, u"Body balance"},
            {1143, u"Stamina"},
            {1144, u"Top speed"},
            {1145, u"Acceleration"},
            {1146, u"Response"},
            {1147, u"Agility"},
            {1148, u"Dribble acc. "},
            {1149, u"Dribble speed"},
            {1150, u"S. Pass acc. "},
            {1151, u"S. Pass speed"},
            {1152, u"L. Pass acc. "},
            {1153, u"L. Pass speed"},
            {1154, u"Shot acc. "},
            {1155, u"Shot power"},
            {1156, u"Shot Technique"},
            {1158, u"FK acc."},
            {1159, u"Swerve"},
            {1160, u"Header"},
            {1161, u"Jump"},
            {1162, u"Technique"},
            {1164, u"Tenacity"},
            {1163, u"Keeper Skills"},
            {1157, u"Teamwork"},
            {1168, u"Aggression"},
            {1169, u"Form"},
            {1170, u"Weak foot acc."},
            {1171, u"Weak foot freq."},
            {1172, u"Injury"},
            {1165, u"Age"},
            {1067, u"will retire"},
            {1167, u"Attack Level"},
            {1079, u"GK"},
            {1080, u"SW"},
            {1078, u"CB"},
            {1077, u"SB"},
            {1076, u"DMF"},
            {1075, u"WB"},
            {1074, u"CMF"},
            {1072, u"AMF"},
            {1073, u"SMF"},
            {1071, u"WF"},
            {1070, u" SS"},
            {1069, u"CF"},
            {1037, u"Skill Card:"},
            {1021, u"Training:"},
            {1084, u"All 6"},
            {1022, u"Shoot"},
            {1023, u"Pass"},
            {1024, u"Dribbling"},
            {1025, u"Defance"},
            {1027, u"Speed"},
            {1032, u"Power"},
            {1034, u"Stamina"},
            {1028, u"Goalkeeper"},
            {1011, u"&Edit"},
            {1036, u"+"},
            {1049, u"-"},
            {1012, u"&Done!"},
            {1010, u"&Cancel"},
        };
        const char16_t* const skills[] = {u"Marauding",
                                          u"Passer",
                                          u"1-on-1 Finish",
                                          u"PK Taker",
                                          u"1-touch play",
                                          u"Outside Curve",
                                          u"Man Marking",
                                          u"Slide Tackle",
                                          u"Covering",
                                          u"DF Leader",
                                          u"Penalty Saver",
                                          u"1-on-1 Keeper",
                                          u"Long throw",
                                          u"Speed Merchant",
                                          u"Shoulder Feint Skills",
                                          u"Roulette Skills",
                                          u"Flip Flap Skills",
                                          u"Turning Skills",
                                          u"Scissors Skills",
                                          u"Flicking Skills",
                                          u"Step On Skills",
                                          u"Side Stepping Skills",
                                          u"Super-Sub"};
        const char16_t* const styles[] = {
            u"Classic No.10", u"Anchor Man",   u"Trickster",    u"Darting Run",   u"Mazin Run",
            u"Pinpoint Pass", u"Early Cross",  u"Box to Box",   u"Cut Back Pass", u"Incisive Run",
            u"Long Ranger",   u"Enforcer",     u"Goal Poacher", u"Dummy Runner",  u"Free Roaming",
            u"Extra Attacke", u"Chasing Back", u"Talisman",     u"Fox in the Box"};
        for (int k = 0; k < 23; ++k)
            t[static_cast<std::uint16_t>(1087 + k)] = CardText(u'S', k, skills[k]);
        for (int k = 0; k < 19; ++k)
            t[static_cast<std::uint16_t>(1110 + k)] = CardText(u'P', k, styles[k]);
        return t;
    }();
    return texts;
}

bool IsAbbreviation(std::uint16_t id) {
    return (id >= 1069 && id <= 1080) || id == 1036 || id == 1049;
}

bool HasCjk(std::u16string_view text) {
    for (char16_t c : text) {
        if (c >= 0x4E00 && c <= 0x9FFF)
            return true;
    }
    return false;
}

// The mnemonic letter after '&', or 0.
char16_t Mnemonic(std::u16string_view text) {
    const auto amp = text.find(u'&');
    return amp == std::u16string_view::npos || amp + 1 == text.size() ? 0 : text[amp + 1];
}

class ShippedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"english.txt", "chinese.txt"}) {
            ASSERT_TRUE(std::filesystem::exists(kShipped / name)) << name << " not in the build";
            std::filesystem::copy_file(kShipped / name, dir.File(name));
        }
        ASSERT_EQ(language.Init(), 1);
    }
    Texts Apply(std::uint16_t code) {
        languagetest::FakeDialog dialog;
        EXPECT_EQ(language.ApplyLanguage(code, 129, dialog), 1);
        EXPECT_EQ(dialog.setCount, static_cast<int>(dialog.texts.size()))
            << "a control named twice";
        return dialog.texts;
    }

    testsupport::TempDir dir;
    languagetest::WorkingDirectory cwd{dir.Path()};
    CLanguage language;
};

TEST_F(ShippedFilesTest, EnglishRepeatsTheWindowsOwnTexts) {
    EXPECT_EQ(Apply(CLanguage::kEnglish), MainWindowTexts());
}

TEST_F(ShippedFilesTest, ChineseRelabelsTheSameControls) {
    const Texts chinese = Apply(CLanguage::kChinese);
    std::set<std::uint16_t> ids, expected;
    for (const auto& [id, text] : chinese)
        ids.insert(id);
    for (const auto& [id, text] : MainWindowTexts())
        expected.insert(id);
    ASSERT_EQ(ids, expected);

    for (const auto& [id, english] : MainWindowTexts()) {
        const std::u16string& text = chinese.at(id);
        if (IsAbbreviation(id)) {
            EXPECT_EQ(text, english) << id << ": kept as the game shows it";
        } else {
            EXPECT_TRUE(HasCjk(text)) << id << " is not translated";
        }
        EXPECT_EQ(Mnemonic(text), Mnemonic(english)) << id << ": the same access key";
        if (id >= 1087 && id <= 1128)
            EXPECT_EQ(text.substr(0, 7), english.substr(0, 7)) << id << ": the card's code";
    }
    EXPECT_NE(chinese.at(1055).find(u"英文"), std::u16string::npos)
        << "the button switches back to English";
}

TEST_F(ShippedFilesTest, TheButtonSwitchesEveryTextBothWays) {
    languagetest::FakeDialog dialog;
    ASSERT_EQ(language.ApplyCurrent(129, dialog), 1);
    ASSERT_EQ(language.ToggleLanguage(129, dialog), 1);
    EXPECT_EQ(dialog.texts, Apply(CLanguage::kChinese));
    ASSERT_EQ(language.ToggleLanguage(129, dialog), 1);
    EXPECT_EQ(dialog.texts, MainWindowTexts());
}

TEST_F(ShippedFilesTest, BothFilesKeepTheFormat) {
    for (const char* name : {"english.txt", "chinese.txt"}) {
        const auto bytes = testsupport::ReadBytes(dir.File(name));
        ASSERT_GE(bytes.size(), 2u);
        ASSERT_EQ(bytes.size() % 2, 0u) << name;
        EXPECT_EQ(bytes[0], 0xFF) << name;
        EXPECT_EQ(bytes[1], 0xFE) << name;
        std::u16string text;
        for (std::size_t i = 2; i < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        ASSERT_TRUE(text.ends_with(u"\r\n-1\r\n")) << name << " ends its section with -1";
        std::size_t start = 0;
        for (std::size_t lf = text.find(u'\n'); lf != std::u16string::npos;
             start = lf + 1, lf = text.find(u'\n', start)) {
            EXPECT_TRUE(lf > start && text[lf - 1] == u'\r') << name << ": a bare line feed";
            EXPECT_LE(lf + 1 - start, 99u) << name << ": a line longer than one read";
        }
        EXPECT_EQ(text.substr(0, 5), u"0129 ") << name;
    }
}

}  // namespace
