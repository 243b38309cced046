#include "platform/temp_files.h"

#include <windows.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/removal_slots.h"
#include "platform/system_half.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

using win32::BaseOf;
using win32::ParentOf;

constexpr std::size_t kLongestPath = 32768;
detail::RemovalSlots<wchar_t, kLongestPath> g_slots;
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
    g_slots.ForEachUsed([](const wchar_t* name) { DeleteFileW(name); });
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

// A process id as Windows hands them out fits a 32-bit long here.
const long long sys::kLargestPid = LONG_MAX;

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

int sys::RegisterForRemoval(const std::string& path) {
    InstallHandler();
    return g_slots.Claim(win32::Wide(path));
}

void sys::ForgetRemoval(int slot) {
    g_slots.Forget(slot);
}

SignalsHeld::SignalsHeld() {
    g_held.fetch_add(1);
}

SignalsHeld::~SignalsHeld() {
    g_held.fetch_sub(1);
}

}  // namespace platform
