#pragma once
// Helpers of the Win32 implementation, shared by the files of this folder
// only. Paths travel through the core as UTF-8 (std::string) or UTF-16
// (std::u16string); the wide API takes them as wchar_t, which is UTF-16 here.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_half.h"

namespace platform::win32 {

std::wstring Wide(std::string_view utf8);
std::wstring Wide(const std::u16string& path);
std::string Narrow(std::wstring_view wide);
std::u16string Utf16(std::wstring_view wide);

bool IsSeparator(char c);
// "C:\a\b" gives "C:\a", "C:\a" gives "C:\", "a" gives ".".
std::string ParentOf(const std::string& path);
std::string BaseOf(const std::string& path);
// folder and name joined with one separator.
std::string Join(const std::string& folder, const std::string& name);

// The errno value of a Win32 error, so both halves report in one vocabulary
// (and tests inject faults in it).
int ErrnoOf(DWORD error);
int LastErrno();
using sys::Reason;

// A handle closed on every way out.
class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE Get() const { return h_; }
    void Close();

  private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// Opens an existing file or folder only to ask about it, sharing everything,
// following links unless told not to.
HANDLE OpenToExamine(const std::string& path, bool followLinks = true);

// What GetFileInformationByHandle tells, with the file's kind.
struct Facts {
    bool folder = false;
    bool regular = false;  // a file on a disk, not a folder, device or pipe
    bool link = false;     // a reparse point (with followLinks false)
    bool readOnly = false;
    std::string type;  // "a folder", "a device", "a FIFO" when not regular
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t createdNs = 0;
    std::int64_t writtenNs = 0;
    std::int64_t changedNs = 0;
};
// How much FactsOf asks. A file's kind, size, attributes and times cost
// little; its volume's serial number and its index, which tell it from
// every other file, cost a query of the volume (under Wine a round trip to
// its mount manager, dearer than all the rest together). Only the lookups
// that compare files ask for them; volume and index stay 0 without.
enum class Detail { kKind, kIdentity };
std::optional<Facts> FactsOf(HANDLE file, Detail detail = Detail::kIdentity);
// The file's index alone, which costs no query of the volume: two
// different indexes are two different files, whatever their volumes.
std::optional<std::uint64_t> IndexOf(HANDLE file);
// errno set (ENOENT, EACCES, …) when none. A DOS device's name is a device
// without being opened.
std::optional<Facts> FactsOf(const std::string& path, bool followLinks = true,
                             Detail detail = Detail::kIdentity);

// A name the system takes for a DOS device in any folder and with any
// extension ("C:\saves\con.bin"): CON, PRN, AUX, NUL, COM1 to COM9, LPT1
// to LPT9, CONIN$, CONOUT$, in any letter case. Opening one reaches the
// console or a port, where a read waits or fails deep inside the load.
bool IsDeviceName(std::string_view path);

// Nanoseconds since 1970 of a FILETIME's value (100 ns units since 1601).
std::int64_t UnixNs(std::int64_t fileTime);

// The full path of a path as the system resolves it (links followed) when
// the file exists, else as GetFullPathName spells it; without "\\?\".
std::string FinalPath(const std::string& path);
// The same for a file that exists; none when nothing can be opened there.
std::optional<std::string> FinalPathOfExisting(const std::string& path);

// A shell known folder (FOLDERID_…), none when the system has none.
std::optional<std::u16string> KnownFolder(const GUID& id);

}  // namespace platform::win32
