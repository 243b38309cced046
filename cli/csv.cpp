#include "cli/csv.h"

namespace cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark))
            text_.remove_prefix(kByteOrderMark.size());
    }

    CsvDocument Read() {
        CsvDocument document;
        while (pos_ < text_.size()) {
            if (AtLineEnd()) {
                SkipLineEnd();
                continue;
            }
            CsvRecord record;
            record.line = line_;
            if (!ReadRecord(record.fields)) {
                document.records.clear();
                document.error = error_;
                return document;
            }
            document.records.push_back(std::move(record));
        }
        return document;
    }

  private:
    bool AtLineEnd() const {
        return text_[pos_] == '\n' ||
               (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
    }
    void SkipLineEnd() {
        pos_ += text_[pos_] == '\r' ? 2u : 1u;
        ++line_;
        lineStart_ = pos_;
    }
    bool Fail(std::size_t at, std::size_t line, std::size_t lineStart, const std::string& what) {
        error_ = "line " + std::to_string(line) + ", character " +
                 std::to_string(at - lineStart + 1) + ": " + what;
        return false;
    }

    // One record up to and including its line end (or the end of the text).
    bool ReadRecord(std::vector<std::string>& fields) {
        for (;;) {
            std::string field;
            if (!(pos_ < text_.size() && text_[pos_] == '"' ? ReadQuoted(field) : ReadPlain(field)))
                return false;
            fields.push_back(std::move(field));
            if (pos_ >= text_.size())
                return true;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            SkipLineEnd();  // ReadPlain and ReadQuoted stop only before one
            return true;
        }
    }

    bool ReadPlain(std::string& field) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
            if (text_[pos_] == '"')
                return Fail(pos_, line_, lineStart_,
                            "a quote inside a field that does not start with one (a field "
                            "holding quotes is written in quotes, each quote doubled)");
            if (text_[pos_] == '\r')
                return Fail(pos_, line_, lineStart_,
                            "a carriage return outside quotes that does not end the line");
            ++pos_;
        }
        field.assign(text_.substr(start, pos_ - start));
        return true;
    }

    bool ReadQuoted(std::string& field) {
        const std::size_t openAt = pos_, openLine = line_, openLineStart = lineStart_;
        ++pos_;
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            if (quote == std::string_view::npos)
                return Fail(openAt, openLine, openLineStart,
                            "the quote that opens this field is never closed");
            for (std::size_t i = pos_; i < quote; ++i)
                if (text_[i] == '\n') {
                    ++line_;
                    lineStart_ = i + 1;
                }
            field.append(text_.substr(pos_, quote - pos_));
            pos_ = quote + 1;
            if (pos_ < text_.size() && text_[pos_] == '"') {
                field.push_back('"');
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
                return Fail(pos_, line_, lineStart_,
                            "text after the closing quote of a field (a quote inside a "
                            "quoted field is doubled)");
            return true;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::string error_;
};

}  // namespace

CsvDocument ReadCsv(std::string_view text) {
    return Reader(text).Read();
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

namespace {

bool StartsAFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Apostrophes, then a character that starts a formula.
bool IsProtected(std::string_view text) {
    const auto first = text.find_first_not_of('\'');
    return first != 0 && first != std::string_view::npos && StartsAFormula(text[first]);
}

}  // namespace

std::string ProtectFromFormula(std::string_view text) {
    if ((!text.empty() && StartsAFormula(text.front())) || IsProtected(text))
        return "'" + std::string(text);
    return std::string(text);
}

std::string UnprotectFromFormula(std::string_view text) {
    return std::string(IsProtected(text) ? text.substr(1) : text);
}

}  // namespace cli
