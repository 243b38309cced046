#include "language/utf16_lines.h"

#include <span>

#include "platform/files.h"
#include "platform/number_text.h"

namespace language {
namespace {

constexpr std::size_t kTextColumn = 5;

// The line as the C string routines see it: a stray NUL unit ends it.
std::u16string_view AsCString(std::u16string_view line) {
    return line.substr(0, line.find(u'\0'));
}

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

bool CUtf16LineReader::Fill() {
    if (atEnd_)
        return false;
    // Keep an odd byte left from the previous read so that units never split.
    const std::size_t kept = size_ - position_;
    if (kept > 0)
        buffer_[0] = buffer_[position_];
    const std::size_t got = file_.Read(std::span(buffer_).subspan(kept));
    position_ = 0;
    size_ = kept + got;
    if (size_ < 2) {
        atEnd_ = true;
        return false;
    }
    return true;
}

bool CUtf16LineReader::ReadUnit(char16_t& unit) {
    if (size_ - position_ < 2 && !Fill())
        return false;
    unit = static_cast<char16_t>(buffer_[position_] | (buffer_[position_ + 1] << 8));
    position_ += 2;
    return true;
}

bool CUtf16LineReader::ReadLine(std::u16string& line) {
    line.clear();
    char16_t unit = 0;
    while (line.size() < kMaxLineUnits && ReadUnit(unit)) {
        line.push_back(unit);
        if (unit == u'\n')
            break;
    }
    return !line.empty();
}

std::int32_t LineNumber(std::u16string_view line) {
    return platform::WideToLong(line);
}

std::u16string LineText(std::u16string_view line) {
    line = AsCString(line);
    while (!line.empty() && IsLineEnd(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsLineEnd(line.back()))
        line.remove_suffix(1);
    if (line.size() <= kTextColumn)
        return {};
    return std::u16string(line.substr(kTextColumn));
}

}  // namespace language
