// gaffer-cli's commands as a user runs them, each a whole process on a
// page-cached full-size pair, set side by side in one run:
//   - verify of both files against the zlib peer (read + crc32, the floor a
//     careful verify can reach) and against cat;
//   - info at 7,500 players against 1,000 (the index should cost little);
//   - dump of 7,500 players against info of the same pair (the JSON should
//     cost little more than loading the league).
// The children's output goes to /dev/null; their peak memory is reported.
// The league writer (gaffer_full_league) makes the pairs.
// The ratios and their goals are printed after the table.
//
//   gaffer_bench_cli [--cli=PATH] [--peer=PATH] [benchmark flags]
// PATH defaults to the programs beside this one.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string gCli;
std::string gPeer;
std::string gWriter;

using benchleague::ScratchFolder;

struct Outcome {
    int status = -1;
    long maxRssKiB = 0;
};

// Runs argv with standard output and error on /dev/null.
Outcome Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            outcome.status = WEXITSTATUS(status);
            outcome.maxRssKiB = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

struct PairFiles {
    std::string edit;
    std::string ml;
};

// The noisy league pair of that size, written once per run by the league
// writer in a process of its own: the images made here would stay in this
// process's heap, and a child's peak memory counts its parent's pages until
// it runs its program.
const PairFiles& Pair(std::size_t players) {
    static ScratchFolder scratch;
    static std::map<std::size_t, PairFiles> pairs;
    auto found = pairs.find(players);
    if (found != pairs.end())
        return found->second;
    const auto folder = scratch.Path() / std::to_string(players);
    if (Run({gWriter, folder.string(), std::to_string(players)}).status != 0)
        throw std::runtime_error("cannot write the league of " + std::to_string(players));
    PairFiles files{(folder / "EDIT.bin").string(), (folder / "ML_FULL.bin").string()};
    return pairs.emplace(players, files).first->second;
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& args) {
    long maxRss = 0;
    for (auto _ : state) {
        const Outcome outcome = Run(args);
        if (outcome.status != 0) {
            state.SkipWithError((args[0] + " failed").c_str());
            break;
        }
        maxRss = std::max(maxRss, outcome.maxRssKiB);
    }
    state.counters["maxrss_MiB"] = static_cast<double>(maxRss) / 1024.0;
}

void BM_Verify(benchmark::State& state) {
    const auto& pair = Pair(7'500);
    RunTimed(state, {gCli, "verify", pair.edit, pair.ml});
}

void BM_ZlibPeer(benchmark::State& state) {
    const auto& pair = Pair(7'500);
    RunTimed(state, {gPeer, pair.edit, pair.ml});
}

void BM_Cat(benchmark::State& state) {
    const auto& pair = Pair(7'500);
    RunTimed(state, {"/bin/cat", pair.edit, pair.ml});
}

void BM_Info(benchmark::State& state) {
    const auto& pair = Pair(static_cast<std::size_t>(state.range(0)));
    RunTimed(state, {gCli, "info", pair.edit, pair.ml});
}

void BM_Dump(benchmark::State& state) {
    const auto& pair = Pair(static_cast<std::size_t>(state.range(0)));
    RunTimed(state, {gCli, "dump", pair.edit, pair.ml});
}

BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibPeer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Info)
    ->ArgName("players")
    ->Arg(1'000)
    ->Arg(7'500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Dump)
    ->ArgName("players")
    ->Arg(1'000)
    ->Arg(7'500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps each run's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        struct Ratio {
            const char* what;
            const char* over;
            const char* under;
            double goal;
        };
        const Ratio ratios[] = {
            {"verify / zlib peer", "BM_Verify/real_time", "BM_ZlibPeer/real_time", 1.0},
            {"info 7,500 / info 1,000", "BM_Info/players:7500/real_time",
             "BM_Info/players:1000/real_time", 1.2},
            {"dump 7,500 / info 7,500", "BM_Dump/players:7500/real_time",
             "BM_Info/players:7500/real_time", 1.5},
            {"dump 7,500 / dump 1,000", "BM_Dump/players:7500/real_time",
             "BM_Dump/players:1000/real_time", 0},
            {"verify / cat", "BM_Verify/real_time", "BM_Cat/real_time", 0},
        };
        std::printf("\n");
        for (const auto& r : ratios) {
            const auto over = times_.find(r.over);
            const auto under = times_.find(r.under);
            if (over == times_.end() || under == times_.end() || under->second <= 0)
                continue;
            const double ratio = over->second / under->second;
            if (r.goal > 0)
                std::printf("%-26s %5.2fx  (goal at most %.1fx: %s)\n", r.what, ratio, r.goal,
                            ratio <= r.goal ? "met" : "missed");
            else
                std::printf("%-26s %5.2fx\n", r.what, ratio);
        }
    }

  private:
    std::map<std::string, double> times_;
};

std::string Beside(const char* self, const char* name) {
    return (fs::absolute(fs::path(self)).parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    gCli = Beside(argv[0], "gaffer-cli");
    gPeer = Beside(argv[0], "gaffer_bench_zlib_peer");
    gWriter = Beside(argv[0], "gaffer_full_league");
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0)
            gCli = argv[i] + 6;
        else if (std::strncmp(argv[i], "--peer=", 7) == 0)
            gPeer = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
