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
#include "cli/name_text.h"
#include "cli/output_check.h"
#include "cli/roster_columns.h"
#include "cli/roster_help.h"
#include "cli/terminal_text.h"
#include "platform/native_path.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/name_field.h"
#include "savedata/player_record_layout.h"
#include "savedata/value_catalogue.h"

namespace cli {
namespace {

// Enough to see what kind of fault a file has; the rest are counted.
constexpr std::size_t kFaultsShown = 20;

struct Fault {
    std::size_t line = 0;    // 0 for the whole file
    std::size_t column = 0;  // 1-based field number; 0 for the whole line
    std::string columnName;
    std::string what;

    std::string Message(const std::string& file) const {
        if (line == 0) {
            return file + ": " + what;
        }
        std::string where = file + ": line " + std::to_string(line);
        if (column != 0) {
            where += ", column " + std::to_string(column) + " (" + EchoText(columnName) + ")";
        }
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
        if (Wanted()) {
            shown_.push_back(std::move(fault));
        }
    }
    void AddUnshown(std::size_t count) { count_ += count; }
    bool Empty() const { return count_ == 0; }
    const std::vector<Fault>& Shown() const { return shown_; }
    std::size_t Count() const { return count_; }

  private:
    std::vector<Fault> shown_;
    std::size_t count_ = 0;
};

// Read in place: a cell may be 64 MiB, and a conversion there and back
// would cost five times that.
bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const platform::Utf8Step step = platform::DecodeUtf8Step(text.substr(i));
        if (!step.valid) {
            return false;
        }
        i += step.length;
    }
    return true;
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
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr long long kLimit = LLONG_MAX / 10;
    long long value = 0;
    bool tooLarge = false;
    for (const char d : digits) {
        if (!IsDigit(d)) {
            return std::nullopt;
        }
        tooLarge = tooLarge || value > kLimit || (value == kLimit && d > '7');
        if (!tooLarge) {
            value = value * 10 + (d - '0');
        }
    }
    if (tooLarge) {
        return negative ? LLONG_MIN : LLONG_MAX;
    }
    return negative ? -value : value;
}

// Whether a cell shows the stored value, as export wrote it or in another
// spelling of the same shown value ("050", "b"). A stored value the window
// has no name for (an injury of 3) shows as its number.
bool ShowsStored(const savedata::ValueRow& row, std::uint8_t stored, std::string_view cell) {
    if (row.form == savedata::ShownForm::kNumber || row.form == savedata::ShownForm::kFlag) {
        return WholeNumber(cell) == savedata::ShownNumber(row, stored);
    }
    if (cell.empty()) {
        return row.domain.allowsNone && stored == savedata::player::kAttackLevelNone;
    }
    const savedata::ParsedValue parsed = savedata::ParseShown(row, cell);
    return parsed.stored ? *parsed.stored == stored : cell == savedata::ShownText(row, stored);
}

// ReadUnchangedLine reads a shown number of at most three digits.
constexpr bool ShownBelowAThousand() {
    for (const savedata::ValueRow& row : savedata::kValueCatalogue) {
        if (row.domain.high + row.offset >= 1000) {
            return false;
        }
    }
    return true;
}
static_assert(ShownBelowAThousand());

class Importer {
  public:
    Importer(CSaveData& data, std::vector<std::string>& warnings, bool force)
        : data_(data), warnings_(warnings), force_(force), saveState_(SaveStateText(data)) {}

    void Read(std::string_view text) {
        // A spreadsheet's other kinds of table would fail at some quote or
        // read as one unknown column; what the file is says more.
        if (const auto other = OtherTableFormat(text); !other.empty()) {
            faults_.Add({0, 0, "", other});
            return;
        }
        // A header longer than the table has unknown or repeated columns
        // past that point, each a fault; those are counted, not kept.
        CsvReader reader(text, RosterColumns().size() + kFaultsShown);
        CsvRow record;
        std::size_t fieldCount = 0;
        if (!reader.Next(record, fieldCount)) {
            if (reader.Error().empty()) {
                faults_.Add({1, 0, "", "no header row: the file is empty"});
            }
            syntaxError_ = reader.Error();
            return;
        }
        faults_.AddUnshown(fieldCount - record.fields.size());
        if (!ReadHeader(record)) {
            return;
        }
        // One field more than the header is enough to tell a long row.
        reader = CsvReader(text, columns_.size() + 1);
        reader.Next(record, fieldCount);
        while (!stale_) {
            if (const auto line = reader.PlainLine();
                line && ReadUnchangedLine(*line, reader.Line())) {
                reader.SkipLine();
                continue;
            }
            if (!reader.Next(record, fieldCount)) {
                break;
            }
            ReadRow(record, fieldCount);
        }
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
            if (column == nullptr) {
                Fail(header, c, name,
                     "unknown column (gaffer-cli export writes every column there is)");
            } else if (const auto [at, fresh] = seen.emplace(column->name, c); !fresh) {
                Fail(header, c, name,
                     "the column is given twice (also column " + std::to_string(at->second + 1) +
                         ")");
            }
            columns_.push_back(column);
            forms_.push_back(FormOf(column));
        }
        for (const auto* needed : {"index", "player_id"}) {
            if (seen.count(needed) == 0) {
                faults_.Add({header.line, 0, "",
                             std::string("no \"") + needed +
                                 "\" column: each row names its player by index and "
                                 "player_id"});
            }
        }
        if (seen.count("save_checksum") == 0 && !force_) {
            faults_.Add({header.line, 0, "",
                         "no \"save_checksum\" column, so nothing shows which state of the save "
                         "the roster was exported from, and importing a roster older than the "
                         "files would undo what changed since; export again, or give --force to "
                         "import it as it stands"});
        }
        if (!faults_.Empty()) {
            return false;
        }
        indexColumn_ = seen["index"];
        idColumn_ = seen["player_id"];
        lineOfPlayer_.assign(data_.GetViewCount(), 0);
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
        if (lineOfPlayer_[view] != 0) {
            Fail(record, indexColumn_, "index",
                 "player " + std::to_string(view) + " is on line " +
                     std::to_string(lineOfPlayer_[view]) + " already");
            return std::nullopt;
        }
        lineOfPlayer_[view] = record.line;
        return view;
    }

    // A row read and checked in one pass, field by field as it is split:
    // true when it is a row left as exported, every cell showing what the
    // player holds in the spelling export writes, so that it changes nothing
    // and has no fault. Anything else (a change, a fault, another spelling,
    // columns in another order than export's) is false, and the row is read
    // again by Next and ReadRow, which say what it is. Nearly every row of a
    // roster is such a row.
    bool ReadUnchangedLine(std::string_view line, std::size_t lineNumber) {
        if (indexColumn_ != 0 || idColumn_ != 1) {
            return false;
        }
        std::size_t pos = 0;
        // The next field, up to the comma that ends it (pos stays on it).
        const auto next = [&] {
            const std::size_t comma = std::min(line.find(',', pos), line.size());
            const std::string_view field = line.substr(pos, comma - pos);
            pos = comma;
            return field;
        };
        const CPlayerView* view = nullptr;
        std::uint16_t index = 0;
        const std::uint8_t* values = nullptr;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c > 0 && (pos >= line.size() || line[pos++] != ',')) {
                return false;
            }
            if (const CellForm& form = forms_[c]; form.number) {
                int shown = 0;
                std::size_t digits = 0;
                // At most three digits: every shown value is below 1000.
                for (; pos < line.size() && IsDigit(line[pos]); ++pos, ++digits) {
                    if (digits == 3) {
                        return false;
                    }
                    shown = shown * 10 + (line[pos] - '0');
                }
                if (pos < line.size() && line[pos] != ',') {
                    return false;
                }
                if (form.training && !view->HasTrainingRecord()) {
                    if (digits != 0) {
                        return false;
                    }
                    continue;
                }
                const std::uint8_t stored = values[form.at];
                if (digits == 0 || shown != (form.flag ? int{stored != 0} : stored + form.offset)) {
                    return false;
                }
                continue;
            }
            const std::string_view cell = next();
            switch (columns_[c]->kind) {
                case ColumnKind::kIndex: {
                    const auto number = SmallNumber(cell);
                    if (!number || *number >= data_.GetViewCount()) {
                        return false;
                    }
                    index = static_cast<std::uint16_t>(*number);
                    view = data_.GetPlayerView(index);
                    values = ValueBytes(*view);
                    if (lineOfPlayer_[index] != 0) {
                        return false;
                    }
                    break;
                }
                case ColumnKind::kPlayerId:
                    if (SmallNumber(cell) != view->GetPlayerId()) {
                        return false;
                    }
                    break;
                case ColumnKind::kTeamId:
                    if (SmallNumber(cell) != view->GetTeamId()) {
                        return false;
                    }
                    break;
                case ColumnKind::kTeamName:
                    if (UnprotectFromFormula(cell) !=
                        TeamName(data_.FindTeamEntry(view->GetTeamId()))) {
                        return false;
                    }
                    break;
                case ColumnKind::kName:
                    if (!SameText(UnprotectFromFormula(cell), view->GetName())) {
                        return false;
                    }
                    break;
                case ColumnKind::kSaveState:
                    if (!force_ && cell != saveState_) {
                        return false;
                    }
                    break;
                case ColumnKind::kValue:
                    if (!ShowsStored(*columns_[c]->value, StoredValue(*columns_[c], *view), cell)) {
                        return false;
                    }
                    break;
            }
        }
        if (pos != line.size()) {
            return false;
        }
        lineOfPlayer_[index] = lineNumber;
        return true;
    }

    // Whether UTF-8 text spells a UTF-16 one; ASCII, as most names are, is
    // compared unit by unit without a conversion.
    static bool SameText(std::string_view utf8, std::u16string_view utf16) {
        if (utf8.size() == utf16.size()) {
            std::size_t i = 0;
            while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80 &&
                   utf16[i] == static_cast<char16_t>(utf8[i])) {
                ++i;
            }
            if (i == utf8.size()) {
                return true;
            }
        }
        return std::any_of(utf8.begin(), utf8.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
               utf8 == platform::Utf16ToUtf8(utf16);
    }

    // Digits only, as export writes a number: its value, or none. Ten
    // digits hold every player id (up to 4294967295).
    static std::optional<std::uint32_t> SmallNumber(std::string_view text) {
        if (text.empty() || text.size() > 10) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (const char d : text) {
            if (!IsDigit(d)) {
                return std::nullopt;
            }
            value = value * 10 + static_cast<std::uint64_t>(d - '0');
        }
        if (value > UINT32_MAX) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(value);
    }

    // A roster made from other bytes than the files hold now would put back
    // the values it was made with: refused at its first row, once.
    bool FromThisState(const CsvRow& record, std::size_t c, std::string_view cell) {
        if (force_ || cell == saveState_) {
            return true;
        }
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
        if (!index) {
            return;
        }
        const RosterRow row = MakeRosterRow(data_, *index);
        Commit commit;
        commit.players = {*index};
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (!ReadCell(record, c, *columns_[c], row, commit)) {
                return;
            }
        }
        if (!commit.settings.empty() || commit.name) {
            commits_.push_back(std::move(commit));
        }
    }

    // Puts a changed value on the commit. A cell left as it is changes
    // nothing, whatever it holds: stored values may lie outside the ranges
    // the editor offers. False when the rest of the row is not worth reading.
    // (The rows left as exported, nearly all, are read by ReadUnchangedLine.)
    bool ReadCell(const CsvRow& record, std::size_t c, const RosterColumn& column,
                  const RosterRow& row, Commit& commit) {
        const std::string_view cell = record.fields[c];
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
                if (WholeNumber(cell) == static_cast<long long>(row.view->GetTeamId())) {
                    return true;
                }
                return fail(ReadOnly(column, row));
            case ColumnKind::kTeamName:
                if (UnprotectFromFormula(cell) == TeamName(row.team)) {
                    return true;
                }
                return fail(ReadOnly(column, row));
            case ColumnKind::kName: {
                const std::string_view name = UnprotectFromFormula(cell);
                if (name != row.name) {
                    ReadName(row, name, commit, fail);
                }
                return true;
            }
            case ColumnKind::kValue:
                break;
        }
        const savedata::ValueRow& value = *column.value;
        if (IsTrainingColumn(column) && !row.view->HasTrainingRecord()) {
            return cell.empty() || fail(CheckTrainedPlayer(data_, row.index));
        }
        if (ShowsStored(value, StoredValue(column, *row.view), cell)) {
            return true;
        }
        const savedata::ParsedValue parsed = ParseShownText(value, cell);
        if (!parsed.stored) {
            return fail(parsed.error);
        }
        commit.settings.push_back({value.group, value.index, *parsed.stored});
        return true;
    }

    // How a column's value shows, found once per column so that a cell is
    // compared without a look-up of its group: where the value lies among a
    // view's values, and for a value shown as a number, how.
    struct CellForm {
        bool number = false;    // shown as a number or a flag
        bool flag = false;      // any stored value but 0 shows as 1
        bool training = false;  // empty for a player without a training record
        int offset = 0;
        std::size_t at = 0;
    };
    static CellForm FormOf(const RosterColumn* column) {
        if (column == nullptr || column->kind != ColumnKind::kValue) {
            return {};
        }
        const savedata::ValueRow& row = *column->value;
        savedata::PlayerValues values;
        const auto at = static_cast<std::size_t>(
            &savedata::GroupValues(values, row.group)[row.index] - ValueBytes(values));
        const bool flag = row.form == savedata::ShownForm::kFlag;
        return {flag || row.form == savedata::ShownForm::kNumber, flag, IsTrainingColumn(*column),
                row.offset, at};
    }
    static const std::uint8_t* ValueBytes(const savedata::PlayerValues& values) {
        return reinterpret_cast<const std::uint8_t*>(&values);
    }
    static const std::uint8_t* ValueBytes(const CPlayerView& view) {
        return ValueBytes(view.Values());
    }

    // Each team's name as a cell holds it, made once per team, not per row.
    const std::string& TeamName(const TeamEntry* team) {
        // Rows come in team order: most ask for the team of the row before.
        if (lastTeamName_ != nullptr && team == lastTeam_) {
            return *lastTeamName_;
        }
        auto [at, fresh] = teamNames_.try_emplace(team);
        lastTeam_ = team;
        lastTeamName_ = &at->second;
        if (fresh && team != nullptr) {
            at->second = platform::Utf16ToUtf8(team->Name());
        }
        return at->second;
    }

    static std::string ReadOnly(const RosterColumn& column, const RosterRow& row) {
        return "is read-only: the player's team is not changed by import (it is \"" +
               CellText(column, row) + "\")";
    }

    // A name is compared as the field stores it, so a name cut on an earlier
    // import is no change when the same roster comes again.
    template <typename FailFn>
    void ReadName(const RosterRow& row, std::string_view cell, Commit& commit, FailFn fail) {
        if (!IsWellFormedUtf8(cell)) {
            fail(
                "is not valid UTF-8 text (a file saved in another character set has such names: "
                "save it as CSV in UTF-8)");
            return;
        }
        if (const auto fault = CheckNameText(cell); !fault.empty()) {
            fail(cell.empty() ? fault +
                                    " (pandas reads the names NA, nan and null as no value "
                                    "and writes them back empty: read the roster with "
                                    "dtype=str and keep_default_na=False)"
                              : fault);
            return;
        }
        auto name = NameFromUtf8(cell);
        if (savedata::StoredName(name, savedata::edit::kPlayerNameSize) == row.view->GetName()) {
            return;
        }
        for (const auto& fault : {CheckRenamedPlayer(data_, row.index),
                                  CheckCharacterSetAccident(row.view->GetName(), name)}) {
            if (!fault.empty()) {
                fail(fault);
                return;
            }
        }
        if (const auto cut = NameCutWarning(name, cell); !cut.empty()) {
            warnings_.push_back("player " + std::to_string(row.index) + ": name: " + cut);
        }
        commit.name = std::move(name);
    }

    CSaveData& data_;
    std::vector<std::string>& warnings_;
    bool force_;
    std::string saveState_;
    bool stale_ = false;
    std::vector<const RosterColumn*> columns_;
    std::vector<CellForm> forms_;  // by column
    std::size_t indexColumn_ = 0, idColumn_ = 0;
    std::vector<std::size_t> lineOfPlayer_;  // by view: the line that names him, 0 for none yet
    std::unordered_map<const TeamEntry*, std::string> teamNames_;
    const TeamEntry* lastTeam_ = nullptr;
    const std::string* lastTeamName_ = nullptr;  // stays valid: the map's nodes never move
    Faults faults_;
    std::string syntaxError_;
    std::vector<Commit> commits_;
};

bool ReportFaults(const Importer& importer, const std::string& file, std::ostream& err) {
    const Faults& faults = importer.GetFaults();
    if (faults.Empty() && importer.SyntaxError().empty()) {
        return false;
    }
    for (const auto& fault : faults.Shown()) {
        err << fault.Message(file) << '\n';
    }
    if (faults.Count() > faults.Shown().size()) {
        err << "... and " << faults.Count() - faults.Shown().size() << " more\n";
    }
    if (!importer.SyntaxError().empty()) {
        err << file << ": " << importer.SyntaxError() << '\n';
    }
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
        if (ReportFaults(importer, inputName, errors)) {
            return std::nullopt;
        }
        for (const auto& warning : warnings) {
            errors << inputName << ": warning: " << warning << '\n';
        }
        return importer.Commits();
    };
    return RunWriteCommand({"import", files, readCommits, nullptr}, out, err);
}

void SetupImport(CLI::App& app, CommandRun& run) {
    auto options = std::make_shared<ImportOptions>();
    auto* command =
        AddPairCommand(app, "import", "Commit the values changed in a CSV roster made by export",
                       options->editPath, options->mlPath);
    AddPathOption(*command, "CSV", options->csvPath, "the edited roster; - reads standard input")
        ->required();
    AddSaveOptions(*command, options->outEdit, options->outML, options->noBackup, options->dryRun);
    command->add_flag("--force", options->force,
                      "import a roster exported from another state of the files, or one "
                      "without a save_checksum column (it may undo later changes)");
    command->footer(RosterFormatHelp());
    RunWhenChosen(*command, run, options, RunImport);
}

}  // namespace cli
