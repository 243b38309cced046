// gaffer-cli on hostile and outsized inputs up to the 64 MiB an input may
// hold, each a whole process on a page-cached full-size pair: every one must
// be refused or taken in under 2 s and under 256 MiB of peak memory (the
// kernel's count for the child), and with the answer expected of it.
//   - edits files (apply --dry-run): 64 MiB of "[", balanced "[[...]]",
//     small commits up to the size limit, a name of 64 MiB; and taken: the
//     most commits and the most values the reader allows;
//   - rosters (import --dry-run --force): a header of commas, rows of empty
//     fields under a sound header and alone, and taken: the pair's own
//     export with a name cell of 64 MiB.
// Each input is written, run RUNS times (3) and removed; the worst time and
// peak of its runs are printed against the limits, then the verdict. The
// exit status is 1 when an input misses.
//
//   gaffer_bench_hostile [--cli=PATH] [--runs=N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInputLimit = 64 * 1024 * 1024;
constexpr double kMaxSeconds = 2.0;
constexpr double kMaxMiB = 256;

std::string gCli;

// Writes an input piece by piece: a 64 MiB string in this process would
// count in a spawned child's peak until it runs its program.
class InputWriter {
  public:
    explicit InputWriter(const fs::path& file) : file_(file), out_(file, std::ios::binary) {}
    void Write(std::string_view piece) {
        out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        size_ += piece.size();
    }
    // piece as often as fits before `reserve` bytes short of the limit.
    void Repeat(std::string_view piece, std::size_t reserve = 0, std::size_t times = SIZE_MAX) {
        for (std::size_t n = 0; n < times && size_ + piece.size() + reserve <= kInputLimit; ++n) {
            Write(piece);
        }
    }
    void Fill(char c, std::size_t reserve) {
        const std::string block(1 << 16, c);
        while (size_ + reserve < kInputLimit) {
            Write(std::string_view(block).substr(
                0, std::min(block.size(), kInputLimit - reserve - size_)));
        }
    }
    std::size_t Size() const { return size_; }
    void Close() {
        out_.close();
        if (!out_) {
            throw std::runtime_error("cannot write " + file_.string());
        }
    }

  private:
    fs::path file_;
    std::ofstream out_;
    std::size_t size_ = 0;
};

struct Pair {
    std::string edit, ml, roster;  // the roster: the pair's own export
};

struct Case {
    const char* name;
    const char* command;  // "apply" or "import"
    int status;           // the exit status expected: 1 refused, 0 taken
    std::function<void(InputWriter&, const Pair&)> write;
};

std::string ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first n commas of line end at the field after them.
std::size_t AfterFields(const std::string& text, std::size_t from, int fields) {
    for (int i = 0; i < fields; ++i) {
        from = text.find(',', from) + 1;
    }
    return from;
}

const Case kCases[] = {
    {"edits: 64 MiB of [", "apply", 1, [](InputWriter& w, const Pair&) { w.Fill('[', 0); }},
    {"edits: balanced [[...]]", "apply", 1,
     [](InputWriter& w, const Pair&) {
         const std::string half(kInputLimit / 2, '[');
         w.Write(half);
         w.Write(std::string(kInputLimit / 2, ']'));
     }},
    {"edits: small commits to the size limit", "apply", 1,
     [](InputWriter& w, const Pair&) {
         w.Write("[");
         w.Repeat(R"({"players": [0], "set": {}},)", 32);
         w.Write(R"({"players": [0], "set": {}}])");
     }},
    {"edits: a name of 64 MiB", "apply", 1,
     [](InputWriter& w, const Pair&) {
         w.Write(R"([{"players": [5], "set": {"name": ")");
         w.Fill('x', 4);
         w.Write(R"("}}])");
     }},
    {"edits: the most commits taken", "apply", 0,
     [](InputWriter& w, const Pair&) {
         w.Write("[");
         for (int i = 0; i < 100'000; ++i) {
             w.Write(std::string(i ? "," : "") + R"({"players": [)" + std::to_string(i % 7'500) +
                     R"(], "set": {"attack": )" + std::to_string(40 + i % 50) + "}}");
         }
         w.Write("]");
     }},
    {"edits: the most values taken", "apply", 0,
     [](InputWriter& w, const Pair&) {
         // 133 commits of every player: 998,000 values of the 1,000,000.
         std::string players;
         for (int p = 0; p < 7'500; ++p) {
             // Appended piece by piece: g++ 12 takes "," + to_string(p) for
             // an overlapping copy (-Wrestrict).
             players += p ? "," : "";
             players += std::to_string(p);
         }
         w.Write("[");
         for (int i = 0; i < 133; ++i) {
             w.Write(std::string(i ? "," : "") + R"({"players": [)" + players +
                     R"(], "set": {"attack": )" + std::to_string(40 + i % 50) + "}}");
         }
         w.Write("]");
     }},
    {"roster: a header of commas", "import", 1,
     [](InputWriter& w, const Pair&) { w.Fill(',', 0); }},
    {"roster: empty rows under a sound header", "import", 1,
     [](InputWriter& w, const Pair& pair) {
         const std::string roster = ReadWhole(pair.roster);
         const std::string header = roster.substr(0, roster.find('\n') + 1);
         const auto commas =
             static_cast<std::size_t>(std::count(header.begin(), header.end(), ','));
         w.Write(header);
         w.Repeat(std::string(commas, ',') + "\r\n");
     }},
    {"roster: empty rows alone", "import", 1,
     [](InputWriter& w, const Pair& pair) {
         const std::string roster = ReadWhole(pair.roster);
         const std::string header = roster.substr(0, roster.find('\n') + 1);
         const auto commas =
             static_cast<std::size_t>(std::count(header.begin(), header.end(), ','));
         w.Repeat(std::string(commas, ',') + "\r\n");
     }},
    {"roster: a name cell of 64 MiB", "import", 0,
     [](InputWriter& w, const Pair& pair) {
         // The export with the first row's name (its fifth field) grown.
         const std::string roster = ReadWhole(pair.roster);
         const std::size_t row = roster.find('\n') + 1;
         const std::size_t name = AfterFields(roster, row, 4);
         w.Write(std::string_view(roster).substr(0, name));
         w.Fill('x', roster.size() - name);
         w.Write(std::string_view(roster).substr(name));
     }},
};

struct Worst {
    double seconds = 0;
    double mib = 0;
    bool statusAsExpected = true;
};

Worst RunCase(const Case& c, const Pair& pair, const fs::path& input, int runs) {
    {
        InputWriter writer(input);
        c.write(writer, pair);
        writer.Close();
    }
    std::vector<std::string> args{gCli, c.command, pair.edit, pair.ml, input.string(), "--dry-run"};
    if (std::strcmp(c.command, "import") == 0) {
        args.push_back("--force");
    }
    Worst worst;
    for (int i = 0; i < runs; ++i) {
        const auto outcome = benchleague::RunChild(args);
        worst.seconds = std::max(worst.seconds, outcome.wallSeconds);
        worst.mib = std::max(worst.mib, static_cast<double>(outcome.maxRssKiB) / 1024.0);
        worst.statusAsExpected = worst.statusAsExpected && outcome.status == c.status;
    }
    fs::remove(input);
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    gCli = benchleague::Beside(argv[0], "gaffer-cli");
    const std::string writer = benchleague::Beside(argv[0], "gaffer_full_league");
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0) {
            gCli = argv[i] + 6;
        } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::max(1, std::atoi(argv[i] + 7));
        } else {
            std::fprintf(stderr, "usage: gaffer_bench_hostile [--cli=PATH] [--runs=N]\n");
            return 2;
        }
    }
    benchleague::ScratchFolder scratch;
    // A dry run writes nothing; the folder is set all the same, so that no
    // run of the program could touch the user's backups.
    setenv("GAFFER_BACKUP_DIR", (scratch.Path() / "backups").c_str(), 1);
    const auto league = scratch.Path() / "league";
    Pair pair{(league / "EDIT.bin").string(), (league / "ML_FULL.bin").string(),
              (scratch.Path() / "roster.csv").string()};
    if (benchleague::RunChild({writer, league.string()}).status != 0 ||
        benchleague::RunChild({gCli, "export", pair.edit, pair.ml, "-o", pair.roster}).status !=
            0) {
        std::fprintf(stderr, "gaffer_bench_hostile: cannot write the league or its roster\n");
        return 1;
    }
    std::printf("%-42s %9s %9s  %s\n", "input (64 MiB at most)", "worst s", "peak MiB", "verdict");
    std::vector<double> seconds, mib;
    int asExpected = 0;
    for (const Case& c : kCases) {
        const Worst worst = RunCase(c, pair, scratch.Path() / "input", runs);
        const bool met =
            worst.statusAsExpected && worst.seconds < kMaxSeconds && worst.mib < kMaxMiB;
        std::printf("%-42s %9.3f %9.1f  %s%s\n", c.name, worst.seconds, worst.mib,
                    met ? "met" : "MISSED",
                    worst.statusAsExpected
                        ? ""
                        : (c.status == 0 ? " (refused, not taken)" : " (taken, not refused)"));
        seconds.push_back(worst.seconds);
        mib.push_back(worst.mib);
        asExpected += worst.statusAsExpected ? 1 : 0;
    }
    // Each input must meet the limits, so the worst of the inputs is judged.
    std::printf("\nThe worst of %d runs of each input, over the %zu inputs:\n", runs,
                std::size(kCases));
    benchleague::Verdict("hostile input: time to answer",
                         benchleague::EveryRun(benchleague::AtMost(kMaxSeconds, " s")),
                         benchleague::SpreadOf(seconds));
    benchleague::Verdict("hostile input: peak memory",
                         benchleague::EveryRun(benchleague::AtMost(kMaxMiB, " MiB")),
                         benchleague::SpreadOf(mib));
    const auto cases = static_cast<double>(std::size(kCases));
    benchleague::Verdict("hostile inputs refused or taken as expected",
                         benchleague::AtLeast(cases, " inputs"),
                         benchleague::SpreadOf({static_cast<double>(asExpected)}));
    return benchleague::VerdictStatus();
}
