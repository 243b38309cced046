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

namespace platform {

using posix::BaseOf;
using posix::ParentOf;

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A save keeps at most two files per target (its new file and the old
// one), and at most two targets are saved together.
constexpr int kSlotCount = 8;

// A slot is claimed, then filled, then used: the handler reads only a
// path written whole, and two threads never claim one slot.
enum SlotState : int { kFree, kClaimed, kUsed };
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");
Slot g_slots[kSlotCount];

extern "C" void RemoveRegisteredAndRaise(int signal) {
    const int saved = errno;
    for (auto& slot : g_slots) {
        if (slot.state.load() == kUsed) {
            unlink(slot.path);
        }
    }
    std::signal(signal, SIG_DFL);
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

bool Running(long pid) {
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const std::string& target, const char* kind) {
    static std::atomic<unsigned> counter{0};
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

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return;
    }
    InstallHandlers();
    for (int i = 0; i < kSlotCount; ++i) {
        int free = kFree;
        if (!g_slots[i].state.compare_exchange_strong(free, kClaimed)) {
            continue;
        }
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kUsed);
        slot_ = i;
        return;
    }
}

void RemovedOnSignal::Forget() {
    if (slot_ < 0) {
        return;
    }
    g_slots[slot_].state.store(kFree);
    slot_ = -1;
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
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

}  // namespace platform
