#pragma once
// CSV as RFC 4180 has it: comma-separated fields, records ending in CR LF
// (a bare LF is taken too), fields quoted when they hold a comma, a quote
// or a line break, a quote inside a quoted field doubled. Strict: anything
// else is refused with its line and character, never guessed at.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, counting from 1
    std::vector<std::string> fields;
};

struct CsvDocument {
    std::vector<CsvRecord> records;
    std::string error;  // "line 4, character 17: …"; empty when the text is sound
};

// A UTF-8 byte-order mark (as spreadsheets write) is skipped; empty lines
// between records are passed over.
CsvDocument ReadCsv(std::string_view text);

// Appends the field, quoted when it needs to be.
void AppendCsvField(std::string& out, std::string_view field);
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Names come from save files that people pass around, and a spreadsheet runs
// a cell beginning with = + - @ (or a tab or CR) as a formula. Such a text is
// written with a leading apostrophe, which spreadsheets take as "text"; so
// that reading gives back every text exactly, a text of apostrophes before
// such a character gets one more. Reading removes one apostrophe again.
std::string ProtectFromFormula(std::string_view text);
std::string UnprotectFromFormula(std::string_view text);

}  // namespace cli
