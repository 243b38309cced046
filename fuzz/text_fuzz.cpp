// libFuzzer target: UTF-8 <-> UTF-16 against a decoder written here, plain
// and unoptimised, from the Unicode standard's table of well-formed byte
// sequences (Table 3-7) and its practice of one U+FFFD per maximal subpart.
//
// The input is read twice: as UTF-8 bytes, and as UTF-16LE code units (a
// last odd byte dropped). Both conversions must give the reference's text
// exactly, and well-formed text must come back unchanged from a round trip.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/native_path.h"
#include "platform/text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "text_fuzz: %s\n", what);
        std::abort();
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Table 3-7: for each first byte, how many bytes follow and the range the
// second one must lie in (every later one lies in 80..BF).
struct Sequence {
    int following;  // -1: the byte never starts a sequence
    unsigned char low;
    unsigned char high;
};

Sequence SequenceOf(unsigned char first) {
    if (first < 0x80) {
        return {0, 0, 0};
    }
    if (first >= 0xC2 && first <= 0xDF) {
        return {1, 0x80, 0xBF};
    }
    if (first == 0xE0) {
        return {2, 0xA0, 0xBF};
    }
    if ((first >= 0xE1 && first <= 0xEC) || first == 0xEE || first == 0xEF) {
        return {2, 0x80, 0xBF};
    }
    if (first == 0xED) {
        return {2, 0x80, 0x9F};
    }
    if (first == 0xF0) {
        return {3, 0x90, 0xBF};
    }
    if (first >= 0xF1 && first <= 0xF3) {
        return {3, 0x80, 0xBF};
    }
    if (first == 0xF4) {
        return {3, 0x80, 0x8F};
    }
    return {-1, 0, 0};
}

// The reference decoder; malformed tells whether any U+FFFD was made.
std::u16string ReferenceUtf8ToUtf16(std::string_view in, bool& malformed) {
    std::u16string out;
    malformed = false;
    std::size_t i = 0;
    while (i < in.size()) {
        const auto first = static_cast<unsigned char>(in[i]);
        const Sequence seq = SequenceOf(first);
        if (seq.following < 0) {
            AppendUtf16(out, kReplacement);
            malformed = true;
            ++i;
            continue;
        }
        char32_t c = seq.following == 0 ? first : first & (0x3F >> seq.following);
        std::size_t taken = 1;
        bool whole = true;
        for (int k = 0; k < seq.following; ++k) {
            const unsigned char low = k == 0 ? seq.low : 0x80;
            const unsigned char high = k == 0 ? seq.high : 0xBF;
            if (i + taken >= in.size()) {
                whole = false;
                break;
            }
            const auto next = static_cast<unsigned char>(in[i + taken]);
            if (next < low || next > high) {
                whole = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        // A maximal subpart (the bytes taken) becomes one U+FFFD; the byte
        // that broke it starts the next sequence.
        if (!whole) {
            c = kReplacement;
            malformed = true;
        }
        AppendUtf16(out, c);
        i += taken;
    }
    return out;
}

std::string ReferenceUtf16ToUtf8(std::u16string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t unit = in[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    bool malformed = false;
    const std::u16string expected = ReferenceUtf8ToUtf16(utf8, malformed);
    const std::u16string decoded = platform::Utf8ToUtf16(utf8);
    Check(decoded == expected, "UTF-8 decoded otherwise than by the reference");
    if (!malformed) {
        Check(platform::Utf16ToUtf8(decoded) == utf8, "well-formed UTF-8 changed in a round trip");
    }

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const std::string encoded = platform::Utf16ToUtf8(units);
    Check(encoded == ReferenceUtf16ToUtf8(units), "UTF-16 encoded otherwise than by the reference");
    // Unpaired surrogates aside, UTF-16 comes back as it was.
    bool again = false;
    const std::u16string back = ReferenceUtf8ToUtf16(encoded, again);
    Check(!again, "the UTF-8 made from UTF-16 is not well-formed");
    Check(platform::Utf8ToUtf16(encoded) == back, "UTF-16 round trip differs from the reference");

    // A file name of any bytes reaches the system whole, and well-formed
    // UTF-8 reads as text does.
    const std::u16string path = platform::PathFromNative(utf8);
    Check(platform::NativePath(path) == utf8, "a name's bytes changed in a round trip as a path");
    if (!malformed) {
        Check(path == decoded, "a well-formed name reads otherwise as a path than as text");
    }
    return 0;
}
