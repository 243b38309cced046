// Undo of a 32-player commit on a full-size league (7,500 players), the
// save model's part of Ctrl+Z: the commit's before-image put back into both
// buffers and the 32 views (and those sharing their name records) read
// again. The goal is under 1 ms. Beside it, in the same run, the commit
// itself (the change set set on 32 views, each encoded and its name written
// back, the before and after images taken), which is what the window's Done
// costs, and the floor of a plain copy of the same bytes; the verdict
// counts the median undo against the goal and prints its ratio to both.
// Exit status 1 on a miss.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/full_league.h"
#include "editor/history.h"
#include "savedata/player_record_layout.h"
#include "savedata/savedata.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPlayers = 7'500;
constexpr std::size_t kCommitPlayers = 32;
constexpr int kRounds = 400;
constexpr double kGoalMs = 1.0;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Every stat, the basics and a name: as much of the records as one commit writes.
savedata::ChangeSet WholeCommit() {
    savedata::ChangeSet changes;
    for (std::uint8_t i = 0; i < savedata::player::kStatCount; ++i) {
        changes.settings.push_back({savedata::AttributeGroup::kStats, i, 77});
    }
    for (std::uint8_t i = 0; i < savedata::player::kPositionCount; ++i) {
        changes.settings.push_back({savedata::AttributeGroup::kPositions, i, 1});
    }
    changes.name = u"Bench Renamed";
    return changes;
}

}  // namespace

int main() {
    const std::unique_ptr<CSaveData> loaded = benchleague::LoadedLeague(kPlayers);
    CSaveData& data = *loaded;
    std::vector<std::uint16_t> players(kCommitPlayers);
    for (std::size_t i = 0; i < kCommitPlayers; ++i) {
        players[i] = static_cast<std::uint16_t>(i * (kPlayers / kCommitPlayers));
    }
    const savedata::ChangeSet changes = WholeCommit();

    editor::CommitHistory history;
    std::vector<double> commits, undos, redos, copies;
    std::size_t bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        const editor::HistoryCommit* commit = history.Commit(changes, players, data);
        commits.push_back(Ms(Clock::now() - start));
        if (commit == nullptr) {
            std::fprintf(stderr, "undo bench: the commit changed nothing\n");
            return 1;
        }
        // The floor: the same bytes copied back, nothing else.
        bytes = 0;
        start = Clock::now();
        for (const editor::ChangedBytes& run : commit->bytes) {
            auto buffer =
                run.file == editor::LeagueFile::kEdit ? data.EditBuffer() : data.MLBuffer();
            std::memcpy(buffer.data() + run.offset, run.before.data(), run.before.size());
            bytes += run.before.size();
        }
        copies.push_back(Ms(Clock::now() - start));
        // The copy undid the bytes; the commit's own after-image goes back
        // before the real undo is timed.
        for (const editor::ChangedBytes& run : commit->bytes) {
            auto buffer =
                run.file == editor::LeagueFile::kEdit ? data.EditBuffer() : data.MLBuffer();
            std::memcpy(buffer.data() + run.offset, run.after.data(), run.after.size());
        }
        start = Clock::now();
        history.Undo(data);
        undos.push_back(Ms(Clock::now() - start));
        start = Clock::now();
        history.Redo(data);
        redos.push_back(Ms(Clock::now() - start));
        history.Undo(data);
    }
    const double undo = Median(undos);
    const double commit = Median(commits);
    const double copy = Median(copies);
    std::printf("32-player commit, %zu bytes in both files, median of %d rounds:\n", bytes,
                kRounds);
    std::printf("  commit  %8.4f ms\n  undo    %8.4f ms\n  redo    %8.4f ms\n  copy    %8.4f ms\n",
                commit, undo, Median(redos), copy);
    std::printf("undo / commit %.2fx, undo / copy %.0fx\n", undo / commit,
                copy > 0 ? undo / copy : 0.0);
    const bool met = undo < kGoalMs;
    std::printf("undo of a 32-player commit under %.0f ms: %s\n", kGoalMs, met ? "met" : "missed");
    return met ? 0 : 1;
}
