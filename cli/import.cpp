// gaffer-cli import: a roster exported as CSV and edited in a spreadsheet,
// committed back. Every changed cell is checked with apply's rules before
// anything is written; only players with a changed value are committed,
// through the same commit operation as apply's.

#include <algorithm>
#include <charconv>
#include <climits>
#include <ostream>
#include <unordered_map>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/edits.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "cli/roster_columns.h"
#include "platform/text.h"
#include "savedata/value_domains.h"

namespace cli {
namespace {

// Enough to see what kind of fault a file has; the rest are counted.
constexpr std::size_t kFaultsShown = 20;

// One thing wrong with the CSV. Faults are collected instead of thrown, so one run can report many
// of them.
struct Fault {
    std::size_t line = 0;
    std::size_t column = 0;  // 1-based field number; 0 for the whole line
    std::string columnName;
    std::string what;

    std::string Message(const std::string& file) const {
        std::string where = file + ": line " + std::to_string(line);
        if (column != 0)
            where += ", column " + std::to_string(column) + " (" + columnName + ")";
        return where + ": " + what;
    }
};

// One accepted cell, kept for the printed list only; what gets written comes from the commits.
// column merely views the name in the roster's column description, while the other texts are
// copies.
struct Change {
    std::uint16_t index;
    std::string playerName;
    std::string_view column;
    std::string before, after;
};

bool IsWellFormedUtf8(const std::string& text) {
    // Malformed bytes do not survive the trip to UTF-16 and back unchanged, so comparing the two
    // texts finds them.
    return platform::Utf16ToUtf8(platform::Utf8ToUtf16(text)) == text;
}

// The whole number a cell spells (an optional minus, then digits only), or
// none. A number too large to hold is LLONG_MAX or LLONG_MIN: out of range.
std::optional<long long> WholeNumber(const std::string& text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    // Has to come before from_chars, which stops at the first character it cannot use and would
    // read "8.5" as 8. A lone "-" has no digits and is refused here as well.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, which could pass for a valid number. Returning the
    // limit instead makes the later range check refuse it.
    if (error == std::errc::result_out_of_range)
        return negative ? LLONG_MIN : LLONG_MAX;
    return value;
}

std::string NotAWholeNumber(const std::string& text, const RosterColumn& column) {
    const std::string range = RangeText(column.group, column.index);
    if (text.empty())
        return "is empty, not a whole number (" + range + ")";
    return "\"" + text + "\" is not a whole number (" + range + ")";
}

// Compares each CSV row with the loaded save and collects the differences as commits. Read goes
// through the document once and carries on after a bad row or cell. A row with one refused cell
// can still leave a commit for its other cells, so Changes and Commits may be used only when
// Faults is empty.
class Importer {
  public:
    Importer(CSaveData& data, std::vector<std::string>& warnings)
        : data_(data), warnings_(warnings) {}

    void Read(const CsvDocument& document) {
        if (document.records.empty()) {
            faults_.push_back({1, 0, "", "no header row: the file is empty"});
            return;
        }
        // Without a sound header no cell can be matched to its column, so the rows are not looked
        // at.
        if (!ReadHeader(document.records.front()))
            return;
        for (std::size_t r = 1; r < document.records.size(); ++r)
            ReadRow(document.records[r]);
    }

    const std::vector<Fault>& Faults() const { return faults_; }
    const std::vector<Change>& Changes() const { return changes_; }
    const std::vector<Commit>& Commits() const { return commits_; }

  private:
    bool ReadHeader(const CsvRecord& header) {
        // Maps a column's name to its 0-based place. The keys view the names of the column
        // descriptions, not the header's own text.
        std::unordered_map<std::string_view, std::size_t> seen;
        for (std::size_t c = 0; c < header.fields.size(); ++c) {
            const std::string& name = header.fields[c];
            const RosterColumn* column = FindRosterColumn(name);
            if (column == nullptr)
                Fail(header, c, name,
                     "unknown column (gaffer-cli export writes every column there is)");
            else if (const auto [at, fresh] = seen.emplace(column->name, c); !fresh)
                Fail(header, c, name,
                     "the column is given twice (also column " + std::to_string(at->second + 1) +
                         ")");
            // Pushed even when null, so that columns_ stays in step with the header's fields. No
            // row ever meets a null entry, because an unknown column has already recorded a fault
            // and ReadHeader then returns false.
            columns_.push_back(column);
        }
        for (const auto* needed : {"index", "player_id"})
            if (seen.count(needed) == 0)
                faults_.push_back({header.line, 0, "",
                                   std::string("no \"") + needed +
                                       "\" column: each row names its player by index and "
                                       "player_id"});
        // Nothing was recorded before the header, so any fault found here is one of its own.
        if (!faults_.empty())
            return false;
        indexColumn_ = seen["index"];
        idColumn_ = seen["player_id"];
        return true;
    }

    void Fail(const CsvRecord& record, std::size_t c, const std::string& name, std::string what) {
        // c counts from 0, the message from 1.
        faults_.push_back({record.line, c + 1, name, std::move(what)});
    }

    // The view a row names, or none after a fault.
    std::optional<std::uint16_t> Player(const CsvRecord& record) {
        const std::string& indexText = record.fields[indexColumn_];
        const auto index = WholeNumber(indexText);
        const int count = data_.GetViewCount();
        if (!index || *index < 0 || *index >= count) {
            Fail(record, indexColumn_, "index",
                 "\"" + indexText + "\" is not a view index (the save has " +
                     std::to_string(count) + " players, 0 to " + std::to_string(count - 1) + ")");
            return std::nullopt;
        }
        // The range check above makes this cast exact; unchecked, 65548 would become view 12.
        const auto view = static_cast<std::uint16_t>(*index);
        const std::string& idText = record.fields[idColumn_];
        const std::string id = std::to_string(data_.GetPlayerView(view)->GetPlayerId());
        // Compared as numbers, so "00123" still matches 123. The id guards against a file made
        // from another save, where the same index may belong to a different player.
        if (WholeNumber(idText) != WholeNumber(id)) {
            Fail(record, idColumn_, "player_id",
                 "player " + std::to_string(view) + " has player id " + id + ", not \"" + idText +
                     "\": the file was made from another save");
            return std::nullopt;
        }
        // Both rows would be compared with the same loaded values and give two commits, the second
        // overriding the first where they differ. A row claims its player only after its index and
        // id have passed.
        if (const auto [at, fresh] = rowOfPlayer_.emplace(view, record.line); !fresh) {
            Fail(record, indexColumn_, "index",
                 "player " + std::to_string(view) + " is on line " + std::to_string(at->second) +
                     " already");
            return std::nullopt;
        }
        return view;
    }

    void ReadRow(const CsvRecord& record) {
        // With a field too many or too few there is no telling which cell has moved, so the whole
        // line is refused. The code below relies on every column having its field.
        if (record.fields.size() != columns_.size()) {
            faults_.push_back({record.line, 0, "",
                               std::to_string(record.fields.size()) +
                                   " fields, but the header has " +
                                   std::to_string(columns_.size())});
            return;
        }
        const auto index = Player(record);
        if (!index)
            return;
        const RosterRow row = MakeRosterRow(data_, *index);
        Commit commit;
        commit.players = {*index};
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const RosterColumn& column = *columns_[c];
            // Text cells first lose the guard that keeps a spreadsheet from running them as
            // formulas; otherwise a guarded but untouched name would look changed.
            const std::string cell = IsTextColumn(column.kind)
                                         ? UnprotectFromFormula(record.fields[c])
                                         : record.fields[c];
            const std::string before = CellText(column, row);
            // A cell left as it is changes nothing, whatever it holds: stored
            // values may lie outside the ranges the editor offers.
            if (cell == before)
                continue;
            // Listed only when ReadCell has really added something to the commit, so the printed
            // list and the commits agree.
            if (ReadCell(record, c, column, row, cell, commit))
                changes_.push_back(
                    {*index, row.name, column.name, ShownCell(before), ShownCell(cell)});
        }
        // A row without a change gives no commit, which leaves its player out of the save step.
        if (!commit.settings.empty() || commit.name)
            commits_.push_back(std::move(commit));
    }

    // False when the cell means no change after all ("080" for 80) or is
    // refused; a refusal is recorded as a fault.
    bool ReadCell(const CsvRecord& record, std::size_t c, const RosterColumn& column,
                  const RosterRow& row, const std::string& cell, Commit& commit) {
        // Returns false itself, so that "return fail(...)" both records the fault and reports that
        // there is no change.
        const auto fail = [&](std::string what) {
            Fail(record, c, std::string(column.name), std::move(what));
            return false;
        };
        switch (column.kind) {
            case ColumnKind::kIndex:
            case ColumnKind::kPlayerId:
                // Only another spelling of the same number gets this far, such as "012" for 12,
                // because Player has already compared both values.
                return false;  // checked by Player
            case ColumnKind::kTeamId:
            case ColumnKind::kTeamName:
                if (column.kind == ColumnKind::kTeamId &&
                    WholeNumber(cell) == WholeNumber(CellText(column, row)))
                    return false;
                return fail("is read-only: the player's team is not changed by import (it is \"" +
                            CellText(column, row) + "\")");
            case ColumnKind::kName:
                return ReadName(row, cell, commit, fail);
            case ColumnKind::kAttackLevel: {
                const auto level = ParseAttackLevel(cell);
                if (!level)
                    return fail("\"" + cell +
                                "\" is not an attack level (Attack, Balance, Defence, or empty "
                                "for none)");
                // The cell's text differs from the exported one, but it may still name the level
                // that is stored.
                if (*level == row.view->GetBasic(column.index))
                    return false;
                commit.settings.push_back({column.group, column.index, *level});
                return true;
            }
            case ColumnKind::kTraining:
                // Reached only for a changed cell, so players without a training record pass as
                // long as their training cells are left alone. It comes before the number is read,
                // so that such a player gets this reason whatever was typed.
                if (const auto fault = CheckTrainedPlayer(data_, row.index); !fault.empty())
                    return fail(fault);
                break;
            case ColumnKind::kValue:
                break;
        }
        const auto value = WholeNumber(cell);
        if (!value)
            return fail(NotAWholeNumber(cell, column));
        // Tested before the range, so a stored value outside the offered range may be spelled
        // differently without being refused.
        if (*value == savedata::GroupValues(row.view->Values(), column.group)[column.index])
            return false;
        if (const auto fault = CheckValue(column.group, column.index, *value, cell); !fault.empty())
            return fail(fault);
        // CheckValue has passed by now, so the number can be narrowed to a byte.
        commit.settings.push_back({column.group, column.index, static_cast<std::uint8_t>(*value)});
        return true;
    }

    template <typename FailFn>
    bool ReadName(const RosterRow& row, const std::string& cell, Commit& commit, FailFn fail) {
        // Must come first: NameCutWarning prints the name through the JSON library, which throws
        // on malformed UTF-8.
        if (!IsWellFormedUtf8(cell))
            return fail("is not valid UTF-8 text");
        auto name = platform::Utf8ToUtf16(cell);
        if (const auto fault = CheckNameText(name); !fault.empty())
            return fail(fault);
        if (const auto fault = CheckRenamedPlayer(data_, row.index); !fault.empty())
            return fail(fault);
        // Only a note, and printed only when the whole file is without faults. The commit still
        // gets the full name.
        if (const auto cut = NameCutWarning(name, cell); !cut.empty())
            warnings_.push_back("player " + std::to_string(row.index) + ": name: " + cut);
        commit.name = std::move(name);
        return true;
    }

    CSaveData& data_;
    std::vector<std::string>& warnings_;
    // In the header's order: entry c describes field c of every row.
    std::vector<const RosterColumn*> columns_;
    std::size_t indexColumn_ = 0, idColumn_ = 0;
    // The line on which each view index was first accepted, for the message about a second row.
    std::unordered_map<std::uint16_t, std::size_t> rowOfPlayer_;
    std::vector<Fault> faults_;
    std::vector<Change> changes_;
    std::vector<Commit> commits_;
};

// players is the number of commits, which equals the number of players changed, as each row makes
// at most one commit and no player has two rows.
void PrintChanges(const std::vector<Change>& changes, std::size_t players, std::ostream& out) {
    for (const auto& c : changes)
        out << c.index << " (" << c.playerName << "): " << c.column << ' ' << c.before << " -> "
            << c.after << '\n';
    out << changes.size() << " change(s) to " << players << " player(s)\n";
}

bool ReportFaults(const std::vector<Fault>& faults, const std::string& file, std::ostream& err) {
    if (faults.empty())
        return false;
    for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i)
        err << faults[i].Message(file) << '\n';
    // With 25 faults, 20 are printed and this line says "... and 5 more".
    if (faults.size() > kFaultsShown)
        err << "... and " << faults.size() - kFaultsShown << " more\n";
    err << "Nothing was written.\n";
    return true;
}

}  // namespace

// Runs the import from start to finish. Nothing is saved until the whole CSV has passed: faults in
// the files, the header or any cell return kExitFailed before ApplyCommits is reached.
int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    // The CSV takes the place that apply gives to its edits file, so both commands have their
    // paths checked by the same rules.
    const ApplyOptions files{options.editPath, options.mlPath, options.csvPath,
                             options.outEdit,  options.outML,  options.noBackup};
    if (const auto refusal = CheckApplyFiles(files); !refusal.empty()) {
        err << "gaffer-cli import: " << refusal << ".\nNothing was written.\n";
        return kExitFailed;
    }
    // Read before the lock is taken, so the folders are not held while the input is still coming
    // in.
    const auto text = ReadInputFile(options.csvPath, err);
    if (!text)
        return kExitFailed;
    // Without an output path the input file is the one written to.
    const std::string mlOut = options.outML.value_or(options.mlPath);
    const std::string editOut = options.outEdit.value_or(options.editPath);
    // A dry run writes nothing, so it neither locks nor needs files it could save.
    platform::FolderLock lock;
    // Taken before the load and kept in scope until the function returns, so reading, changing and
    // saving happen under one lock.
    if (!options.dryRun && !LockLeague(lock, options.editPath, options.mlPath, editOut, mlOut, err))
        return kExitFailed;
    CSaveData data;
    // Comes before the rows are read, since every cell is compared with the loaded values.
    if (!LoadLeague(data, options.editPath, options.mlPath, err,
                    options.dryRun ? Access::kReadOnly : Access::kReadWrite))
        return kExitFailed;

    const std::string csvName = options.csvPath == "-" ? "standard input" : options.csvPath;
    const CsvDocument document = ReadCsv(*text);
    if (!document.error.empty()) {
        err << csvName << ": " << document.error << "\nNothing was written.\n";
        return kExitFailed;
    }
    std::vector<std::string> warnings;
    // Holds references to data and warnings, so both are declared before it.
    Importer importer(data, warnings);
    importer.Read(document);
    // Comes before the warnings and the list of changes, which are incomplete or misleading when
    // some cells were refused.
    if (ReportFaults(importer.Faults(), csvName, err))
        return kExitFailed;
    for (const auto& warning : warnings)
        err << csvName << ": warning: " << warning << '\n';
    PrintChanges(importer.Changes(), importer.Commits().size(), out);

    // By now a dry run has been through the same CSV checks as a real one, so its exit code tells
    // whether the cells would be accepted.
    if (options.dryRun) {
        out << "dry run: nothing was written\n";
        return kExitOk;
    }
    // With an output path given, the run goes on even without changes, so the requested files are
    // still written.
    if (importer.Commits().empty() && !options.outEdit && !options.outML) {
        out << "nothing to write: both files were left as they were\n";
        return kExitOk;
    }
    // Changes the model in memory only; the files are written by SaveLeague below.
    ApplyCommits(importer.Commits(), data);
    // The output paths are set only after the load, so reading used the input paths and saving
    // goes to the chosen ones.
    data.SetMLPath(platform::Utf8ToUtf16(mlOut));
    data.SetEditPath(platform::Utf8ToUtf16(editOut));
    data.SetBackups(!options.noBackup);
    if (!SaveLeague(data, out, err))
        return kExitFailed;
    out << "wrote " << mlOut << " and " << editOut << '\n';
    return kExitOk;
}

}  // namespace cli
