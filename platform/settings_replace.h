#pragma once
// Private to the platform core: how a settings file is replaced, by each
// half in its own way.

#include <string>
#include <string_view>

namespace platform {

enum class PathKind { kMissing, kRegular, kOther };

// What the name (UTF-8) itself is, a link not followed: anything but a
// regular file or nothing at all is kOther.
PathKind KindOf(const std::string& path);

// A new file beside the old one, then a rename over it, never writing
// through a link that stands at the name; the old file's owner and mode
// (where the system has them) are kept.
bool ReplaceWithoutFollowing(const std::string& path, std::string_view data);

}  // namespace platform
