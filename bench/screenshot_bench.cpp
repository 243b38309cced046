// `gaffer --screenshot` on a full-size pair beside its floor, both whole
// processes on the offscreen platform: the floor (screenshot_floor.cpp) shows
// the screenshot's own picture in a bare window of the same size and writes
// it the same way, so what the ratio measures is what the editor does beyond
// putting those pixels on screen and into a PNG: its start-up, the window's
// build, both loads and the paint. Measured as interleaved pairs (the two
// back to back, order swapped each round), printed as the median of the
// per-pair ratios with quartiles and range, wall and processor time. The
// goal is at most 1.3x.
//
//   gaffer_bench_screenshot [--pairs=N]
// The programs are taken from beside this one; N (31) pairs.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.3;

struct Times {
    double wall = -1;  // negative when the run failed
    double cpu = 0;
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs argv with standard output and error on /dev/null; its wall and
// processor time when it exits with status 0.
Times TimeRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Times times;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            times.wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            times.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return times;
}

double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

void PrintSpread(const char* what, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%-22s median %7.3f%s  quartiles %.3f-%.3f  range %.3f-%.3f\n", what,
                Quantile(values, 0.5), unit, Quantile(values, 0.25), Quantile(values, 0.75),
                values.front(), values.back());
}

int Pairs(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            return std::max(1, std::atoi(argv[i] + 8));
    return 31;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const std::string gaffer = (here / "gaffer").string();
    const std::string floorProgram = (here / "gaffer_bench_screenshot_floor").string();
    const int pairs = Pairs(argc, argv);
    benchleague::ScratchFolder scratch;
    const fs::path league = scratch.Path() / "league";
    const std::string reference = (scratch.Path() / "reference.png").string();
    const std::vector<std::string> screenshot = {
        gaffer, "--screenshot", (scratch.Path() / "screenshot.png").string(),
        (league / "EDIT.bin").string(), (league / "ML_FULL.bin").string()};
    const std::vector<std::string> floor = {floorProgram, reference,
                                            (scratch.Path() / "floor.png").string()};
    // The league, and the screenshot's own picture for the floor to show.
    std::vector<std::string> reference_run = screenshot;
    reference_run[2] = reference;
    if (TimeRun({(here / "gaffer_full_league").string(), league.string()}).wall < 0 ||
        TimeRun(reference_run).wall < 0 || TimeRun(floor).wall < 0) {
        std::fprintf(stderr, "cannot make the league, the screenshot or the floor\n");
        return 1;
    }
    std::vector<double> wall, cpu, shotMs, floorMs;
    for (int i = 0; i < pairs; ++i) {
        const bool shotFirst = i % 2 == 0;
        const Times first = TimeRun(shotFirst ? screenshot : floor);
        const Times second = TimeRun(shotFirst ? floor : screenshot);
        if (first.wall <= 0 || second.wall <= 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        const Times& s = shotFirst ? first : second;
        const Times& f = shotFirst ? second : first;
        wall.push_back(s.wall / f.wall);
        cpu.push_back(f.cpu > 0 ? s.cpu / f.cpu : 0);
        shotMs.push_back(s.wall * 1e3);
        floorMs.push_back(f.wall * 1e3);
    }
    std::printf(
        "gaffer --screenshot on a full-size pair against a window of the same pixels,\n"
        "%d interleaved pairs:\n",
        pairs);
    PrintSpread("screenshot", shotMs, " ms");
    PrintSpread("floor", floorMs, " ms");
    PrintSpread("ratio (wall)", wall, "x");
    PrintSpread("ratio (processor)", cpu, "x");
    std::sort(wall.begin(), wall.end());
    const double median = Quantile(wall, 0.5);
    std::printf("goal at most %.1fx: %s\n", kGoal, median <= kGoal ? "met" : "missed");
    return 0;
}
