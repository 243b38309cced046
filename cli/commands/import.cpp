// gaffer-cli import: a roster exported as CSV and edited in a spreadsheet,
// committed back. Every changed cell is checked with apply's rules before
// anything is written; only players with a changed value are committed,
// through the same commit operation as apply's.

#include <algorithm>
#include <climits>
#include <ostream>
#include <unordered_map>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/commit_save.h"
#include "cli/csv.h"
#include "cli/edits.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "cli/roster_columns.h"
#include "cli/roster_help.h"
#include "cli/terminal_text.h"
#include "platform/native_path.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/name_field.h"
#include "savedata/value_domains.h"

namespace cli {
namespace {

// Enough to see what kind of fault a file has; the rest are counted.
constexpr std::size_t kFaultsShown = 20;

struct Fault {
    std::size_t line = 0;
    std::size_t column = 0;  // 1-based field number; 0 for the whole line
    std::string columnName;
    std::string what;

    std::string Message(const std::string& file) const {
        std::string where = file + ": line " + std::to_string(line);
        if (column != 0)
            where += ", column " + std::to_string(column) + " (" + EchoText(columnName) + ")";
        return where + ": " + what;
    }
};

// The first faults in full and how many there were: a file of a million bad
// cells costs a count, not a million messages.
class Faults {
  public:
    bool Wanted() const { return shown_.size() < kFaultsShown; }
    void Add(Fault fault) {
        ++count_;
        if (Wanted())
            shown_.push_back(std::move(fault));
    }
    void AddUnshown(std::size_t count) { count_ += count; }
    bool Empty() const { return count_ == 0; }
    const std::vector<Fault>& Shown() const { return shown_; }
    std::size_t Count() const { return count_; }

  private:
    std::vector<Fault> shown_;
    std::size_t count_ = 0;
};

bool IsWellFormedUtf8(const std::string& text) {
    return platform::Utf16ToUtf8(platform::Utf8ToUtf16(text)) == text;
}

// The whole number a cell spells (an optional minus, then digits only), or
// none. A number too large to hold is LLONG_MAX or LLONG_MIN: out of range.
// One pass over the digits: every numeric cell of a roster comes here.
constexpr bool IsDigit(char d) {
    return d >= '0' && d <= '9';
}

std::optional<long long> WholeNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty())
        return std::nullopt;
    constexpr long long kLimit = LLONG_MAX / 10;
    long long value = 0;
    bool tooLarge = false;
    for (const char d : digits) {
        if (!IsDigit(d))
            return std::nullopt;
        tooLarge = tooLarge || value > kLimit || (value == kLimit && d > '7');
        if (!tooLarge)
            value = value * 10 + (d - '0');
    }
    if (tooLarge)
        return negative ? LLONG_MIN : LLONG_MAX;
    return negative ? -value : value;
}

std::string NotAWholeNumber(std::string_view text, const RosterColumn& column) {
    const std::string range = RangeText(column.group, column.index);
    if (text.empty())
        return "is empty, not a whole number (" + range + ")";
    return "\"" + EchoText(text) + "\" is not a whole number (" + range + ")";
}

class Importer {
  public:
    Importer(CSaveData& data, std::vector<std::string>& warnings, bool force)
        : data_(data), warnings_(warnings), force_(force), saveState_(SaveStateText(data)) {}

    void Read(std::string_view text) {
        // A header longer than the table has unknown or repeated columns
        // past that point, each a fault; those are counted, not kept.
        CsvReader reader(text, RosterColumns().size() + kFaultsShown);
        CsvRow record;
        std::size_t fieldCount = 0;
        if (!reader.Next(record, fieldCount)) {
            if (reader.Error().empty())
                faults_.Add({1, 0, "", "no header row: the file is empty"});
            syntaxError_ = reader.Error();
            return;
        }
        faults_.AddUnshown(fieldCount - record.fields.size());
        if (!ReadHeader(record))
            return;
        // One field more than the header is enough to tell a long row.
        reader = CsvReader(text, columns_.size() + 1);
        reader.Next(record, fieldCount);
        while (!stale_ && reader.Next(record, fieldCount))
            ReadRow(record, fieldCount);
        syntaxError_ = reader.Error();
    }

    const Faults& GetFaults() const { return faults_; }
    const std::string& SyntaxError() const { return syntaxError_; }
    const std::vector<Commit>& Commits() const { return commits_; }

  private:
    bool ReadHeader(const CsvRow& header) {
        std::unordered_map<std::string_view, std::size_t> seen;
        for (std::size_t c = 0; c < header.fields.size(); ++c) {
            const std::string_view name = header.fields[c];
            const RosterColumn* column = FindRosterColumn(name);
            if (column == nullptr)
                Fail(header, c, name,
                     "unknown column (gaffer-cli export writes every column there is)");
            else if (const auto [at, fresh] = seen.emplace(column->name, c); !fresh)
                Fail(header, c, name,
                     "the column is given twice (also column " + std::to_string(at->second + 1) +
                         ")");
            columns_.push_back(column);
            valueAt_.push_back(column == nullptr ? 0 : ValueAt(*column));
        }
        for (const auto* needed : {"index", "player_id"})
            if (seen.count(needed) == 0)
                faults_.Add({header.line, 0, "",
                             std::string("no \"") + needed +
                                 "\" column: each row names its player by index and "
                                 "player_id"});
        if (seen.count("save_checksum") == 0 && !force_)
            faults_.Add({header.line, 0, "",
                         "no \"save_checksum\" column, so nothing shows which state of the save "
                         "the roster was exported from, and importing a roster older than the "
                         "files would undo what changed since; export again, or give --force to "
                         "import it as it stands"});
        if (!faults_.Empty())
            return false;
        indexColumn_ = seen["index"];
        idColumn_ = seen["player_id"];
        return true;
    }

    void Fail(const CsvRow& record, std::size_t c, std::string_view name, std::string what) {
        faults_.Add({record.line, c + 1, std::string(name), std::move(what)});
    }

    // The view a row names, or none after a fault.
    std::optional<std::uint16_t> Player(const CsvRow& record) {
        const std::string_view indexText = record.fields[indexColumn_];
        const auto index = WholeNumber(indexText);
        const int count = data_.GetViewCount();
        if (!index || *index < 0 || *index >= count) {
            Fail(record, indexColumn_, "index",
                 "\"" + EchoText(indexText) + "\" is not a view index (the save has " +
                     std::to_string(count) + " players, 0 to " + std::to_string(count - 1) + ")");
            return std::nullopt;
        }
        const auto view = static_cast<std::uint16_t>(*index);
        const std::string_view idText = record.fields[idColumn_];
        const std::uint32_t id = data_.GetPlayerView(view)->GetPlayerId();
        if (WholeNumber(idText) != static_cast<long long>(id)) {
            Fail(record, idColumn_, "player_id",
                 "player " + std::to_string(view) + " has player id " + std::to_string(id) +
                     ", not \"" + EchoText(idText) + "\": the file was made from another save");
            return std::nullopt;
        }
        if (const auto [at, fresh] = rowOfPlayer_.emplace(view, record.line); !fresh) {
            Fail(record, indexColumn_, "index",
                 "player " + std::to_string(view) + " is on line " + std::to_string(at->second) +
                     " already");
            return std::nullopt;
        }
        return view;
    }

    // A roster made from other bytes than the files hold now would put back
    // the values it was made with: refused at its first row, once.
    bool FromThisState(const CsvRow& record, std::size_t c, std::string_view cell) {
        if (force_ || cell == saveState_)
            return true;
        Fail(record, c, "save_checksum",
             "the roster was exported from another state of the save (\"" + EchoText(cell) +
                 "\"; the files now hold \"" + saveState_ +
                 "\"): importing it would undo what changed since; export again, or give "
                 "--force to import it as it stands");
        stale_ = true;
        return false;
    }

    void ReadRow(const CsvRow& record, std::size_t fieldCount) {
        if (fieldCount != columns_.size()) {
            faults_.Add({record.line, 0, "",
                         std::to_string(fieldCount) + " fields, but the header has " +
                             std::to_string(columns_.size())});
            return;
        }
        const auto index = Player(record);
        if (!index)
            return;
        const RosterRow row = MakeRosterRow(data_, *index);
        Commit commit;
        commit.players = {*index};
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (!ReadCell(record, c, *columns_[c], row, commit))
                return;
        if (!commit.settings.empty() || commit.name)
            commits_.push_back(std::move(commit));
    }

    // Puts a changed value on the commit. A cell left as it is changes
    // nothing, whatever it holds: stored values may lie outside the ranges
    // the editor offers. False when the rest of the row is not worth reading.
    bool ReadCell(const CsvRow& record, std::size_t c, const RosterColumn& column,
                  const RosterRow& row, Commit& commit) {
        const std::string_view cell = record.fields[c];
        // Nearly every cell: a value of one or two digits, left as it is.
        if (column.kind == ColumnKind::kValue && !cell.empty() && cell.size() <= 2 &&
            IsDigit(cell[0]) && IsDigit(cell.back()) &&
            (cell.size() == 1 ? cell[0] - '0' : (cell[0] - '0') * 10 + (cell[1] - '0')) ==
                ValueBytes(*row.view)[valueAt_[c]])
            return true;
        const auto fail = [&](std::string what) {
            Fail(record, c, column.name, std::move(what));
            return true;
        };
        switch (column.kind) {
            case ColumnKind::kIndex:
            case ColumnKind::kPlayerId:
                return true;  // checked by Player
            case ColumnKind::kSaveState:
                return FromThisState(record, c, cell);
            case ColumnKind::kTeamId:
                if (WholeNumber(cell) == static_cast<long long>(row.view->GetTeamId()))
                    return true;
                return fail(ReadOnly(column, row));
            case ColumnKind::kTeamName:
                if (UnprotectFromFormula(cell) == TeamName(row))
                    return true;
                return fail(ReadOnly(column, row));
            case ColumnKind::kName: {
                auto name = UnprotectFromFormula(cell);
                if (name != row.name)
                    ReadName(row, name, commit, fail);
                return true;
            }
            case ColumnKind::kAttackLevel: {
                const auto level = ParseAttackLevel(cell);
                if (!level)
                    return fail("\"" + EchoText(cell) +
                                "\" is not an attack level (Attack, Balance, Defence, or empty "
                                "for none)");
                if (*level != row.view->GetBasic(column.index))
                    commit.settings.push_back({column.group, column.index, *level});
                return true;
            }
            case ColumnKind::kTraining:
                if (!row.view->HasTrainingRecord())
                    return cell.empty() || fail(CheckTrainedPlayer(data_, row.index));
                break;
            case ColumnKind::kValue:
                break;
        }
        const auto value = WholeNumber(cell);
        if (!value)
            return fail(NotAWholeNumber(cell, column));
        if (*value == savedata::GroupValues(row.view->Values(), column.group)[column.index])
            return true;
        if (const auto fault = CheckValue(column.group, column.index, *value, EchoText(cell));
            !fault.empty())
            return fail(fault);
        commit.settings.push_back({column.group, column.index, static_cast<std::uint8_t>(*value)});
        return true;
    }

    // Where a column's value lies among a view's values, found once per
    // column so that a cell is compared without a look-up of its group.
    static std::size_t ValueAt(const RosterColumn& column) {
        if (column.kind != ColumnKind::kValue)
            return 0;
        savedata::PlayerValues values;
        return static_cast<std::size_t>(&savedata::GroupValues(values, column.group)[column.index] -
                                        ValueBytes(values));
    }
    static const std::uint8_t* ValueBytes(const savedata::PlayerValues& values) {
        return reinterpret_cast<const std::uint8_t*>(&values);
    }
    static const std::uint8_t* ValueBytes(const CPlayerView& view) {
        return ValueBytes(view.Values());
    }

    // Each team's name as a cell holds it, made once per team, not per row.
    const std::string& TeamName(const RosterRow& row) {
        auto [at, fresh] = teamNames_.try_emplace(row.team);
        if (fresh && row.team != nullptr)
            at->second = platform::Utf16ToUtf8(row.team->Name());
        return at->second;
    }

    static std::string ReadOnly(const RosterColumn& column, const RosterRow& row) {
        return "is read-only: the player's team is not changed by import (it is \"" +
               CellText(column, row) + "\")";
    }

    // A name is compared as the field stores it, so a name cut on an earlier
    // import is no change when the same roster comes again.
    template <typename FailFn>
    void ReadName(const RosterRow& row, const std::string& cell, Commit& commit, FailFn fail) {
        if (!IsWellFormedUtf8(cell)) {
            fail("is not valid UTF-8 text");
            return;
        }
        auto name = platform::Utf8ToUtf16(cell);
        if (savedata::StoredName(name, savedata::edit::kPlayerNameSize) == row.view->GetName())
            return;
        if (const auto fault = CheckNameText(name); !fault.empty()) {
            fail(fault);
            return;
        }
        if (const auto fault = CheckRenamedPlayer(data_, row.index); !fault.empty()) {
            fail(fault);
            return;
        }
        if (const auto cut = NameCutWarning(name, cell); !cut.empty())
            warnings_.push_back("player " + std::to_string(row.index) + ": name: " + cut);
        commit.name = std::move(name);
    }

    CSaveData& data_;
    std::vector<std::string>& warnings_;
    bool force_;
    std::string saveState_;
    bool stale_ = false;
    std::vector<const RosterColumn*> columns_;
    std::vector<std::size_t> valueAt_;  // by column: the value's byte in PlayerValues
    std::size_t indexColumn_ = 0, idColumn_ = 0;
    std::unordered_map<std::uint16_t, std::size_t> rowOfPlayer_;
    std::unordered_map<const TeamEntry*, std::string> teamNames_;
    Faults faults_;
    std::string syntaxError_;
    std::vector<Commit> commits_;
};

bool ReportFaults(const Importer& importer, const std::string& file, std::ostream& err) {
    const Faults& faults = importer.GetFaults();
    if (faults.Empty() && importer.SyntaxError().empty())
        return false;
    for (const auto& fault : faults.Shown())
        err << fault.Message(file) << '\n';
    if (faults.Count() > faults.Shown().size())
        err << "... and " << faults.Count() - faults.Shown().size() << " more\n";
    if (!importer.SyntaxError().empty())
        err << file << ": " << importer.SyntaxError() << '\n';
    err << "Nothing was written.\n";
    return true;
}

}  // namespace

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    const ApplyOptions files{options.editPath, options.mlPath,   options.csvPath, options.outEdit,
                             options.outML,    options.noBackup, options.dryRun};
    const auto readCommits =
        [&options](std::string_view input, const std::string& inputName, CSaveData& data,
                   std::ostream& errors) -> std::optional<std::vector<Commit>> {
        std::vector<std::string> warnings;
        Importer importer(data, warnings, options.force);
        importer.Read(input);
        if (ReportFaults(importer, inputName, errors))
            return std::nullopt;
        for (const auto& warning : warnings)
            errors << inputName << ": warning: " << warning << '\n';
        return importer.Commits();
    };
    return RunWriteCommand({"import", files, readCommits, nullptr}, out, err);
}

void SetupImport(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<ImportOptions>();
    auto* command =
        AddPairCommand(app, "import", "Commit the values changed in a CSV roster made by export",
                       options->editPath, options->mlPath);
    command->add_option("CSV", options->csvPath, "the edited roster; - reads standard input")
        ->required();
    AddSaveOptions(*command, options->outEdit, options->outML, options->noBackup, options->dryRun);
    command->add_flag("--force", options->force,
                      "import a roster exported from another state of the files, or one "
                      "without a save_checksum column (it may undo later changes)");
    command->footer(RosterFormatHelp());
    RunWhenChosen(*command, run, options, RunImport);
}

}  // namespace cli
