// The window as it opens, how it fails to start, and how Enter and the
// language button behave before any edit; the command line, the files it
// names, and where the first dialogs start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/editor_app.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"
#include "tests/support/scoped_home.h"
#include "tests/support/system.h"

namespace {

using editortest::EditorStartTest;
using editortest::EditorWindowTest;
using editortest::Kind;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;

using StartupTest = EditorWindowTest;

TEST_F(StartupTest, OpensWithOnlyTheFileAndLanguageButtonsToPress) {
    for (int id : {ids::kOpenEdit, ids::kSaveEdit, ids::kOpenML, ids::kSaveML, ids::kToChinese,
                   ids::kStep, ids::kGroupList, ids::kTeamList, ids::kPlayerList}) {
        EXPECT_TRUE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id : {ids::kSelectMyClub, ids::kEdit, ids::kDone, ids::kCancelEdit, ids::kStepUp,
                   ids::kStepDown, ids::kAllSix, ids::kWillRetire, ids::kForm, ids::kInjury,
                   ids::kAttackLevel, ids::kTrainingShoot, ids::kTrainingGoalkeeper,
                   ids::kPositionGk, ids::kPositionCf}) {
        EXPECT_FALSE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id = ids::kSkillCardFirst; id <= ids::kStyleCardLast; ++id) {
        EXPECT_FALSE(Item(id).IsWindowEnabled()) << id;
    }
    for (int id : {ids::kGroupList}) {
        EXPECT_EQ(ItemAs<CComboBox>(id).GetCount(), 0);
    }
    for (int id : {ids::kTeamList, ids::kPlayerList}) {
        EXPECT_EQ(ItemAs<CListBox>(id).GetCount(), 0) << id;
    }
    for (int id : {ids::kEditPath, ids::kMLPath, ids::kSaveTitle}) {
        EXPECT_EQ(Text(id), u"") << id;
    }
    EXPECT_EQ(Text(ids::kStep), u"1");
    EXPECT_EQ(Text(ids::kPlayerCount), u"0 / 32");
    EXPECT_EQ(Text(ids::kCardCount), u"0 / 11");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");
    EXPECT_EQ(dialog->GetDefID(), 0u);

    // The limits of the window's own fields: two digits for the step, 40
    // characters for the name, the platform's default for the age.
    EXPECT_EQ(ItemAs<CEdit>(ids::kStep).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAttack).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAggression).GetLimitText(), 2u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kName).GetLimitText(), 40u);
    EXPECT_EQ(ItemAs<CEdit>(ids::kAge).GetLimitText(), kDefaultEditLimit);
    ItemAs<CEdit>(ids::kStep).SetWindowText(u"");
    ItemAs<CEdit>(ids::kStep).SetFocus();
    uit::TypeText(*dialog, "4x27");
    EXPECT_EQ(Text(ids::kStep), u"42");

    // Made at start-up: the data manager with its default folder, and
    // OPTION.ini in the configuration folder, not in the working folder.
    ASSERT_NE(dialog->GetSaveData(), nullptr);
    EXPECT_TRUE(dialog->GetSaveData()->GetDefaultFolder().ends_with(
        std::u16string(1, platform::kPathSeparator) + u"KONAMI"));
#ifndef _WIN32
    ASSERT_NE(std::getenv("XDG_CONFIG_HOME"), nullptr)
        << "the tests keep the setting in the build folder";
#endif
    const auto config = platform::ConfigFolder();
    ASSERT_TRUE(config);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(*config) / "OPTION.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("OPTION.ini")));
    EXPECT_TRUE(prompter.Calls().empty());
}

TEST_F(StartupTest, EnterBeforeAnyEditClosesTheWindowLikeEscape) {
    // With the focus off the push buttons (here the player list).
    for (auto key : {uit::Key::kEnter, uit::Key::kEscape}) {
        SCOPED_TRACE(static_cast<int>(key));
        dialog = std::make_unique<CEditorDlg>();
        uit::RunSoon([this, key] {
            Item(ids::kPlayerList).SetFocus();
            uit::KeyClick(*dialog, key);
        });
        const int result = dialog->DoModal();
        EXPECT_EQ(result, key == uit::Key::kEnter ? IDOK : IDCANCEL);
        EXPECT_FALSE(dialog->IsWindowVisible());
    }
}

TEST_F(StartupTest, EnterOnTheFocusedFirstButtonOpensTheFileDialog) {
    dialog = std::make_unique<CEditorDlg>();
    uit::RunSoon([this] {
        // Enter on the control the window starts with the focus on.
        uit::KeyClick(*dialog, uit::Key::kEnter);
        EXPECT_FALSE(dialog->GetEndResult().has_value());
        uit::KeyClick(*dialog, uit::Key::kEscape);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].kind, Kind::kOpenFile);
}

TEST_F(EditorStartTest, InitFailedWhenTheWorkingFolderCannotBeRead) {
    GAFFER_SKIP_ON_WINDOWS("a working folder removed while a program stands in it");
    // The language manager keeps the folder the program starts in; a folder
    // removed under the program cannot be read.
    const std::filesystem::path gone = dir.File("gone");
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);

    EXPECT_FALSE(StartWindow());
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const auto& box = prompter.Calls()[0];
    EXPECT_EQ(box.kind, Kind::kMessageBox);
    EXPECT_EQ(box.text, u"Init Failed");
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(dialog->GetEndResult(), IDCANCEL);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

// The shipped language files. At start-up the stored language relabels the
// controls before the skinned buttons bind: a bound button keeps its window
// text and only draws a new caption, so a button's window text in the stored
// language shows the order. The caption never changes.
TEST_F(EditorStartTest, StoredLanguageRelabelsTheControlsBeforeTheButtonsBind) {
    for (const char* name : {"english.txt", "chinese.txt"}) {
        std::filesystem::copy_file(std::filesystem::path(GAFFER_LANGUAGE_FILES_DIR) / name,
                                   dir.File(name));
    }
    const std::string option = "[OPTION]\nLanguage=1\n";
    testsupport::WriteBytes(dir.File("OPTION.ini"), {option.begin(), option.end()});
    ASSERT_TRUE(StartWindow());
    EXPECT_EQ(Text(ids::kToChinese), u"切换到英文");
    EXPECT_NE(Text(ids::kClubLabel), u"Club");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");

    Click(ids::kToChinese);
    EXPECT_EQ(Text(ids::kClubLabel), u"Club");
    EXPECT_EQ(dialog->GetWindowText(), u"Gaffer v20101006 beta    by Wendmoor");
}

TEST(CommandLineTest, OptionsFilesAndMistakes) {
    using Action = editor::ParsedArguments::Action;
    struct Case {
        std::vector<const char*> arguments;
        Action action;
        std::vector<std::u16string> files;
        std::optional<std::u16string> screenshot;
    };
    const Case cases[] = {
        {{}, Action::kRun, {}, std::nullopt},
        {{"E.bin", "M.bin"}, Action::kRun, {u"E.bin", u"M.bin"}, std::nullopt},
        {{"ML_01.bin"}, Action::kRun, {u"ML_01.bin"}, std::nullopt},
        {{"--screenshot", "w.png", "E.bin"}, Action::kRun, {u"E.bin"}, u"w.png"},
        {{"E.bin", "--screenshot=w.png"}, Action::kRun, {u"E.bin"}, u"w.png"},
        {{"--", "-odd.bin"}, Action::kRun, {u"-odd.bin"}, std::nullopt},
#ifndef _WIN32
        // Names are bytes: each byte that is not UTF-8 is kept as its escape.
        // (Windows hands the program its command line as UTF-16, and the
        // UTF-8 code page of the manifest never gives such bytes.)
        {{"ED\xFFIT.bin", "--screenshot", "w\xC0.png"},
         Action::kRun,
         {u"ED\xDCFFIT.bin"},
         u"w\xDCC0.png"},
#endif
        {{"--version"}, Action::kVersion, {}, std::nullopt},
        {{"E.bin", "--help"}, Action::kHelp, {}, std::nullopt},
        {{"-h"}, Action::kHelp, {}, std::nullopt},
        {{"--screenshot"}, Action::kUsageError, {}, std::nullopt},
        {{"--screenshot", "a.png", "--screenshot", "b.png"}, Action::kUsageError, {}, std::nullopt},
        {{"--shot"}, Action::kUsageError, {}, std::nullopt},
        {{"-x", "E.bin"}, Action::kUsageError, {}, std::nullopt},
        // More than two are the window's to refuse, with a message box.
        {{"a", "b", "c"}, Action::kRun, {u"a", u"b", u"c"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* argument : c.arguments) {
            line += std::string(argument) + " ";
        }
        SCOPED_TRACE(line);
        const auto parsed = editor::ParseArguments(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.error.empty(), c.action != Action::kUsageError) << parsed.error;
        if (c.action == Action::kRun) {
            EXPECT_EQ(parsed.options.files, c.files);
            EXPECT_EQ(parsed.options.screenshot, c.screenshot);
        }
    }
    EXPECT_EQ(editor::ParseArguments(std::vector<const char*>{"--shot"}).error,
              "Unknown option 'shot'.");
    EXPECT_EQ(std::string(editor::kVersion), "gaffer " GAFFER_TEST_VERSION);
}

// Files named at start-up go through the open commands, in either order
// (told apart by size). The game keeps a save beside its EDIT.bin, so a
// file named alone brings the other from its folder; a file refused (or a
// save with no EDIT.bin to go with it) is reported, and more than two files
// are refused with a message box.
TEST_F(StartupTest, FilesNamedAtStartUp) {
    const std::filesystem::path apart = dir.File("apart");
    std::filesystem::create_directory(apart);
    testsupport::WriteLeague(editortest::KnownLeague(), dir);
    std::filesystem::copy_file(dir.File("ML_TEST.bin"), apart / "ML_01.bin");
    testsupport::WriteBytes(dir.File("ML_SHORT.bin"), {1, 2, 3});
    const std::u16string aloneSave = platform::Utf8ToUtf16((apart / "ML_01.bin").string());
    struct Case {
        const char* what;
        std::vector<std::u16string> files;
        bool opened;
        std::u16string editLine, mlLine;
        std::vector<std::u16string> messages;
    };
    const Case cases[] = {
        {"both", {u"EDIT.bin", u"ML_TEST.bin"}, true, EditFile(), MLFile(), {}},
        {"both, the save first", {u"ML_TEST.bin", u"EDIT.bin"}, true, EditFile(), MLFile(), {}},
        {"the save alone", {u"ML_TEST.bin"}, true, EditFile(), MLFile(), {}},
        {"EDIT.bin alone, the one save of its folder",
         {EditFile()},
         true,
         EditFile(),
         MLFile(),
         {}},
        {"three files",
         {u"EDIT.bin", u"ML_TEST.bin", u"ML_SHORT.bin"},
         false,
         u"",
         u"",
         {u"Gaffer opens at most two files, an EDIT.bin and a Master League save; 3 were given, "
          u"and none was opened:\nEDIT.bin\nML_TEST.bin\nML_SHORT.bin"}},
        {"a save with no EDIT.bin beside it",
         {aloneSave},
         false,
         u"",
         u"",
         {u"Please Open the EDIT.bin first."}},
        {"a file of neither size",
         {u"ML_SHORT.bin"},
         false,
         u"",
         u"",
         {u"Read EDIT.bin File Failed. Please try again.\n" + dir.Wide("ML_SHORT.bin") +
          u": wrong size, 3 bytes (EDIT.bin has 6902664)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StartWindow());
        EXPECT_EQ(editor::OpenStartupFiles(*dialog, c.files), c.opened);
        EXPECT_EQ(Text(ids::kEditPath), editortest::EditLine(c.editLine));
        EXPECT_EQ(Text(ids::kMLPath), editortest::MLLine(c.mlLine));
        EXPECT_EQ(TakeMessages(), c.messages);
        if (c.opened && !c.mlLine.empty()) {
            EXPECT_EQ(Text(ids::kName), u"Eli East");
        }
    }
}

// The first open dialog starts in the game's folder in the documents folder,
// or the nearest folder above it that exists; never where the program was
// started from.
TEST_F(EditorStartTest, TheFirstDialogsStartInTheGamesFolderOrTheNearestThere) {
    GAFFER_SKIP_ON_WINDOWS("the documents folder found from HOME and XDG");
    testsupport::ScopedHome home;
    struct Case {
        const char* what;
        std::vector<std::filesystem::path> folders;
        std::filesystem::path start;
    };
    const Case cases[] = {
        {"KONAMI", {home.Konami()}, home.Konami()},
        {"no KONAMI", {home.Documents()}, home.Documents()},
        {"no documents folder", {}, home.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home.Documents());
        for (const auto& folder : c.folders) {
            std::filesystem::create_directories(folder);
        }
        ASSERT_TRUE(StartWindow());
        prompter.ClearCalls();
        Click(ids::kOpenEdit);  // cancelled
        Click(ids::kSaveEdit);  // cancelled: no file chosen yet
        const std::u16string start = platform::Utf8ToUtf16(c.start.string());
        ASSERT_EQ(prompter.Calls().size(), 2u);
        EXPECT_EQ(prompter.Calls()[0].file.initialPath, start + u"/EDIT.bin");
        EXPECT_EQ(prompter.Calls()[1].initialFolder, start);
    }
}

}  // namespace
