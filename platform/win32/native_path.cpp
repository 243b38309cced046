// The Windows half of native_path.h: the system's calls take UTF-16, which
// is what every path already is, so the wide API is handed the path as it
// is. The narrow form is what argv, the environment and the tools'
// std::string paths hold: WTF-8, which is UTF-8 for every name that is
// valid UTF-16 and keeps an unpaired surrogate (a name the file system
// allows and no code page can write) as its own three bytes, so a name
// taken from the wide command line comes back exactly.
#include "platform/native_path.h"

#include "platform/text.h"

namespace platform {

std::u16string PathFromNative(std::string_view native) {
    return Wtf8ToUtf16(native);
}

std::string NativePath(std::u16string_view path) {
    return Utf16ToWtf8(path);
}

// A name the system holds may carry a lone surrogate; it is shown as
// U+FFFD, as on Linux, and a control character with ShownText's escape.
std::u16string ShownPath(std::u16string_view path) {
    return Utf8ToUtf16(ShownPathUtf8(path));
}

std::string ShownPathUtf8(std::u16string_view path) {
    return ShownText(Utf16ToUtf8(path));
}

}  // namespace platform
