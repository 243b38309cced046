/*
 * Writes a 32-bit word as fixed-width hexadecimal and reads decimal numbers out of UTF-16 text
 * under two sets of rules. Both readers walk the text once with an index: leading blanks, an
 * optional sign, then digits up to the first other unit. They part on a number that does not fit,
 * where DialogTextToInt gives 0 with its flag left false and WideToLong clamps to the nearer
 * limit. No state is shared between calls.
 */
#include "platform/number_text.h"

#include <cstdio>
#include <limits>

namespace platform {

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::uint32_t DialogTextToInt(std::u16string_view text, bool isSigned, bool* translated) {
    if (translated != nullptr) {
        *translated = false;
    }
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    unsigned long long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // text of any length cannot wrap the 64-bit accumulator: 4294967296 is refused at its
        // tenth digit.
        value = value * 10 + static_cast<unsigned>(text[i] - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return 0;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (isSigned) {
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                         : std::numeric_limits<int>::max();
        if (static_cast<long long>(value) > limit) {
            return 0;
        }
    }
    if (translated != nullptr) {
        *translated = true;
    }
    // Negated in 64 bits, then narrowed modulo 2^32: -1 becomes 0xFFFFFFFF.
    return negative ? static_cast<std::uint32_t>(-static_cast<long long>(value))
                    : static_cast<std::uint32_t>(value);
}

std::int32_t WideToLong(std::u16string_view text) {
    text = text.substr(0, text.find(u'\0'));
    auto isWhiteSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    std::size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a magnitude; past 2^31 only saturation matters.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Once past 2^31 further digits are skipped, so magnitude stays below 2^31 * 10 + 10 and
        // cannot overflow.
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (text[i] - u'0');
        }
    }
    if (negative) {
        return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                                   : static_cast<std::int32_t>(-magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(magnitude);
}

}  // namespace platform
