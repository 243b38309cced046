/*
 * Walks the text byte by byte, replacing control characters and copying other bytes unchanged, so
 * the rest of the UTF-8 survives as it was.
 */
#include "savedata/control_escapes.h"

#include <cstdio>

namespace savedata {
namespace {

bool IsC0OrDel(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
bool IsC1At(std::string_view text, std::size_t i) {
    // A C2 that ends the text fails the length test before the next byte is read, and is copied as
    // is.
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char escape[8];
        if (IsC0OrDel(c)) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
        } else if (IsC1At(text, i)) {
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            shown.push_back(text[i]);
            continue;
        }
        shown += escape;
    }
    return shown;
}

}  // namespace savedata
