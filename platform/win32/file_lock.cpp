#include "platform/file_lock.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/text.h"
#include "platform/win32/win32_paths.h"

namespace platform {
namespace {

// The folder as the message names it.
std::string RealFolderOf(const std::u16string& path) {
    return win32::FinalPath(win32::ParentOf(Utf16ToUtf8(path)));
}

// One name for the folder however it is spelt, from its volume and file
// index; in the global namespace, so runs in other sessions see it too.
std::wstring LockName(const win32::Facts& folder) {
    std::array<wchar_t, 80> name{};
    std::swprintf(name.data(), name.size(), L"Global\\gaffer-folder-%llx-%llx",
                  static_cast<unsigned long long>(folder.volume),
                  static_cast<unsigned long long>(folder.index));
    return name.data();
}

}  // namespace

// The lock is a named mutex that exists while some program holds a handle
// to it: the system closes the handle however the program ends. Kernel
// handles fit in 32 bits (HandleToLong), so they are kept as ints.
void FolderLock::Release() {
    for (const int held : fds_) {
        CloseHandle(LongToHandle(held));
    }
    fds_.clear();
}

bool FolderLock::Acquire(std::span<const std::u16string> paths) {
    Release();
    heldElsewhere_ = false;
    warning_ = {};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const auto& path : paths) {
        const std::string folder = RealFolderOf(path);
        const auto facts = win32::FactsOf(folder);
        if (!facts) {
            error_ = {folder, "cannot lock the folder", win32::Reason(errno)};
            Release();
            return false;
        }
        const std::pair id{facts->volume, facts->index};
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            continue;
        }
        seen.push_back(id);
        const HANDLE mutex = CreateMutexW(nullptr, FALSE, LockName(*facts).c_str());
        const DWORD error = GetLastError();
        if (mutex == nullptr || error == ERROR_ALREADY_EXISTS) {
            if (mutex != nullptr) {
                CloseHandle(mutex);
            }
            heldElsewhere_ = mutex != nullptr || error == ERROR_ACCESS_DENIED;
            error_ = {folder, "cannot lock the folder",
                      heldElsewhere_ ? "another program is working on its files"
                                     : win32::Reason(win32::ErrnoOf(error))};
            Release();
            return false;
        }
        fds_.push_back(HandleToLong(mutex));
    }
    return true;
}

}  // namespace platform
