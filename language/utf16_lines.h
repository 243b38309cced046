#pragma once
// The line format of the language files: UTF-16 little-endian code units,
// read the way the C library's wide line reader reads a stream opened in
// binary mode (no conversion of line ends, at most 99 units per read). The
// units are char16_t everywhere: wchar_t is 32 bits wide on Linux.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace language {

class CUtf16LineReader {
  public:
    // A line buffer of 100 units, one of them kept for the terminator.
    static constexpr std::size_t kMaxLineUnits = 99;

    // Reads the whole file's bytes, which must outlive the reader.
    explicit CUtf16LineReader(std::span<const std::uint8_t> file) : file_(file) {}

    // One unit, or false at the end of the file.
    bool ReadUnit(char16_t& unit);
    // Units up to and including a line feed, at most kMaxLineUnits of them;
    // the rest of a longer line comes with the next call. False when not a
    // single unit was left.
    bool ReadLine(std::u16string& line);
    // True once a read has run into the end of the file, even if that read
    // still returned a line. A lone byte left over at the end of the file
    // counts as the end.
    bool AtEnd() const { return atEnd_; }

  private:
    std::span<const std::uint8_t> file_;
    std::size_t position_ = 0;
    bool atEnd_ = false;
};

// The line's leading decimal number as the standard wide-string-to-integer
// conversion reads it: leading white space skipped, an optional sign, digits
// up to the first other character, 0 without digits. Out-of-range values
// saturate at the limits of a 32-bit long, as on the platform the files come
// from.
std::int32_t LineNumber(std::u16string_view line);

// The line's text: everything from its sixth unit on, after carriage returns
// and line feeds are trimmed from both ends; empty when less is left.
std::u16string LineText(std::u16string_view line);

}  // namespace language
