// The language setting and the language files: where each is found and
// kept, what the button switches, what a file that cannot be used does.
// A read-only file and a working folder removed under the program are in
// language_posix_test.cpp.

#include "language/language.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/settings_file.h"
#include "tests/language/fake_dialog.h"
#include "tests/language/language_fixture.h"
#include "tests/support/system.h"
#include "tests/support/temp_dir.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;
using languagetest::FakeDialog;
using languagetest::kMain;
using languagetest::LanguageFile;
using languagetest::LanguageTest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Returns void because ASSERT_EQ leaves the enclosing function on failure, which a function with a
// result could not compile. On Windows the body is empty, so the parameter is marked as possibly
// unused.
void MakeFifo([[maybe_unused]] const fs::path& path) {
#ifndef _WIN32
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
}

TEST_F(LanguageTest, FirstStartReadsEnglishCreatesTheSettingAndAppliesEnglish) {
    // The word after the section number and the closing -1 are both optional: the other tests
    // leave them out and their texts are applied all the same.
    WriteFile("english.txt", u"0129 main\r\n1053 Open\r\n-1\r\n");
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kEnglish);
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder())) << "Init writes nothing";

    // ApplyCurrent stores the language as well as applying it. This is the first write, so the
    // check that the configuration folder is absent has to come before it and the checks of the
    // setting after it.
    EXPECT_EQ(language.ApplyCurrent(kMain, dialog), 1);
    EXPECT_EQ(dialog.texts, (std::map<std::uint16_t, std::u16string>{{1053, u"Open"}}));
    // Without a settings file of its own the working folder gets none: the
    // setting goes to the configuration folder, which is made for it.
    const auto setting = ConfigFolder() / "OPTION.ini";
    EXPECT_EQ(language.SettingsPath(), setting.u16string());
    // -1 unless the section and the key are there.
    EXPECT_EQ(platform::ReadProfileInt(setting.u16string(), u"OPTION", u"Language", -1), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("OPTION.ini")));
}

// An OPTION.ini already present in the working folder when Init runs takes precedence over the
// configuration folder, which is then not even created.
TEST_F(LanguageTest, ASettingsFileInTheWorkingFolderIsUsedThere) {
    WriteSetting("[OPTION]\r\nLanguage=1\r\n");
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
    // The stored 1 becomes 0 and is written before english.txt is looked for. The result 0
    // therefore speaks of the texts alone, and the setting has changed all the same.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0) << "no english.txt anywhere";
    EXPECT_EQ(Setting(), "[OPTION]\r\nLanguage=0\r\n");
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder()));
}

TEST(LanguageWithoutConfigFolder, KeepsTheLanguageForTheSessionAndWritesNothing) {
    testsupport::TempDir dir;
    const languagetest::WorkingDirectory cwd(dir.Path());
    WriteBytes(dir.File("chinese.txt"), LanguageFile(u"0129\r\n1053 打开\r\n"));
    CLanguage language;
    FakeDialog dialog;
    // Empty places mean no configuration folder, and the working folder has no OPTION.ini, so
    // there is no path to keep the setting under. Init still succeeds.
    ASSERT_EQ(language.Init(language::FilePlaces{}), 1);
    EXPECT_TRUE(language.SettingsPath().empty());
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, dialog), 1);
    EXPECT_EQ(dialog.texts[1053], u"打开");
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
    // The language now lives in memory only: CurrentLanguage says 1, while the stored value reads
    // as the default 0.
    EXPECT_EQ(language.ReadLanguageSetting(), 0);
    // The one entry is chinese.txt itself, so no settings file has appeared beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Each file is taken from the first folder that has it: the working folder,
// then beside the executable, then the installed data folder.
TEST_F(LanguageTest, LanguageFilesAreLookedForInTheWorkingFolderThenTheProgramsFolders) {
    const testsupport::TempDir program, data;
    struct Case {
        bool inWorking, inProgram, inData;
        int result;
        const char16_t* text;
    };
    // The first row has all three copies and settles the order. The second and third take away the
    // leading folders one by one, the fourth leaves a gap in the middle, and the last has no copy
    // at all, so the result is 0.
    const Case cases[] = {
        {true, true, true, 1, u"working"}, {false, true, true, 1, u"program"},
        {false, false, true, 1, u"data"},  {true, false, true, 1, u"working"},
        {false, false, false, 0, u""},
    };
    const std::pair<const testsupport::TempDir*, const char16_t*> folders[] = {
        {&dir, u"working"}, {&program, u"program"}, {&data, u"data"}};
    for (const auto& c : cases) {
        const bool present[] = {c.inWorking, c.inProgram, c.inData};
        for (std::size_t i = 0; i < 3; ++i) {
            // Clears what the previous case left. Removing a file that is not there is no error,
            // so the first case needs no special treatment.
            std::filesystem::remove(folders[i].first->File("chinese.txt"));
            if (present[i]) {
                // Each copy carries the name of its own folder as the text of control 1053, so the
                // text shown tells which copy was read.
                WriteBytes(folders[i].first->File("chinese.txt"),
                           LanguageFile(u"0129\r\n1053 " + std::u16string(folders[i].second)));
            }
        }
        CLanguage lookup;
        FakeDialog shown;
        ASSERT_EQ(
            lookup.Init(languagetest::PlacesIn(ConfigFolder(), {program.Path(), data.Path()})), 1);
        EXPECT_EQ(lookup.ApplyLanguage(CLanguage::kChinese, kMain, shown), c.result)
            << testing::PrintToString(present);
        // If nothing was set, the map's operator[] inserts an empty text, which is what the last
        // case expects.
        EXPECT_EQ(shown.texts[1053], c.text) << testing::PrintToString(present);
    }
}

// Found by trying: a language file that is a link to a device, a FIFO or a
// huge file ended, hung or stalled the window. None is read now; a link to
// a regular file is read as that file and left as it was.
struct UnusualFile {
    // Serves as the printed description and, reduced to letters and digits, as the test's name, so
    // it must stay unique among the rows after that reduction.
    const char* what;
    bool posixOnly;  // FIFOs, devices and symbolic links
    // True when the file must be applied: result 1 and one text set. Otherwise both are 0.
    bool read;
    // Creates the unusual file at the first path. The second is a good language file to link to or
    // copy, and it must come through unchanged.
    std::function<void(const fs::path& file, const fs::path& other)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct.
void PrintTo(const UnusualFile& file, std::ostream* os) {
    *os << file.what;
}

const UnusualFile kUnusualFiles[] = {
    {"a link to /dev/zero", true, false,
     [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); }},
    {"a FIFO", true, false, [](const fs::path& p, const fs::path&) { MakeFifo(p); }},
    {"a huge file", false, false,
     [](const fs::path& p, const fs::path& other) {
         fs::copy_file(other, p);
         // One byte above the limit. The file still begins with the good text, so its size is the
         // only reason to refuse it.
         fs::resize_file(p, language::kMaxLanguageFileBytes + 1);
     }},
    {"a link to another file", true, true,
     [](const fs::path& p, const fs::path& other) { fs::create_symlink(other, p); }},
};

class UnusualLanguageFileTest : public LanguageTest,
                                public ::testing::WithParamInterface<UnusualFile> {};

TEST_P(UnusualLanguageFileTest, IsReadOnlyWhenItIsASensibleRegularFile) {
    const UnusualFile& c = GetParam();
    if (c.posixOnly) {
        // Has to come before make is called, since MakeFifo creates nothing on Windows and links
        // may not be permitted there.
        GAFFER_SKIP_ON_WINDOWS("FIFOs, devices and symbolic links");
    }
    const auto good = LanguageFile(u"0129\r\n1053 打开\r\n");
    // Kept in the home folder under another name, so that the lookup can reach it only through the
    // link.
    WriteBytes(home.File("other.txt"), good);
    ASSERT_EQ(Init(), 1);
    // Made after Init, which is enough because the language file is opened when a language is
    // applied.
    c.make(dir.File("chinese.txt"), home.File("other.txt"));
    FakeDialog shown;
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, shown), c.read ? 1 : 0);
    EXPECT_EQ(shown.setCount, c.read ? 1 : 0);
    EXPECT_EQ(ReadBytes(home.File("other.txt")), good);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusualLanguageFileTest, ::testing::ValuesIn(kUnusualFiles),
                         [](const auto& row) {
                             // GoogleTest accepts only letters, digits and underscores in such
                             // names, so "a link to /dev/zero" becomes "alinktodevzero". The cast
                             // keeps a negative char out of isalnum, where it would be undefined.
                             std::string name;
                             for (const char c : std::string_view(row.param.what)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

TEST_F(LanguageTest, TheFilesStayInTheFolderOfStartUp) {
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    ASSERT_EQ(Init(), 1);
    const testsupport::TempDir elsewhere;
    // Declared after the folder it enters, so it is destroyed first and the process has left the
    // folder before that is removed.
    const languagetest::WorkingDirectory moved(elsewhere.Path());

    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, dialog), 1);
    EXPECT_EQ(dialog.texts[1053], u"打开");
    // Both the language file and the setting were reached through paths fixed in Init, not through
    // the present working folder.
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("OPTION.ini")));
}

TEST_F(LanguageTest, AStoredLanguageWithoutFileIsKeptAndRelabelsNothing) {
    WriteFile("english.txt", u"0129\r\n1053 Open\r\n");
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    // 2 is neither English (0) nor Chinese (1). Both language files exist, so the zeros below come
    // from the value and not from a missing file.
    WriteSetting("[OPTION]\r\nLanguage=2\r\n");
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), 2);

    EXPECT_EQ(language.ApplyCurrent(kMain, dialog), 0);
    EXPECT_EQ(Setting(), "[OPTION]\r\nLanguage=2\r\n") << "written back unchanged";
    // Toggling swaps only 0 and 1. Any other value is stored again as it is, so the button does
    // not lead out of this state.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), 2);
    EXPECT_EQ(dialog.setCount, 0);
}

TEST_F(LanguageTest, StoredValuesAreReducedToSixteenBits) {
    // 65537 is 0x10001, whose low sixteen bits are 1, Chinese. The lower-case names and the bare
    // line feeds are accepted too.
    WriteSetting("[option]\nlanguage=65537\n");
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
    WriteSetting("[OPTION]\nLanguage=Chinese\n");
    // ReadLanguageSetting goes to the file on every call, so the new contents count without
    // another Init.
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish) << "not a number";
}

TEST_F(LanguageTest, TheButtonSwitchesByTheStoredValue) {
    WriteFile("english.txt", u"0129\r\n1053 Open\r\n1055 To Chinese\r\n");
    ASSERT_EQ(Init(), 1);
    ASSERT_EQ(language.ApplyCurrent(kMain, dialog), 1);

    // Without chinese.txt the setting still changes, and the screen does not.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 0);
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);
    // Still the two texts of the ApplyCurrent above: a missing file sets nothing.
    EXPECT_EQ(dialog.setCount, 2);

    // The switch goes by the stored 1, not by what the screen shows, so this press leads back to
    // English though the window never left it. Two more texts make four.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
    EXPECT_EQ(dialog.setCount, 4) << "english.txt applied again";

    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n1055 切换到英文\r\n");
    // The file written a moment ago is found, so an earlier failed lookup is not remembered.
    EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
    EXPECT_EQ(dialog.texts[1055], u"切换到英文");
    EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese);
}

TEST_F(LanguageTest, ASettingThatCannotBeWrittenAppliesTheSameLanguageOnEveryPress) {
    // A folder in the place of OPTION.ini can be neither read nor written.
    std::filesystem::create_directory(dir.File("OPTION.ini"));
    WriteFile("chinese.txt", u"0129\r\n1053 打开\r\n");
    ASSERT_EQ(Init(), 1);
    // The stored value cannot be read and counts as 0, so each press picks 1 again, fails to store
    // it and applies chinese.txt once more. The count of texts therefore equals the number of
    // presses.
    for (int press = 1; press <= 2; ++press) {
        EXPECT_EQ(language.ToggleLanguage(kMain, dialog), 1);
        EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
        EXPECT_EQ(language.CurrentLanguage(), CLanguage::kChinese) << "memory still changes";
        EXPECT_EQ(dialog.setCount, press);
    }
}

TEST_F(LanguageTest, MissingOrUnopenableFilesReturnZeroAndKeepTheNewSetting) {
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kChinese, kMain, dialog), 0) << "missing";
    // The new value is stored before the language file is opened, and a failure there does not
    // take it back.
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kChinese);

    // The name exists but cannot be read as a file, which must end like a missing one.
    std::filesystem::create_directory(dir.File("english.txt"));
    EXPECT_EQ(language.ApplyLanguage(CLanguage::kEnglish, kMain, dialog), 0) << "a folder";
    EXPECT_EQ(language.ReadLanguageSetting(), CLanguage::kEnglish);
    EXPECT_EQ(dialog.setCount, 0);
}

TEST(LanguageWithoutInit, HasNoStoreAndDoesNothing) {
    testsupport::TempDir dir;
    const languagetest::WorkingDirectory cwd(dir.Path());
    // A usable file is in place, so the zeros below are due to the missing Init alone.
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

}  // namespace
