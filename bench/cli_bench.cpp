// gaffer-cli's commands as a user runs them, each a whole process on a
// page-cached full-size pair, set side by side in one run:
//   - verify of both files against the zlib peer (read + crc32, the floor a
//     careful verify can reach) and against cat;
//   - info at 7,500 players against 1,000 (the index should cost little);
//   - dump of 7,500 players against info of the same pair (the JSON should
//     cost little more than loading the league);
//   - import --dry-run of the pair's own unchanged export against info of
//     the same pair (reading the roster should cost little more than the
//     load), and import of hostile rosters at the 64 MiB limit (a header of
//     commas; rows of empty fields under a sound header; rows of empty fields
//     alone), each to be refused in under 2 s and under 256 MiB.
// The children's output goes to /dev/null; their peak memory is reported.
// The league writer (gaffer_full_league) makes the pairs.
// The table gives each command's time and peak memory; the ratios and their
// goals are printed after it, each measured as interleaved pairs (see
// MeasurePair).
//
//   gaffer_bench_cli [--cli=PATH] [--peer=PATH] [--pairs=N] [benchmark flags]
// PATH defaults to the programs beside this one; N (31) pairs per ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
    int status = -1;  // -1 when the child did not exit of itself
    long maxRssKiB = 0;
    double cpuSeconds = 0;  // user and system
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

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
            outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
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

constexpr std::size_t kRosterLimit = 64 * 1024 * 1024;

// A text of `first` and then `row` as often as fits in the limit, written
// piece by piece: a 64 MiB string here would count in every child's peak
// memory (a spawned child shares this process's pages until it runs).
void WriteRoster(const fs::path& file, const std::string& first, const std::string& row) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(first.data(), 1, first.size(), f) == first.size();
    for (std::size_t size = first.size(); ok && size + row.size() <= kRosterLimit;
         size += row.size())
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    if (f == nullptr || std::fclose(f) != 0 || !ok)
        throw std::runtime_error("cannot write " + file.string());
}

std::string FirstLine(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string line;
    for (int ch = 0; f != nullptr && (ch = std::fgetc(f)) != EOF;) {
        line.push_back(static_cast<char>(ch));
        if (ch == '\n')
            break;
    }
    if (f == nullptr || line.empty())
        throw std::runtime_error("cannot read " + file.string());
    std::fclose(f);
    return line;
}

// The rosters import reads: the pair's own export and the hostile ones.
const std::map<std::string, std::string>& Rosters() {
    static ScratchFolder scratch;
    static const std::map<std::string, std::string> rosters = [] {
        const auto& pair = Pair(7'500);
        const auto exported = scratch.Path() / "roster.csv";
        if (Run({gCli, "export", pair.edit, pair.ml, "-o", exported.string()}).status != 0)
            throw std::runtime_error("cannot export the roster");
        const std::string header = FirstLine(exported);
        const auto commas = static_cast<std::size_t>(std::count(header.begin(), header.end(), ','));
        // Rows of empty fields, each as wide as the header.
        const std::string emptyRow = std::string(commas, ',') + "\r\n";
        const struct {
            const char* name;
            std::string first, row;
        } texts[] = {
            {"commas", "", std::string(1024, ',')},
            {"empty_rows_under_header", header, emptyRow},
            {"empty_rows", emptyRow, emptyRow},
        };
        std::map<std::string, std::string> files{{"export", exported.string()}};
        for (const auto& t : texts) {
            const auto file = scratch.Path() / (std::string(t.name) + ".csv");
            WriteRoster(file, t.first, t.row);
            files.emplace(t.name, file.string());
        }
        return files;
    }();
    return rosters;
}

void BM_ImportDryRun(benchmark::State& state) {
    const auto& pair = Pair(7'500);
    RunTimed(state, {gCli, "import", pair.edit, pair.ml, Rosters().at("export"), "--dry-run"});
}

// A hostile roster is refused (exit 1), never taken.
void BM_ImportHostile(benchmark::State& state, const char* roster) {
    const auto& pair = Pair(7'500);
    const std::vector<std::string> args{
        gCli, "import", pair.edit, pair.ml, Rosters().at(roster), "--dry-run", "--force"};
    long maxRss = 0;
    for (auto _ : state) {
        const Outcome outcome = Run(args);
        if (outcome.status != 1) {
            state.SkipWithError("a hostile roster was not refused");
            break;
        }
        maxRss = std::max(maxRss, outcome.maxRssKiB);
    }
    state.counters["maxrss_MiB"] = static_cast<double>(maxRss) / 1024.0;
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
BENCHMARK(BM_ImportDryRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportHostile, commas, "commas")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportHostile, empty_rows_under_header, "empty_rows_under_header")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportHostile, empty_rows, "empty_rows")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
                commands_[run.benchmark_name()] = gCommand;
                const auto rss = run.counters.find("maxrss_MiB");
                if (rss != run.counters.end())
                    rss_[run.benchmark_name()] = rss->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios(int pairs) const {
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
            {"import --dry-run / info", "BM_ImportDryRun/real_time",
             "BM_Info/players:7500/real_time", 1.5},
        };
        std::printf("\nMedians of %d interleaved pairs (quartiles, range; processor time):\n",
                    pairs);
        for (const auto& r : ratios) {
            const auto over = commands_.find(r.over);
            const auto under = commands_.find(r.under);
            if (over == commands_.end() || under == commands_.end())
                continue;
            PairedRatio ratio;
            if (!MeasurePair(over->second, under->second, pairs, ratio)) {
                std::printf("%-26s a run failed\n", r.what);
                continue;
            }
            const Spread& w = ratio.wall;
            std::printf("%-26s %5.2fx  (%.2f-%.2f, %.2f-%.2f; cpu %.2fx, %.2f-%.2f)", r.what,
                        w.median, w.lowQuartile, w.highQuartile, w.least, w.most, ratio.cpu.median,
                        ratio.cpu.lowQuartile, ratio.cpu.highQuartile);
            if (r.goal > 0)
                std::printf("  goal at most %.1fx: %s", r.goal,
                            w.median <= r.goal ? "met" : "missed");
            std::printf("\n");
        }
        PrintHostileImports();
    }

    // The limits of the hostile rosters are the user's, not a peer's: a
    // refusal within 2 s and 256 MiB whatever the 64 MiB hold.
    void PrintHostileImports() const {
        constexpr double kMaxMs = 2000, kMaxMiB = 256;
        for (const auto& [name, ms] : times_) {
            if (name.rfind("BM_ImportHostile/", 0) != 0)
                continue;
            const auto rss = rss_.find(name);
            const double mib = rss == rss_.end() ? 0 : rss->second;
            std::printf("%-48s %7.0f ms %6.1f MiB  (goal under %.0f ms and %.0f MiB: %s)\n",
                        name.c_str(), ms, mib, kMaxMs, kMaxMiB,
                        ms < kMaxMs && mib < kMaxMiB ? "met" : "missed");
        }
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> rss_;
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
    reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return 0;
}
