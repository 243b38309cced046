#include "platform/temp_files.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using win32::BaseOf;
using win32::ParentOf;

// A save keeps at most two files per target (its new file and the old
// one), and at most two targets are saved together.
constexpr int kSlotCount = 8;
constexpr std::size_t kLongestPath = 32768;

// A slot is claimed, then filled, then used: the handler reads only a
// path written whole, and two threads never claim one slot.
enum SlotState : int { kFree, kClaimed, kUsed };
struct Slot {
    std::atomic<int> state{kFree};
    wchar_t path[kLongestPath] = {};
};
Slot g_slots[kSlotCount];
std::atomic<int> g_held{0};

// Windows calls this on a thread of its own for Ctrl-C, Ctrl-Break and the
// closing of the console. While a pair's renames run it waits for them to
// end, as a held signal would; then it removes what is registered and lets
// the next handler (in the end the system's: the program ends) have it.
BOOL WINAPI RemoveRegistered(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    while (g_held.load() > 0) {
        Sleep(10);
    }
    for (auto& slot : g_slots) {
        if (slot.state.load() == kUsed) {
            DeleteFileW(slot.path);
        }
    }
    return FALSE;
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] { SetConsoleCtrlHandler(RemoveRegistered, TRUE); });
}

bool Running(long pid) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;  // it runs, as someone else
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace

std::string TemporaryNameFor(const std::string& target, const char* kind) {
    static std::atomic<unsigned> counter{0};
    return win32::Join(ParentOf(target), "." + BaseOf(target) + ".gaffer-" +
                                             std::to_string(GetCurrentProcessId()) + "-" +
                                             std::to_string(counter++) + "." + kind);
}

bool IsStaleTemporary(const std::string& folder, const std::string& name) {
    const auto parsed = ParseTemporaryName(name);
    if (!parsed || parsed->pid == static_cast<long>(GetCurrentProcessId()) ||
        Running(parsed->pid)) {
        return false;
    }
    const auto file = win32::FactsOf(win32::Join(folder, name), false);
    const auto saved = win32::FactsOf(win32::Join(folder, parsed->target), false);
    return file && file->regular && saved && saved->regular;
}

void RemoveStaleTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(win32::Wide(win32::Join(folder, ".*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = win32::Narrow(found.cFileName);
        if (IsStaleTemporary(folder, name) && !IsKeptOldName(name)) {
            const std::wstring path = win32::Wide(win32::Join(folder, name));
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // a kept read-only file
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    const std::wstring wide = win32::Wide(path);
    if (wide.size() >= kLongestPath) {
        return;
    }
    InstallHandler();
    for (int i = 0; i < kSlotCount; ++i) {
        int free = kFree;
        if (!g_slots[i].state.compare_exchange_strong(free, kClaimed)) {
            continue;
        }
        std::memcpy(g_slots[i].path, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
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
    g_held.fetch_add(1);
}

SignalsHeld::~SignalsHeld() {
    g_held.fetch_sub(1);
}

}  // namespace platform
