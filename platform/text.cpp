/*
 * Converts text between UTF-8 and UTF-16 and turns raw bytes into printable text. Decoding rests
 * on DecodeUtf8Step, which classifies the lead byte and reports a scalar, a length and whether the
 * sequence was well formed; the conversion and display loops advance by that length. The other
 * direction joins surrogate pairs before encoding. Each direction has one shared worker with a
 * flag: the UTF-8 functions put U+FFFD for what they cannot represent, while the WTF-8 ones carry
 * unpaired surrogates through. Nothing here keeps state between calls.
 */
#include "platform/text.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

struct LeadByte {
    int length;             // total bytes of the sequence, 0 for a byte that starts none
    std::uint8_t secondLo;  // range of the second byte; later bytes are always 80..BF
    std::uint8_t secondHi;
};

// Table 3-7 of the Unicode standard: well-formed UTF-8 byte sequences.
LeadByte Classify(std::uint8_t b) {
    if (b < 0x80) {
        return {1, 0, 0};
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    // After E0 a second byte below A0 would be an overlong form of something under U+0800; after
    // ED one above 9F would encode a surrogate.
    if (b == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (b >= 0xE1 && b <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    // F0 starts at 90 to exclude overlong forms of values under U+10000, and F4 stops at 8F
    // because U+10FFFF is the last code point.
    if (b == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (b == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    // Continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF end up here.
    return {0, 0, 0};
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200, give DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Surrogates are not rejected: D800 takes the three-byte branch and becomes ED A0 80, which
// AppendUtf16 relies on when it keeps unpaired ones.
void AppendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](char32_t v) {
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(v)));
    };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

bool IsSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

// An unpaired surrogate is written as keepUnpaired says: its own three
// bytes, or U+FFFD's.
void AppendUtf16(std::string& out, std::u16string_view utf16, bool keepUnpaired) {
    // Three bytes a unit is the upper bound, since a pair's two units need only four.
    out.reserve(out.size() + utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            // The low half was consumed with the high one; without this step it would be written
            // again as unpaired.
            ++i;
        } else if (IsSurrogate(u) && !keepUnpaired) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
}

// The surrogate WTF-8 writes at the start of bytes (three of them, ED
// A0..BF 80..BF), or 0.
char16_t EncodedSurrogate(std::string_view bytes) {
    if (bytes.size() < 3 || static_cast<std::uint8_t>(bytes[0]) != 0xED) {
        return 0;
    }
    const auto second = static_cast<std::uint8_t>(bytes[1]);
    const auto third = static_cast<std::uint8_t>(bytes[2]);
    if (second < 0xA0 || second > 0xBF || third < 0x80 || third > 0xBF) {
        return 0;
    }
    // ED A0 80 gives D800 and ED BF BF gives DFFF, so a match is never 0 and 0 can stand for none.
    return static_cast<char16_t>(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F));
}

// keepSurrogates: WTF-8, where ED A0..BF 80..BF is the unpaired surrogate
// it encodes rather than three ill-formed bytes.
std::u16string DecodeUtf8(std::string_view utf8, bool keepSurrogates) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Tested before the strict decoder, which accepts no second byte above 9F after ED and
        // would yield replacements instead.
        if (const char16_t surrogate = keepSurrogates ? EncodedSurrogate(utf8.substr(i)) : 0) {
            out.push_back(surrogate);
            i += 3;
            continue;
        }
        // A broken sequence yields one replacement for its maximal subpart;
        // the byte that broke it starts the next sequence.
        const Utf8Step step = DecodeUtf8Step(utf8.substr(i));
        if (step.valid) {
            AppendCodePoint(out, step.scalar);
        } else {
            out.push_back(kReplacement);
        }
        i += step.length;
    }
    return out;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

// The input must not be empty, as its first byte is read unchecked. The length returned is at
// least 1 even on failure, so callers' loops always advance.
Utf8Step DecodeUtf8Step(std::string_view utf8) {
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    const LeadByte kind = Classify(lead);
    if (kind.length == 0) {
        return {0, 1, false};
    }
    if (kind.length == 1) {
        return {lead, 1, true};
    }
    // Keeps the lead's payload bits: 0x0F for length 3, so E2 82 AC starts from 2 and grows to
    // 0x82, then 0x20AC.
    char32_t cp = lead & (0x7F >> kind.length);
    std::size_t taken = 1;
    for (; taken < static_cast<std::size_t>(kind.length); ++taken) {
        if (taken >= utf8.size()) {
            // Input that ends early counts the bytes present as one broken sequence: a final E2 82
            // has length 2.
            return {0, taken, false};
        }
        const auto b = static_cast<std::uint8_t>(utf8[taken]);
        const std::uint8_t lo = taken == 1 ? kind.secondLo : 0x80;
        const std::uint8_t hi = taken == 1 ? kind.secondHi : 0xBF;
        if (b < lo || b > hi) {
            // The offending byte is not counted: in E2 41 the length is 1, and 41 is then decoded
            // as "A".
            return {0, taken, false};
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, taken, true};
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return DecodeUtf8(utf8, false);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    AppendUtf16AsUtf8(out, utf16);
    return out;
}

void AppendUtf16AsUtf8(std::string& out, std::u16string_view utf16) {
    AppendUtf16(out, utf16, false);
}

std::string Utf16ToWtf8(std::u16string_view utf16) {
    std::string out;
    AppendUtf16(out, utf16, true);
    return out;
}

std::u16string Wtf8ToUtf16(std::string_view wtf8) {
    return DecodeUtf8(wtf8, true);
}

std::string ShownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Utf8Step step = DecodeUtf8Step(bytes.substr(i));
        if (!step.valid) {
            // Each byte of a broken sequence is shown by itself, so a cut-off E2 82 reads
            // \xE2\x82.
            for (std::size_t k = 0; k < step.length; ++k) {
                AppendEscape(shown, "\\x%02X", static_cast<std::uint8_t>(bytes[i + k]));
            }
        } else if (step.scalar == U'\n') {
            shown += "\\n";
        } else if (step.scalar == U'\t') {
            shown += "\\t";
        } else if (step.scalar == U'\r') {
            shown += "\\r";
        } else if (step.scalar < 0x20 || step.scalar == 0x7F) {
            AppendEscape(shown, "\\x%02X", static_cast<unsigned>(step.scalar));
        } else if (step.scalar >= 0x80 && step.scalar <= 0x9F) {
            AppendEscape(shown, "\\u%04X", static_cast<unsigned>(step.scalar));
        } else {
            shown.append(bytes.substr(i, step.length));
        }
        i += step.length;
    }
    return shown;
}

}  // namespace platform
