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
// MeasurePair). The exit status is 1 when a goal is missed.
//
//   gaffer_bench_cli [--cli=PATH] [--peer=PATH] [--pairs=N] [benchmark flags]
// PATH defaults to the programs beside this one; N (31) pairs per ratio.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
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

Outcome Run(const std::vector<std::string>& args) {
    return benchleague::RunChild(args);
}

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
    if (found != pairs.end())
        return found->second;
    const auto folder =
        scratch.Path() / (std::to_string(players) + (tenDigitIds ? "-ten-digit-ids" : ""));
    std::vector<std::string> args{gWriter, folder.string(), std::to_string(players)};
    if (tenDigitIds)
        args.push_back("--ten-digit-ids");
    if (Run(args).status != 0)
        throw std::runtime_error("cannot write the league of " + std::to_string(players));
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

// The pair's own export, which import reads back unchanged.
const std::string& ExportOf(bool tenDigitIds) {
    static ScratchFolder scratch;
    static std::map<bool, std::string> rosters;
    auto found = rosters.find(tenDigitIds);
    if (found != rosters.end())
        return found->second;
    const auto& pair = Pair(7'500, tenDigitIds);
    const auto file = scratch.Path() / (tenDigitIds ? "ten-digit-ids.csv" : "roster.csv");
    if (Run({gCli, "export", pair.edit, pair.ml, "-o", file.string()}).status != 0)
        throw std::runtime_error("cannot export the roster");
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

struct Times {
    double wall = -1;  // negative when the run failed
    double cpu = 0;
};

Times TimeRun(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Run(args);
    if (outcome.status != 0)
        return {};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            outcome.cpuSeconds};
}

// The value at fraction q of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

struct Spread {
    double median = 0, lowQuartile = 0, highQuartile = 0, least = 0, most = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75), values.front(),
            values.back()};
}

struct PairedRatio {
    Spread wall;
    Spread cpu;
};

// A ratio of two commands as interleaved pairs: run back to back, the order
// swapped every round, the figure the median of the per-pair ratios. Timed
// in benchmarks of their own, the two met different moments of the machine
// (its other load, its clock, the page cache) and their ratio flipped
// between runs; a pair meets the same moment twice. False when a run failed.
bool MeasurePair(const std::vector<std::string>& over, const std::vector<std::string>& under,
                 int pairs, PairedRatio& ratio) {
    // One run of each first, so neither meets a cold cache.
    if (TimeRun(over).wall < 0 || TimeRun(under).wall < 0)
        return false;
    std::vector<double> wall, cpu;
    for (int i = 0; i < pairs; ++i) {
        const bool overFirst = i % 2 == 0;
        const Times first = TimeRun(overFirst ? over : under);
        const Times second = TimeRun(overFirst ? under : over);
        if (first.wall <= 0 || second.wall <= 0)
            return false;
        const Times& a = overFirst ? first : second;
        const Times& b = overFirst ? second : first;
        wall.push_back(a.wall / b.wall);
        cpu.push_back(b.cpu > 0 ? a.cpu / b.cpu : 0);
    }
    ratio = {SpreadOf(wall), SpreadOf(cpu)};
    return true;
}

// Keeps each benchmark's command so the ratios can be measured after the
// table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                commands_[run.benchmark_name()] = gCommand;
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
            {"the same, ten-digit ids", "BM_ImportDryRun/ten_digit_ids:1/real_time",
             "BM_InfoTenDigitIds/real_time", 1.5},
        };
        std::printf("\nMedians of %d interleaved pairs (quartiles, range; processor time):\n",
                    pairs);
        bool met = true;
        for (const auto& r : ratios) {
            const auto over = commands_.find(r.over);
            const auto under = commands_.find(r.under);
            if (over == commands_.end() || under == commands_.end())
                continue;
            PairedRatio ratio;
            if (!MeasurePair(over->second, under->second, pairs, ratio)) {
                std::printf("%-26s a run failed\n", r.what);
                met = met && r.goal == 0;
                continue;
            }
            const Spread& w = ratio.wall;
            std::printf("%-26s %5.2fx  (%.2f-%.2f, %.2f-%.2f; cpu %.2fx, %.2f-%.2f)", r.what,
                        w.median, w.lowQuartile, w.highQuartile, w.least, w.most, ratio.cpu.median,
                        ratio.cpu.lowQuartile, ratio.cpu.highQuartile);
            if (r.goal > 0) {
                std::printf("  goal at most %.1fx: %s", r.goal,
                            w.median <= r.goal ? "met" : "missed");
                met = met && w.median <= r.goal;
            }
            std::printf("\n");
        }
        return met;
    }

  private:
    std::map<std::string, std::vector<std::string>> commands_;
};

std::string Beside(const char* self, const char* name) {
    return (fs::absolute(fs::path(self)).parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    gCli = Beside(argv[0], "gaffer-cli");
    gPeer = Beside(argv[0], "gaffer_bench_zlib_peer");
    gWriter = Beside(argv[0], "gaffer_full_league");
    int pairs = 31;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0)
            gCli = argv[i] + 6;
        else if (std::strncmp(argv[i], "--peer=", 7) == 0)
            gPeer = argv[i] + 7;
        else if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            pairs = std::max(1, std::atoi(argv[i] + 8));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
