#include "platform/settings_file.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/settings_replace.h"
#include "platform/text.h"

namespace platform {
namespace {

struct Line {
    std::string text;  // without its line end
};

// How the file is written. Windows' profile functions read a file that
// begins with UTF-16's byte order mark as UTF-16, and one that begins with
// UTF-8's (as Notepad saves) as UTF-8 after it; the file is written back in
// the form it was found in.
enum class Encoding { kBytes, kUtf8WithMark, kUtf16Le, kUtf16Be };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

struct SettingsText {
    std::vector<Line> lines;
    std::string newline = "\n";
    bool endsWithNewline = true;
    Encoding encoding = Encoding::kBytes;
    // False when the text read is not exactly what the file holds (UTF-16
    // with an odd byte or a lone surrogate): such a file is read, but
    // writing it back would change what the key's line does not own.
    bool exact = true;
};

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && space(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

struct Decoded {
    std::string text;
    Encoding encoding = Encoding::kBytes;
    bool exact = true;
};

Decoded Decode(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        return {std::string(bytes.substr(kUtf8Mark.size())), Encoding::kUtf8WithMark, true};
    }
    const bool little = bytes.starts_with(kUtf16LeMark);
    if (!little && !bytes.starts_with(kUtf16BeMark)) {
        return {std::string(bytes), Encoding::kBytes, true};
    }
    bytes.remove_prefix(2);
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    }
    std::string text = Utf16ToUtf8(units);
    const bool exact = bytes.size() % 2 == 0 && Utf8ToUtf16(text) == units;
    return {std::move(text), little ? Encoding::kUtf16Le : Encoding::kUtf16Be, exact};
}

std::string Encode(const std::string& text, Encoding encoding) {
    switch (encoding) {
        case Encoding::kBytes:
            return text;
        case Encoding::kUtf8WithMark:
            return std::string(kUtf8Mark) + text;
        case Encoding::kUtf16Le:
        case Encoding::kUtf16Be:
            break;
    }
    const bool little = encoding == Encoding::kUtf16Le;
    std::string bytes(little ? kUtf16LeMark : kUtf16BeMark);
    for (const char16_t unit : Utf8ToUtf16(text)) {
        const auto low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes.push_back(little ? low : high);
        bytes.push_back(little ? high : low);
    }
    return bytes;
}

SettingsText Parse(const std::vector<std::uint8_t>& bytes) {
    SettingsText parsed;
    Decoded decoded =
        Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    parsed.encoding = decoded.encoding;
    parsed.exact = decoded.exact;
    std::string all = std::move(decoded.text);
    if (all.find("\r\n") != std::string::npos) {
        parsed.newline = "\r\n";
    }
    parsed.endsWithNewline = all.empty() || all.back() == '\n';
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) {
            end = all.size();
        }
        std::string text = all.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        parsed.lines.push_back({std::move(text)});
        start = end + 1;
    }
    return parsed;
}

// "[name]" gives name; any other line gives none.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    const auto close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> SplitKey(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyValue{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Index of the section's header line, or none.
std::optional<std::size_t> FindSection(const SettingsText& text, std::string_view section) {
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const auto name = SectionName(text.lines[i].text);
        if (name && SameName(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

// One past the section's last line: the next header or the end of the file.
std::size_t SectionEnd(const SettingsText& text, std::size_t header) {
    std::size_t i = header + 1;
    while (i < text.lines.size() && !SectionName(text.lines[i].text)) {
        ++i;
    }
    return i;
}

std::optional<std::size_t> FindKey(const SettingsText& text, std::size_t header,
                                   std::string_view key) {
    const std::size_t end = SectionEnd(text, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto kv = SplitKey(text.lines[i].text);
        if (kv && SameName(kv->key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// Optional sign, then decimal digits up to the first other character.
int ParseDecimal(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int>(value);
}

// The file's bytes, in the form it was found in.
std::string Serialize(const SettingsText& text) {
    std::string out;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i].text;
        out += line;
        // A reader drops one carriage return before a line feed, so a line
        // whose text ends in one keeps it only behind a CR LF of its own.
        if (i + 1 < text.lines.size() || text.endsWithNewline) {
            out += !line.empty() && line.back() == '\r' ? std::string_view("\r\n")
                                                        : std::string_view(text.newline);
        }
    }
    return Encode(out, text.encoding);
}

// What the settings path itself names, a link not followed.
// The file's lines; none when it is missing or is not a regular file of a
// sensible size (so a FIFO is never waited on, a device never read).
std::optional<SettingsText> Load(const std::u16string& file) {
    std::string error;
    if (const auto bytes = ReadRegularFile(file, kMaxSettingsFileBytes, error)) {
        return Parse(*bytes);
    }
    return std::nullopt;
}

}  // namespace

int ReadProfileInt(const std::u16string& file, std::u16string_view section, std::u16string_view key,
                   int defaultValue) {
    const auto text = Load(file);
    if (!text) {
        return defaultValue;
    }
    const auto header = FindSection(*text, Utf16ToUtf8(section));
    if (!header) {
        return defaultValue;
    }
    const auto line = FindKey(*text, *header, Utf16ToUtf8(key));
    if (!line) {
        return defaultValue;
    }
    return ParseDecimal(SplitKey(text->lines[*line].text)->value);
}

bool WriteProfileString(const std::u16string& file, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value) {
    const std::string sectionName = Utf16ToUtf8(section);
    const std::string keyName = Utf16ToUtf8(key);
    if (file.empty() || Trim(sectionName).empty() || Trim(keyName).empty()) {
        return false;
    }
    const std::string entry = keyName + "=" + Utf16ToUtf8(value);

    // Checked before anything is read: a link (whatever it names) or a
    // special file is left as it is.
    const std::string native = NativePath(file);
    const PathKind kind = KindOf(native);
    if (kind == PathKind::kOther) {
        return false;
    }
    SettingsText text;
    if (kind == PathKind::kRegular) {
        // A file that cannot be read whole would lose its other lines.
        auto loaded = Load(file);
        if (!loaded || !loaded->exact) {
            return false;
        }
        text = std::move(*loaded);
    }
    text.endsWithNewline = true;

    if (const auto header = FindSection(text, sectionName)) {
        if (const auto line = FindKey(text, *header, keyName)) {
            text.lines[*line].text = entry;
        } else {
            // After the section's last non-blank line, so blank separators stay between sections.
            std::size_t at = SectionEnd(text, *header);
            while (at > *header + 1 && Trim(text.lines[at - 1].text).empty()) {
                --at;
            }
            text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), {entry});
        }
    } else {
        text.lines.push_back({"[" + sectionName + "]"});
        text.lines.push_back({entry});
    }
    return ReplaceWithoutFollowing(native, Serialize(text));
}

}  // namespace platform
