#include "cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ostream>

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

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out), buffer_(kBufferSize) {}

JsonWriter::~JsonWriter() {
    Finish();
}

bool JsonWriter::Finish() {
    if (used_ > 0 && !failed_)
        out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
    failed_ = failed_ || !out_;
    return !failed_;
}

char* JsonWriter::Room(std::size_t size) {
    if (used_ + size > buffer_.size()) {
        Finish();
        if (size > buffer_.size())
            buffer_.resize(size);
    }
    return buffer_.data() + used_;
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
    if (filled_.empty())
        return;
    const std::size_t indent = kIndentWidth * filled_.size();
    char* at = Room(2 + indent);
    if (filled_.back() != 0)
        *at++ = ',';
    *at++ = '\n';
    std::memset(at, ' ', indent);
    used_ = static_cast<std::size_t>(at + indent - buffer_.data());
    filled_.back() = 1;
}

void JsonWriter::Close(char bracket) {
    const bool filled = filled_.back() != 0;
    filled_.pop_back();
    const std::size_t indent = kIndentWidth * filled_.size();
    char* at = Room(2 + indent);
    if (filled) {
        *at++ = '\n';
        std::memset(at, ' ', indent);
        at += indent;
    }
    *at++ = bracket;
    used_ = static_cast<std::size_t>(at - buffer_.data());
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
    AppendQuoted(key);
    Append(": ");
    afterKey_ = true;
}

void JsonWriter::Number(std::int64_t value) {
    BeforeValue();
    char* at = Room(24);
    used_ = static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - buffer_.data());
}

void JsonWriter::Null() {
    BeforeValue();
    Append("null");
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendQuoted(text);
}

// Quote, backslash and the control characters escaped as nlohmann escapes
// them (\b \f \n \r \t, else \u00xx); every other byte as it is.
void JsonWriter::AppendQuoted(std::string_view text) {
    char* at = Room(2 + 6 * text.size());
    *at++ = '"';
    for (const char c : text) {
        const char* escape = kEscapes.text[static_cast<unsigned char>(c)];
        if (escape[0] == 0) {
            *at++ = c;
        } else {
            for (; *escape != 0; ++escape)
                *at++ = *escape;
        }
    }
    *at++ = '"';
    used_ = static_cast<std::size_t>(at - buffer_.data());
}

}  // namespace cli
