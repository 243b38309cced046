#pragma once
// What every benchmark here shares once it has something to time: a timing,
// a ratio measured as interleaved pairs, the spread of a figure, and the
// verdict row that scripts/bench gathers into its table.
//
// A goal is a ratio against a peer or a floor measured in the same run (or
// a limit the product promises, such as 2 s). The machine is shared and
// noisy, so a ratio is never the quotient of two separate averages: the
// subject and its peer run back to back, the order swapped every round, and
// the figure is the median of the per-pair ratios.
//
//   benchleague::PairedRuns runs;
//   if (!benchleague::Interleave(31, subject, peer, runs)) ...  // a run failed
//   benchleague::Verdict("import / info", benchleague::AtMost(1.5, "x"),
//                        benchleague::SpreadOf(runs.wallRatio));
//   ...
//   return benchleague::VerdictStatus();  // 1 when any goal was missed
//
// subject and peer are callables returning a Timing (seconds <= 0 when the
// run failed); TimeOf(f) times an in-process call, bench/child_process.h's
// TimeChild a whole process. Each Verdict prints one line
//   verdict | FIGURE | GOAL | MIN | MEDIAN | MAX | met
// ("MISSED" on a miss), a Markdown table row once "verdict " is cut off;
// scripts/bench keeps those lines and nothing else. Print only figures
// measured in this run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace benchleague {

// Wall time, and the processor time where it is known (a child's, from the
// kernel); seconds <= 0 marks a failed run.
struct Timing {
    double seconds = -1;
    double cpuSeconds = 0;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// f() timed once; f may return false for a failed run.
template <class F>
Timing TimeOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    if constexpr (std::is_same_v<decltype(f()), bool>) {
        if (!f()) {
            return {};
        }
    } else {
        f();
    }
    return {SecondsSince(start), 0};
}

struct Spread {
    double least = 0, lowQuartile = 0, median = 0, highQuartile = 0, most = 0;
};

// The value at fraction q of sorted values, between neighbours.
inline double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) {
        return 0;
    }
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75),
            values.back()};
}

inline std::vector<double> Scaled(std::vector<double> values, double by) {
    for (auto& v : values) {
        v *= by;
    }
    return values;
}

// The runs of an interleaved measurement, one entry per pair.
struct PairedRuns {
    std::vector<double> wallRatio;  // subject / peer
    std::vector<double> cpuRatio;   // empty where processor time is not known
    std::vector<double> subject;    // seconds
    std::vector<double> peer;       // seconds
};

// pairs rounds of subject and peer back to back, the order swapped every
// round, after one untimed run of each so that neither meets a cold cache.
// False when a run failed.
template <class Subject, class Peer>
bool Interleave(int pairs, Subject&& subject, Peer&& peer, PairedRuns& runs) {
    if (subject().seconds <= 0 || peer().seconds <= 0) {
        return false;
    }
    runs = {};
    for (int i = 0; i < pairs; ++i) {
        Timing s, p;
        if (i % 2 == 0) {
            s = subject();
            p = peer();
        } else {
            p = peer();
            s = subject();
        }
        if (s.seconds <= 0 || p.seconds <= 0) {
            return false;
        }
        runs.wallRatio.push_back(s.seconds / p.seconds);
        if (p.cpuSeconds > 0) {
            runs.cpuRatio.push_back(s.cpuSeconds / p.cpuSeconds);
        }
        runs.subject.push_back(s.seconds);
        runs.peer.push_back(p.seconds);
    }
    return true;
}

// A goal on a figure: at most or at least a value, judged on the median of
// the figure's runs, or on every run (its worst) where the promise holds
// for each.
struct Goal {
    enum class Kind { kAtMost, kAtLeast, kNone };
    Kind kind = Kind::kNone;
    double value = 0;
    std::string unit;  // "x", " ms", " MiB", " inputs/s"
    bool everyRun = false;
};

inline Goal AtMost(double value, std::string unit) {
    return {Goal::Kind::kAtMost, value, std::move(unit)};
}
inline Goal AtLeast(double value, std::string unit) {
    return {Goal::Kind::kAtLeast, value, std::move(unit)};
}
inline Goal EveryRun(Goal goal) {
    goal.everyRun = true;
    return goal;
}
// A figure shown beside the goals, which nothing holds it to.
inline Goal NoGoal(std::string unit) {
    return {Goal::Kind::kNone, 0, std::move(unit)};
}

inline int& MissedGoals() {
    static int missed = 0;
    return missed;
}

inline std::string Figure(double value, const std::string& unit) {
    char text[64];
    // Enough digits that a figure just past its goal does not print as the
    // goal; a whole count as it is.
    const bool whole = value >= 10 && value == static_cast<double>(static_cast<long long>(value));
    const int digits = value >= 100 || whole ? 0 : value >= 10 ? 1 : 3;
    std::snprintf(text, sizeof text, "%.*f%s", digits, value, unit.c_str());
    return text;
}

// A goal as it is stated: 1.3x, 2 s.
inline std::string GoalFigure(double value, const std::string& unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%g%s", value, unit.c_str());
    return text;
}

// Prints the verdict row of one figure; true when its goal was met (or it
// has none). A miss is counted for VerdictStatus.
inline bool Verdict(const std::string& figure, const Goal& goal, const Spread& spread) {
    const double judged = goal.everyRun
                              ? (goal.kind == Goal::Kind::kAtLeast ? spread.least : spread.most)
                              : spread.median;
    const bool met =
        goal.kind == Goal::Kind::kNone ||
        (goal.kind == Goal::Kind::kAtMost ? judged <= goal.value : judged >= goal.value);
    std::string goalText = "none";
    if (goal.kind != Goal::Kind::kNone) {
        goalText = std::string(goal.kind == Goal::Kind::kAtMost ? "at most " : "at least ") +
                   GoalFigure(goal.value, goal.unit) + (goal.everyRun ? " each" : "");
    }
    std::printf("verdict | %s | %s | %s | %s | %s | %s |\n", figure.c_str(), goalText.c_str(),
                Figure(spread.least, goal.unit).c_str(), Figure(spread.median, goal.unit).c_str(),
                Figure(spread.most, goal.unit).c_str(),
                goal.kind == Goal::Kind::kNone ? "-"
                : met                          ? "met"
                                               : "MISSED");
    std::fflush(stdout);
    if (!met) {
        ++MissedGoals();
    }
    return met;
}

// A figure that could not be measured counts as a miss.
inline void VerdictFailed(const std::string& figure, const std::string& why) {
    std::printf("verdict | %s | - | - | - | - | MISSED (%s) |\n", figure.c_str(), why.c_str());
    std::fflush(stdout);
    ++MissedGoals();
}

// Takes --pairs=N out of the arguments, leaving the rest (for Google
// Benchmark) in order; fallback without it.
inline int TakePairs(int& argc, char** argv, int fallback) {
    int pairs = fallback;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0) {
            pairs = std::max(1, std::atoi(argv[i] + 8));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return pairs;
}

// The exit status of a benchmark program: 1 when any goal was missed.
inline int VerdictStatus() {
    return MissedGoals() == 0 ? 0 : 1;
}

}  // namespace benchleague
