// The CSV reader: RFC 4180 as spreadsheets write it, and every malformed
// text refused with its line and character.

#include "cli/csv.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::vector<std::string>>;

// Checks how CSV text is read and written, using tables of inputs and exact results, with no files
// involved. The reader is tried both as a whole document and record by record with a limit on
// fields, and its refusals are checked for their line and character. Other tests cover recognising
// tables that are not comma-separated, quoting on output, and the apostrophe that keeps a
// spreadsheet from running a text as a formula. FieldsOf strips the line numbers from a document
// so that its fields can be compared in one step.
Fields FieldsOf(const cli::CsvDocument& document) {
    Fields fields;
    for (const auto& record : document.records) {
        fields.push_back(record.fields);
    }
    return fields;
}

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const struct {
        const char* name;
        std::string text;
        Fields fields;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"BOM and CR LF, no end",
         "\xEF\xBB\xBF"
         "a,b\r\n1,2",
         {{"a", "b"}, {"1", "2"}},
         {1, 2}},
        {"quoted comma, quotes, line break",
         "n,x\r\n\"Ko, \"\"Kid\"\" Lee\",1\r\n\"two\r\nlines\",2\r\n",
         {{"n", "x"}, {"Ko, \"Kid\" Lee", "1"}, {"two\r\nlines", "2"}},
         {1, 2, 3}},
        {"empty fields and quoted empty", ",\"\",\n", {{"", "", ""}}, {1}},
        {"blank lines passed over", "a\n\n\r\nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}, {1}},
    };
    for (const auto& c : cases) {
        const auto document = cli::ReadCsv(c.text);
        EXPECT_EQ(document.error, "") << c.name;
        EXPECT_EQ(FieldsOf(document), c.fields) << c.name;
        std::vector<std::size_t> lines;
        for (const auto& record : document.records) {
            lines.push_back(record.line);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// A record holds at most the fields asked for, whatever the line holds, and
// says how many there were; the strings of one record serve the next.
TEST(CsvReader, KeepsAtMostTheFieldsAskedForAndCountsTheRest) {
    // 100,000 commas separate 100,001 empty fields. The record keeps 3 of them while count still
    // reports them all.
    const std::string text = std::string(100'000, ',') + "\r\n\"q\",b\r\nc\r\n";
    cli::CsvReader reader(text, 3);
    cli::CsvRow record;
    std::size_t count = 0;
    const struct {
        std::size_t line, count;
        std::vector<std::string_view> fields;
    } expected[] = {{1, 100'001, {"", "", ""}}, {2, 2, {"q", "b"}}, {3, 1, {"c"}}};
    for (const auto& e : expected) {
        ASSERT_TRUE(reader.Next(record, count));
        EXPECT_EQ(record.line, e.line);
        EXPECT_EQ(count, e.count);
        EXPECT_EQ(record.fields, e.fields);
    }
    // False with an empty error means the end of the text.
    EXPECT_FALSE(reader.Next(record, count));
    EXPECT_EQ(reader.Error(), "");
}

TEST(CsvReader, RefusesMalformedTextWithItsPlace) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"a,b\nx\"y,2\n", "line 2, character 2: a quote inside a field that does not start"},
        {"a,\"b\"c\n", "line 1, character 6: text after the closing quote of a field"},
        {"a\n\"b,\nc\n", "line 2, character 1: the quote that opens this field is never closed"},
        {"a\rb\n", "line 1, character 2: a carriage return outside quotes"},
        {"\"x\ny\"z\n", "line 2, character 3: text after the closing quote"},
    };
    for (const auto& c : cases) {
        const auto document = cli::ReadCsv(c.text);
        EXPECT_EQ(document.error.rfind(c.error, 0), 0u) << document.error;
        // One bad line discards the whole document, including good records before it such as "a,b"
        // in the first case.
        EXPECT_TRUE(document.records.empty());
    }
}

TEST(CsvReader, TellsOtherKindsOfTableByTheirHeader) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes of the UTF-16 samples, where a plain literal would end at
    // the first one. Two of these samples have no byte order mark and must be known by their zero
    // bytes, in either byte order.
    const struct {
        std::string text;
        const char* kind;  // the start of what is said; empty: taken as CSV
    } cases[] = {
        {"index,player_id\r\n0,1\r\n", ""},
        {"index\r\n0\r\n", ""},
        {"index,name\r\n0,\"a;b\tc\"\r\n", ""},  // separators inside a row are text
        {"index,team;name\r\n", ""},             // a comma makes it CSV: the header's fault
        {"", ""},
        {"index;player_id\r\n0;1\r\n", "the fields are separated by semicolons"},
        {"\xEF\xBB\xBFindex;player_id\n", "the fields are separated by semicolons"},
        {"index\tplayer_id\n0\t1\n", "the fields are separated by tabs"},
        {"\xFF\xFEi\0n\0"s, "the file is UTF-16 text"},
        {"\xFE\xFF\0i\0n"s, "the file is UTF-16 text"},
        {"i\0n\0d\0"s, "the file is UTF-16 text"},
        {"\0i\0n\0d"s, "the file is UTF-16 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string said = cli::OtherTableFormat(c.text);
        EXPECT_EQ(said.substr(0, std::string_view(c.kind).size()), c.kind);
        // Needed because an empty kind makes the comparison above hold for any message; this one
        // demands that real CSV gets none.
        EXPECT_EQ(said.empty(), std::string_view(c.kind).empty()) << said;
    }
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    std::string out;
    for (const char* field : {"plain", "a,b", "say \"hi\"", "two\nlines", ""}) {
        cli::AppendCsvField(out, field);
        // Marks the end of each field, since AppendCsvField adds no separator. The empty field at
        // the end shows as the second of two bars.
        out += '|';
    }
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"||");
}

TEST(CsvFormulas, TextsASpreadsheetWouldRunGetAnApostropheAndComeBackExactly) {
    // An apostrophe is added when the text, after any apostrophes it already starts with, begins
    // with =, +, -, @, a tab or a carriage return. So "''+x" gains a third, while "'t Hart" and a
    // lone apostrophe stay as they are.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+1", "'+1"},
        {"-Kaka", "'-Kaka"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "'\rCR"},
        {"'=already", "''=already"},  // else reading would take one apostrophe too many
        {"''+x", "'''+x"},
        {"'t Hart", "'t Hart"},  // an apostrophe before a letter is part of the name
        {"'", "'"},
        {"Aled = Ashdown", "Aled = Ashdown"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cli::ProtectFromFormula(c.text), c.written);
        // The way back must be exact for the unchanged texts too, or a name such as "'t Hart"
        // would lose its own apostrophe when read.
        EXPECT_EQ(cli::UnprotectFromFormula(c.written), c.text);
    }
}

}  // namespace
