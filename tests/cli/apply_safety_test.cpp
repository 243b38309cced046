// gaffer-cli's saves never lose a file: refused outputs, the pair saved as
// one unit, two runs at once, read-only files, bounded edits, the command
// line's own messages, names cut to their field and shared name records.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files_fault.h"
#include "platform/text.h"
#include "savedata/backups.h"
#include "savedata/league_builder.h"
#include "tests/support/backup_folder.h"
#include "tests/support/blocked_child.h"
#include "tests/support/league_files.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceStep;
using savedata::LeagueBuilder;
using testsupport::kEditFileName;
using testsupport::kMLFileName;
using testsupport::ReadBytes;
using testsupport::Wide;

// Players 0 and 2 share the name record of id 12.
const LeagueBuilder& SmallLeague() {
    static const LeagueBuilder league = [] {
        LeagueBuilder l;
        l.SetTitle(u"Small").SetClubId(10).SetGroupSizes({1}).SetGroupOrder({0});
        l.PutSlot(0, 10, 1).PutTeamRecord(0, 1, "Caskerry Town");
        l.PutEditPlayer(0, 900, "Fallback").PutEditPlayer(1, 12, "D. Pefiork");
        l.PutEditPlayer(2, 13, "Aled Ashdown");
        savedata::PlayerValues v;
        v.stats.fill(50);
        v.basics = {25, 1, 3, 4, 5, 1, 0};
        l.PutPlayer(0, 12, 10, v).PutPlayer(1, 13, 10, v).PutPlayer(2, 12, 10, v);
        return l;
    }();
    return league;
}

class ApplySafety : public ::testing::Test, protected testsupport::LeagueOnDisk {
  protected:
    void SetUp() override {
        fs::permissions(dir.Path(), fs::perms(0755));
        Write(SmallLeague());
        editsPath = dir.File("edits.json").string();
        WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 80}}}])");
    }
    void TearDown() override { platform::SetReplaceSeam({}); }

    void WriteEdits(const std::string& text) const { std::ofstream(editsPath) << text; }
    int Apply(std::optional<std::string> outEdit = {}, std::optional<std::string> outML = {}) {
        out.str("");
        err.str("");
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), Wide(outEdit), Wide(outML)},
                             out, err);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<CSaveData> Reload() const { return testsupport::LoadWrittenLeague(dir); }

    std::string editsPath;
    std::ostringstream out, err;
};

TEST_F(ApplySafety, OutputsOverItsOtherFilesOrOverNoRegularFileAreRefusedBeforeAnything) {
    fs::create_hard_link(edit, dir.File("hard-EDIT.bin"));
    fs::create_symlink(kMLFileName, dir.File("link-ML.bin"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.File("folder"));
    const auto at = [&](const char* name) { return dir.File(name).string(); };
    const struct {
        const char* name;
        std::optional<std::string> outEdit, outML;
        std::string message;
    } cases[] = {
        {"EDIT over the save",
         ml,
         {},
         "--out-edit " + ml + " is the same file as the Master League save being read"},
        {"both outputs one file", at("X.bin"), at("X.bin"),
         "--out-edit " + at("X.bin") + " is the same file as --out-ml " + at("X.bin")},
        {"save over EDIT",
         {},
         edit,
         "--out-ml " + edit + " is the same file as the EDIT.bin being read"},
        {"over the edits", editsPath, {}, "is the same file as the edits file (" + editsPath + ")"},
        {"crossed", ml, edit, "--out-ml " + edit + " is the same file as the EDIT.bin being read"},
        {"hard link to EDIT", {}, at("hard-EDIT.bin"), "the same file as the EDIT.bin being read"},
        {"link to the save", at("link-ML.bin"), {}, "the same file as the Master League save"},
        {"FIFO", at("fifo"), {}, "--out-edit " + at("fifo") + " is a FIFO, not a regular file"},
        {"folder", {}, at("folder"), "is a folder, not a regular file"},
        {"device", "/dev/null", {}, "--out-edit /dev/null is a device, not a regular file"},
    };
    const auto entries = Entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Apply(c.outEdit, c.outML), cli::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Nothing was written."), std::string::npos);
        ExpectFilesUntouched();
        EXPECT_EQ(Entries(), entries);
    }
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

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
        platform::SetReplaceSeam([&](ReplaceStep step, const std::string& target) {
            return step == c.step && target.ends_with(c.file) ? c.error : 0;
        });
        EXPECT_EQ(Apply(), cli::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(ml + " and " + edit + " were left as they were."),
                  std::string::npos)
            << err.str();
        ExpectFilesUntouched();
        EXPECT_EQ(Entries().size(), 3u) << "no temporary file stays";
    }
}

TEST_F(ApplySafety, ASecondRunIsRefusedAtOnceWhileTheFirstCompletes) {
    // The first run stops while it writes the new save.
    testsupport::BlockedChild first(ReplaceStep::kSync, kMLFileName, [&] {
        std::ostringstream o, e;
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e);
    });
    ASSERT_TRUE(first.WaitUntilBlocked());
    WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 10}}}])");
    EXPECT_EQ(Apply(), cli::kExitFailed);
    EXPECT_NE(err.str().find(edit + " and " + ml +
                             ": in use: another gaffer-cli run or the "
                             "editor is working on the files in " +
                             dir.Path().string()),
              std::string::npos)
        << err.str();
    ExpectFilesUntouched();
    first.Release();
    const int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitOk);
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetStat(0), 80) << "the first run's edit is saved whole";
}

// apply, import and restore run one course: their outputs are checked before
// their input is read (here the inputs do not even exist), and none of them
// goes on while another run holds the files.
int RunLine(std::vector<const char*> args, std::string& out, std::string& err);

TEST_F(ApplySafety, EveryWriteCommandChecksItsOutputsFirstAndWaitsItsTurn) {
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
        EXPECT_EQ(e.find(c.message), 0u) << e;
        EXPECT_NE(e.find(".\nNothing was written.\n"), std::string::npos) << e;
    }

    testsupport::TempDir elsewhere;
    const std::string backup = elsewhere.File("ML-backup.bin").string();
    fs::copy_file(ml, backup);
    std::ofstream(dir.File("roster.csv")) << "index,player_id,save_checksum\r\n";
    const std::string roster = dir.File("roster.csv").string();
    testsupport::BlockedChild first(ReplaceStep::kSync, kMLFileName, [&] {
        std::ostringstream o, e;
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e);
    });
    ASSERT_TRUE(first.WaitUntilBlocked());
    const std::vector<const char*> waiting[] = {
        {"import", edit.c_str(), ml.c_str(), roster.c_str(), "--force"},
        {"restore", backup.c_str(), ml.c_str()},
    };
    for (const auto& args : waiting) {
        SCOPED_TRACE(args.front());
        std::string o, e;
        EXPECT_EQ(RunLine(args, o, e), cli::kExitFailed);
        EXPECT_NE(e.find("another"), std::string::npos) << e;  // "… is working on …"
        EXPECT_NE(e.find("Nothing was written."), std::string::npos) << e;
        ExpectFilesUntouched();
    }
    first.Release();
    const int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitOk);
}

TEST_F(ApplySafety, ReadOnlyFilesAreReadByTheReadingCommandsAndAnApplyToOtherOutputsOnly) {
    fs::permissions(ml, fs::perms(0444));
    if (geteuid() == 0) {
        // The child runs as nobody: the folder and EDIT.bin are his, the save is not.
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(chown(dir.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(edit.c_str(), kNobody, kNobody), 0);
    }
    // Each failed expectation sets a bit of the child's exit status.
    const int failures = testsupport::RunUnprivileged([&] {
        std::ostringstream o, e;
        int bits = 0;
        if (cli::RunVerify({Wide(ml)}, o, e) != cli::kExitOk ||
            o.str().find(", read-only: cannot be saved in place)\n") == std::string::npos)
            bits |= 1;
        o.str("");
        e.str("");
        if (cli::RunInfo(Wide(edit), Wide(ml), o, e) != cli::kExitOk ||
            e.str() != ml + ": read-only: cannot be saved in place\n")
            bits |= 2;
        e.str("");
        if (cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}}, o, e) !=
                cli::kExitFailed ||
            e.str().find(ml + ": cannot open for writing: Permission denied") == std::string::npos)
            bits |= 4;
        // With both outputs elsewhere the inputs are only read.
        e.str("");
        const auto outEdit = dir.File("out-EDIT.bin").string();
        const auto outML = dir.File("out-ML.bin").string();
        if (cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), Wide(outEdit), Wide(outML)}, o,
                          e) != cli::kExitOk ||
            !fs::exists(outML))
            bits |= 8;
        return bits;
    });
    EXPECT_EQ(failures, 0);
    ExpectFilesUntouched();
}

TEST_F(ApplySafety, TheEditsFileMustBeARegularFileOfAtMost64MiB) {
    ASSERT_EQ(mkfifo(dir.File("fifo.json").c_str(), 0600), 0);
    fs::create_directory(dir.File("folder.json"));
    std::ofstream(dir.File("huge.json")).close();
    fs::resize_file(dir.File("huge.json"), 64 * 1024 * 1024 + 1);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"fifo.json", "fifo.json: is a FIFO, not a regular file"},
                 {"folder.json", "folder.json: is a folder, not a regular file"},
                 {"huge.json", "huge.json: is larger than 64 MiB"},
                 {"missing.json", "missing.json: cannot open: No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editsPath = dir.File(c.name).string();
        EXPECT_EQ(Apply(), cli::kExitFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        ExpectFilesUntouched();
    }
}

TEST_F(ApplySafety, ALongNameIsStoredCutWithAWarning) {
    const std::string accented = "\xC3\xA9";  // é, two bytes
    std::string given;
    for (int i = 0; i < 24; ++i)
        given += accented;  // 48 bytes: the last whole character that fits is the 23rd
    WriteEdits(
        R"([{"players": [1], "set": {"stats": {"1": 60}}}, {"players": [1], "set": {"name": ")" +
        given + R"("}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    const std::string stored = given.substr(0, 46);
    EXPECT_EQ(err.str(),
              editsPath + ": warning: commit 2 of 2: set.name: \"" + given +
                  "\" is 48 bytes of UTF-8, more than the 46 a name holds; stored as \"" + stored +
                  "\"\n");
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(platform::Utf16ToUtf8(data->GetPlayerView(1)->GetName()), stored);
}

TEST_F(ApplySafety, TwoRenamesThroughASharedNameRecordBothTakeEffect) {
    WriteEdits(R"([{"players": [0], "set": {"name": "Xavier"}},
                   {"players": [2], "set": {"name": "D. Pefiork"}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    auto data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"D. Pefiork") << "the last rename wins";
    EXPECT_EQ(data->GetPlayerView(2)->GetName(), u"D. Pefiork");

    WriteEdits(R"([{"players": [2], "set": {"name": "Xavier"}},
                   {"players": [0], "set": {"stats": {"3": 70}}}])");
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    data = Reload();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"Xavier")
        << "a later commit of the other view writes no stale name back";
}

// The game holds its save open and writes it in place (under Wine too): a
// write through a descriptor opened on the save before the apply reaches
// the replaced file, never the backup of it.
TEST_F(ApplySafety, AWriteThroughADescriptorOpenedBeforeTheApplyReachesNoBackup) {
    testsupport::BackupFolder backups;
    const int held = open(ml.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(Apply(), cli::kExitOk) << err.str();
    const std::string noise(4096, 'Z');
    EXPECT_EQ(pwrite(held, noise.data(), noise.size(), 1000), static_cast<ssize_t>(noise.size()));
    close(held);
    std::ostringstream listed, errors;
    ASSERT_EQ(cli::RunBackups(std::string(kMLFileName), listed, errors), cli::kExitOk)
        << errors.str();
    EXPECT_EQ(listed.str().find("checksum mismatch"), std::string::npos) << listed.str();
    EXPECT_NE(listed.str().find("bytes  ok"), std::string::npos) << listed.str();
    const auto names = backups.Names();
    const auto made = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("ML_TEST-", 0) == 0;
    });
    ASSERT_NE(made, names.end());
    EXPECT_EQ(ReadBytes(backups.Path() / *made), mlBefore);
}

// A run killed after it replaced the save and before EDIT.bin (here without
// backups, so the replaced save is left nowhere else) leaves that save as
// a kept old file beside it. The next run that saves in the folder, an
// apply or a restore, keeps it as a backup and says so on standard error;
// it never removes it unkept. A restore killed before its rename leaves
// its target and the backup of it.
TEST_F(ApplySafety, WhatARunKilledMidwayLeftIsKeptByTheNextRun) {
    testsupport::BackupFolder backups;
    const auto kept = [&] {
        std::vector<std::string> found;
        for (const auto& name : Entries())
            if (name.ends_with(".old"))
                found.push_back(name);
        return found;
    };
    // Runs body in a process killed at the rename of the file named so.
    const auto killedAt = [&](const char* file, const std::function<int()>& body) {
        const pid_t run = fork();
        if (run == 0) {
            platform::SetReplaceSeam([file](ReplaceStep step, const std::string& target) {
                if (step == ReplaceStep::kRename && target.ends_with(file))
                    raise(SIGKILL);
                return 0;
            });
            _exit(body());
        }
        int status = 0;
        EXPECT_EQ(waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return run;
    };
    const auto oldEdit = backups.Path() / "EDIT-20200101T000000Z.bin";
    const struct {
        const char* name;
        std::function<int()> next;
    } cases[] = {
        {"an apply",
         [&] {
             WriteEdits(R"([{"players": [1], "set": {"stats": {"0": 10}}}])");
             return Apply();
         }},
        {"a restore",
         [&] {
             out.str("");
             err.str("");
             return cli::RunRestore(Wide(oldEdit.string()), Wide(edit), out, err);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(SmallLeague());
        WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 80}}}])");
        fs::remove_all(backups.Path());
        fs::create_directories(backups.Path());
        fs::copy_file(edit, oldEdit);
        const pid_t run = killedAt(kEditFileName, [&] {
            std::ostringstream o, e;
            return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), {}, {}, true}, o, e);
        });
        ASSERT_EQ(kept().size(), 1u);
        EXPECT_EQ(ReadBytes(edit), editBefore);
        EXPECT_NE(ReadBytes(ml), mlBefore) << "the save was replaced";
        EXPECT_EQ(ReadBytes(dir.File(kept()[0])), mlBefore);

        ASSERT_EQ(c.next(), cli::kExitOk) << err.str();
        EXPECT_NE(err.str().find("warning: " + dir.Path().string() + "/.ML_TEST.bin.gaffer-" +
                                 std::to_string(run) + "-"),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find(": the previous version of " + ml +
                                 ", left by a save that did not finish, is kept in the backup " +
                                 backups.Path().string() + "/ML_TEST-"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(kept().empty());
        std::vector<std::vector<std::uint8_t>> mlBackups;
        for (const auto& name : backups.Names())
            if (name.rfind("ML_TEST-", 0) == 0)
                mlBackups.push_back(ReadBytes(backups.Path() / name));
        EXPECT_NE(std::find(mlBackups.begin(), mlBackups.end(), mlBefore), mlBackups.end())
            << "the save the killed run replaced is a backup";
    }

    // A restore killed at its one rename: the target as it was, its backup made.
    Write(SmallLeague());
    fs::remove_all(backups.Path());
    fs::create_directories(backups.Path());
    fs::copy_file(edit, oldEdit);
    std::vector<std::uint8_t> other = editBefore;
    {
        auto data = Reload();
        ASSERT_TRUE(data);
        data->EditBuffer()[5000] ^= 0x01;
        data->SetBackups(false);
        ASSERT_EQ(data->SaveEdit(), 1) << data->GetSaveMessage();
        other = ReadBytes(edit);
    }
    savedata::ForgetBackupsOfThisRun();  // that save was another run's
    killedAt(kEditFileName, [&] {
        std::ostringstream o, e;
        return cli::RunRestore(Wide(oldEdit.string()), Wide(edit), o, e);
    });
    EXPECT_EQ(ReadBytes(edit), other);
    EXPECT_TRUE(kept().empty()) << "a file saved alone keeps no old file";
    std::size_t holdingIt = 0;
    for (const auto& name : backups.Names())
        holdingIt += ReadBytes(backups.Path() / name) == other ? 1u : 0u;
    EXPECT_EQ(holdingIt, 1u) << "the state the restore would have replaced is kept";
}

int RunLine(std::vector<const char*> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "gaffer-cli");
    std::ostringstream o, e;
    const int status = cli::RunCommandLine(static_cast<int>(args.size()), args.data(), o, e);
    out = o.str();
    err = e.str();
    return status;
}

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
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        std::string out, err;
        EXPECT_EQ(RunLine(c.args, out, err), c.status);
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

TEST(DemoCommand, MakesItsFolderAndReplacesFilesOnlyWhenForced) {
    testsupport::TempDir dir;
    const auto folder = dir.File("new/demo");
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunDemo(Wide(folder.string()), false, out, err), cli::kExitOk) << err.str();
    const auto demo = ReadBytes(folder / "ML_DEMO.bin");
    testsupport::WriteBytes(folder / "EDIT.bin", {1, 2, 3});
    EXPECT_EQ(cli::RunDemo(Wide(folder.string()), false, out, err), cli::kExitFailed);
    EXPECT_NE(err.str().find((folder / "EDIT.bin").string() +
                             ": already exists; nothing was written (--force replaces it)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(ReadBytes(folder / "EDIT.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(cli::RunDemo(Wide(folder.string()), true, out, err), cli::kExitOk) << err.str();
    EXPECT_EQ(ReadBytes(folder / "EDIT.bin").size(), 6'902'664u);
    EXPECT_EQ(ReadBytes(folder / "ML_DEMO.bin"), demo);
}

}  // namespace
