// The roster index on a full-size league: how long RebuildIndex takes, and
// whether the time per player stays flat as the player table fills (a
// lookup that scans per player would show up as a per-player time growing
// with the league). Goal: a rebuild, and the first one after a load, costs
// per player at 7,500 players at most what it costs at 1,000, measured
// after the table as interleaved pairs (bench/measure.h; --pairs=N, 201 by
// default); a miss exits 1.
//
// The league (bench/full_league.h) is made to punish scans.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/full_league.h"
#include "bench/measure.h"
#include "savedata/edit_layout.h"
#include "savedata/league_builder.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace {

namespace ml = savedata::ml;

using benchleague::kGroups;
using benchleague::MakeLeague;

constexpr double kGoal = 1.0;

// A data manager with the league loaded, made once per kind and kept for
// every benchmark that asks for that kind.
struct LoadedPair {
    std::vector<std::uint8_t> edit;  // as made: a load clears the checksum field of its copy
    std::unique_ptr<CSaveData> data;
};

LoadedPair& LoadedLeague(std::size_t players, bool noise) {
    static std::map<std::pair<std::size_t, bool>, LoadedPair> loaded;
    auto& pair = loaded[{players, noise}];
    if (pair.data) {
        return pair;
    }
    const auto league = MakeLeague(players, noise);
    pair.edit = league.FinishEdit();
    pair.data = std::make_unique<CSaveData>();
    CSaveData& data = *pair.data;
    // A load needs a path (a save would write there); nothing is read from it.
    data.SetEditPath(u"EDIT.bin");
    data.SetMLPath(u"ML_BENCH.bin");
    if (data.Init() != 1 || data.LoadEditFrom(pair.edit) != 1 ||
        data.LoadMLFrom(league.FinishML()) != 1) {
        throw std::runtime_error("the benchmark league was refused");
    }
    data.RebuildIndex();
    if (data.GetViewCount() != players || data.GetGroupCount() != kGroups) {
        throw std::runtime_error("the benchmark league did not build as made");
    }
    return pair;
}

void ReportPerPlayer(benchmark::State& state, std::size_t players) {
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(players));
    // Seconds per player, shown with SI prefixes (e.g. 250n).
    state.counters["per_player"] = benchmark::Counter(
        static_cast<double>(players),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A rebuild on files already loaded and indexed once, as after an edit.
void BM_RebuildIndex(benchmark::State& state) {
    const auto players = static_cast<std::size_t>(state.range(0));
    CSaveData& data = *LoadedLeague(players, state.range(1) != 0).data;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.RebuildIndex());
        benchmark::ClobberMemory();
    }
    ReportPerPlayer(state, players);
}

// The first rebuild after a load, as the window does after opening a file:
// the load drops the name maps, so this one builds them as well. The load
// itself is not timed.
void BM_RebuildIndexAfterLoad(benchmark::State& state) {
    const auto players = static_cast<std::size_t>(state.range(0));
    LoadedPair& pair = LoadedLeague(players, state.range(1) != 0);
    CSaveData& data = *pair.data;
    for (auto _ : state) {
        state.PauseTiming();
        if (data.LoadEditFrom(pair.edit) != 1) {
            state.SkipWithError("EDIT.bin could not be reloaded");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.RebuildIndex());
        benchmark::ClobberMemory();
    }
    ReportPerPlayer(state, players);
}

// The record codec alone: every used record of the save decoded into a view,
// as the index build does.
void BM_DecodePlayers(benchmark::State& state) {
    const auto players = static_cast<std::size_t>(state.range(0));
    CSaveData& data = *LoadedLeague(players, state.range(1) != 0).data;
    const auto image = data.MLBuffer();
    std::vector<CPlayerView> views(players);
    for (auto _ : state) {
        for (std::size_t i = 0; i < players; ++i) {
            views[i].Decode(image.subspan(ml::kPlayerTableOffset + ml::kPlayerRecordSize * i,
                                          ml::kPlayerRecordSize));
        }
        benchmark::DoNotOptimize(views.data());
        benchmark::ClobberMemory();
    }
    ReportPerPlayer(state, players);
}

BENCHMARK(BM_DecodePlayers)
    ->ArgNames({"players", "noise"})
    ->ArgsProduct({{7'500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildIndex)
    ->ArgNames({"players", "noise"})
    ->ArgsProduct({{1'000, 7'500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildIndexAfterLoad)
    ->ArgNames({"players", "noise"})
    ->ArgsProduct({{1'000, 7'500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The time per player of one rebuild of the noisy league of that size;
// afterLoad reloads EDIT.bin first, untimed, so that the rebuild builds the
// name maps as well.
benchleague::Timing PerPlayer(std::size_t players, bool afterLoad) {
    LoadedPair& pair = LoadedLeague(players, true);
    if (afterLoad && pair.data->LoadEditFrom(pair.edit) != 1) {
        return {};
    }
    auto timing = benchleague::TimeOf([&] { benchmark::DoNotOptimize(pair.data->RebuildIndex()); });
    timing.seconds /= static_cast<double>(players);
    return timing;
}

// A build that stays linear costs no more per player at 7,500 players than
// at 1,000 (the fixed costs spread thinner); a scan per player would grow
// with the league.
int VerdictOnLinearity(int pairs) {
    for (const bool afterLoad : {false, true}) {
        const std::string figure = std::string("RebuildIndex") +
                                   (afterLoad ? " after a load" : "") +
                                   ", time per player: 7,500 / 1,000";
        benchleague::PairedRuns runs;
        if (!benchleague::Interleave(
                pairs, [&] { return PerPlayer(7'500, afterLoad); },
                [&] { return PerPlayer(1'000, afterLoad); }, runs)) {
            benchleague::VerdictFailed(figure, "a reload was refused");
            continue;
        }
        benchleague::Verdict(figure, benchleague::AtMost(kGoal, "x"),
                             benchleague::SpreadOf(runs.wallRatio));
    }
    return benchleague::VerdictStatus();
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = benchleague::TakePairs(argc, argv, 201);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return VerdictOnLinearity(pairs);
}
