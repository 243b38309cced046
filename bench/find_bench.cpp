// Find's matcher on the full-size league (7,500 named players): what one
// keystroke costs it — the text parsed, every player matched, the matches
// gathered in league order — beside a floor measured in the same run: the
// 7,500 lines of the result list ("name, team, Group N") copied once into a
// vector, which is what filling the list once without any filter takes
// before the list box itself. The keystrokes are a name typed letter by
// letter, then conditions; after the table their mean cost and the floor
// are measured as interleaved pairs (bench/measure.h; --pairs=N, 201 by
// default) and the median ratio is printed with its verdict. Goal: a keystroke costs the matcher at
// most the floor (the list's refill, timed with the window, comes on top of both). A miss exits 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/full_league.h"
#include "bench/measure.h"
#include "platform/text.h"
#include "savedata/player_match.h"
#include "savedata/savedata.h"

namespace {

constexpr std::size_t kPlayers = 7'500;
constexpr double kGoal = 1.0;
constexpr double kFrameMs = 16.0;

// A name typed as a user types it (the league's names are "Player N Ñúñez"),
// then a condition typed the same way, then a query of both.
std::vector<std::u16string> Keystrokes() {
    std::vector<std::u16string> texts;
    for (const std::u16string_view typed : {u"player 74 nunez", u"attack>=90 position=CF"}) {
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            texts.emplace_back(typed.substr(0, n));
        }
    }
    texts.push_back(u"nunez 12 attack>=60 injury>=B");
    return texts;
}

struct League {
    std::unique_ptr<CSaveData> data = benchleague::LoadedLeague(kPlayers);
    savedata::CPlayerFinder finder;
    std::vector<std::u16string> lines;  // the result list's lines, in league order
    std::vector<std::u16string> keystrokes = Keystrokes();

    League() {
        finder.Build(*data);
        for (const auto& place : savedata::LeagueOrder(*data)) {
            std::u16string line = data->GetPlayerView(place.view)->GetName();
            if (place.team != nullptr) {
                line += u", ";
                line += place.team->Name();
                line += u", Group ";
                line += platform::Utf8ToUtf16(std::to_string(place.team->groupIndex + 1));
            }
            lines.push_back(std::move(line));
        }
        if (finder.PlayerCount() != kPlayers || lines.size() != kPlayers) {
            throw std::runtime_error("the benchmark league did not build as made");
        }
    }
};

League& Loaded() {
    static League league;
    return league;
}

void Floor(const League& league) {
    std::vector<std::u16string> copied(league.lines.begin(), league.lines.end());
    benchmark::DoNotOptimize(copied.data());
}

// Every keystroke of the list; the matches of each into found.
std::size_t Keystrokes(const League& league, std::vector<savedata::LeaguePlace>& found) {
    std::size_t matches = 0;
    for (const auto& text : league.keystrokes) {
        const auto parsed = savedata::ParsePlayerQuery(text);
        league.finder.Find(parsed.query, found);
        matches += found.size();
    }
    benchmark::DoNotOptimize(matches);
    return matches;
}

// Folding the 7,500 names, once per index build or rename.
void BM_BuildFinder(benchmark::State& state) {
    League& league = Loaded();
    savedata::CPlayerFinder finder;
    for (auto _ : state) {
        finder.Build(*league.data);
        benchmark::ClobberMemory();
    }
}

void BM_Floor(benchmark::State& state) {
    const League& league = Loaded();
    for (auto _ : state) {
        Floor(league);
    }
}

// One keystroke on average, over the keystrokes of the list.
void BM_Keystroke(benchmark::State& state) {
    const League& league = Loaded();
    std::vector<savedata::LeaguePlace> found;
    for (auto _ : state) {
        Keystrokes(league, found);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(league.keystrokes.size()));
}

// The worst keystroke: a word every player's name holds.
void BM_KeystrokeMatchingAll(benchmark::State& state) {
    const League& league = Loaded();
    std::vector<savedata::LeaguePlace> found;
    for (auto _ : state) {
        league.finder.Find(savedata::ParsePlayerQuery(u"ÑÚÑEZ").query, found);
        if (found.size() != kPlayers) {
            state.SkipWithError("the word should match every player");
        }
    }
}

BENCHMARK(BM_BuildFinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeMatchingAll)->Unit(benchmark::kMicrosecond);

// One keystroke on average beside the floor, as interleaved pairs.
int VerdictOnKeystrokes(int pairs) {
    const League& league = Loaded();
    std::vector<savedata::LeaguePlace> found;
    const auto count = static_cast<double>(league.keystrokes.size());
    const char* figure = "Find keystroke / the list's lines copied once";
    benchleague::PairedRuns runs;
    if (!benchleague::Interleave(
            pairs,
            [&] {
                auto t = benchleague::TimeOf([&] { Keystrokes(league, found); });
                t.seconds /= count;
                return t;
            },
            [&] { return benchleague::TimeOf([&] { Floor(league); }); }, runs)) {
        benchleague::VerdictFailed(figure, "a run failed");
        return 1;
    }
    const auto keystrokeMs = benchleague::SpreadOf(benchleague::Scaled(runs.subject, 1e3));
    std::printf(
        "\n%d interleaved pairs over %zu players: mean keystroke %.3f ms of the %.0f ms "
        "frame, floor %.3f ms (medians)\n",
        pairs, kPlayers, keystrokeMs.median, kFrameMs,
        benchleague::SpreadOf(benchleague::Scaled(runs.peer, 1e3)).median);
    benchleague::Verdict(figure, benchleague::AtMost(kGoal, "x"),
                         benchleague::SpreadOf(runs.wallRatio));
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
    return VerdictOnKeystrokes(pairs);
}
