#pragma once
// A program run as a child, its output on /dev/null, with what it cost as
// the kernel counts it: exit status, peak resident memory, processor time,
// and the wall time from spawn to reaped.
//
//   const auto outcome = benchleague::RunChild({program, "arg"});  // status, memory
//   benchleague::Interleave(31, [&] { return benchleague::TimeChild(subject); },
//                           [&] { return benchleague::TimeChild(peer); }, runs);
// (bench/measure.h: interleaved pairs and verdicts.)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/measure.h"

extern char** environ;

namespace benchleague {

struct ChildOutcome {
    int status = -1;  // -1 when the child did not exit of itself
    long maxRssKiB = 0;
    double cpuSeconds = 0;   // user and system
    double wallSeconds = 0;  // spawn to reaped
};

inline double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

inline ChildOutcome RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            outcome.wallSeconds = SecondsSince(start);
            outcome.status = WEXITSTATUS(status);
            outcome.maxRssKiB = usage.ru_maxrss;
            outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return outcome;
}

// The program called name in the folder of the program self (argv[0]).
inline std::string Beside(const char* self, const char* name) {
    return (std::filesystem::absolute(std::filesystem::path(self)).parent_path() / name).string();
}

// The child's times when it exits with status 0; a failed Timing else.
inline Timing TimeChild(const std::vector<std::string>& args) {
    const ChildOutcome outcome = RunChild(args);
    if (outcome.status != 0) {
        return {};
    }
    return {outcome.wallSeconds, outcome.cpuSeconds};
}

}  // namespace benchleague
