// gaffer-cli export and import on a full-size league (7,500 players): the
// whole commands as a user runs them, loads and saves included, and the
// roster's own part (model to CSV, CSV checked against the model) apart.
// The files lie in memory where the system offers it, so the figures are
// the program's and not the disk's. One figure has a goal: import
// --dry-run of the pair's own unchanged export at most 1.5 times info of
// the same pair, measured after the table as interleaved pairs (see
// bench/measure.h; --pairs=N, 51 by default); a miss exits 1.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench/full_league.h"
#include "bench/measure.h"
#include "bench/scratch_folder.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/roster_columns.h"
#include "platform/native_path.h"
#include "savedata/savedata.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPlayers = 7'500;

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

struct Scratch {
    benchleague::ScratchFolder scratch;
    fs::path folder = scratch.Path();
    std::u16string edit, ml, roster, edited, outEdit, outML;

    Scratch() {
        // Saves back up what they replace; never into the user's data folder.
        setenv("GAFFER_BACKUP_DIR", (folder / "backups").c_str(), 1);
        const auto league = benchleague::MakeLeague(kPlayers, true);
        const auto in = [this](const char* name) {
            return platform::PathFromNative((folder / name).string());
        };
        edit = in("EDIT.bin");
        ml = in("ML_FULL.bin");
        roster = in("roster.csv");
        edited = in("edited.csv");
        outEdit = in("out-EDIT.bin");
        outML = in("out-ML.bin");
        WriteFile(edit, league.FinishEdit());
        WriteFile(ml, league.FinishML());
        std::ostringstream out, err;
        if (cli::RunExport({edit, ml, {}, roster}, out, err) != cli::kExitOk) {
            throw std::runtime_error("export failed: " + err.str());
        }
        WriteFile(edited, TenCellsChanged());
    }
    // The roster with one value changed on each of ten rows.
    std::string TenCellsChanged() const {
        std::ifstream in(folder / "roster.csv", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto document = cli::ReadCsv(text);
        std::string changed;
        for (std::size_t r = 0; r < document.records.size(); ++r) {
            auto& fields = document.records[r].fields;
            if (r > 0 && r <= 10) {
                fields[12] = std::to_string(10 + r);  // attack
            }
            for (std::size_t c = 0; c < fields.size(); ++c) {
                if (c > 0) {
                    changed += ',';
                }
                cli::AppendCsvField(changed, fields[c]);
            }
            changed += cli::kCsvLineEnd;
        }
        return changed;
    }
};

Scratch& Files() {
    static Scratch scratch;
    return scratch;
}

CSaveData& Loaded() {
    static CSaveData data;
    static bool loaded = false;
    if (!loaded) {
        data.SetEditPath(Files().edit);
        data.SetMLPath(Files().ml);
        if (data.Init() != 1 || data.LoadEdit() != 1 || data.LoadML() != 1) {
            throw std::runtime_error("the benchmark league was refused");
        }
        data.RebuildIndex();
        loaded = true;
    }
    return data;
}

// gaffer-cli export EDIT ML -o roster.csv: both loads, the CSV, its write.
void BM_ExportCommand(benchmark::State& state) {
    auto& files = Files();
    for (auto _ : state) {
        std::ostringstream out, err;
        if (cli::RunExport({files.edit, files.ml, {}, files.roster}, out, err) != cli::kExitOk) {
            state.SkipWithError(err.str().c_str());
        }
    }
}

// The model to CSV text alone.
void BM_ExportRoster(benchmark::State& state) {
    CSaveData& data = Loaded();
    std::string error;
    const auto order = cli::RosterOrder(data, {}, error);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cli::ExportRoster(data, order));
    }
}

// gaffer-cli import EDIT ML edited.csv --dry-run: both loads, the CSV read
// and every cell checked against the model, the ten changes listed.
void BM_ImportDryRun(benchmark::State& state) {
    auto& files = Files();
    for (auto _ : state) {
        std::ostringstream out, err;
        cli::ImportOptions options{files.edit, files.ml, files.edited, {}, {}};
        options.dryRun = true;
        if (cli::RunImport(options, out, err) != cli::kExitOk) {
            state.SkipWithError(err.str().c_str());
        }
    }
}

// gaffer-cli import EDIT ML edited.csv --out-edit … --out-ml …: as the dry
// run, then the ten commits and both files saved as one unit.
void BM_ImportCommand(benchmark::State& state) {
    auto& files = Files();
    for (auto _ : state) {
        std::ostringstream out, err;
        cli::ImportOptions options{files.edit, files.ml, files.edited, files.outEdit, files.outML};
        if (cli::RunImport(options, out, err) != cli::kExitOk) {
            state.SkipWithError(err.str().c_str());
        }
    }
}

// gaffer-cli info EDIT ML.
bool Info() {
    auto& files = Files();
    std::ostringstream out, err;
    return cli::RunInfo(files.edit, files.ml, out, err) == cli::kExitOk;
}

// gaffer-cli import EDIT ML roster.csv --dry-run of the unchanged export:
// every cell read, none changed, nothing written.
bool ImportUnchanged() {
    auto& files = Files();
    std::ostringstream out, err;
    cli::ImportOptions options{files.edit, files.ml, files.roster, {}, {}};
    options.dryRun = true;
    return cli::RunImport(options, out, err) == cli::kExitOk;
}

BENCHMARK(BM_ExportCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRoster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDryRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int pairs = benchleague::TakePairs(argc, argv, 51);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* figure = "import --dry-run (unchanged) / info, in process";
    benchleague::PairedRuns runs;
    if (!benchleague::Interleave(
            pairs, [] { return benchleague::TimeOf(ImportUnchanged); },
            [] { return benchleague::TimeOf(Info); }, runs)) {
        benchleague::VerdictFailed(figure, "a run failed");
        return 1;
    }
    const auto ms = [](const std::vector<double>& s) {
        return benchleague::SpreadOf(benchleague::Scaled(s, 1e3)).median;
    };
    std::printf("\n%d interleaved pairs: import %.2f ms, info %.2f ms (medians)\n", pairs,
                ms(runs.subject), ms(runs.peer));
    benchleague::Verdict(figure, benchleague::AtMost(1.5, "x"),
                         benchleague::SpreadOf(runs.wallRatio));
    return benchleague::VerdictStatus();
}
