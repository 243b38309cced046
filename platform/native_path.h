#pragma once
// Paths are std::u16string in every caller; these convert them to and from
// the form the system's calls take. On Windows that form is UTF-16 itself.
// On Linux a file name is any bytes: a name that is not valid UTF-8 (a
// Latin-1 name copied from an old disk, a cut multi-byte name) must still
// open, save and be written back byte for byte. So each byte of an invalid
// sequence becomes a lone low surrogate U+DC80..U+DCFF, as Python's
// surrogateescape does (PEP 383), and goes back to that byte; valid UTF-8
// maps exactly as Utf8ToUtf16 maps it.
//
// Every path handed to the system goes through NativePath, every name read
// from it (argv, a folder listing, a dialog's choice, an environment
// variable) through PathFromNative, and every path shown to a person through
// ShownPath: one half of these per platform, behind this header. Where the
// system takes UTF-16 the platform's calls use the path as it is, and the
// narrow form here is only what argv and the tools' std::string paths hold:
// WTF-8, the UTF-8 of the wide command line that also keeps an unpaired
// surrogate (platform/text.h), so such a name comes back exactly.

#include <string>
#include <string_view>

namespace platform {

// A path as the system gives it: bytes on Linux, WTF-8 on Windows.
std::u16string PathFromNative(std::string_view native);

// The bytes the system's calls take. A lone U+DC80..U+DCFF (not after a
// high surrogate) gives back its byte; any other lone surrogate becomes
// U+FFFD, as in Utf16ToUtf8.
std::string NativePath(std::u16string_view path);

// The path as readable text that cannot forge a line or command a
// terminal: each escaped byte is shown as \xHH and each control character
// as ShownText (platform/text.h) shows it (\n, \x1B: the way a shell's
// $'...' names them), any other lone surrogate as U+FFFD.
std::u16string ShownPath(std::u16string_view path);

// ShownPath as UTF-8, for messages.
std::string ShownPathUtf8(std::u16string_view path);

// The shown form of a path held as the system's bytes (a command-line
// argument): ShownPathUtf8(PathFromNative(native)).
std::string ShownNativePath(std::string_view native);

}  // namespace platform
