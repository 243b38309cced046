#pragma once
// CSV as RFC 4180 has it: comma-separated fields, records ending in CR LF
// (a bare LF is taken too), fields quoted when they hold a comma, a quote
// or a line break, a quote inside a quoted field doubled. Strict: anything
// else is refused with its line and character, never guessed at.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, counting from 1
    std::vector<std::string> fields;
};

// A record as the reader hands it out: views into the text (or, for a
// field with doubled quotes, into the reader), valid until the next record.
struct CsvRow {
    std::size_t line = 0;
    std::vector<std::string_view> fields;
};

struct CsvDocument {
    std::vector<CsvRecord> records;
    std::string error;  // "line 4, character 17: …"; empty when the text is sound
};

// The records of a text one at a time, so that what is held stays one
// record whatever the text holds. A record keeps at most maxFields fields;
// fieldCount counts them all, so a line of a million commas costs a count,
// not a million strings. A UTF-8 byte-order mark (as spreadsheets write) is
// skipped; empty lines between records are passed over.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text, std::size_t maxFields = SIZE_MAX);

    // The next record into row; false at the end of the text or at a
    // fault, which Error() then gives.
    bool Next(CsvRow& row, std::size_t& fieldCount);
    const std::string& Error() const { return error_; }

    // The next record as it stands in the text when it is one line that
    // holds no quote and no carriage return but its end (what nearly every
    // row of an exported roster is): its fields are what splitting it at
    // each comma gives, so a caller may read it in one pass of its own and
    // then move past it with SkipLine. None for any other record (and for
    // an empty line), which Next reads.
    std::optional<std::string_view> PlainLine();
    // Past the line PlainLine gave, as Next would have moved.
    void SkipLine();
    // The line the next record starts on.
    std::size_t Line() const { return line_; }

  private:
    bool AtLineEnd() const;
    void SkipLineEnd();
    bool Fail(std::size_t at, std::size_t line, std::size_t lineStart, const std::string& what);
    bool ReadPlain();
    bool ReadQuoted(std::string_view* field);

    std::string_view text_;
    std::size_t maxFields_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::string error_;
    std::deque<std::string> unescaped_;  // the fields of this record with doubled quotes
    std::size_t plainEnd_ = 0;  // where the line PlainLine gave ends, its line end included
};

// What a text is when it is another kind of table a spreadsheet saves: UTF-16
// text ("Unicode Text"), or a header whose fields are separated by
// semicolons (CSV in languages that write decimal commas) or tabs. The
// message says so and what to do; empty for anything else, which the
// reader then takes or refuses with its place.
std::string OtherTableFormat(std::string_view text);

// Every record at once, for small texts.
CsvDocument ReadCsv(std::string_view text);

// UTF-8's byte-order mark. A spreadsheet on Windows reads a CSV file as
// UTF-8 only when it begins with one (else in the system's code page), so
// the roster is written with it; readers skip it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The same three bytes read as Latin-1 or Windows-1252 ("\u00EF\u00BB\u00BF")
// and written as UTF-8: the file was opened in the wrong character set.
inline constexpr std::string_view kByteOrderMarkReadAsLatin1 = "\xC3\xAF\xC2\xBB\xC2\xBF";

// Appends the field, quoted when it needs to be.
void AppendCsvField(std::string& out, std::string_view field);
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Names come from save files that people pass around, and a spreadsheet runs
// a cell beginning with = + - @ (or a tab or CR) as a formula. Such a text is
// written with a leading apostrophe, which spreadsheets take as "text"; so
// that reading gives back every text exactly, a text of apostrophes before
// such a character gets one more. Reading removes one apostrophe again.
std::string ProtectFromFormula(std::string_view text);
std::string_view UnprotectFromFormula(std::string_view text);

}  // namespace cli
