// The roster index on a full-size league: how long RebuildIndex takes, and
// whether the time per player stays flat as the player table fills (a
// lookup that scans per player would show up as a per-player time growing
// with the league).
//
// The league is made to punish scans: every player's name record sits at
// the end of the 10,000-record name table, the team records at the end of
// the team table, the created players behind links, so a linear lookup
// would walk most of its table for every player and every team.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/league_builder.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace {

namespace fs = std::filesystem;
namespace edit = savedata::edit;
namespace ml = savedata::ml;

constexpr std::size_t kGroups = 10;
constexpr std::size_t kTeamsPerGroup = 32;
constexpr std::size_t kLinks = ml::kLinkRecordCount;
constexpr std::uint32_t kFirstPlayerId = 100'000;
constexpr std::uint32_t kFirstCreatedId = 900'000;
constexpr std::uint16_t kFirstTeamId = 1'000;

std::uint16_t TeamIdOf(std::size_t team) {
    return static_cast<std::uint16_t>(kFirstTeamId + team);
}

// The last `players` players are created in the Master League: named only
// through a link to the created-player table. The others have name records
// that fill the end of the name table; the records before them belong to
// players of the edit data who are not in this league.
//
// With noise, every byte the league does not place is random, the name
// fields after their terminating zero included; without, those bytes are
// zero. Real files may hold either, and the name decoding cost differs.
savedata::LeagueBuilder MakeLeague(std::size_t players, bool noise) {
    if (players < kLinks || players > ml::kPlayerRecordCount)
        throw std::invalid_argument("player count out of range");
    savedata::LeagueBuilder league(noise ? std::optional<std::uint32_t>(20110u) : std::nullopt);
    league.SetTitle(u"Benchmark league");
    league.SetClubId(TeamIdOf(0));

    // Group ids listed out of order, an unlisted group between them and an
    // empty slot between blocks, so the slot walk does all of its work.
    league.SetGroupSizes({32, 32, 4, 32, 32, 32, 32, 32, 32, 32, 32});
    league.SetGroupOrder({10, 0, 9, 1, 8, 3, 7, 4, 6, 5});
    std::size_t slot = 0;
    std::size_t team = 0;
    for (std::size_t groupId = 0; groupId <= kGroups; ++groupId) {
        const std::size_t size = groupId == 2 ? 4 : kTeamsPerGroup;
        for (std::size_t t = 0; t < size; ++t) {
            const bool listed = groupId != 2;
            const auto id = listed ? TeamIdOf(team) : static_cast<std::uint16_t>(60'000 + t);
            league.PutSlot(slot++, id, id, static_cast<std::uint32_t>(groupId));
            if (listed)
                ++team;
        }
        ++slot;  // left empty
    }
    const std::size_t teams = kGroups * kTeamsPerGroup;
    for (std::size_t t = 0; t < teams; ++t) {
        const auto name = "Club " + std::to_string(t) + " Athlétique";
        league.PutTeamRecord(edit::kTeamRecordCount - teams + t, TeamIdOf(t), name);
    }

    const std::size_t named = players - kLinks;
    const std::size_t firstNameRecord = edit::kPlayerRecordCount - named;
    for (std::size_t r = 0; r < firstNameRecord; ++r)
        league.PutEditPlayer(r, static_cast<std::uint32_t>(10 + r), "Not In This League");

    savedata::PlayerValues values;
    for (std::size_t i = 0; i < players; ++i) {
        const bool created = i >= named;
        const auto id = static_cast<std::uint32_t>(created ? kFirstCreatedId + (i - named)
                                                           : kFirstPlayerId + i);
        values.basics[0] = static_cast<std::uint8_t>(17 + i % 20);
        for (std::size_t s = 0; s < values.stats.size(); ++s)
            values.stats[s] = static_cast<std::uint8_t>(40 + (i + s) % 59);
        values.positions[i % values.positions.size()] = 1;
        league.PutPlayer(i, id, TeamIdOf(i % teams), values);
        values.positions[i % values.positions.size()] = 0;
        const auto name = "Player " + std::to_string(i) + " Ñúñez";
        if (created) {
            const std::size_t link = i - named;
            const auto createdId = static_cast<std::uint32_t>(50'000 + link);
            league.PutLink(link, id, createdId);
            league.PutCreatedPlayer(link, createdId, name);
        } else {
            league.PutEditPlayer(firstNameRecord + i, id, name);
        }
        league.AddTraining(static_cast<std::uint16_t>(i),
                           {static_cast<std::uint8_t>(i % 8), 1, 2, 3, 4, 5, 6, 0});
    }
    return league;
}

void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// One scratch folder for the run, in memory where the system offers it, so
// reloading in the cold case measures the model rather than the disk.
class ScratchFolder {
  public:
    ScratchFolder() {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "gaffer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder in " + base.string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

ScratchFolder& Scratch() {
    static ScratchFolder folder;
    return folder;
}

std::u16string Wide(const fs::path& file) {
    return platform::Utf8ToUtf16(file.string());
}

// A data manager with the league loaded, made once per kind and kept for
// every benchmark that asks for that kind.
CSaveData& LoadedLeague(std::size_t players, bool noise) {
    static std::map<std::pair<std::size_t, bool>, std::unique_ptr<CSaveData>> loaded;
    auto& data = loaded[{players, noise}];
    if (data)
        return *data;
    const auto league = MakeLeague(players, noise);
    const auto folder = Scratch().Path() / (std::to_string(players) + (noise ? "-noise" : "-zero"));
    fs::create_directories(folder);
    WriteFile(folder / "EDIT.bin", league.FinishEdit());
    WriteFile(folder / "ML_BENCH.bin", league.FinishML());
    data = std::make_unique<CSaveData>();
    data->SetEditPath(Wide(folder / "EDIT.bin"));
    data->SetMLPath(Wide(folder / "ML_BENCH.bin"));
    if (data->Init() != 1 || data->LoadEdit() != 1 || data->LoadML() != 1)
        throw std::runtime_error("the benchmark league was refused");
    data->RebuildIndex();
    if (data->GetViewCount() != players || data->GetGroupCount() != kGroups)
        throw std::runtime_error("the benchmark league did not build as made");
    return *data;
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
    CSaveData& data = LoadedLeague(players, state.range(1) != 0);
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
    CSaveData& data = LoadedLeague(players, state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        if (data.LoadEdit() != 1) {
            state.SkipWithError("EDIT.bin could not be reloaded");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.RebuildIndex());
        benchmark::ClobberMemory();
    }
    ReportPerPlayer(state, players);
}

BENCHMARK(BM_RebuildIndex)
    ->ArgNames({"players", "noise"})
    ->ArgsProduct({{1'000, 7'500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildIndexAfterLoad)
    ->ArgNames({"players", "noise"})
    ->ArgsProduct({{1'000, 7'500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
