/*
 * Reads and writes comma-separated text, and recognises some tables saved in another format.
 * CsvReader walks the text once: Next parses a row through ReadPlain and ReadQuoted, while
 * PlainLine and SkipLine let a caller take a simple line whole. All of them move one shared
 * position and line count, and the first fault stops the reader for good. Fields are views where
 * possible, so the text must outlive them. ReadCsv gathers every row, AppendCsvField writes a
 * field, and the formula functions add and remove a leading apostrophe.
 */
#include "cli/csv.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

// The characters a plain field stops at: its end, or a fault.
constexpr auto kEndsPlainText = [] {
    std::array<bool, 256> ends{};
    for (const char c : {',', '"', '\r', '\n'}) {
        // The cast matters where char is signed: a byte of 128 or more would otherwise become a
        // negative index. ReadPlain looks up the same way.
        ends[static_cast<unsigned char>(c)] = true;
    }
    return ends;
}();

}  // namespace

CsvReader::CsvReader(std::string_view text, std::size_t maxFields)
    : text_(text), maxFields_(maxFields) {
    // The mark is cut off before any position is counted, so the first header letter is character
    // 1 in an error message.
    if (text_.starts_with(kUtf8ByteOrderMark)) {
        text_.remove_prefix(kUtf8ByteOrderMark.size());
    }
}

// Returns false both at the end of the text and on a fault; Error tells them apart. Each call
// clears the row and the rebuilt strings behind it, so fields from the previous row must not be
// used afterwards.
bool CsvReader::Next(CsvRow& row, std::size_t& fieldCount) {
    if (!error_.empty()) {
        return false;
    }
    // Blank lines yield no row, but SkipLineEnd still counts them, so later line numbers stay
    // right.
    while (pos_ < text_.size() && AtLineEnd()) {
        SkipLineEnd();
    }
    if (pos_ >= text_.size()) {
        return false;
    }
    // Recorded before the fields are read, since a quoted field may span lines and move line_ on.
    row.line = line_;
    row.fields.clear();
    unescaped_.clear();
    fieldCount = 0;
    for (;;) {
        // Fields past the limit are still parsed and counted, just not kept: with a limit of 3, a
        // row of five gives fieldCount 5 and three views.
        const bool keep = fieldCount < maxFields_;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            std::string_view field;
            if (!ReadQuoted(keep ? &field : nullptr)) {
                return false;
            }
            if (keep) {
                row.fields.push_back(field);
            }
        } else {
            // The view is made here from the positions, not handed back
            // through memory: the hot path of a large roster.
            const std::size_t start = pos_;
            if (!ReadPlain()) {
                return false;
            }
            if (keep) {
                row.fields.emplace_back(text_.data() + start, pos_ - start);
            }
        }
        ++fieldCount;
        // A comma always promises another field, even at the end of the text: "a,b," gives three,
        // the last one empty.
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (pos_ < text_.size()) {
            SkipLineEnd();  // ReadPlain and ReadQuoted stop only before one
        }
        return true;
    }
}

// Offers the next line without moving on; SkipLine then takes it. No value means the end, an
// earlier fault, or a line that is blank or holds a quote or stray carriage return, which is left
// to Next.
std::optional<std::string_view> CsvReader::PlainLine() {
    if (!error_.empty() || pos_ >= text_.size()) {
        return std::nullopt;
    }
    const std::string_view rest = text_.substr(pos_);
    const std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    plainEnd_ = pos_ + line.size() + (newline == std::string_view::npos ? 0 : 1);
    // A carriage return is dropped only in front of a newline. At the very end of the text it
    // stays, the line is refused here, and Next reports it as a fault.
    if (newline != std::string_view::npos && line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (line.empty() || line.find('"') != std::string_view::npos ||
        line.find('\r') != std::string_view::npos) {
        return std::nullopt;
    }
    return line;
}

// Valid only straight after PlainLine has returned a line, because plainEnd_ is set there.
void CsvReader::SkipLine() {
    pos_ = plainEnd_;
    ++line_;
    lineStart_ = pos_;
}

// Callers must have checked that pos_ is inside the text. A carriage return counts only together
// with the newline after it.
bool CsvReader::AtLineEnd() const {
    return text_[pos_] == '\n' ||
           (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
}

void CsvReader::SkipLineEnd() {
    // Called only at a line end, so a carriage return here is known to have its newline: two bytes
    // to pass, otherwise one.
    pos_ += text_[pos_] == '\r' ? 2u : 1u;
    ++line_;
    lineStart_ = pos_;
}

bool CsvReader::Fail(std::size_t at, std::size_t line, std::size_t lineStart,
                     const std::string& what) {
    // Positions are shown counting from 1: a fault at 12 in a line starting at 10 is character 3.
    // A non-empty error_ is also what makes Next and PlainLine refuse further work, and the
    // constant false lets callers return this result directly.
    error_ = "line " + std::to_string(line) + ", character " + std::to_string(at - lineStart + 1) +
             ": " + what;
    return false;
}

// Moves past a field that is not quoted.
bool CsvReader::ReadPlain() {
    // The hot loop of a large roster: one table look-up a character.
    while (pos_ < text_.size() && !kEndsPlainText[static_cast<unsigned char>(text_[pos_])]) {
        ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] == '"') {
        return Fail(pos_, line_, lineStart_,
                    "a quote inside a field that does not start with one (a field "
                    "holding quotes is written in quotes, each quote doubled)");
    }
    if (pos_ < text_.size() && text_[pos_] == '\r' && !AtLineEnd()) {
        return Fail(pos_, line_, lineStart_,
                    "a carriage return outside quotes that does not end the line");
    }
    return true;
}

// field: where the text goes, or none for a field past the ones kept.
// A quoted field is a view of the text between its quotes unless it holds
// doubled quotes; only then is it built anew.
bool CsvReader::ReadQuoted(std::string_view* field) {
    // Kept because doubled quotes send the loop round again and line_ may have moved by then; an
    // unclosed quote is reported where it opened.
    const std::size_t openAt = pos_, openLine = line_, openLineStart = lineStart_;
    ++pos_;
    const std::size_t start = pos_;
    std::string* built = nullptr;
    for (;;) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) {
            return Fail(openAt, openLine, openLineStart,
                        "the quote that opens this field is never closed");
        }
        // Newlines inside quotes belong to the field but still count as lines, which keeps later
        // error positions right.
        for (std::size_t i = pos_; i < quote; ++i) {
            if (text_[i] == '\n') {
                ++line_;
                lineStart_ = i + 1;
            }
        }
        const bool doubled = quote + 1 < text_.size() && text_[quote + 1] == '"';
        if (field != nullptr && (doubled || built != nullptr)) {
            if (built == nullptr) {
                // Row fields are views into these strings, so unescaped_ must keep its elements in
                // place as it grows.
                built = &unescaped_.emplace_back(text_.substr(start, pos_ - start));
            }
            // A doubled quote is copied once, by taking the piece up to and including its first
            // half. For "a""b" the first round appends a and one quote, the second appends b. The
            // closing quote is left out.
            built->append(text_.substr(pos_, quote + (doubled ? 1 : 0) - pos_));
        }
        if (doubled) {
            pos_ = quote + 2;
            continue;
        }
        if (field != nullptr) {
            *field =
                built != nullptr ? std::string_view(*built) : text_.substr(start, quote - start);
        }
        pos_ = quote + 1;
        // After the closing quote only a comma, a line end or the end of the text may follow.
        if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
            return Fail(pos_, line_, lineStart_,
                        "text after the closing quote of a field (a quote inside a "
                        "quoted field is doubled)");
        }
        return true;
    }
}

namespace {

// What the reader takes, said once for every kind of file it does not.
constexpr std::string_view kSaveAsCsv =
    "save it as CSV with commas in UTF-8 (Excel: \"CSV UTF-8 (Comma delimited)\"; "
    "LibreOffice: \"Text CSV\", character set \"Unicode (UTF-8)\", field delimiter \",\")";

bool IsUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return true;
    }
    // Without a byte-order mark: an ASCII header has a zero byte beside
    // every letter, which no UTF-8 text has.
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

}  // namespace

// Returns advice for the user, or an empty string when no other format is recognised. UTF-16 is
// tested first, as the later tests look for single-byte text.
std::string OtherTableFormat(std::string_view text) {
    if (IsUtf16(text)) {
        return "the file is UTF-16 text (what a spreadsheet saves as \"Unicode Text\"), not "
               "UTF-8 CSV: " +
               std::string(kSaveAsCsv);
    }
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Tested after a real byte-order mark is removed, so a file that has one in front of the
    // misread one is caught too.
    if (text.starts_with(kByteOrderMarkReadAsLatin1)) {
        return "the file's character set was changed: it begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\", "
               "UTF-8's byte-order mark read as Latin-1 (Windows-1252) and saved again, so "
               "every letter beyond ASCII has become two or three (\"Nu\xC3\xB1"
               "ez\" reads "
               "\"Nu\xC3\x83\xC2\xB1"
               "ez\"): open the roster as exported with the character set "
               "UTF-8 (LibreOffice: \"Unicode (UTF-8)\" in the \"Text Import\" dialog; Excel: "
               "file origin \"65001: Unicode (UTF-8)\") and make the changes there, or open "
               "this file as UTF-8 and save it with the character set \"Western Europe "
               "(Windows-1252/WinLatin 1)\", which gives its bytes back";
    }
    // Only the first line is judged, and one comma in it settles the matter, even beside
    // semicolons or tabs. Without a newline the whole text is the header.
    const std::string_view header = text.substr(0, text.find('\n'));
    if (header.find(',') != std::string_view::npos) {
        return {};
    }
    if (header.find(';') != std::string_view::npos) {
        return "the fields are separated by semicolons, not commas (as spreadsheets set to a "
               "language that writes decimal commas save CSV): " +
               std::string(kSaveAsCsv);
    }
    if (header.find('\t') != std::string_view::npos) {
        return "the fields are separated by tabs, not commas (a spreadsheet's tab-separated "
               "text): " +
               std::string(kSaveAsCsv);
    }
    // A header with none of the three separators, such as a single column, is not treated as
    // another format.
    return {};
}

CsvDocument ReadCsv(std::string_view text) {
    CsvReader reader(text);
    CsvDocument document;
    CsvRow row;
    std::size_t count = 0;
    while (reader.Next(row, count)) {
        document.records.push_back({row.line, {row.fields.begin(), row.fields.end()}});
    }
    document.error = reader.Error();
    // All or nothing: a fault in a late row also discards the good rows before it, so a caller
    // cannot act on half a table.
    if (!document.error.empty()) {
        document.records.clear();
    }
    return document;
}
void AppendCsvField(std::string& out, std::string_view field) {
    // Quotes are added only where the reader would otherwise stop or fail. A field of 5" becomes
    // "5""", which ReadQuoted turns back into 5". Separators between fields are the caller's to
    // write.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') {
            out.push_back('"');
        }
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
    // first is 0 when there is no leading apostrophe and npos when there is nothing else, so
    // neither "=1" nor "''" counts as protected, while "'=1" does.
    return first != 0 && first != std::string_view::npos && StartsAFormula(text[first]);
}

}  // namespace

// Text that already looks protected gets one more apostrophe, so that UnprotectFromFormula gives
// back exactly what was passed in: "=1" becomes "'=1", and "'=1" becomes "''=1". Text such as
// "'tis" is left alone by both functions.
std::string ProtectFromFormula(std::string_view text) {
    if ((!text.empty() && StartsAFormula(text.front())) || IsProtected(text)) {
        return "'" + std::string(text);
    }
    return std::string(text);
}

std::string_view UnprotectFromFormula(std::string_view text) {
    // Removes one apostrophe only, the one ProtectFromFormula added; the view still refers to the
    // caller's text.
    return IsProtected(text) ? text.substr(1) : text;
}

}  // namespace cli
