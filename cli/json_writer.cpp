#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <ostream>

#include "platform/text.h"

namespace cli {
namespace {

// Written out in pieces of this size, so the text of a whole league is never
// held at once.
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kIndentWidth = 2;

constexpr char kHex[] = "0123456789abcdef";

// The escape of each byte below 0x20 and of the two that must be escaped;
// empty for a byte written as it is.
struct Escapes {
    char text[256][7] = {};
};

constexpr Escapes MakeEscapes() {
    Escapes e;
    for (unsigned c = 0; c < 0x20; ++c) {
        const char u[7] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF], 0};
        std::copy(u, u + 7, e.text[c]);
    }
    const auto shortForm = [&e](unsigned char c, char letter) {
        e.text[c][0] = '\\';
        e.text[c][1] = letter;
        e.text[c][2] = 0;
    };
    shortForm('"', '"');
    shortForm('\\', '\\');
    shortForm('\b', 'b');
    shortForm('\f', 'f');
    shortForm('\n', 'n');
    shortForm('\r', 'r');
    shortForm('\t', 't');
    return e;
}

constexpr Escapes kEscapes = MakeEscapes();

// A line break and the indent of the next line are copied as one block of
// this size, whatever the indent, while it fits; the bytes past the indent
// are overwritten by what follows.
constexpr std::size_t kBreakBlock = 32;

constexpr std::array<char, kBreakBlock> MakeBreak() {
    std::array<char, kBreakBlock> b{};
    b.fill(' ');
    b[0] = '\n';
    return b;
}

constexpr std::array<char, kBreakBlock> kBreak = MakeBreak();

char* PutBreak(char* at, std::size_t indent) {
    if (indent < kBreakBlock) [[likely]] {
        std::memcpy(at, kBreak.data(), kBreakBlock);
        return at + 1 + indent;
    }
    *at++ = '\n';
    std::memset(at, ' ', indent);
    return at + indent;
}

// The text of 0 to 999: up to three digits, then their count.
struct SmallNumber {
    char text[4];
};

constexpr std::array<SmallNumber, 1000> MakeSmallNumbers() {
    std::array<SmallNumber, 1000> t{};
    for (std::size_t v = 0; v < t.size(); ++v) {
        char* out = t[v].text;
        if (v >= 100) {
            *out++ = static_cast<char>('0' + v / 100);
        }
        if (v >= 10) {
            *out++ = static_cast<char>('0' + v / 10 % 10);
        }
        *out++ = static_cast<char>('0' + v % 10);
        t[v].text[3] = static_cast<char>(out - t[v].text);
    }
    return t;
}

constexpr std::array<SmallNumber, 1000> kSmallNumbers = MakeSmallNumbers();

// The values of the save are small: 0 to 999 from the table, copied as four
// bytes (the fourth is overwritten by what follows). at has room for 24
// bytes.
char* PutNumber(char* at, std::int64_t value) {
    if (value < 0 || value >= 1000) [[unlikely]] {
        return std::to_chars(at, at + 24, value).ptr;
    }
    const SmallNumber& n = kSmallNumbers[static_cast<std::size_t>(value)];
    std::memcpy(at, n.text, 4);
    return at + n.text[3];
}

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out), buffer_(kBufferSize) {}

JsonWriter::~JsonWriter() {
    Finish();
}

bool JsonWriter::Finish() {
    if (used_ > 0 && !failed_) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    }
    used_ = 0;
    failed_ = failed_ || !out_;
    return !failed_;
}

void JsonWriter::Spill(std::size_t size) {
    Finish();
    if (size > buffer_.size()) {
        buffer_.resize(size);
    }
}

void JsonWriter::Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
}

// Places the next value: after its key, or on a line of its own in the
// container that holds it.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (filled_.empty()) {
        return;
    }
    const std::size_t indent = kIndentWidth * filled_.size();
    char* at = Room(2 + indent);
    if (filled_.back() != 0) {
        *at++ = ',';
    }
    Wrote(PutBreak(at, indent));
    filled_.back() = 1;
}

void JsonWriter::Close(char bracket) {
    const bool filled = filled_.back() != 0;
    filled_.pop_back();
    const std::size_t indent = kIndentWidth * filled_.size();
    char* at = Room(2 + indent);
    if (filled) {
        at = PutBreak(at, indent);
    }
    *at++ = bracket;
    Wrote(at);
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Append("{");
    filled_.push_back(0);
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Append("[");
    filled_.push_back(0);
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    char* at = Room(key.size() + 4);
    *at++ = '"';
    std::memcpy(at, key.data(), key.size());
    at += key.size();
    std::memcpy(at, "\": ", 3);
    Wrote(at + 3);
    afterKey_ = true;
}

void JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    Wrote(PutNumber(Room(24), value));
}

// One reservation and one loop for the whole array: these arrays are most
// of a dump's text.
void JsonWriter::Numbers(std::span<const std::uint8_t> values) {
    BeginArray();
    if (values.empty()) {
        EndArray();
        return;
    }
    const std::size_t indent = kIndentWidth * filled_.size();
    constexpr std::size_t kDigits = 3;
    char* at = Room(values.size() * (2 + indent + kDigits));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            *at++ = ',';
        }
        at = PutBreak(at, indent);
        at = PutNumber(at, values[i]);
    }
    Wrote(at);
    filled_.back() = 1;
    EndArray();
}

void JsonWriter::Null() {
    BeforeValue();
    Append("null");
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendQuoted(text);
}

void JsonWriter::String(std::u16string_view text) {
    converted_.clear();
    platform::AppendUtf16AsUtf8(converted_, text);
    String(std::string_view(converted_));
}

// Quote, backslash and the control characters escaped as nlohmann escapes
// them (\b \f \n \r \t, else \u00xx); every other byte as it is.
void JsonWriter::AppendQuoted(std::string_view text) {
    char* at = Room(2 + 6 * text.size());
    *at++ = '"';
    for (const char c : text) {
        const char* escape = kEscapes.text[static_cast<unsigned char>(c)];
        if (escape[0] == 0) [[likely]] {
            *at++ = c;
        } else {
            for (; *escape != 0; ++escape) {
                *at++ = *escape;
            }
        }
    }
    *at++ = '"';
    Wrote(at);
}

}  // namespace cli
