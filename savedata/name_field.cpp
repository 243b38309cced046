#include "savedata/name_field.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace savedata {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of well-formed UTF-8 that ends on a character boundary
// and holds at most limit bytes.
std::size_t FittingPrefix(std::string_view utf8, std::size_t limit) {
    if (utf8.size() <= limit) {
        return utf8.size();
    }
    auto cut = limit;
    while (cut > 0 && IsContinuationByte(utf8[cut])) {
        --cut;
    }
    return cut;
}

}  // namespace

std::u16string DecodeNameField(ConstBytes field, std::size_t maxUnits) {
    std::string_view bytes(reinterpret_cast<const char*>(field.data()), field.size());
    // No multibyte character holds a zero byte: cutting first gives the same
    // name and spares converting the old bytes after it.
    bytes = bytes.substr(0, bytes.find('\0'));
    auto text = platform::Utf8ToUtf16(bytes);
    const auto end = std::min({text.find(u'\0'), maxUnits, text.size()});
    text.resize(end);
    return text;
}

void EncodeNameField(Bytes field, std::u16string_view name) {
    const auto utf8 = platform::Utf16ToUtf8(name);
    const auto length = FittingPrefix(utf8, field.size());
    std::copy_n(utf8.begin(), length, reinterpret_cast<char*>(field.data()));
    if (length < field.size()) {
        field[length] = 0;
    }
}

std::u16string StoredName(std::u16string_view name, std::size_t fieldSize) {
    std::vector<std::uint8_t> field(fieldSize, 0);
    EncodeNameField(field, name);
    return DecodeNameField(field, fieldSize);
}

}  // namespace savedata
