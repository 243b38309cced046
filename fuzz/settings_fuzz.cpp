// libFuzzer target: the settings file. A fuzzed file is read, one key is
// written, and the file read again: the key must read back as the value
// written (as this target parses it), every other line of the file must be
// where it was, unchanged, and the file must keep its form (a byte order
// mark, UTF-16). Only UTF-16 that cannot be written back exactly may be
// refused, and is then left as it was.
//
// Input:  sectionLen:u8 section keyLen:u8 key valueLen:u8 value file-text
// Names lose the characters that cannot stand in a name ('[', ']', '=',
// line ends, NUL) and the blanks around them; an empty name is skipped.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

// Taken from the input: a length byte, then that many bytes (fewer at the end).
std::string_view Take(std::string_view& in) {
    if (in.empty()) {
        return {};
    }
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(in[0]), in.size() - 1);
    const auto piece = in.substr(1, length);
    in.remove_prefix(1 + length);
    return piece;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(std::string s) {
    while (!s.empty() && Blank(s.front())) {
        s.erase(s.begin());
    }
    while (!s.empty() && Blank(s.back())) {
        s.pop_back();
    }
    return s;
}

std::string Name(std::string_view raw) {
    std::string name;
    for (const char c : raw) {
        if (c != '[' && c != ']' && c != '=' && c != '\n' && c != '\r' && c != '\0') {
            name.push_back(c);
        }
    }
    return Trimmed(name);
}

// The lines as the settings file splits them: at each line feed, a carriage
// return before it dropped, no line after a final line feed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Optional sign, digits up to the first other character, wrapping as a
// 32-bit unsigned value does; blanks around the value are not part of it.
int Decimal(const std::string& value) {
    const std::string s = Trimmed(value);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i++] == '-';
    }
    std::uint32_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10u + static_cast<std::uint32_t>(s[i] - '0');
    }
    return static_cast<int>(negative ? 0u - v : v);
}

// The text of a file's bytes and the mark it begins with, as Windows'
// profile functions read them; exact false when UTF-16 holds an odd byte or
// a lone surrogate.
struct FileText {
    std::string mark;
    std::string text;
    bool exact = true;
};

FileText Decoded(const std::string& bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return {bytes.substr(0, 3), bytes.substr(3)};
    }
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) {
        return {"", bytes};
    }
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(little ? a | b << 8 : a << 8 | b));
    }
    std::string text = platform::Utf16ToUtf8(units);
    const bool exact = bytes.size() % 2 == 0 && platform::Utf8ToUtf16(text) == units;
    return {bytes.substr(0, 2), std::move(text), exact};
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder for the file, in memory where the system has one, removed at the end.
class Scratch {
  public:
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "gaffer-settings-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        folder_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path File() const { return folder_ / "OPTION.ini"; }

  private:
    fs::path folder_;
};

const fs::path& ScratchFile() {
    static const Scratch scratch;
    static const fs::path file = scratch.File();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string section = Name(Take(in));
    const std::string key = Name(Take(in));
    std::string value(Take(in));
    std::erase_if(value, [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
    const std::string before(in);
    if (section.empty() || key.empty()) {
        return 0;
    }
    const fs::path& file = ScratchFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
    }
    const std::u16string path = platform::Utf8ToUtf16(file.string());
    const std::u16string wideSection = platform::Utf8ToUtf16(section);
    const std::u16string wideKey = platform::Utf8ToUtf16(key);
    (void)platform::ReadProfileInt(path, wideSection, wideKey, -1);
    const FileText old = Decoded(before);
    if (!platform::WriteProfileString(path, wideSection, wideKey, platform::Utf8ToUtf16(value))) {
        Check(!old.exact, "a key could not be written");
        Check(ReadText(file) == before, "a file refused was changed");
        return 0;
    }
    const FileText written = Decoded(ReadText(file));
    Check(written.mark == old.mark, "the file lost its form");
    // The names and the value went through UTF-16; malformed bytes came back
    // as U+FFFD, which is what was written.
    const std::string writtenValue = platform::Utf16ToUtf8(platform::Utf8ToUtf16(value));
    Check(platform::ReadProfileInt(path, wideSection, wideKey, -1) == Decimal(writtenValue),
          "the key does not read back as written");

    const auto was = Lines(old.text);
    const auto now = Lines(written.text);
    const std::string entry = platform::Utf16ToUtf8(wideKey) + "=" + writtenValue;
    std::size_t changed = 0;
    if (now.size() == was.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != was[i]) {
                Check(now[i] == entry, "a line other than the key's changed");
                ++changed;
            }
        }
        Check(changed <= 1, "more than one line changed");
    } else if (now.size() == was.size() + 1) {
        std::size_t i = 0;
        while (i < was.size() && now[i] == was[i]) {
            ++i;
        }
        Check(now[i] == entry, "the line added is not the key's");
        Check(std::equal(was.begin() + static_cast<std::ptrdiff_t>(i), was.end(),
                         now.begin() + static_cast<std::ptrdiff_t>(i) + 1),
              "lines after the added key changed");
    } else {
        Check(now.size() == was.size() + 2, "lines were lost or more than two added");
        Check(std::equal(was.begin(), was.end(), now.begin()), "an old line changed");
        Check(now[was.size()] == "[" + platform::Utf16ToUtf8(wideSection) + "]" &&
                  now[was.size() + 1] == entry,
              "a new section is not the header and the key");
    }
    return 0;
}
