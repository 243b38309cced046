// libFuzzer target: the CSV reader of gaffer-cli import, on text that other
// programs (spreadsheets, scripts) have written. Each input is read three
// ways, which must agree: record by record, through the one-pass reading of
// plain lines that import uses for most rows, and keeping only the first
// fields of each record. A text read without a fault must come back field
// for field when its records are written as export writes them, and every
// field must survive the guard against spreadsheet formulas.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "csv_fuzz: %s\n", what);
        std::abort();
    }
}

bool SameRecords(const std::vector<cli::CsvRecord>& a, const std::vector<cli::CsvRecord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.line == y.line && x.fields == y.fields;
    });
}

// Reads as import does: a plain line split at its commas where the reader
// offers one, the reader's own record anywhere else.
std::vector<cli::CsvRecord> ReadByPlainLines(std::string_view text, std::string& error) {
    cli::CsvReader reader(text);
    std::vector<cli::CsvRecord> records;
    cli::CsvRow row;
    std::size_t count = 0;
    for (;;) {
        const std::size_t line = reader.Line();
        if (const auto plain = reader.PlainLine()) {
            cli::CsvRecord record{line, {}};
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = plain->find(',', start);
                record.fields.emplace_back(plain->substr(start, comma - start));
                if (comma == std::string_view::npos) {
                    break;
                }
                start = comma + 1;
            }
            records.push_back(std::move(record));
            reader.SkipLine();
            continue;
        }
        if (!reader.Next(row, count)) {
            break;
        }
        records.push_back({row.line, {row.fields.begin(), row.fields.end()}});
    }
    error = reader.Error();
    return records;
}

void CheckFirstFieldsKept(std::string_view text, const cli::CsvDocument& whole) {
    constexpr std::size_t kKept = 3;
    cli::CsvReader reader(text, kKept);
    cli::CsvRow row;
    std::size_t count = 0;
    std::size_t r = 0;
    while (reader.Next(row, count)) {
        Check(r < whole.records.size(), "a bounded read found more records");
        const auto& fields = whole.records[r].fields;
        Check(count == fields.size(), "a bounded read counts other fields");
        Check(row.fields.size() == std::min(kKept, fields.size()),
              "a bounded read kept other fields");
        for (std::size_t f = 0; f < row.fields.size(); ++f) {
            Check(row.fields[f] == fields[f], "a bounded read gives another field");
        }
        ++r;
    }
    Check(r == whole.records.size(), "a bounded read found fewer records");
    Check(reader.Error().empty(), "a bounded read found a fault");
}

// A record of one empty field is written as an empty line, which a reader
// passes over: export never writes one (a roster's rows have many fields).
std::vector<std::vector<std::string>> WrittenFields(const cli::CsvDocument& document) {
    std::vector<std::vector<std::string>> fields;
    for (const auto& record : document.records) {
        if (!(record.fields.size() == 1 && record.fields[0].empty())) {
            fields.push_back(record.fields);
        }
    }
    return fields;
}

void CheckWrittenBack(const cli::CsvDocument& whole) {
    std::string written(cli::kUtf8ByteOrderMark);
    for (const auto& record : whole.records) {
        for (std::size_t f = 0; f < record.fields.size(); ++f) {
            if (f > 0) {
                written.push_back(',');
            }
            cli::AppendCsvField(written, record.fields[f]);
        }
        written.append(cli::kCsvLineEnd);
    }
    const cli::CsvDocument again = cli::ReadCsv(written);
    Check(again.error.empty(), "records written back are refused");
    Check(WrittenFields(again) == WrittenFields(whole), "records written back read otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)cli::OtherTableFormat(text);
    const cli::CsvDocument whole = cli::ReadCsv(text);

    std::string error;
    const auto byPlainLines = ReadByPlainLines(text, error);
    Check(error == whole.error, "the one-pass reading finds another fault");
    if (!whole.error.empty()) {
        return 0;
    }
    Check(SameRecords(byPlainLines, whole.records), "the one-pass reading gives other records");
    std::size_t line = 0;
    for (const auto& record : whole.records) {
        Check(record.line > line, "records out of line order");
        line = record.line;
        for (const auto& field : record.fields) {
            Check(cli::UnprotectFromFormula(cli::ProtectFromFormula(field)) == field,
                  "a field does not survive the formula guard");
        }
    }
    CheckFirstFieldsKept(text, whole);
    CheckWrittenBack(whole);
    return 0;
}
