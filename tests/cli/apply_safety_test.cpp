// gaffer-cli's saves never lose a file: refused outputs, the pair saved as
// one unit, bounded edits, the command line's own messages, names cut to
// their field and shared name records. Two runs at once, read-only files
// tried by an unprivileged child, a descriptor held open across a save and
// runs killed midway are tested in apply_safety_posix_test.cpp.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files_fault.h"
#include "platform/text.h"
#include "tests/cli/apply_safety_fixture.h"
#include "tests/support/league_files.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceStep;
using testsupport::ApplySafety;
using testsupport::kEditFileName;
using testsupport::kMLFileName;
using testsupport::ReadBytes;
using testsupport::RunLine;
using testsupport::Wide;

// The ASSERT needs a function that returns void, and its failure leaves just this function, not
// the calling test. On Windows the body is empty, hence the maybe_unused parameter.
void MakeFifo([[maybe_unused]] const fs::path& path) {
#ifndef _WIN32
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
}

// The paths a row of a table names, from the test's folder.
struct Given {
    // References, not copies: a Given is valid no longer than the strings and the folder path it
    // was built from, so it is made inside the test body.
    const fs::path& dir;
    const std::string &edit, &ml, &edits;
    std::string At(const char* name) const { return (dir / name).string(); }
};

// An output that is one of the run's other files, or no regular file, is
// refused before anything is read or written.
struct RefusedOutput {
    const char* what;
    bool posixOnly;  // FIFOs, devices and symbolic links
    // Functions rather than strings, because the table is built before a test has its folder: each
    // is called with that test's Given. make runs first and puts the link, FIFO or folder in
    // place.
    std::function<void(const Given&)> make;
    std::function<std::optional<std::string>(const Given&)> outEdit, outML;
    // The part of standard error to look for; a row may leave out the option or the path.
    std::function<std::string(const Given&)> message;
};

// googletest finds this by argument-dependent lookup, so it must stay in the row type's namespace;
// without it a failing row is printed as raw bytes.
void PrintTo(const RefusedOutput& row, std::ostream* os) {
    *os << row.what;
}

using Path = std::function<std::optional<std::string>(const Given&)>;
// This and the helpers below must stay above kRefusedOutputs: the table copies them while it is
// initialized, and initialization within one source file goes from top to bottom. A nullopt means
// that the option is not given.
const Path kNone = [](const Given&) { return std::nullopt; };
const auto kNothing = [](const Given&) {};
// Keeps the pointer, not a copy of the text, so name has to outlive the table, as a string literal
// does. The folder is put in front only when a test calls the result.
Path At(const char* name) {
    return [name](const Given& g) { return g.At(name); };
}
const Path kEdit = [](const Given& g) { return g.edit; };
const Path kML = [](const Given& g) { return g.ml; };

// Each row reads: name, posixOnly, make, --out-edit, --out-ml, message. The two outputs are easily
// swapped, as both have the same type; "save over EDIT" has kNone and then kEdit, so only --out-ml
// is given.
const RefusedOutput kRefusedOutputs[] = {
    {"EDIT over the save", false, kNothing, kML, kNone,
     [](const Given& g) {
         return "--out-edit " + g.ml + " is the same file as the Master League save being read";
     }},
    {"both outputs one file", false, kNothing, At("X.bin"), At("X.bin"),
     [](const Given& g) {
         return "--out-edit " + g.At("X.bin") + " is the same file as --out-ml " + g.At("X.bin");
     }},
    {"save over EDIT", false, kNothing, kNone, kEdit,
     [](const Given& g) {
         return "--out-ml " + g.edit + " is the same file as the EDIT.bin being read";
     }},
    {"over the edits", false, kNothing, [](const Given& g) { return g.edits; }, kNone,
     [](const Given& g) { return "is the same file as the edits file (" + g.edits + ")"; }},
    {"crossed", false, kNothing, kML, kEdit,
     [](const Given& g) {
         // Both outputs name an input here; the row looks for the complaint about --out-ml.
         return "--out-ml " + g.edit + " is the same file as the EDIT.bin being read";
     }},
    {"hard link to EDIT", false,
     [](const Given& g) { fs::create_hard_link(g.edit, g.At("hard-EDIT.bin")); }, kNone,
     At("hard-EDIT.bin"),
     [](const Given&) { return std::string("the same file as the EDIT.bin being read"); }},
    {"link to the save", true,
     [](const Given& g) { fs::create_symlink(kMLFileName, g.At("link-ML.bin")); },
     At("link-ML.bin"), kNone,
     [](const Given&) { return std::string("the same file as the Master League save"); }},
    {"FIFO", true, [](const Given& g) { MakeFifo(g.At("fifo")); }, At("fifo"), kNone,
     [](const Given& g) {
         return "--out-edit " + g.At("fifo") + " is a FIFO, not a regular file";
     }},
    {"folder", false, [](const Given& g) { fs::create_directory(g.At("folder")); }, kNone,
     At("folder"), [](const Given&) { return std::string("is a folder, not a regular file"); }},
    {"device", true,
     [](const Given&) {
#ifndef _WIN32
         // Makes nothing, but checks that /dev/null is a character device, which the expected
         // message relies on. The word struct is needed because stat is also a function's name.
         struct stat st {};
         ASSERT_EQ(stat("/dev/null", &st), 0);
         ASSERT_TRUE(S_ISCHR(st.st_mode));
#endif
     },
     [](const Given&) { return std::string("/dev/null"); }, kNone,
     [](const Given&) {
         return std::string("--out-edit /dev/null is a device, not a regular file");
     }},
};

// ApplySafety already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class RefusedOutputTest : public ApplySafety,
                          public ::testing::WithParamInterface<RefusedOutput> {};

// Runs apply with the row's outputs and expects a failure that names the reason, with the inputs
// and the folder's listing as they were.
TEST_P(RefusedOutputTest, IsRefusedBeforeAnything) {
    const RefusedOutput& c = GetParam();
    if (c.posixOnly) {
        GAFFER_SKIP_ON_WINDOWS("FIFOs, devices and symbolic links");
    }
    const Given given{dir.Path(), edit, ml, editsPath};
    c.make(given);
    // Listed after make, so that what the row itself put there counts as present: with the hard
    // link there are four names before the run and four after it. A temporary or output file left
    // behind would show as a difference.
    const auto entries = Entries();
    EXPECT_EQ(Apply(c.outEdit(given), c.outML(given)), cli::kExitFailed);
    EXPECT_NE(err.str().find(c.message(given)), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Nothing was written."), std::string::npos);
    ExpectFilesUntouched();
    EXPECT_EQ(Entries(), entries);
}

// Test names must be unique and without spaces, so rows have to differ in their letters and
// digits: "hard link to EDIT" becomes hardlinktoEDIT.
INSTANTIATE_TEST_SUITE_P(Outputs, RefusedOutputTest, ::testing::ValuesIn(kRefusedOutputs),
                         [](const auto& row) { return testsupport::RowName(row.param.what); });

// The two cases fail at different depths. A full disk stops the run while the new save is being
// written; the refused rename of EDIT.bin comes when the save has already been replaced, so the
// old save has to be put back for both files to be untouched.
TEST_F(ApplySafety, AFailedSaveLeavesBothFilesAndSaysSo) {
    const struct {
        const char* name;
        ReplaceStep step;
        const char* file;
        int error;
        const char* message;
    } cases[] = {
        {"save on a full disk", ReplaceStep::kWrite, kMLFileName, ENOSPC,
         "ML_TEST.bin: cannot write: No space left on device"},
        {"EDIT.bin refused after the save", ReplaceStep::kRename, kEditFileName, EACCES,
         "EDIT.bin: cannot replace: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The seam's result is the errno the step fails with, and 0 lets it go on. It holds a
        // reference to c, so it may be called only within this pass; the next pass replaces it and
        // TearDown clears it.
        platform::SetReplaceSeam([&](ReplaceStep step, const std::string& target) {
            // && binds tighter than ?:, so the error is returned only where both the step and the
            // file match. The target is a path, hence the comparison of its end.
            return step == c.step && target.ends_with(c.file) ? c.error : 0;
        });
        EXPECT_EQ(Apply(), cli::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(ml + " and " + edit + " were left as they were."),
                  std::string::npos)
            << err.str();
        ExpectFilesUntouched();
        // The three are EDIT.bin, the save and edits.json.
        EXPECT_EQ(Entries().size(), 3u) << "no temporary file stays";
    }
}

// apply, import and restore run one course: their outputs are checked before
// their input is read (here the inputs do not even exist). That none of them
// goes on while another run holds the files is tested in
// apply_safety_posix_test.cpp.
TEST_F(ApplySafety, EveryWriteCommandChecksItsOutputsFirst) {
    // Never created: a command that read its input first would complain of a missing file instead
    // of the output. The rows keep pointers into this string and into edit and ml, which all
    // outlive the loop.
    const std::string missing = dir.File("missing.input").string();
    const struct {
        std::vector<const char*> args;
        std::string message;
    } refused[] = {
        {{"apply", edit.c_str(), ml.c_str(), missing.c_str(), "--out-ml", edit.c_str()},
         "gaffer-cli apply: --out-ml " + edit + " is the same file as the EDIT.bin being read"},
        {{"import", edit.c_str(), ml.c_str(), missing.c_str(), "--out-edit", ml.c_str()},
         "gaffer-cli import: --out-edit " + ml + " is the same file as the Master League save"},
        {{"restore", missing.c_str(), missing.c_str()},
         "gaffer-cli restore: " + missing + " is the backup itself"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.front());
        std::string o, e;
        EXPECT_EQ(RunLine(c.args, o, e), cli::kExitFailed);
        // Position 0: the refusal has to be the first thing on standard error, with nothing
        // printed before it.
        EXPECT_EQ(e.find(c.message), 0u) << e;
        EXPECT_NE(e.find(".\nNothing was written.\n"), std::string::npos) << e;
    }
}

// The edits file must be a regular file of at most 64 MiB.
struct BadEditsFile {
    // Serves as the file's name in the test's folder, as the start of the expected message and,
    // without its dot, as the test's name.
    const char* name;
    bool posixOnly;  // FIFOs
    std::function<void(const fs::path&)> make;
    const char* message;
};

void PrintTo(const BadEditsFile& row, std::ostream* os) {
    *os << row.name;
}

const BadEditsFile kBadEditsFiles[] = {
    {"fifo.json", true, MakeFifo, "fifo.json: is a FIFO, not a regular file"},
    {"folder.json", false, [](const fs::path& p) { fs::create_directory(p); },
     "folder.json: is a folder, not a regular file"},
    {"huge.json", false,
     [](const fs::path& p) {
         // resize_file needs an existing file, so an empty one is made first. It is then extended
         // to 67,108,865 bytes, one more than the limit, without writing that much data from here.
         std::ofstream(p).close();
         fs::resize_file(p, 64 * 1024 * 1024 + 1);
     },
     "huge.json: is larger than 64 MiB"},
    {"missing.json", false, [](const fs::path&) {},
     "missing.json: cannot open: No such file or directory"},
};

class BadEditsFileTest : public ApplySafety, public ::testing::WithParamInterface<BadEditsFile> {};

TEST_P(BadEditsFileTest, IsRefusedWithTheFilesUntouched) {
    const BadEditsFile& c = GetParam();
    if (c.posixOnly) {
        GAFFER_SKIP_ON_WINDOWS("FIFOs");
    }
    c.make(dir.File(c.name));
    // Apply reads editsPath when it is called, so this is enough to pass the bad file; the good
    // edits.json from SetUp stays beside it.
    editsPath = dir.File(c.name).string();
    EXPECT_EQ(Apply(), cli::kExitFailed);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    ExpectFilesUntouched();
}

INSTANTIATE_TEST_SUITE_P(EditsFiles, BadEditsFileTest, ::testing::ValuesIn(kBadEditsFiles),
                         [](const auto& row) { return testsupport::RowName(row.param.name); });

TEST_F(ApplySafety, ALongNameIsStoredCutWithAWarning) {
    const std::string accented = "\xC3\xA9";  // é, two bytes
    std::string given;
    for (int i = 0; i < 24; ++i) {
        given += accented;  // 48 bytes: the last whole character that fits is the 23rd
    }
    // The long name stands in the second commit, so that the warning's "commit 2 of 2" shows that
    // commits are counted from 1.
    WriteEdits(
        R"([{"players": [1], "set": {"stats": {"1": 60}}}, {"players": [1], "set": {"name": ")" +
        given + R"("}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    // 46 bytes are 23 characters of two bytes each, so the cut falls between two characters.
    const std::string stored = given.substr(0, 46);
    // Compared whole, not searched: the warning must be the only text on standard error of a run
    // that succeeds.
    EXPECT_EQ(err.str(),
              editsPath + ": warning: commit 2 of 2: set.name: \"" + given +
                  "\" is 48 bytes of UTF-8, more than the 46 a name holds; stored as \"" + stored +
                  "\"\n");
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(platform::Utf16ToUtf8(data->GetPlayerView(1)->GetName()), stored);
}

TEST_F(ApplySafety, TwoRenamesThroughASharedNameRecordBothTakeEffect) {
    // Player 2 is given the name the shared record had before the run. Were that commit skipped as
    // no change against the loaded name, the "Xavier" of the first commit would stay for both
    // players.
    WriteEdits(R"([{"players": [0], "set": {"name": "Xavier"}},
                   {"players": [2], "set": {"name": "D. Pefiork"}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"D. Pefiork") << "the last rename wins";
    EXPECT_EQ(data->GetPlayerView(2)->GetName(), u"D. Pefiork");

    // The other way round: the rename goes through player 2, then player 0 gets only a stat. If
    // player 0's commit wrote back the name it had read earlier, "D. Pefiork" would return.
    WriteEdits(R"([{"players": [2], "set": {"name": "Xavier"}},
                   {"players": [0], "set": {"stats": {"3": 70}}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"Xavier")
        << "a later commit of the other view writes no stale name back";
}

// Each row's texts are fragments searched for in the two streams, while the exit status must match
// exactly. Three rows run the same "apply --help" to find different lines of its value lists.
TEST(CommandLine, ExplainsItself) {
    const struct {
        std::vector<const char*> args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"bogus"},
         cli::kExitUsage,
         "",
         "gaffer-cli: unknown subcommand 'bogus'\nSubcommands: verify, dump, info, teams, apply, "
         "export, "
         "import, diff, find, backups, restore, demo, help.\n"},
        {{"Verify", "x.bin"},
         cli::kExitUsage,
         "",
         "unknown subcommand 'Verify' (did you mean 'verify'?)"},
        {{"help"}, cli::kExitOk, "Usage: gaffer-cli [OPTIONS] SUBCOMMAND", ""},
        {{"help", "apply"}, cli::kExitOk, "Usage: gaffer-cli apply [OPTIONS] EDIT ML EDITS", ""},
        {{"help", "bogus"}, cli::kExitUsage, "", "unknown subcommand 'bogus'"},
        {{"--version"}, cli::kExitOk, "gaffer-cli ", ""},
        {{"apply", "--help"}, cli::kExitOk, "22 S23 Super-Sub", ""},
        {{"apply", "--help"}, cli::kExitOk, "25 Keeper Skills", ""},
        {{"apply", "--help"}, cli::kExitOk, "7 Goalkeeper", ""},
        {{"import", "--help"}, cli::kExitOk, "training_goalkeeper", ""},
        {{}, cli::kExitUsage, "", "A subcommand is required"},
    };
    for (const auto& c : cases) {
        // front() on an empty vector is undefined, and the last row has no arguments.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        std::string out, err;
        EXPECT_EQ(RunLine(c.args, out, err), c.status);
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

TEST(DemoCommand, MakesItsFolderAndReplacesFilesOnlyWhenForced) {
    testsupport::TempDir dir;
    // Neither new nor demo exists yet, so the command has to make both levels.
    const auto folder = dir.File("new/demo");
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunDemo(Wide(folder.string()), false, out, err), cli::kExitOk) << err.str();
    const auto demo = ReadBytes(folder / "ML_DEMO.bin");
    // Three bytes that no demo would write: they show whether the unforced run touched the file,
    // and the size checked at the end shows that the forced one replaced it.
    testsupport::WriteBytes(folder / "EDIT.bin", {1, 2, 3});
    EXPECT_EQ(cli::RunDemo(Wide(folder.string()), false, out, err), cli::kExitFailed);
    // Searched for, not compared whole, as out and err are never cleared and gather the text of
    // all three runs.
    EXPECT_NE(err.str().find((folder / "EDIT.bin").string() +
                             ": already exists; nothing was written (--force replaces it)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(ReadBytes(folder / "EDIT.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(cli::RunDemo(Wide(folder.string()), true, out, err), cli::kExitOk) << err.str();
    EXPECT_EQ(ReadBytes(folder / "EDIT.bin").size(), 6'902'664u);
    // A forced run writes the same save again, byte for byte, so the demo must not depend on the
    // time or on chance.
    EXPECT_EQ(ReadBytes(folder / "ML_DEMO.bin"), demo);
}

}  // namespace
