// The CRC-32 over a Master League save's checksum range: each path of
// CCrc32 that this processor runs, beside zlib's crc32 (the library the
// folding paths were chosen over) and the one-step-per-byte table. Goal:
// what CCrc32 runs here takes at most zlib's time, measured after the table
// as interleaved pairs (bench/measure.h; --pairs=N, 501 by default); a miss
// exits 1.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/measure.h"
#include "savedata/crc32.h"
#include "savedata/ml_layout.h"

namespace {

namespace paths = savedata::crc32;

constexpr double kGoal = 1.0;

const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = [] {
        std::mt19937 random(5);
        std::vector<std::uint8_t> bytes(savedata::ml::kFileSize);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(random());
        }
        return bytes;
    }();
    return image;
}

void Report(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Image().size()));
}

void BM_CCrc32Path(benchmark::State& state) {
    const auto path = paths::kPaths[static_cast<std::size_t>(state.range(0))];
    if (!paths::CanRun(path)) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(paths::Update(path, 0xFFFFFFFFu, Image()));
    }
    Report(state);
}

void BM_Zlib(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0, Image().data(), static_cast<uInt>(Image().size())));
    }
    Report(state);
}

// The definition, one table step per byte, as the checksum was computed
// before.
void BM_TableByteByByte(benchmark::State& state) {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        table[n] = c;
    }
    for (auto _ : state) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const auto b : Image()) {
            crc = (crc >> 8) ^ table[(crc ^ b) & 0xFFu];
        }
        benchmark::DoNotOptimize(~crc);
    }
    Report(state);
}

// 0 sliced, 1 folded (PCLMULQDQ), 2 wide folded (VPCLMULQDQ).
BENCHMARK(BM_CCrc32Path)->ArgName("path")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zlib)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableByteByByte)->Unit(benchmark::kMicrosecond);

// What CCrc32 runs on this processor beside zlib, as interleaved pairs.
int VerdictOnZlib(int pairs) {
    const auto& image = Image();
    const char* figure = "CCrc32 (fastest path) / zlib crc32";
    benchleague::PairedRuns runs;
    if (!benchleague::Interleave(
            pairs,
            [&] {
                return benchleague::TimeOf([&] {
                    benchmark::DoNotOptimize(CCrc32().Compute(image.data(), image.size(), 0));
                });
            },
            [&] {
                return benchleague::TimeOf([&] {
                    benchmark::DoNotOptimize(
                        crc32(0, image.data(), static_cast<uInt>(image.size())));
                });
            },
            runs)) {
        benchleague::VerdictFailed(figure, "a run failed");
        return 1;
    }
    std::printf("\n%d interleaved pairs, the path run: %d (0 sliced, 1 folded, 2 wide folded)\n",
                pairs, static_cast<int>(paths::FastestPath()));
    benchleague::Verdict(figure, benchleague::AtMost(kGoal, "x"),
                         benchleague::SpreadOf(runs.wallRatio));
    return benchleague::VerdictStatus();
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = benchleague::TakePairs(argc, argv, 501);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return VerdictOnZlib(pairs);
}
