// A save's durability seen in the system calls it really makes: a real
// gaffer-cli apply and a real save of the window run under strace, and the
// order of their calls on the real descriptors is checked. Every write of a
// temporary file comes before its fsync, that fsync before the name it is
// given and before its rename over the target, and every rename of a save
// before the fsync of the target's folder. The backups are temporary files
// too, and their folder is synced before any target is replaced.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "resources/control_ids.h"
#include "tests/support/editor_window.h"
#include "tests/support/league_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ids = resources::ids;

// One system call as strace -y prints it.
struct Call {
    std::string name;
    std::vector<std::string> args;
    long result = -1;
    std::string resultPath;  // the descriptor's path, for a call that returns one
};

// Splits "a, "b,c", 3</x>, [0]" at the commas outside quotes and brackets.
std::vector<std::string> SplitArgs(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            current += c;
            if (c == '\\' && i + 1 < text.size()) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{' || c == '<' || c == '(') {
            ++depth;
        } else if (c == ']' || c == '}' || c == '>' || c == ')') {
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
            if (i + 1 < text.size() && text[i + 1] == ' ') {
                ++i;
            }
            continue;
        }
        current += c;
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    return args;
}

// "4</tmp/x/#12>(deleted)" gives 4; "AT_FDCWD</tmp>" none.
std::optional<int> FdOf(const std::string& arg) {
    if (arg.empty() || arg[0] < '0' || arg[0] > '9') {
        return std::nullopt;
    }
    return std::atoi(arg.c_str());
}

// The text of a quoted string argument, escapes left as strace wrote them.
std::string Unquoted(const std::string& arg) {
    return arg.size() >= 2 && arg.front() == '"' && arg.back() == '"'
               ? arg.substr(1, arg.size() - 2)
               : arg;
}

// Where a call's arguments end and its " = result" begins: strace pads a
// short call (a resumed one above all) with spaces up to a column.
std::pair<std::size_t, std::size_t> ResultOf(const std::string& call) {
    for (auto equals = call.rfind(" = "); equals != std::string::npos && equals > 0;
         equals = call.rfind(" = ", equals - 1)) {
        const auto close = call.find_last_not_of(' ', equals);
        if (close != std::string::npos && call[close] == ')') {
            return {close, equals};
        }
    }
    return {std::string::npos, std::string::npos};
}

// The calls in an strace -f -y log, a call cut by another process's joined
// up again.
std::vector<Call> ReadTrace(const fs::path& log) {
    std::ifstream in(log);
    std::map<std::string, std::string> unfinished;  // by pid
    std::vector<Call> calls;
    for (std::string line; std::getline(in, line);) {
        // "PID call(...) = result", the pid padded with spaces to a width.
        const auto digits = line.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string::npos || line[digits] != ' ') {
            continue;
        }
        const std::string pid = line.substr(0, digits);
        std::string rest = line.substr(line.find_first_not_of(' ', digits));
        if (const auto cut = rest.find(" <unfinished ...>"); cut != std::string::npos) {
            unfinished[pid] = rest.substr(0, cut);
            continue;
        }
        if (rest.rfind("<... ", 0) == 0) {
            const auto resumed = rest.find(" resumed>");
            if (resumed == std::string::npos) {
                continue;
            }
            rest = unfinished[pid] + rest.substr(resumed + 9);
        }
        const auto open = rest.find('(');
        const auto [close, equals] = ResultOf(rest);
        if (open == std::string::npos || close == std::string::npos || close < open) {
            continue;
        }
        Call call;
        call.name = rest.substr(0, open);
        call.args = SplitArgs(rest.substr(open + 1, close - open - 1));
        const std::string result = rest.substr(equals + 3);
        call.result = std::atol(result.c_str());
        if (const auto lt = result.find('<'); lt != std::string::npos) {
            call.resultPath = result.substr(lt + 1, result.find('>', lt) - lt - 1);
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

// What one open of a file went through, by the index of each call.
struct Opened {
    std::string path;
    bool temporary = false;  // a save's new file, unnamed or under a temporary name
    bool folder = false;
    std::vector<std::size_t> writes, syncs;
    std::optional<std::size_t> named;  // an unnamed file given its first name
    std::string name;                  // that name, or the temporary name it was made under
};

std::string Base(const std::string& path) {
    return fs::path(path).filename().string();
}
std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

struct Rename {
    std::size_t at;
    std::string from, to;
};

// What the checks read from a trace: every file opened, renames, and the
// folders synced.
struct Trace {
    std::vector<Call> calls;
    std::vector<Opened> files;
    std::vector<Rename> renames;
    std::vector<std::pair<std::size_t, std::string>> folderSyncs;

    explicit Trace(const fs::path& log) : calls(ReadTrace(log)) {
        std::map<int, std::size_t> open;  // descriptor to files
        const auto on = [&](const std::string& arg) -> Opened* {
            const auto fd = FdOf(arg);
            const auto it = fd ? open.find(*fd) : open.end();
            return it == open.end() ? nullptr : &files[it->second];
        };
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Call& c = calls[i];
            const auto& a = c.args;
            if ((c.name == "openat" || c.name == "open") && c.result >= 0) {
                Opened file;
                file.path = c.resultPath;
                const std::string flags = a.size() > 2 ? a[c.name == "openat" ? 2 : 1] : "";
                const std::string name = Base(Unquoted(a[c.name == "openat" ? 1 : 0]));
                file.temporary =
                    flags.find("O_TMPFILE") != std::string::npos ||
                    (name.find(".gaffer-") != std::string::npos && name.ends_with(".tmp") &&
                     flags.find("O_CREAT") != std::string::npos);
                file.folder = flags.find("O_DIRECTORY") != std::string::npos &&
                              flags.find("O_TMPFILE") == std::string::npos;
                if (flags.find("O_TMPFILE") == std::string::npos) {
                    file.name = FolderOf(file.path) + "/" + name;
                }
                open[static_cast<int>(c.result)] = files.size();
                files.push_back(file);
            } else if (c.name == "close" && !a.empty()) {
                if (const auto fd = FdOf(a[0])) {
                    open.erase(*fd);
                }
            } else if ((c.name == "write" || c.name == "pwrite64" || c.name == "writev") &&
                       !a.empty()) {
                if (Opened* f = on(a[0])) {
                    f->writes.push_back(i);
                }
            } else if (c.name == "copy_file_range" && a.size() > 2 && c.result > 0) {
                if (Opened* f = on(a[2])) {
                    f->writes.push_back(i);
                }
            } else if (c.name == "ioctl" && !a.empty() && c.result == 0 &&
                       a[1].find("FICLONE") != std::string::npos) {
                if (Opened* f = on(a[0])) {
                    f->writes.push_back(i);
                }
            } else if ((c.name == "fsync" || c.name == "fdatasync") && !a.empty()) {
                if (Opened* f = on(a[0])) {
                    f->syncs.push_back(i);
                    if (f->folder) {
                        folderSyncs.push_back({i, f->path});
                    }
                }
            } else if (c.name == "linkat" && a.size() >= 4 && c.result == 0) {
                const std::string from = Unquoted(a[1]);
                std::optional<int> fd;
                if (from.rfind("/proc/self/fd/", 0) == 0) {
                    fd = std::atoi(from.c_str() + 14);
                } else if (from.empty()) {
                    fd = FdOf(a[0]);
                }
                if (const auto it = fd ? open.find(*fd) : open.end(); it != open.end()) {
                    files[it->second].named = i;
                    files[it->second].name = Absolute(a[2], Unquoted(a[3]));
                }
            } else if ((c.name == "rename" && a.size() >= 2) ||
                       ((c.name == "renameat" || c.name == "renameat2") && a.size() >= 4)) {
                if (c.result == 0) {
                    renames.push_back(c.name == "rename" ? Rename{i, Unquoted(a[0]), Unquoted(a[1])}
                                                         : Rename{i, Absolute(a[0], Unquoted(a[1])),
                                                                  Absolute(a[2], Unquoted(a[3]))});
                }
            }
        }
    }

    // A path given relative to a descriptor ("AT_FDCWD</tmp/x>") made whole.
    static std::string Absolute(const std::string& dirArg, const std::string& path) {
        if (!path.empty() && path[0] == '/') {
            return fs::path(path).lexically_normal().string();
        }
        const auto lt = dirArg.find('<');
        const std::string base =
            lt == std::string::npos ? "" : dirArg.substr(lt + 1, dirArg.find('>') - lt - 1);
        return (fs::path(base) / path).lexically_normal().string();
    }

    // The renames of the save over files in folder (not of temporary names).
    std::vector<Rename> TargetRenames(const std::string& folder) const {
        std::vector<Rename> found;
        for (const auto& r : renames) {
            if (FolderOf(r.to) == folder && !Base(r.to).starts_with(".")) {
                found.push_back(r);
            }
        }
        return found;
    }
    std::optional<std::size_t> FolderSyncAfter(std::size_t at, const std::string& folder) const {
        for (const auto& [i, path] : folderSyncs) {
            if (i > at && path == folder) {
                return i;
            }
        }
        return std::nullopt;
    }
};

// Every temporary file that was written: synced after its last write,
// before it was named and before it was renamed.
void ExpectEveryTemporarySyncedBeforeItsNames(const Trace& trace, std::size_t atLeast) {
    SCOPED_TRACE(std::to_string(trace.calls.size()) + " calls traced, " +
                 std::to_string(trace.files.size()) + " files opened, " +
                 std::to_string(trace.renames.size()) + " renames");
    std::size_t written = 0;
    for (const auto& file : trace.files) {
        if (!file.temporary || file.writes.empty()) {
            continue;
        }
        ++written;
        SCOPED_TRACE(file.path + " (" + file.name + ")");
        const auto last = file.writes.back();
        const auto sync = std::find_if(file.syncs.begin(), file.syncs.end(),
                                       [&](std::size_t s) { return s > last; });
        ASSERT_NE(sync, file.syncs.end()) << "no fsync after its last write";
        if (file.named) {
            EXPECT_LT(*sync, *file.named) << "named before its fsync";
        }
        for (const auto& r : trace.renames) {
            if (!file.name.empty() && fs::path(r.from).lexically_normal() == fs::path(file.name)) {
                EXPECT_LT(*sync, r.at) << "renamed before its fsync";
            }
        }
    }
    EXPECT_GE(written, atLeast) << "the saves' temporary files";
}

// Each save's renames over its targets, then the folder's fsync; the
// backups' folder synced before any target of the save is replaced.
void ExpectFoldersSyncedAfterTheRenames(const Trace& trace, const std::string& folder,
                                        std::size_t renamesPerSave, std::size_t saves,
                                        const std::string& backupFolder) {
    const auto renames = trace.TargetRenames(folder);
    ASSERT_EQ(renames.size(), renamesPerSave * saves);
    for (std::size_t s = 0; s < saves; ++s) {
        const Rename& first = renames[s * renamesPerSave];
        const Rename& last = renames[s * renamesPerSave + renamesPerSave - 1];
        SCOPED_TRACE("save " + std::to_string(s + 1) + ": " + first.to + " .. " + last.to);
        const auto sync = trace.FolderSyncAfter(last.at, folder);
        ASSERT_TRUE(sync.has_value()) << "no fsync of " << folder << " after the last rename";
        if (s + 1 < saves) {
            EXPECT_LT(*sync, renames[(s + 1) * renamesPerSave].at);
        }
        const auto between = trace.FolderSyncAfter(first.at, folder);
        EXPECT_EQ(between, sync) << "the folder synced between the renames of one save";
    }
    // Every backup named before the first target it belongs with is
    // replaced, its folder synced in between.
    std::size_t backups = 0;
    for (const auto& file : trace.files) {
        if (!file.named || FolderOf(file.name) != backupFolder) {
            continue;
        }
        ++backups;
        SCOPED_TRACE(file.name);
        const auto next = std::find_if(renames.begin(), renames.end(),
                                       [&](const Rename& r) { return r.at > *file.named; });
        ASSERT_NE(next, renames.end());
        const auto sync = trace.FolderSyncAfter(*file.named, backupFolder);
        ASSERT_TRUE(sync.has_value()) << "the backup folder is never synced";
        EXPECT_LT(*sync, next->at) << "a target replaced before its backup's name is on disk";
    }
    EXPECT_GE(backups, saves) << "each save backs up at least one file";
}

constexpr const char* kTraced =
    "trace=openat,open,write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2,link,"
    "linkat,close,copy_file_range,ioctl";

// Runs argv under strace into log, with the backups in backupFolder; its
// exit status.
int RunTraced(const std::vector<std::string>& argv, const fs::path& log,
              const fs::path& backupFolder) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<std::string> all = {"strace", "-f",         "-y", "-qq",
                                        "-o",     log.string(), "-e", kTraced};
        all.insert(all.end(), argv.begin(), argv.end());
        std::vector<char*> args;
        for (auto& a : all) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        setenv("GAFFER_BACKUP_DIR", backupFolder.c_str(), 1);
        // LeakSanitizer cannot run under a tracer.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execvp("strace", args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Durability, ARealApplyMakesItsCallsInTheirOrder) {
    testsupport::LeagueOnDisk league;
    league.Write(editortest::KnownLeague());
    const fs::path edits = league.dir.File("edits.json");
    std::ofstream(edits) << R"([{"players": [0], "set": {"stats": {"0": 80}, "name": "New"}}])";
    const fs::path log = league.dir.File("apply.trace");
    const fs::path backups = league.dir.File("backups");
    ASSERT_EQ(
        RunTraced({GAFFER_CLI, "apply", league.edit, league.ml, edits.string()}, log, backups), 0)
        << "strace (Debian's strace package) runs gaffer-cli apply";
    const Trace trace(log);
    ExpectEveryTemporarySyncedBeforeItsNames(trace, 4);
    ExpectFoldersSyncedAfterTheRenames(trace, league.dir.Path().string(), 2, 1, backups.string());
}

// The window's saves, run by the test below in a process of its own.
class TracedWindow : public editortest::EditorWindowTest {};

TEST_F(TracedWindow, DISABLED_SavesBothFiles) {
    OpenLeague(editortest::KnownLeague());
    auto* data = dialog->GetSaveData();
    ASSERT_NE(data, nullptr);
    // Both changed, so both saves back up what they replace.
    data->MLBuffer()[5000] ^= 0x01;
    data->EditBuffer()[5000] ^= 0x01;
    prompter.QueueFile(MLFile());
    Click(ids::kSaveML);
    prompter.QueueFile(EditFile());
    Click(ids::kSaveEdit);
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], u" Save Master League Bin OK! \t");
    EXPECT_EQ(messages[1], u" Save EDIT Bin OK! \t");
    std::ofstream(std::getenv("GAFFER_TRACED_FOLDER")) << dir.Path().string();
}

TEST(Durability, ARealWindowSaveMakesItsCallsInTheirOrder) {
    testsupport::TempDir scratch;
    const fs::path log = scratch.File("window.trace");
    const fs::path backups = scratch.File("backups");
    const fs::path folderFile = scratch.File("folder.txt");
    setenv("GAFFER_TRACED_FOLDER", folderFile.c_str(), 1);
    const int status =
        RunTraced({fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
                   "--gtest_filter=TracedWindow.DISABLED_SavesBothFiles"},
                  log, backups);
    unsetenv("GAFFER_TRACED_FOLDER");
    ASSERT_EQ(status, 0) << "strace runs the window's saves";
    std::string folder;
    std::getline(std::ifstream(folderFile), folder);
    ASSERT_FALSE(folder.empty());
    const Trace trace(log);
    ExpectEveryTemporarySyncedBeforeItsNames(trace, 4);
    ExpectFoldersSyncedAfterTheRenames(trace, folder, 1, 2, backups.string());
}

}  // namespace
