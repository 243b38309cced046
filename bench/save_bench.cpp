// gaffer-cli apply on a full-size pair on disk, with backups and without,
// beside the floor of a safe save of the same pair (gaffer_bench_save_floor:
// read both, write both, fsync each, rename both, sync the folder). Every
// apply changes both files (a value and a name, in turn two ways), so every
// apply with backups backs up both; untimed applies first fill the backup
// folder, so every timed one also prunes, as a save does once 20 are kept.
//
// A disk's fsync times drift and jump, so the three run in turn, round by
// round, and each round gives its own ratios; the medians are reported.
// The goal is apply with backups at most 1.3 times the floor; the program
// says whether it was met and exits 1 when it was not (or a run failed).
//
// Every backup is a file of its own (a reflink where the file system has
// them, else a copy): on a file system without reflinks a save with
// backups writes and syncs both files twice.
//
//   gaffer_bench_save [--cli=PATH] [--floor=PATH] [--dir=FOLDER] [benchmark flags]
// The programs default to those beside this one; FOLDER (a folder on the
// disk to measure) to the system's temporary folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/measure.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string gCli, gFloor, gWriter, gDir;

// Runs argv with its output on /dev/null; the wall time in ms, or a
// negative value when it failed.
double Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::path(gDir) / "gaffer-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder in " + gDir);
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

void BM_ApplyBesideTheFloor(benchmark::State& state) {
    const Scratch scratch;
    const std::string edit = (scratch.Path() / "EDIT.bin").string();
    const std::string ml = (scratch.Path() / "ML_FULL.bin").string();
    const std::string backups = (scratch.Path() / "backups").string();
    if (Run({gWriter, scratch.Path().string()}) < 0) {
        state.SkipWithError("cannot write the league");
        return;
    }
    setenv("GAFFER_BACKUP_DIR", backups.c_str(), 1);
    std::string edits[2];
    for (int i = 0; i < 2; ++i) {
        edits[i] = (scratch.Path() / ("edits" + std::to_string(i) + ".json")).string();
        std::ofstream(edits[i]) << R"([{"players": [0], "set": {"stats": {"0": )" << 80 + i
                                << R"(}, "name": "Bench Player )" << i << R"("}}])";
    }
    int turn = 0;
    for (int i = 0; i < 20; ++i) {
        if (Run({gCli, "apply", edit, ml, edits[turn++ % 2]}) < 0) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    std::vector<double> floor, withBackups, without, ratio, ratioWithout;
    for (auto _ : state) {
        const double f = Run({gFloor, edit, ml});
        const double a = Run({gCli, "apply", edit, ml, edits[turn++ % 2]});
        const double n = Run({gCli, "apply", edit, ml, edits[turn++ % 2], "--no-backup"});
        if (f < 0 || a < 0 || n < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        floor.push_back(f);
        withBackups.push_back(a);
        without.push_back(n);
        ratio.push_back(a / f);
        ratioWithout.push_back(n / f);
    }
    state.counters["floor_ms"] = Median(floor);
    state.counters["apply_ms"] = Median(withBackups);
    state.counters["no_backup_ms"] = Median(without);
    state.counters["apply/floor"] = Median(ratio);
    state.counters["no_backup/floor"] = Median(ratioWithout);
    benchleague::Verdict("apply with backups / floor", benchleague::AtMost(1.3, "x"),
                         benchleague::SpreadOf(ratio));
    benchleague::Verdict("apply --no-backup / floor", benchleague::AtMost(1.3, "x"),
                         benchleague::SpreadOf(ratioWithout));
}

BENCHMARK(BM_ApplyBesideTheFloor)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Beside(const char* self, const char* name) {
    return (fs::absolute(fs::path(self)).parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    gCli = Beside(argv[0], "gaffer-cli");
    gFloor = Beside(argv[0], "gaffer_bench_save_floor");
    gWriter = Beside(argv[0], "gaffer_full_league");
    gDir = fs::temp_directory_path().string();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--cli=", 0) == 0) {
            gCli = arg.substr(6);
        } else if (arg.rfind("--floor=", 0) == 0) {
            gFloor = arg.substr(8);
        } else if (arg.rfind("--dir=", 0) == 0) {
            gDir = arg.substr(6);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchleague::VerdictStatus();
}
