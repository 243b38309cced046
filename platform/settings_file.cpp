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

struct SettingsText {
    std::vector<Line> lines;
    std::string newline = "\n";
    bool endsWithNewline = true;
};

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

SettingsText Parse(const std::vector<std::uint8_t>& bytes) {
    SettingsText parsed;
    std::string all(bytes.begin(), bytes.end());
    if (all.find("\r\n") != std::string::npos)
        parsed.newline = "\r\n";
    parsed.endsWithNewline = all.empty() || all.back() == '\n';
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string text = all.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        parsed.lines.push_back({std::move(text)});
        start = end + 1;
    }
    return parsed;
}

// "[name]" gives name; any other line gives none.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> SplitKey(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyValue{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Index of the section's header line, or none.
std::optional<std::size_t> FindSection(const SettingsText& text, std::string_view section) {
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const auto name = SectionName(text.lines[i].text);
        if (name && SameName(*name, section))
            return i;
    }
    return std::nullopt;
}

// One past the section's last line: the next header or the end of the file.
std::size_t SectionEnd(const SettingsText& text, std::size_t header) {
    std::size_t i = header + 1;
    while (i < text.lines.size() && !SectionName(text.lines[i].text))
        ++i;
    return i;
}

std::optional<std::size_t> FindKey(const SettingsText& text, std::size_t header,
                                   std::string_view key) {
    const std::size_t end = SectionEnd(text, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto kv = SplitKey(text.lines[i].text);
        if (kv && SameName(kv->key, key))
            return i;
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
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

std::string Serialize(const SettingsText& text) {
    std::string out;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i].text;
        out += line;
        // A reader drops one carriage return before a line feed, so a line
        // whose text ends in one keeps it only behind a CR LF of its own.
        if (i + 1 < text.lines.size() || text.endsWithNewline)
            out += !line.empty() && line.back() == '\r' ? std::string_view("\r\n")
                                                        : std::string_view(text.newline);
    }
    return out;
}

// What the settings path itself names, a link not followed.
// The file's lines; none when it is missing or is not a regular file of a
// sensible size (so a FIFO is never waited on, a device never read).
std::optional<SettingsText> Load(const std::u16string& file) {
    std::string error;
    if (const auto bytes = ReadRegularFile(file, kMaxSettingsFileBytes, error))
        return Parse(*bytes);
    return std::nullopt;
}

}  // namespace

int ReadProfileInt(const std::u16string& file, std::u16string_view section, std::u16string_view key,
                   int defaultValue) {
    const auto text = Load(file);
    if (!text)
        return defaultValue;
    const auto header = FindSection(*text, Utf16ToUtf8(section));
    if (!header)
        return defaultValue;
    const auto line = FindKey(*text, *header, Utf16ToUtf8(key));
    if (!line)
        return defaultValue;
    return ParseDecimal(SplitKey(text->lines[*line].text)->value);
}

bool WriteProfileString(const std::u16string& file, std::u16string_view section,
                        std::u16string_view key, std::u16string_view value) {
    const std::string sectionName = Utf16ToUtf8(section);
    const std::string keyName = Utf16ToUtf8(key);
    if (file.empty() || Trim(sectionName).empty() || Trim(keyName).empty())
        return false;
    const std::string entry = keyName + "=" + Utf16ToUtf8(value);

    // Checked before anything is read: a link (whatever it names) or a
    // special file is left as it is.
    const std::string native = NativePath(file);
    const PathKind kind = KindOf(native);
    if (kind == PathKind::kOther)
        return false;
    SettingsText text;
    if (kind == PathKind::kRegular) {
        // A file that cannot be read whole would lose its other lines.
        auto loaded = Load(file);
        if (!loaded)
            return false;
        text = std::move(*loaded);
    }
    text.endsWithNewline = true;

    if (const auto header = FindSection(text, sectionName)) {
        if (const auto line = FindKey(text, *header, keyName)) {
            text.lines[*line].text = entry;
        } else {
            // After the section's last non-blank line, so blank separators stay between sections.
            std::size_t at = SectionEnd(text, *header);
            while (at > *header + 1 && Trim(text.lines[at - 1].text).empty())
                --at;
            text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), {entry});
        }
    } else {
        text.lines.push_back({"[" + sectionName + "]"});
        text.lines.push_back({entry});
    }
    return ReplaceWithoutFollowing(native, Serialize(text));
}

}  // namespace platform
