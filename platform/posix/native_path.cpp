// The POSIX half of native_path.h: names are bytes, escaped where they are
// not UTF-8, and shown with ShownText's escapes.
#include "platform/native_path.h"

#include <cstdint>

#include "platform/text.h"

namespace platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80..0xFF) is U+DC00 + b

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

// An escaped byte: U+DC80..U+DCFF that is not the second half of a pair.
bool IsEscapeAt(std::u16string_view path, std::size_t i) {
    const char16_t u = path[i];
    return u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF &&
           !(i > 0 && IsHighSurrogate(path[i - 1]));
}

// Applies convert to the runs between escaped bytes and escaped to each
// escaped byte, in order.
template <typename Run, typename Escaped>
void ForEachPart(std::u16string_view path, Run convert, Escaped escaped) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!IsEscapeAt(path, i)) {
            continue;
        }
        convert(path.substr(start, i - start));
        escaped(static_cast<std::uint8_t>(path[i] - kEscapeBase));
        start = i + 1;
    }
    convert(path.substr(start));
}

}  // namespace

std::u16string PathFromNative(std::string_view native) {
    std::u16string path;
    path.reserve(native.size());
    std::size_t start = 0;  // of the run of valid UTF-8 not yet converted
    std::size_t i = 0;
    while (i < native.size()) {
        const Utf8Step step = DecodeUtf8Step(native.substr(i));
        if (step.valid) {
            i += step.length;
            continue;
        }
        path += Utf8ToUtf16(native.substr(start, i - start));
        for (std::size_t k = 0; k < step.length; ++k) {
            path.push_back(kEscapeBase + static_cast<std::uint8_t>(native[i + k]));
        }
        i += step.length;
        start = i;
    }
    path += Utf8ToUtf16(native.substr(start));
    return path;
}

std::string NativePath(std::u16string_view path) {
    std::string native;
    native.reserve(path.size());
    ForEachPart(
        path, [&](std::u16string_view run) { native += Utf16ToUtf8(run); },
        [&](std::uint8_t byte) { native.push_back(static_cast<char>(byte)); });
    return native;
}

std::u16string ShownPath(std::u16string_view path) {
    std::u16string shown;
    shown.reserve(path.size());
    ForEachPart(
        path, [&](std::u16string_view run) { shown += Utf8ToUtf16(ShownText(Utf16ToUtf8(run))); },
        [&](std::uint8_t byte) {
            const char native = static_cast<char>(byte);
            shown += Utf8ToUtf16(ShownText(std::string_view(&native, 1)));
        });
    return shown;
}

std::string ShownPathUtf8(std::u16string_view path) {
    return Utf16ToUtf8(ShownPath(path));
}

}  // namespace platform
