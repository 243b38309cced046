#include "cli/name_text.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/terminal_text.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/name_field.h"

namespace cli {
namespace {

using savedata::edit::kPlayerNameSize;

// Each step of decoding gives at least as many bytes of UTF-8 as it took
// (a malformed sequence of up to three bytes becomes U+FFFD, three bytes),
// so a text cut at a character after this many bytes still gives more than
// the field holds, and the same first characters as the whole.
constexpr std::size_t kReadBytes = 4 * kPlayerNameSize;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t cut = bytes;
    while (cut > 0 && IsContinuation(text[cut])) {
        --cut;
    }
    return text.substr(0, cut);
}

// What Windows-1252 reads the bytes 0x80 to 0x9F as; the five it leaves
// undefined read as Latin-1's control characters, as Windows reads them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte a character was read from as Windows-1252 or Latin-1, or none.
std::optional<char> ByteReadAs(char16_t c) {
    if (c <= 0xFF) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::u16string NameFromUtf8(std::string_view utf8) {
    return platform::Utf8ToUtf16(CutAtCharacter(utf8, kReadBytes));
}

std::string CheckNameText(std::string_view utf8) {
    if (utf8.empty()) {
        return "is empty: a player needs a name";
    }
    if (utf8.find('\0') != std::string_view::npos) {
        return "holds a zero character";
    }
    return {};
}

std::string CheckCharacterSetAccident(std::u16string_view oldName, std::u16string_view newName) {
    if (newName == oldName) {
        return {};
    }
    std::string bytes;
    for (const char16_t c : newName) {
        const auto byte = ByteReadAs(c);
        if (!byte) {
            return {};
        }
        bytes.push_back(*byte);
    }
    const std::u16string decoded = platform::Utf8ToUtf16(bytes);
    if (decoded != oldName || platform::Utf16ToUtf8(decoded) != bytes) {
        return {};
    }
    return "is " + QuotedEcho(platform::Utf16ToUtf8(oldName)) +
           " with its character set changed (its UTF-8 read as Windows-1252 or Latin-1, as a "
           "spreadsheet shows a file it opened in the wrong character set), not a new name: "
           "open the file as UTF-8 and make the change again";
}

std::string NameCutWarning(const std::u16string& name, std::string_view utf8) {
    const auto stored = savedata::StoredName(name, kPlayerNameSize);
    if (stored == name) {
        return {};
    }
    const std::string size =
        utf8.size() <= kEchoBytes ? " is " + std::to_string(utf8.size()) + " bytes of UTF-8," : ",";
    return QuotedEcho(utf8) + size + " more than the " + std::to_string(kPlayerNameSize) +
           " a name holds; stored as " + QuotedEcho(platform::Utf16ToUtf8(stored));
}

std::string QuotedEcho(std::string_view text) {
    const std::string_view cut = CutAtCharacter(text, kEchoBytes);
    const std::string quoted = nlohmann::json(std::string(cut))
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return TerminalText(quoted) +
           (cut.size() < text.size() ? "... (" + std::to_string(text.size()) + " bytes)" : "");
}

}  // namespace cli
