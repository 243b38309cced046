#pragma once
// A settings (INI) file with the two profile operations the editor needs:
// "[section]" and "key=value" lines, names compared without regard to case,
// white space around names and values ignored. As Windows' profile
// functions read it, a file that begins with a byte order mark is UTF-16
// (little- or big-endian) or UTF-8 after the mark; any other is bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Far more than any settings file holds; a larger file is not read at all.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// The key's value read as a decimal integer (optional sign, digits up to the
// first other character, no digits giving 0); defaultValue when the file,
// section or key does not exist, and when the file is not a regular file
// (after following links) of at most kMaxSettingsFileBytes: a device, a FIFO
// or a huge file is never read.
int ReadProfileInt(const std::u16string& file, std::u16string_view section, std::u16string_view key,
                   int defaultValue);

// Sets the key's text, keeping every other line of the file as it was and
// creating the file, the section or the key as needed. The file is replaced
// whole (a new file beside it, synced, renamed over it), so a failure leaves
// the old one. Refused (false, nothing written) when the path names a
// symbolic link or anything but a regular file, or a file that cannot be
// read as above: a link's target is never written. The file keeps the form
// it was found in (its byte order mark and UTF-16 included); UTF-16 that
// holds an odd byte or a lone surrogate is refused, since it cannot be
// written back as it was.
bool WriteProfileString(const std::u16string& file, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value);

}  // namespace platform
