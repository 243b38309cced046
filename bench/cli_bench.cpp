// gaffer-cli's commands as a user runs them, each a whole process on a
// page-cached full-size pair, set side by side in one run:
//   - verify of both files against the zlib peer (read + crc32, the floor a
//     careful verify can reach) and against cat;
//   - info at 7,500 players against 1,000 (the index should cost little);
//   - dump of 7,500 players against info of the same pair (the JSON should
//     cost little more than loading the league);
//   - import --dry-run of the pair's own unchanged export against info of
//     the same pair (reading the roster should cost little more than the
//     load), on the league and on one whose player ids have ten digits.
// Hostile inputs have a program of their own (gaffer_bench_hostile).
// The children's output goes to /dev/null; their peak memory is reported.
// The league writer (gaffer_full_league) makes the pairs.
// The table gives each command's time and peak memory; the ratios and their
// goals are printed after it, each measured as interleaved pairs (see
// bench/measure.h). The exit status is 1 when a goal is missed.
//
//   gaffer_bench_cli [--cli=PATH] [--peer=PATH] [--pairs=N] [benchmark flags]
// PATH defaults to the programs beside this one; N (31) pairs per ratio.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string gCli;
std::string gPeer;
std::string gWriter;

using benchleague::ScratchFolder;

using Outcome = benchleague::ChildOutcome;
using benchleague::RunChild;

struct PairFiles {
    std::string edit;
    std::string ml;
};

// The noisy league pair of that size, written once per run by the league
// writer in a process of its own: the images made here would stay in this
// process's heap, and a child's peak memory counts its parent's pages until
// it runs its program.
const PairFiles& Pair(std::size_t players, bool tenDigitIds = false) {
    static ScratchFolder scratch;
    static std::map<std::pair<std::size_t, bool>, PairFiles> pairs;
    auto found = pairs.find({players, tenDigitIds});
    if (found != pairs.end()) {
        return found->second;
    }
    const auto folder =
        scratch.Path() / (std::to_string(players) + (tenDigitIds ? "-ten-digit-ids" : ""));
    std::vector<std::string> args{gWriter, folder.string(), std::to_string(players)};
    if (tenDigitIds) {
        args.push_back("--ten-digit-ids");
    }
    if (RunChild(args).status != 0) {
        throw std::runtime_error("cannot write the league of " + std::to_string(players));
    }
    PairFiles files{(folder / "EDIT.bin").string(), (folder / "ML_FULL.bin").string()};
    return pairs.emplace(std::pair{players, tenDigitIds}, files).first->second;
}

// The command of the benchmark running now, kept by the reporter under the
// benchmark's name so that a ratio can run it again.
std::vector<std::string> gCommand;

void RunTimed(benchmark::State& state, const std::vector<std::string>& args) {
    gCommand = args;
    long maxRss = 0;
    for (auto _ : state) {
        const Outcome outcome = RunChild(args);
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

// The pair's own export, which import reads back unchanged.
const std::string& ExportOf(bool tenDigitIds) {
    static ScratchFolder scratch;
    static std::map<bool, std::string> rosters;
    auto found = rosters.find(tenDigitIds);
    if (found != rosters.end()) {
        return found->second;
    }
    const auto& pair = Pair(7'500, tenDigitIds);
    const auto file = scratch.Path() / (tenDigitIds ? "ten-digit-ids.csv" : "roster.csv");
    if (RunChild({gCli, "export", pair.edit, pair.ml, "-o", file.string()}).status != 0) {
        throw std::runtime_error("cannot export the roster");
    }
    return rosters.emplace(tenDigitIds, file.string()).first->second;
}

void BM_InfoTenDigitIds(benchmark::State& state) {
    const auto& pair = Pair(7'500, true);
    RunTimed(state, {gCli, "info", pair.edit, pair.ml});
}

void BM_ImportDryRun(benchmark::State& state) {
    const bool tenDigitIds = state.range(0) != 0;
    const auto& pair = Pair(7'500, tenDigitIds);
    RunTimed(state, {gCli, "import", pair.edit, pair.ml, ExportOf(tenDigitIds), "--dry-run"});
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
BENCHMARK(BM_InfoTenDigitIds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportDryRun)
    ->ArgName("ten_digit_ids")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps each benchmark's command so the ratios can be measured after the
// table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                commands_[run.benchmark_name()] = gCommand;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // False when a goal was missed or its ratio could not be measured.
    bool PrintRatios(int pairs) const {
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
             "BM_Info/players:7500/real_time", 1.3},
            {"dump 7,500 / dump 1,000", "BM_Dump/players:7500/real_time",
             "BM_Dump/players:1000/real_time", 0},
            {"verify / cat", "BM_Verify/real_time", "BM_Cat/real_time", 0},
            {"import --dry-run / info", "BM_ImportDryRun/ten_digit_ids:0/real_time",
             "BM_Info/players:7500/real_time", 1.5},
            {"import --dry-run / info, ten-digit ids", "BM_ImportDryRun/ten_digit_ids:1/real_time",
             "BM_InfoTenDigitIds/real_time", 1.5},
        };
        std::printf("\nRatios as %d interleaved pairs (quartiles; processor time):\n", pairs);
        bool met = true;
        for (const auto& r : ratios) {
            const auto over = commands_.find(r.over);
            const auto under = commands_.find(r.under);
            if (over == commands_.end() || under == commands_.end()) {
                continue;
            }
            const auto goal =
                r.goal > 0 ? benchleague::AtMost(r.goal, "x") : benchleague::NoGoal("x");
            benchleague::PairedRuns runs;
            if (!benchleague::Interleave(
                    pairs, [&] { return benchleague::TimeChild(over->second); },
                    [&] { return benchleague::TimeChild(under->second); }, runs)) {
                if (r.goal > 0) {
                    benchleague::VerdictFailed(r.what, "a run failed");
                }
                met = met && r.goal == 0;
                continue;
            }
            const auto wall = benchleague::SpreadOf(runs.wallRatio);
            const auto cpu = benchleague::SpreadOf(runs.cpuRatio);
            std::printf("%-40s quartiles %.2f-%.2f; cpu %.2fx, %.2f-%.2f\n", r.what,
                        wall.lowQuartile, wall.highQuartile, cpu.median, cpu.lowQuartile,
                        cpu.highQuartile);
            met = benchleague::Verdict(r.what, goal, wall) && met;
        }
        return met;
    }

  private:
    std::map<std::string, std::vector<std::string>> commands_;
};

}  // namespace

int main(int argc, char** argv) {
    gCli = benchleague::Beside(argv[0], "gaffer-cli");
    gPeer = benchleague::Beside(argv[0], "gaffer_bench_zlib_peer");
    gWriter = benchleague::Beside(argv[0], "gaffer_full_league");
    const int pairs = benchleague::TakePairs(argc, argv, 31);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0) {
            gCli = argv[i] + 6;
        } else if (std::strncmp(argv[i], "--peer=", 7) == 0) {
            gPeer = argv[i] + 7;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
