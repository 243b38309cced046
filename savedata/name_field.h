#pragma once
// Names in EDIT.bin: UTF-8 in fixed-width fields, ending at the first zero
// byte or at the end of the field.

#include <cstddef>
#include <string>
#include <string_view>

#include "savedata/bytes.h"

namespace savedata {

// The field's text before its first zero, at most maxUnits UTF-16 units.
// Malformed UTF-8 shows as U+FFFD.
std::u16string DecodeNameField(ConstBytes field, std::size_t maxUnits);

// Writes the name's UTF-8 bytes from the field's first byte, cut after the
// last whole character that fits, and one zero byte after them when there
// is room. The field's later bytes keep their old contents; nothing outside
// the field is written.
void EncodeNameField(Bytes field, std::u16string_view name);

// The name as a field of fieldSize bytes keeps it: cut after the last whole
// character that fits.
std::u16string StoredName(std::u16string_view name, std::size_t fieldSize);

}  // namespace savedata
