/*
 * Turns a path into one single-quoted shell word that keeps bytes outside valid UTF-8 as hex
 * escapes.
 */
#include "platform/shell_text.h"

#include <cstdio>

#include "platform/native_path.h"
#include "platform/text.h"

namespace platform {

std::string QuotedForShell(std::u16string_view path) {
    const std::string text = NativePath(path);
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8Step(std::string_view(text).substr(i));
        if (!step.valid) {
            char escape[16];
            // The first quote closes the running string and the last reopens it: "a" and byte 0xFF
            // give 'a'$'\xFF''. Only one byte is consumed, so decoding restarts at the next.
            std::snprintf(escape, sizeof escape, "'$'\\x%02X''",
                          static_cast<unsigned char>(text[i]));
            quoted += escape;
            ++i;
            continue;
        }
        const std::string_view character(text.data() + i, step.length);
        quoted += character == "'" ? std::string_view("'\\''") : character;
        i += step.length;
    }
    return quoted + "'";
}

}  // namespace platform
