#pragma once
// Numbers read from text the two ways the platform's programs read them:
// the dialog manager's conversion of an edit field (GetDlgItemInt), which
// gives 0 on overflow, and the C library's wide-string-to-long conversion,
// which saturates.

#include <cstdint>
#include <string_view>

namespace platform {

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
