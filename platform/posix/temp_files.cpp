/*
 * Names the temporary files of a save, removes registered ones when an interrupting signal ends
 * the program, and clears leftovers of processes that are gone. Registered paths sit in g_slots,
 * which the signal handler walks; the first registration installs that handler. The process id
 * inside each name lets a later run tell a leftover from a file still in use. SignalsHeld delays
 * the same signals for one thread.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/posix/posix_paths.h"
#include "platform/removal_slots.h"
#include "platform/system_half.h"

namespace platform {

using posix::BaseOf;
using posix::ParentOf;

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

detail::RemovalSlots<char, PATH_MAX> g_slots;

extern "C" void RemoveRegisteredAndRaise(int signal) {
    const int saved = errno;
    g_slots.ForEachUsed([](const char* name) { unlink(name); });
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one stays pending until the return and
    // then ends the program by the default action.
    raise(signal);
    errno = saved;
}

// Only where the signal would end the program anyway: a program that
// ignores or handles it keeps its choice.
void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction ours {};
        ours.sa_handler = RemoveRegisteredAndRaise;
        sigemptyset(&ours.sa_mask);
        for (const int s : kSignals) {
            // Blocks all three during the handler, so a second signal cannot cut the removal
            // short.
            sigaddset(&ours.sa_mask, s);
        }
        for (const int s : kSignals) {
            struct sigaction old {};
            if (sigaction(s, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
                old.sa_handler == SIG_DFL) {
                sigaction(s, &ours, nullptr);
            }
        }
    });
}

}  // namespace

// The largest process id Linux hands out (PID_MAX_LIMIT).
const long long sys::kLargestPid = 4'194'304;

namespace {

bool Running(long pid) {
    // Signal 0 only tests for the process; an error such as EPERM still means it exists.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const std::string& target, const char* kind) {
    static std::atomic<unsigned> counter{0};
    // For base name a.bin, pid 812, counter 0 and kind tmp the name is .a.bin.gaffer-812-0.tmp;
    // the counter keeps names within one process apart.
    return ParentOf(target) + "/." + BaseOf(target) + ".gaffer-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + "." + kind;
}

bool IsStaleTemporary(const std::string& folder, const std::string& name) {
    const auto parsed = ParseTemporaryName(name);
    if (!parsed || parsed->pid == getpid() || Running(parsed->pid)) {
        return false;
    }
    struct stat file {
    }, saved{};
    // lstat does not follow links, and a leftover whose target is missing stays, since it may be
    // the last copy.
    return lstat((folder + "/" + name).c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
           file.st_uid == geteuid() &&
           lstat((folder + "/" + parsed->target).c_str(), &saved) == 0 && S_ISREG(saved.st_mode);
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (IsStaleTemporary(folder, name) && !IsKeptOldName(name)) {
            unlinkat(dirfd(dir), name.c_str(), 0);
        }
    }
    closedir(dir);
}

int sys::RegisterForRemoval(const std::string& path) {
    InstallHandlers();
    return g_slots.Claim(path);
}

void sys::ForgetRemoval(int slot) {
    // The slot indexes the table unchecked, so the -1 of a failed claim must not get here.
    g_slots.Forget(slot);
}

SignalsHeld::SignalsHeld() {
    static_assert(sizeof(sigset_t) <= sizeof(previous_) &&
                  alignof(sigset_t) <= alignof(std::max_align_t));
    sigset_t held;
    sigemptyset(&held);
    for (const int s : kSignals) {
        sigaddset(&held, s);
    }
    pthread_sigmask(SIG_BLOCK, &held, reinterpret_cast<sigset_t*>(previous_));
}

SignalsHeld::~SignalsHeld() {
    // Restores the earlier mask rather than unblocking, so nested holds work; it must run on the
    // constructing thread.
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

}  // namespace platform
