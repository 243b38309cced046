#pragma once
// Path helpers of the POSIX implementation, shared by the files of this
// folder only.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/system_half.h"

namespace platform::posix {

std::string ParentOf(const std::string& path);
std::string BaseOf(const std::string& path);

// Follows a chain of symbolic links to the file they finally name, which
// need not exist yet. Gives up (keeping the last name) on a loop.
std::string ResolveLinks(std::string path);
// The canonical absolute path of an existing file or folder (realpath).
std::optional<std::string> RealPath(const std::string& path);

// "a folder", "a device", "a FIFO", "a socket", "a regular file".
std::string TypeOf(mode_t mode);

using sys::Reason;

// Writes all of data, going on after a signal; false with errno set (ENOSPC
// when the system took nothing more) when it cannot.
bool WriteAll(int fd, std::span<const std::uint8_t> data);

}  // namespace platform::posix
