// The main window on a full-size league (7,500 players in 10 groups of 32
// teams), offscreen:
//   - start-up to the first rendered frame: the window built, the language
//     applied, both files opened through the open commands (index, group
//     list, the club selected, its first player shown), one grab;
//   - ShowPlayer, one player's values into the panel;
//   - a commit (Done) of the club's 32 players, all selected, with every
//     value of the panel changed: the change set read from the panel, set on
//     32 views, each encoded and its name written back, without a repaint;
//   - the colour query, with every heap allocation it makes counted (the
//     counter wraps the global operator new of this program);
//   - what `gaffer --screenshot` does after the toolkit has started (the
//     window built and shown, both files opened, the PNG written) beside its
//     floor, a bare window of the same size showing the same pixels and
//     written to PNG the same way, measured after the table as interleaved
//     pairs (bench/measure.h; --pairs=N, 31 by default); the ratio's goal is
//     at most 1.3, and a miss exits 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "editor/control_tables.h"
#include "editor/editor_app.h"
#include "editor/editor_dlg.h"
#include "platform/ui/app.h"
#include "platform/ui/testing.h"
#include "resources/control_ids.h"
#include "resources/dialog129.h"
#include "savedata/league_builder.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

// The replacements pair malloc with free; g++ cannot see that through the
// inlined operator delete and would warn at every delete of this program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
namespace uit = platform::ui::testing;

constexpr std::size_t kGroups = 10;
constexpr std::size_t kTeamsPerGroup = 32;
constexpr std::size_t kPlayers = 7'500;
constexpr std::uint16_t kFirstTeamId = 1'000;

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Writes EDIT.bin and ML_BENCH.bin into folder; the club is the first team
// of group 5, with a full squad of 32 trained players (players 0-31).
constexpr std::size_t kClubTeam = 5 * kTeamsPerGroup;
constexpr std::size_t kSquad = 32;

void WriteLeague(const fs::path& folder) {
    savedata::LeagueBuilder league;
    league.SetTitle(u"Benchmark league");
    const std::size_t teams = kGroups * kTeamsPerGroup;
    league.SetGroupSizes(std::vector<std::uint8_t>(kGroups, kTeamsPerGroup));
    std::vector<std::uint8_t> order;
    for (std::size_t g = 0; g < kGroups; ++g) {
        order.push_back(static_cast<std::uint8_t>(g));
    }
    league.SetGroupOrder(order);
    for (std::size_t t = 0; t < teams; ++t) {
        const auto id = static_cast<std::uint16_t>(kFirstTeamId + t);
        league.PutSlot(t, id, id, static_cast<std::uint32_t>(t / kTeamsPerGroup));
        league.PutTeamRecord(t, id, "Team " + std::to_string(t));
    }
    league.SetClubId(static_cast<std::uint16_t>(kFirstTeamId + kClubTeam));
    for (std::size_t i = 0; i < kPlayers; ++i) {
        savedata::PlayerValues values;
        for (std::size_t s = 0; s < values.stats.size(); ++s) {
            values.stats[s] = static_cast<std::uint8_t>((i + 7 * s) % 100);
        }
        values.basics[0] = static_cast<std::uint8_t>(15 + i % 32);
        values.basics[4] = static_cast<std::uint8_t>(i % 8);
        const auto id = static_cast<std::uint32_t>(100'000 + i);
        // Everyone else is spread over the other teams.
        std::size_t team = i % (teams - 1);
        team = i < kSquad ? kClubTeam : team + (team >= kClubTeam ? 1 : 0);
        league.PutPlayer(i, id, static_cast<std::uint16_t>(kFirstTeamId + team), values);
        league.PutEditPlayer(i, id, "Player " + std::to_string(i));
    }
    for (std::size_t i = 0; i < kSquad; ++i) {
        league.AddTraining(static_cast<std::uint16_t>(i), {1, 2, 3, 4, 5, 6, 0, 1});
    }
    Write(folder / "EDIT.bin", league.FinishEdit());
    Write(folder / "ML_BENCH.bin", league.FinishML());
}

// A folder with the league and the English language file, made the working
// folder once for the whole program.
const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() /
                     ("gaffer-editor-bench-" + std::to_string(std::random_device()()));
        fs::create_directories(f);
        WriteLeague(f);
        fs::copy_file(fs::path(GAFFER_LANGUAGE_FILES_DIR) / "english.txt", f / "english.txt",
                      fs::copy_options::overwrite_existing);
        fs::current_path(f);
        return f;
    }();
    return folder;
}

std::vector<std::u16string> LeagueFiles() {
    return {(BenchFolder() / "EDIT.bin").u16string(), (BenchFolder() / "ML_BENCH.bin").u16string()};
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const auto files = LeagueFiles();
    for (auto _ : state) {
        CEditorDlg dialog;
        dialog.Create();
        uit::Show(dialog);
        editor::OpenStartupFiles(dialog, files);
        const uit::Image frame = uit::Grab(dialog);
        benchmark::DoNotOptimize(frame.pixels.data());
        if (dialog.GetSaveData()->GetViewCount() != kPlayers) {
            state.SkipWithError("the league was not loaded");
        }
    }
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

struct LoadedWindow {
    CEditorDlg dialog;
    LoadedWindow() {
        dialog.Create();
        uit::Show(dialog);
        editor::OpenStartupFiles(dialog, LeagueFiles());
    }
};

LoadedWindow& Window() {
    static LoadedWindow* window = new LoadedWindow();
    return *window;
}

void BM_ShowPlayer(benchmark::State& state) {
    CEditorDlg& dialog = Window().dialog;
    std::uint16_t v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dialog.ShowPlayer(v));
        v = static_cast<std::uint16_t>((v + 1) % kPlayers);
    }
}
BENCHMARK(BM_ShowPlayer)->Unit(benchmark::kMicrosecond);

// Every box, list and check of the panel set to a value that differs from
// what it showed (round parity alternates the values, so each round changes
// them all again). The cards end up within the limit, as the panel enforces.
void ChangeEveryValue(CEditorDlg& dialog, int round) {
    const bool odd = (round & 1) != 0;
    if (auto* age = dialog.GetDlgItemAs<CEdit>(editor::kAgeControl)) {
        age->SetWindowText(odd ? u"33" : u"34");
    }
    if (auto* retire = dialog.GetDlgItemAs<CButton>(editor::kWillRetireControl)) {
        retire->SetCheck(odd ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const editor::PanelTable& table : editor::PanelTables) {
        int k = 0;
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row, ++k) {
            switch (table.kind) {
                case platform::ui::ControlKind::kEdit:
                    dialog.GetDlgItemAs<CEdit>(row->controlId)->SetWindowText(odd ? u"71" : u"72");
                    break;
                case platform::ui::ControlKind::kComboBox:
                    dialog.GetDlgItemAs<CComboBox>(row->controlId)->SetCurSel(odd ? 1 : 2);
                    break;
                default: {
                    const bool card = table.group == savedata::AttributeGroup::kStyleCards ||
                                      table.group == savedata::AttributeGroup::kSkillCards;
                    const bool set = card ? (odd ? k < 5 : k >= 5 && k < 10) : odd == (k % 2 == 0);
                    dialog.GetDlgItemAs<CButton>(row->controlId)
                        ->SetCheck(set ? BST_CHECKED : BST_UNCHECKED);
                    break;
                }
            }
        }
    }
}

void BM_CommitOfThirtyTwo(benchmark::State& state) {
    CEditorDlg& dialog = Window().dialog;
    auto* list = dialog.GetDlgItemAs<CListBox>(resources::ids::kPlayerList);
    if (list == nullptr || list->GetCount() != static_cast<int>(kSquad)) {
        state.SkipWithError("the club's squad is not listed");
        return;
    }
    list->SetSel(-1, 1);
    const CPlayerView& last = *dialog.GetSaveData()->GetPlayerView(kSquad - 1);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.OnEdit();
        ChangeEveryValue(dialog, round);
        state.ResumeTiming();
        dialog.OnDone();
        state.PauseTiming();
        if (last.GetStat(0) != ((round & 1) != 0 ? 71 : 72)) {
            state.SkipWithError("the commit did not reach the last selected player");
        }
        ++round;
        state.ResumeTiming();
    }
    state.counters["players"] = static_cast<double>(list->GetSelCount());
}
BENCHMARK(BM_CommitOfThirtyTwo)->Unit(benchmark::kMicrosecond);

// Every control of the window asks once per round, as a full repaint does.
void BM_ColourQuery(benchmark::State& state) {
    CEditorDlg& dialog = Window().dialog;
    std::vector<std::pair<CWnd*, UINT>> askers;
    askers.emplace_back(&dialog, CTLCOLOR_DLG);
    for (const auto& c : resources::Dialog129().controls) {
        if (CWnd* control = dialog.GetDlgItem(c.id); control != nullptr && c.id > 0) {
            const UINT kind = c.kind == platform::ui::ControlKind::kPushButton ? CTLCOLOR_BTN
                              : c.kind == platform::ui::ControlKind::kEdit     ? CTLCOLOR_STATIC
                              : c.kind == platform::ui::ControlKind::kListBox ||
                                      c.kind == platform::ui::ControlKind::kComboBox
                                  ? CTLCOLOR_LISTBOX
                                  : CTLCOLOR_STATIC;
            askers.emplace_back(control, kind);
        }
    }
    CDC dc;
    long long allocations = 0;
    long long queries = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        for (const auto& [control, kind] : askers) {
            benchmark::DoNotOptimize(dialog.ChooseControlColors(&dc, control, kind));
        }
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        queries += static_cast<long long>(askers.size());
    }
    state.counters["controls"] = static_cast<double>(askers.size());
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs_per_query"] =
        queries > 0 ? static_cast<double>(allocations) / static_cast<double>(queries) : 0.0;
}
BENCHMARK(BM_ColourQuery)->Unit(benchmark::kMicrosecond);

// The steps of CEditorApp's screenshot run.
constexpr double kScreenshotGoal = 1.3;

bool ScreenshotRun(const std::vector<std::u16string>& files, const std::u16string& png) {
    CEditorDlg dialog;
    dialog.Create();
    dialog.CenterWindow();
    dialog.ShowWindow(SW_SHOW);
    editor::OpenStartupFiles(dialog, files);
    return platform::ui::SaveWindowImage(dialog, png);
}

// The screenshot run beside its floor as interleaved pairs; the floor shows
// what the screenshot showed.
void VerdictOnScreenshot(int pairs) {
    const auto files = LeagueFiles();
    const std::u16string png = (BenchFolder() / "screenshot.png").u16string();
    const std::u16string floorPng = (BenchFolder() / "floor.png").u16string();
    uit::Image pixels;
    {
        CEditorDlg dialog;
        dialog.Create();
        uit::Show(dialog);
        editor::OpenStartupFiles(dialog, files);
        pixels = uit::Grab(dialog);
    }
    const char* figure = "screenshot run / its floor, in process";
    benchleague::PairedRuns runs;
    if (!benchleague::Interleave(
            pairs, [&] { return benchleague::TimeOf([&] { return ScreenshotRun(files, png); }); },
            [&] {
                return benchleague::TimeOf(
                    [&] { return uit::ShowPixelsAndSave(pixels, floorPng); });
            },
            runs)) {
        benchleague::VerdictFailed(figure, "a PNG could not be written");
        return;
    }
    std::printf("\n%d interleaved pairs: screenshot %.1f ms, floor %.1f ms (medians)\n", pairs,
                benchleague::SpreadOf(benchleague::Scaled(runs.subject, 1e3)).median,
                benchleague::SpreadOf(benchleague::Scaled(runs.peer, 1e3)).median);
    benchleague::Verdict(figure, benchleague::AtMost(kScreenshotGoal, "x"),
                         benchleague::SpreadOf(runs.wallRatio));
}

}  // namespace

int main(int argc, char** argv) {
    platform::ui::UseOffscreenPlatform();
    BenchFolder();
    const int pairs = benchleague::TakePairs(argc, argv, 31);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VerdictOnScreenshot(pairs);
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(BenchFolder(), ec);
    return benchleague::VerdictStatus();
}
