/*
 * Cuts a language file's bytes into lines of UTF-16 units and splits a line into its leading
 * number and its text. The reader only moves forward: ReadLine is built on ReadUnit, and both
 * share one position and one end flag. LineNumber and LineText keep no state.
 */
#include "language/utf16_lines.h"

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

bool CUtf16LineReader::ReadUnit(char16_t& unit) {
    // position_ never passes the size, so the subtraction cannot wrap.
    if (file_.size() - position_ < 2) {
        atEnd_ = true;
        return false;
    }
    unit = static_cast<char16_t>(file_[position_] | (file_[position_ + 1] << 8));
    position_ += 2;
    return true;
}

bool CUtf16LineReader::ReadLine(std::u16string& line) {
    line.clear();
    char16_t unit = 0;
    // The length is tested first, so a full line takes no further unit.
    while (line.size() < kMaxLineUnits && ReadUnit(unit)) {
        line.push_back(unit);
        if (unit == u'\n') {
            break;
        }
    }
    return !line.empty();
}

std::int32_t LineNumber(std::u16string_view line) {
    return platform::WideToLong(line);
}

std::u16string LineText(std::u16string_view line) {
    line = AsCString(line);
    while (!line.empty() && IsLineEnd(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsLineEnd(line.back())) {
        line.remove_suffix(1);
    }
    // For example, "1001 Open\r\n" is trimmed to nine units and yields "Open".
    if (line.size() <= kTextColumn) {
        return {};
    }
    return std::u16string(line.substr(kTextColumn));
}

}  // namespace language
