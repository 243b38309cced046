#pragma once
// Numbers as text: read the two ways the platform's programs read them (the
// dialog manager's conversion of an edit field, GetDlgItemInt, which gives 0
// on overflow, and the C library's wide-string-to-long conversion, which
// saturates), and written the one way every window and message writes them.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A whole number in decimal as the C library's %d and %u write it ("-12",
// "7415072"), in the UTF-16 of window text and names.
template <std::integral Number>
std::u16string DecimalText(Number value) {
    char digits[24] = {};  // a 64-bit value and its sign
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(digits, end);
}

// A checksum or other 32-bit word as the messages write it: "0x0BADF00D".
std::string Hex(std::uint32_t value);

// Leading blanks and tabs, an optional '-' when isSigned, then digits up to
// the first other character. 0 with *translated false when there are no
// digits or the value does not fit (UINT_MAX unsigned, the int range signed);
// a negative value comes back in two's complement.
std::uint32_t DialogTextToInt(std::u16string_view text, bool isSigned, bool* translated = nullptr);

// Leading white space skipped, an optional sign, digits up to the first
// other character, 0 without digits; a NUL unit ends the text. Values beyond
// a 32-bit long saturate at its limits.
std::int32_t WideToLong(std::u16string_view text);

}  // namespace platform
