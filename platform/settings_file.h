#pragma once
// A settings (INI) file with the two profile operations the editor needs:
// "[section]" and "key=value" lines, names compared without regard to case,
// white space around names and values ignored.

#include <string>
#include <string_view>

namespace platform {

// The key's value read as a decimal integer (optional sign, digits up to the
// first other character, no digits giving 0); defaultValue when the file,
// section or key does not exist.
int ReadProfileInt(const std::u16string& file, std::u16string_view section, std::u16string_view key,
                   int defaultValue);

// Sets the key's text, keeping every other line of the file as it was and
// creating the file, the section or the key as needed.
bool WriteProfileString(const std::u16string& file, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value);

}  // namespace platform
