// Commits never lost without a trace: closing the window or loading over a
// file keeps the commits not yet saved as an edits file in the state
// folder, which gaffer-cli apply turns into exactly the files the window's
// own saves would have written; the next start tells of it once; old files
// go after 30 days.

#include "editor/unsaved_edits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/state_folder.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "platform/ui/ending.h"
#include "resources/control_ids.h"
#include "savedata/savedata.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;
namespace ids = resources::ids;
namespace uit = platform::ui::testing;
using editortest::EditorWindowTest;
using editortest::Kind;
using testsupport::ReadBytes;

// The club's list in order: Eli East, Finn Ford, Gus Gale, Hal Hart (all
// with training records) and Jon Jay, who has none.
constexpr int kEliItem = 0;
constexpr int kGusItem = 2;
constexpr int kJonItem = 4;

savedata::LeagueBuilder LeagueWithAnUntrainedClubPlayer() {
    savedata::LeagueBuilder league = editortest::KnownLeague(7);
    savedata::PlayerValues jon;
    jon.basics[savedata::player::kBasicAge] = 33;
    league.PutPlayer(9, 1009, editortest::kClubId, jon);
    league.PutEditPlayer(9, 1009, "Jon Jay");
    return league;
}

class UnsavedEditsTest : public EditorWindowTest {
  protected:
    UnsavedEditsTest() {
        const char* was = std::getenv("XDG_STATE_HOME");
        previousState_ = was != nullptr ? std::optional<std::string>(was) : std::nullopt;
        setenv("XDG_STATE_HOME", dir.File("state").string().c_str(), 1);
    }
    ~UnsavedEditsTest() override {
        dialog.reset();  // a window closed here keeps its commits here
        if (previousState_) {
            setenv("XDG_STATE_HOME", previousState_->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
        if (testsupport::kOnWindows) {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        }
    }
    void SetUp() override {
        // Windows keeps them in the profile's local folder (the test
        // prefix's own under Wine), which only a test's end empties.
        if (testsupport::kOnWindows) {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        }
        EditorWindowTest::SetUp();
    }

    static fs::path Folder() {
#ifdef _WIN32
        const std::u16string folder = editor::UnsavedEditsFolder().value();
        return fs::path(std::wstring(folder.begin(), folder.end()));
#else
        return fs::path(std::getenv("XDG_STATE_HOME")) / "gaffer" / "unsaved";
#endif
    }

    // The edits files kept so far, oldest first.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
        // By name without ".json": "…Z-ML_TEST" was made before "…Z-ML_TEST-1".
        std::sort(files.begin(), files.end(),
                  [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
        return files;
    }

    void Type(int id, std::string_view text) {
        CWnd& box = Item(id);
        box.SetFocus();
        uit::KeyClick(box, uit::Key::kEnd);
        for (int n = box.GetWindowTextLength(); n > 0; --n) {
            uit::KeyClick(box, uit::Key::kBackspace);
        }
        uit::TypeText(box, text);
    }

    // A commit on several players with a training level (Jon Jay among
    // them, who cannot store one), then a rename of Eli East.
    void Commit() {
        auto& players = ItemAs<CListBox>(ids::kPlayerList);
        ASSERT_EQ(players.GetCount(), 5);
        ASSERT_EQ(players.GetText(kJonItem), u"Jon Jay");
        uit::ClickItem(players, kGusItem);
        uit::ClickItem(players, kJonItem, uit::kControl);
        uit::ClickItem(players, kEliItem, uit::kControl);
        Click(ids::kEdit);
        Type(ids::kAttack, "88");
        uit::ChooseItem(ItemAs<CComboBox>(ids::kTrainingShoot), 6);
        Click(ids::kDone);
        uit::ClickItem(players, kEliItem);
        Click(ids::kEdit);
        Type(ids::kName, "Eli Easton");
        Click(ids::kDone);
        ASSERT_EQ(players.GetText(kEliItem), u"Eli Easton");
    }

    // What the window's saves would write now, beside the loaded files.
    void WriteWindowSave() {
        CSaveData& data = *dialog->GetSaveData();
        data.SetBackups(false);
        data.SetEditPath(dir.Wide("window-EDIT.bin"));
        data.SetMLPath(dir.Wide("window-ML.bin"));
        ASSERT_EQ(data.SaveEdit(), 1);
        ASSERT_EQ(data.SaveML(), 1);
    }

    // gaffer-cli apply of the kept file on the pair as it is on disk gives
    // the window's save.
    void ExpectApplyGivesTheWindowSave(const fs::path& kept) {
        cli::ApplyOptions options;
        options.editPath = dir.Wide("EDIT.bin");
        options.mlPath = dir.Wide("ML_TEST.bin");
        options.editsPath = testsupport::Wide(kept.string());
        options.outEdit = dir.Wide("applied-EDIT.bin");
        options.outML = dir.Wide("applied-ML.bin");
        options.noBackup = true;
        std::ostringstream out, err;
        ASSERT_EQ(cli::RunApply(options, out, err), 0) << err.str();
        EXPECT_TRUE(ReadBytes(dir.File("applied-EDIT.bin")) ==
                    ReadBytes(dir.File("window-EDIT.bin")));
        EXPECT_TRUE(ReadBytes(dir.File("applied-ML.bin")) == ReadBytes(dir.File("window-ML.bin")));
    }

  public:
    // The steps of a road, each through the window as the user takes it.
    void CloseWithEscape() {
        uit::KeyClick(*dialog, uit::Key::kEscape);
        ASSERT_EQ(dialog->GetEndResult(), IDCANCEL);
        dialog.reset();
    }
    void LoadTheSaveAgain() { OpenML(MLFile()); }
    void SaveTheSave() {
        prompter.QueueFile(MLFile());
        Click(ids::kSaveML);
    }
    void SaveEdit() {
        prompter.QueueFile(EditFile());
        Click(ids::kSaveEdit);
    }
    void SaveBoth() {
        SaveTheSave();
        SaveEdit();
    }

  private:
    std::optional<std::string> previousState_;
};

struct Road {
    const char* name;
    // What the user does after the commits, up to the moment before the
    // window closes or a file is replaced.
    void (UnsavedEditsTest::*before)();
    // The step that closes or replaces; it keeps a file when work is unsaved.
    void (UnsavedEditsTest::*end)();
    bool kept;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class UnsavedEditsRoadTest : public UnsavedEditsTest, public ::testing::WithParamInterface<Road> {};

using T = UnsavedEditsTest;
const Road kRoads[] = {
    {"EscapeKeepsEveryCommit", nullptr, &T::CloseWithEscape, true},
    {"LoadOfASaveKeepsEveryCommit", nullptr, &T::LoadTheSaveAgain, true},
    {"AfterTheSaveIsSavedTheRenameIsKept", &T::SaveTheSave, &T::CloseWithEscape, true},
    {"AfterEDITIsSavedTheValuesAreKept", &T::SaveEdit, &T::CloseWithEscape, true},
    {"BothSavedNothingIsKept", &T::SaveBoth, &T::CloseWithEscape, false},
};

TEST_P(UnsavedEditsRoadTest, KeptFileAppliedGivesTheWindowsSave) {
    const Road& road = GetParam();
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    ASSERT_NO_FATAL_FAILURE(Commit());
    if (road.before) {
        (this->*road.before)();
    }
    WriteWindowSave();
    testing::internal::CaptureStderr();
    (this->*road.end)();
    const std::string said = testing::internal::GetCapturedStderr();

    const auto kept = Kept();
    if (!road.kept) {
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(said, "");
        return;
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(said.find(kept[0].string()), std::string::npos) << said;
    if (!testsupport::kOnWindows) {
        EXPECT_EQ(fs::status(kept[0]).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    ExpectApplyGivesTheWindowSave(kept[0]);
}

INSTANTIATE_TEST_SUITE_P(Roads, UnsavedEditsRoadTest, ::testing::ValuesIn(kRoads),
                         [](const auto& road) { return std::string(road.param.name); });

TEST_F(UnsavedEditsTest, NothingIsKeptForACommitThatChangesNothing) {
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    Click(ids::kEdit);
    Click(ids::kDone);
    CloseWithEscape();
    EXPECT_TRUE(Kept().empty());
}

// A load keeps only what it drops; the saves after it still count for the
// rest, so the kept file never reverts saved work.
TEST_F(UnsavedEditsTest, ALoadKeepsWhatItDropsAndLaterSavesStillCount) {
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    ASSERT_NO_FATAL_FAILURE(Commit());
    ASSERT_EQ(Kept().size(), 1u);  // kept as soon as made
    WriteWindowSave();
    OpenEdit(EditFile());  // the rename is gone from memory, the values are not
    ASSERT_EQ(Kept().size(), 1u);
    ExpectApplyGivesTheWindowSave(Kept()[0]);

    SaveTheSave();
    SaveTheSave();
    const auto saved = ReadBytes(dir.File("ML_TEST.bin"));
    ASSERT_EQ(Kept().size(), 1u);
    const fs::path renameOnly = Kept()[0];
    // A new commit after the load goes to a journal of its own.
    uit::ClickItem(ItemAs<CListBox>(ids::kPlayerList), kGusItem);
    Click(ids::kEdit);
    Type(ids::kAttack, "77");
    Click(ids::kDone);
    CloseWithEscape();
    ASSERT_EQ(Kept().size(), 2u);

    // What the load dropped, on the pair as it is now: the rename, and the
    // saved values as they were saved.
    cli::ApplyOptions options;
    options.editPath = dir.Wide("EDIT.bin");
    options.mlPath = dir.Wide("ML_TEST.bin");
    options.editsPath = testsupport::Wide(renameOnly.string());
    options.outEdit = dir.Wide("applied-EDIT.bin");
    options.outML = dir.Wide("applied-ML.bin");
    options.noBackup = true;
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunApply(options, out, err), 0) << err.str();
    EXPECT_TRUE(ReadBytes(dir.File("applied-ML.bin")) == saved);
    EXPECT_TRUE(ReadBytes(dir.File("applied-EDIT.bin")) == ReadBytes(dir.File("window-EDIT.bin")));
}

TEST_F(UnsavedEditsTest, AKeptFileGoesOnceNothingInItIsUnsaved) {
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    uit::ClickItem(ItemAs<CListBox>(ids::kPlayerList), kGusItem);
    Click(ids::kEdit);
    Type(ids::kAttack, "77");
    Click(ids::kDone);
    ASSERT_EQ(Kept().size(), 1u);
    OpenEdit(EditFile());  // drops nothing: the commit has no name
    SaveTheSave();
    EXPECT_TRUE(Kept().empty());
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(Folder(), ec)) << "files of the journal are left";
}

TEST_F(UnsavedEditsTest, TheNextStartTellsOnceWhereTheyAreAndHowToStoreThem) {
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    ASSERT_NO_FATAL_FAILURE(Commit());
    CloseWithEscape();
    ASSERT_EQ(Kept().size(), 1u);

    ASSERT_TRUE(StartWindow());
    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const auto& box = prompter.Calls()[0];
    EXPECT_EQ(box.kind, Kind::kMessageBox);
    EXPECT_EQ(box.caption, AfxGetAppName());
    // The pair is as it was: the notice offers to open it again.
    EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNO));
    const std::string text = platform::Utf16ToUtf8(box.text);
    for (const std::string& part :
         {Folder().string(), Kept()[0].filename().string(), dir.File("EDIT.bin").string(),
          dir.File("ML_TEST.bin").string(), std::string("gaffer-cli apply EDIT ML FILE")}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " not in:\n" << text;
    }

    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    EXPECT_TRUE(prompter.Calls().empty());
    EXPECT_EQ(Kept().size(), 1u);
}

// A pair whose names are not UTF-8: the note beside the kept file names the
// files by their bytes, and the notice shows those bytes as \xHH with a
// command a shell reads back as the very names.
TEST_F(UnsavedEditsTest, PairsNamedInBytesThatAreNotUtf8AreNamedSoTheyCanBeFound) {
    GAFFER_SKIP_ON_WINDOWS("names in bytes");
    const savedata::LeagueBuilder league = LeagueWithAnUntrainedClubPlayer();
    testsupport::WriteBytes(dir.File("ED\xFFIT.bin"), league.FinishEdit());
    testsupport::WriteBytes(dir.File("ML\xC0.bin"), league.FinishML());
    OpenEdit(dir.Wide("ED\xFFIT.bin"));
    OpenML(dir.Wide("ML\xC0.bin"));
    ASSERT_NO_FATAL_FAILURE(Commit());
    CloseWithEscape();
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    fs::path note = kept[0];
    note.replace_extension(".txt");
    const auto bytes = ReadBytes(note);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("'" + dir.File("ED").string() + "'$'\\xFF''IT.bin'"), std::string::npos)
        << text;

    ASSERT_TRUE(StartWindow());
    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const std::string shown = platform::Utf16ToUtf8(prompter.Calls()[0].text);
    for (const std::string& part :
         {dir.File("ED").string() + "\\xFFIT.bin", dir.File("ML").string() + "\\xC0.bin",
          "'" + dir.File("ED").string() + "'$'\\xFF''IT.bin'"}) {
        EXPECT_NE(shown.find(part), std::string::npos) << part << " not in:\n" << shown;
    }
    EXPECT_EQ(shown.find("\uFFFD"), std::string::npos) << shown;
}

// The clean-up goes by the telling: a file never told of stays however old,
// a told one goes 30 days after the telling.
TEST_F(UnsavedEditsTest, OnlyFilesToldOfMoreThanThirtyDaysAgoAreRemovedAndOnlyOurs) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::owner_all);
    const auto now = std::chrono::system_clock::now();
    struct Case {
        const char* name;
        int daysOld;
        bool removed;
    };
    const Case cases[] = {
        // Told 31 days ago: all of it goes.
        {"20250101T000000Z-ML_01.json", 400, true},
        {"20250101T000000Z-ML_01.txt", 400, true},
        {"20250101T000000Z-ML_01.told", 31, true},
        // Told 29 days ago, made long before: stays.
        {"20250102T000000Z-ML_02.json", 400, false},
        {"20250102T000000Z-ML_02.told", 29, false},
        // Never told: stays.
        {"20250103T000000Z-ML_03.json", 400, false},
        {"20250103T000000Z-ML_03.new", 400, false},
        // Told by a start that removed its note: by its own age.
        {"20250104T000000Z-ML_04.json", 31, true},
        {"20250105T000000Z-ML_05.json", 29, false},
        {"notes.json", 400, false},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(Folder() / c.name, {'[', ']'});
        fs::permissions(Folder() / c.name, fs::perms::owner_read | fs::perms::owner_write);
        fs::last_write_time(Folder() / c.name,
                            fs::file_time_type::clock::now() - std::chrono::hours(24 * c.daysOld));
    }
    editor::RemoveOldUnsavedEdits(platform::Utf8ToUtf16(Folder().string()), now);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(Folder() / c.name), !c.removed) << c.name;
    }
}

TEST_F(UnsavedEditsTest, ANewFileIsNeverMadeOverOrThroughAnotherFile) {
    GAFFER_SKIP_ON_WINDOWS("symbolic links");
    fs::create_directories(Folder());
    const std::u16string folder = platform::Utf8ToUtf16(Folder().string());
    const std::vector<std::uint8_t> data{'[', ']'};
    std::string error;
    // A link left at the name, pointing where the file would then land.
    fs::create_symlink(dir.File("elsewhere.json"), Folder() / "link.json");
    EXPECT_EQ(platform::CreateNewPrivateFile(folder, u"link.json", data, error),
              platform::NewFileResult::kExists);
    EXPECT_FALSE(fs::exists(dir.File("elsewhere.json")));

    ASSERT_EQ(platform::CreateNewPrivateFile(folder, u"new.json", data, error),
              platform::NewFileResult::kCreated)
        << error;
    EXPECT_EQ(platform::CreateNewPrivateFile(folder, u"new.json", {}, error),
              platform::NewFileResult::kExists);
    EXPECT_EQ(ReadBytes(Folder() / "new.json"), data);
}

// The program's ends that are not a close, each through the platform's own
// path. The second commit's write is made to fail, so only the ending can
// leave the kept file whole.
struct EndingCase {
    const char* name;
    platform::ui::Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class EndingTest : public UnsavedEditsTest, public ::testing::WithParamInterface<EndingCase> {
  protected:
    EndingTest() { platform::ui::WatchEndings(); }
    ~EndingTest() override {
        platform::SetReplaceSeam({});
        platform::ui::testing::ResetEndings();
        platform::ui::StopWatchingEndings();
        platform::ui::testing::ResetEndings();
        platform::ui::StopWatchingEndings();
    }
    CWinApp app;
};

const EndingCase kEndings[] = {
    {"Signal", platform::ui::Ending::kSignal},
    {"DisplayLost", platform::ui::Ending::kDisplayLost},
    {"SessionEnd", platform::ui::Ending::kSessionEnd},
};

TEST_P(EndingTest, LeavesAKeptFileThatApplyReadsBack) {
    const EndingCase& c = GetParam();
    app.m_pMainWnd = dialog.get();
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    // The first commit makes the file; replacing it for the rename fails.
    platform::SetReplaceSeam([](platform::ReplaceStep step, const std::string&) {
        return step == platform::ReplaceStep::kWrite ? ENOSPC : 0;
    });
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Commit());
    platform::SetReplaceSeam({});
    WriteWindowSave();

    if (!platform::ui::testing::DeliverEnding(c.ending)) {
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no such ending on this platform";
    }
    uit::ProcessEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.ending == platform::ui::Ending::kSignal) {
        // Ended through the close box's path, not at once.
        EXPECT_EQ(platform::ui::CurrentEnding(), c.ending);
        EXPECT_EQ(dialog->GetEndResult(), IDCANCEL);
    }
    app.m_pMainWnd = nullptr;
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(said.find(kept[0].string()), std::string::npos) << said;
    ExpectApplyGivesTheWindowSave(kept[0]);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& c) { return std::string(c.param.name); });

// Keeping fails: the window says why before it goes, and goes.
TEST_F(UnsavedEditsTest, AFailureToKeepIsToldBeforeTheWindowCloses) {
    fs::create_directories(Folder().parent_path());
    testsupport::WriteBytes(Folder(), {'x'});  // a file where the folder would be
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Commit());
    prompter.ClearCalls();
    uit::KeyClick(*dialog, uit::Key::kEscape);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialog->GetEndResult(), IDCANCEL);
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string text = platform::Utf16ToUtf8(messages[0]);
    EXPECT_NE(text.find("could not be kept"), std::string::npos) << text;
    EXPECT_NE(text.find(Folder().string()), std::string::npos) << text;
}

#ifndef _WIN32
// Another user's folder, or one others may write in, is nobody's to trust:
// nothing is kept there and nothing read from it.
TEST_F(UnsavedEditsTest, AFolderOthersMayWriteInIsRefused) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::all);
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Commit());
    prompter.ClearCalls();
    uit::KeyClick(*dialog, uit::Key::kEscape);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Kept().empty());
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(messages[0]).find("others may write"), std::string::npos);
}

// Planted files beside the user's own: a note others may write, or one that
// does not parse, never names a pair.
TEST_F(UnsavedEditsTest, PlantedAndMangledNotesAreNotBelieved) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms::owner_all);
    const auto plant = [](const std::string& stem, const std::string& note, fs::perms mode) {
        testsupport::WriteBytes(Folder() / (stem + ".json"), {'[', ']'});
        testsupport::WriteBytes(Folder() / (stem + ".new"),
                                std::vector<std::uint8_t>(note.begin(), note.end()));
        fs::permissions(Folder() / (stem + ".new"), mode);
    };
    // "/victim" twice, in the note's own form.
    const std::string victim =
        R"({"edit":"002f00760069006300740069006d","save":"002f00760069006300740069006d"})";
    plant("20250101T000000Z-ML_OTHER", victim, fs::perms::all);
    plant("20250102T000000Z-ML_LINES", "EDIT.bin: /victim\nsave: /victim\n",
          fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(StartWindow());
    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const std::string text = platform::Utf16ToUtf8(prompter.Calls()[0].text);
    EXPECT_EQ(text.find("victim"), std::string::npos) << text;
    EXPECT_EQ(text.find("ML_OTHER"), std::string::npos) << text;
    EXPECT_NE(text.find("20250102T000000Z-ML_LINES.json, whose note of the pair of files cannot "
                        "be read"),
              std::string::npos)
        << text;
}

// A newline in a save's name: the note holds the name whole, and the notice
// names that very file, not the one its first line would name.
TEST_F(UnsavedEditsTest, ASaveNamedWithANewlineIsNamedWhole) {
    const savedata::LeagueBuilder league = LeagueWithAnUntrainedClubPlayer();
    const std::string odd = "ML_01.bin\n.bin";
    testsupport::WriteBytes(dir.File("EDIT.bin"), league.FinishEdit());
    testsupport::WriteBytes(dir.File(odd), league.FinishML());
    OpenEdit(EditFile());
    OpenML(dir.Wide(odd));
    ASSERT_NO_FATAL_FAILURE(Commit());
    CloseWithEscape();
    ASSERT_TRUE(StartWindow());
    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const std::string text = platform::Utf16ToUtf8(prompter.Calls()[0].text);
    EXPECT_NE(text.find("and " + platform::ShownPathUtf8(dir.Wide(odd)) + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("'" + dir.File(odd).string() + "'"), std::string::npos) << text;
}
#endif

// The command to paste, quoted for the system's own command line: cmd.exe
// knows no single quotes.
TEST_F(UnsavedEditsTest, TheCommandIsQuotedForTheSystemsCommandLine) {
    OpenLeague(LeagueWithAnUntrainedClubPlayer());
    ASSERT_NO_FATAL_FAILURE(Commit());
    CloseWithEscape();
    ASSERT_EQ(Kept().size(), 1u);
#ifdef _WIN32
    const auto quoted = [](const fs::path& p) { return "\"" + p.string() + "\""; };
#else
    const auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
#endif
    const std::string command = "gaffer-cli apply " + quoted(dir.File("EDIT.bin")) + " " +
                                quoted(dir.File("ML_TEST.bin")) + " " + quoted(Kept()[0]);
    fs::path note = Kept()[0];
    note.replace_extension(".txt");
    const auto bytes = ReadBytes(note);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(command + "\n"), std::string::npos)
        << std::string(bytes.begin(), bytes.end());
    ASSERT_TRUE(StartWindow());
    prompter.ClearCalls();
    editor::TellOfUnsavedEdits(*dialog);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    const std::string text = platform::Utf16ToUtf8(prompter.Calls()[0].text);
    EXPECT_TRUE(text.find(command) != std::string::npos) << text;
}

}  // namespace
