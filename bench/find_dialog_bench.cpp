// The Find dialog itself on the full-size league (7,500 named players),
// offscreen: what one keystroke costs the window — the text changed in the
// dialog's box, its query parsed, every player matched and the dialog's
// real list filled again with the matches, then the toolkit's pending work
// (layout, the repaint) run — beside a floor measured in the same run: the
// same list filled once with all 7,500 lines, without any filter, and its
// pending work run the same way.
//
// The keystrokes are a name typed letter by letter and erased again (the
// last erasures bring the list back to every player, the largest refill),
// then conditions typed the same way. Each round times the floor and then
// every keystroke, so a change in the machine's load falls on both alike.
// Goals: the worst keystroke of a round within one 16 ms frame and at most
// 1.5 times the floor of its round (a refill of all 7,500 costs one fill and
// the matcher's pass), each as the median over the rounds. A miss exits 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/full_league.h"
#include "editor/find_dlg.h"
#include "platform/ui/app.h"
#include "platform/ui/testing.h"
#include "resources/find_dialog.h"
#include "savedata/savedata.h"

namespace {

namespace uit = platform::ui::testing;
namespace find = resources::find;

constexpr std::size_t kPlayers = 7'500;
constexpr double kFrameMs = 16.0;
constexpr double kGoalOverFloor = 1.5;

// A name typed (the league's names are "Player N Ñúñez") and erased, then
// conditions typed and erased.
std::vector<std::u16string> Keystrokes() {
    std::vector<std::u16string> texts;
    for (const std::u16string_view typed : {u"player 74 nunez", u"attack>=90 position=CF"}) {
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            texts.emplace_back(typed.substr(0, n));
        }
        for (std::size_t n = typed.size(); n-- > 0;) {
            texts.emplace_back(typed.substr(0, n));
        }
    }
    return texts;
}

struct Window {
    std::unique_ptr<CSaveData> data = benchleague::LoadedLeague(kPlayers);
    std::unique_ptr<CFindDlg> dialog;
    CEdit* text = nullptr;
    CListBox* results = nullptr;
    std::vector<std::u16string> lines;  // every line, as the dialog lists them
    std::vector<std::u16string> keystrokes = Keystrokes();

    Window() {
        dialog = std::make_unique<CFindDlg>(*data);
        dialog->Create();
        uit::Show(*dialog);
        text = dialog->GetDlgItemAs<CEdit>(find::kText);
        results = dialog->GetDlgItemAs<CListBox>(find::kResults);
        if (text == nullptr || results == nullptr ||
            results->GetCount() != static_cast<int>(kPlayers)) {
            throw std::runtime_error("the dialog does not list the league's players");
        }
        for (int i = 0; i < results->GetCount(); ++i) {
            lines.push_back(results->GetText(i));
        }
    }
};

Window& Shown() {
    static Window window;
    return window;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The floor: the dialog's list filled once with every line, no filter.
double FillOnce(Window& w) {
    const auto start = std::chrono::steady_clock::now();
    w.results->ResetContent();
    for (const auto& line : w.lines) {
        w.results->AddString(line);
    }
    w.results->SetCurSel(0);
    uit::ProcessEvents();
    return Since(start);
}

double Keystroke(Window& w, const std::u16string& text) {
    const auto start = std::chrono::steady_clock::now();
    // The box announces its change, and the dialog refills its list.
    w.text->SetWindowText(text);
    uit::ProcessEvents();
    return Since(start);
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_FillOnce(benchmark::State& state) {
    Window& w = Shown();
    for (auto _ : state) {
        state.SetIterationTime(FillOnce(w) / 1e3);
    }
}

struct Figures {
    double floorMs = 0, meanMs = 0, worstMs = 0, worstOverFloor = 0;
};
Figures gFigures;

void BM_KeystrokeOverFloor(benchmark::State& state) {
    Window& w = Shown();
    std::vector<double> floors, means, worsts, ratios;
    for (auto _ : state) {
        w.text->SetWindowText(u"");
        const double floor = FillOnce(w);
        double total = 0, worst = 0;
        for (const auto& text : w.keystrokes) {
            const double ms = Keystroke(w, text);
            total += ms;
            worst = std::max(worst, ms);
        }
        floors.push_back(floor);
        means.push_back(total / static_cast<double>(w.keystrokes.size()));
        worsts.push_back(worst);
        ratios.push_back(worst / floor);
    }
    if (ratios.empty()) {
        return;
    }
    gFigures = {Median(floors), Median(means), Median(worsts), Median(ratios)};
    state.counters["floor_ms"] = gFigures.floorMs;
    state.counters["mean_keystroke_ms"] = gFigures.meanMs;
    state.counters["worst_keystroke_ms"] = gFigures.worstMs;
    state.counters["worst_over_floor"] = gFigures.worstOverFloor;
}

BENCHMARK(BM_FillOnce)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeOverFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    platform::ui::UseOffscreenPlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gFigures.floorMs <= 0) {
        return 0;
    }
    const bool inFrame = gFigures.worstMs <= kFrameMs;
    const bool nearFloor = gFigures.worstOverFloor <= kGoalOverFloor;
    std::printf(
        "\nFind dialog, %zu players: the list filled once %.2f ms; a keystroke %.2f ms on "
        "average, %.2f ms at worst\nworst keystroke within the %.0f ms frame: %s; worst "
        "keystroke / fill once %.2fx (goal at most %.1fx): %s\n",
        kPlayers, gFigures.floorMs, gFigures.meanMs, gFigures.worstMs, kFrameMs,
        inFrame ? "met" : "missed", gFigures.worstOverFloor, kGoalOverFloor,
        nearFloor ? "met" : "missed");
    return inFrame && nearFloor ? 0 : 1;
}
