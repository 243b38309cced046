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

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.3;

void PrintSpread(const char* what, const std::vector<double>& values, const char* unit) {
    const auto spread = benchleague::SpreadOf(values);
    std::printf("%-22s median %7.3f%s  quartiles %.3f-%.3f  range %.3f-%.3f\n", what, spread.median,
                unit, spread.lowQuartile, spread.highQuartile, spread.least, spread.most);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const std::string gaffer = (here / "gaffer").string();
    const std::string floorProgram = (here / "gaffer_bench_screenshot_floor").string();
    const int pairs = benchleague::TakePairs(argc, argv, 31);
    if (argc > 1) {
        std::fprintf(stderr, "usage: gaffer_bench_screenshot [--pairs=N]\n");
        return 2;
    }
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
    using benchleague::RunChild;
    if (RunChild({(here / "gaffer_full_league").string(), league.string()}).status != 0 ||
        RunChild(reference_run).status != 0 || RunChild(floor).status != 0) {
        std::fprintf(stderr, "cannot make the league, the screenshot or the floor\n");
        return 1;
    }
    benchleague::PairedRuns runs;
    if (!benchleague::Interleave(
            pairs, [&] { return benchleague::TimeChild(screenshot); },
            [&] { return benchleague::TimeChild(floor); }, runs)) {
        benchleague::VerdictFailed("gaffer --screenshot / its floor", "a run failed");
        return 1;
    }
    std::printf(
        "gaffer --screenshot on a full-size pair against a window of the same pixels,\n"
        "%d interleaved pairs:\n",
        pairs);
    PrintSpread("screenshot", benchleague::Scaled(runs.subject, 1e3), " ms");
    PrintSpread("floor", benchleague::Scaled(runs.peer, 1e3), " ms");
    PrintSpread("ratio (wall)", runs.wallRatio, "x");
    PrintSpread("ratio (processor)", runs.cpuRatio, "x");
    benchleague::Verdict("gaffer --screenshot / its floor", benchleague::AtMost(kGoal, "x"),
                         benchleague::SpreadOf(runs.wallRatio));
    return benchleague::VerdictStatus();
}
