/*
 * Keeps temporary files from outliving the program that made them. Names carry the process id, so
 * a later run can tell whose leftovers it finds and delete those whose owner is gone. While the
 * program runs, each registered path sits in a fixed global table that a signal handler walks,
 * unlinking the files before the signal ends the process. A guard object holds one table slot and
 * frees it on destruction, and a second kind of object holds the same signals back for a scope.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/posix_paths.h"

namespace platform::posix {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A save keeps at most two files per target (its new file and the old
// one), and at most two targets are saved together.
constexpr int kSlotCount = 8;

// The handler can neither lock nor allocate, so paths live in fixed buffers, and used tells it
// which are complete.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
Slot g_slots[kSlotCount];

extern "C" void RemoveRegisteredAndRaise(int signal) {
    const int saved = errno;
    for (auto& slot : g_slots)
        if (slot.used != 0)
            unlink(slot.path);
    // The signal is blocked while its handler runs, so the raised one stays pending and ends the
    // process by default action once the handler returns.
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
        for (const int s : kSignals)
            sigaddset(&ours.sa_mask, s);
        for (const int s : kSignals) {
            struct sigaction old {};
            if (sigaction(s, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
                old.sa_handler == SIG_DFL)
                sigaction(s, &ours, nullptr);
        }
    });
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

long ToPid(const std::string& digits) {
    // Nine digits fit any long, so stol cannot overflow; 0 means no owner.
    if (!AllDigits(digits) || digits.size() > 9)
        return 0;
    return std::stol(digits);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ".<name>.gaffer-<pid>-<n>.tmp" or ".old"
long CurrentOwner(const std::string& name) {
    // For ".a.bin.gaffer-12-3.tmp" the mark is at 6, middle is "12-3" and the owner is 12.
    if (name.empty() || name.front() != '.' || !(EndsWith(name, ".tmp") || EndsWith(name, ".old")))
        return 0;
    const auto mark = name.rfind(".gaffer-");
    if (mark == std::string::npos || mark == 0)
        return 0;
    const std::string middle = name.substr(mark + 8, name.size() - 4 - (mark + 8));
    const auto dash = middle.find('-');
    if (dash == std::string::npos || !AllDigits(middle.substr(dash + 1)))
        return 0;
    return ToPid(middle.substr(0, dash));
}

// ".<name>.tmp<pid>-<n>-<r>", as earlier versions named them.
long EarlierOwner(const std::string& name) {
    // For ".a.tmp12-3-4" rest is "12-3-4", giving owner 12; both later parts must be digits too.
    if (name.empty() || name.front() != '.')
        return 0;
    const auto mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return 0;
    const std::string rest = name.substr(mark + 4);
    const auto first = rest.find('-');
    const auto second = first == std::string::npos ? first : rest.find('-', first + 1);
    if (second == std::string::npos || !AllDigits(rest.substr(first + 1, second - first - 1)) ||
        !AllDigits(rest.substr(second + 1)))
        return 0;
    return ToPid(rest.substr(0, first));
}

bool Running(long pid) {
    // Signal 0 only probes. Any error but ESRCH, such as EPERM for another user's process, counts
    // as running, so its files stay.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const std::string& target, const char* kind) {
    // The counter separates names within one process, the process id those of different processes.
    static std::atomic<unsigned> counter{0};
    return ParentOf(target) + "/." + BaseOf(target) + ".gaffer-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++) + "." + kind;
}

long TemporaryOwner(const std::string& name) {
    const long current = CurrentOwner(name);
    return current != 0 ? current : EarlierOwner(name);
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const long owner = TemporaryOwner(name);
        if (owner == 0 || owner == getpid() || Running(owner))
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a link or folder with a matching name is left alone.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return;
    InstallHandlers();
    // With every slot in use the path simply goes unregistered.
    for (int i = 0; i < kSlotCount; ++i) {
        if (g_slots[i].used != 0)
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        // Keeps the compiler from setting used before the path is complete, since the handler may
        // interrupt between the two.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        g_slots[i].used = 1;
        slot_ = i;
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal() {
    Forget();
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(other.slot_) {
    // The source gives up its slot, so its destructor cannot free one that now belongs to this
    // object.
    other.slot_ = -1;
}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        Forget();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void RemovedOnSignal::Forget() {
    if (slot_ < 0)
        return;
    // Frees the slot only; the file itself is not touched.
    g_slots[slot_].used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot_ = -1;
}

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : kSignals)
        sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() {
    // Restores the earlier mask instead of unblocking, so signals the caller had already blocked
    // stay blocked; one that arrived meanwhile is delivered now.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform::posix
