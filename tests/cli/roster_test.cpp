// gaffer-cli export and import: the roster as CSV and back, on a league with
// noise in every byte the model does not own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/roster_columns.h"
#include "savedata/league_builder.h"
#include "savedata/player_record_layout.h"
#include "tests/support/backup_folder.h"
#include "tests/support/league_files.h"

namespace {

using savedata::LeagueBuilder;
using testsupport::ReadBytes;
using testsupport::Wide;

// Builds a player whose cells are all known: 50 for each stat except the first, which is the
// attack column. The caller gives a different attack to each player, so a value in a report or an
// export can be traced to one row.
savedata::PlayerValues Plain(std::uint8_t attack) {
    savedata::PlayerValues v;
    v.stats.fill(50);
    v.stats[0] = attack;
    // These are stored values, not shown ones. The export prints them as 25, B, 4, 5, 6, Balance
    // and 0, since the injury and attack level are words and the two weak foot values and the form
    // are shown one higher than stored. Expected texts below depend on them.
    v.basics = {25, 1, 3, 4, 5, 1, 0};
    // Exported as 1 under position_cmf; position_gk stays 0, which lets a later test turn it on.
    v.positions[6] = 1;
    return v;
}

// Club 10 holds views 0, 2 and 3; team 11 holds 1; view 4 is in no team.
// View 3 is named through the fallback record; only the club trains.
const LeagueBuilder& League() {
    // Built once and shared by the tests through a const reference. Each test writes its own copy
    // to disk in SetUp, so an import in one test cannot reach another.
    static const LeagueBuilder league = [] {
        LeagueBuilder l(77u);
        l.SetTitle(u"Roster").SetClubId(10).SetGroupSizes({2}).SetGroupOrder({0});
        l.PutSlot(0, 10, 1).PutSlot(1, 11, 2);
        l.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "S\xC3\xA3o Velmiro");
        // Record 0 of EDIT.bin belongs to id 900, which no player of the save has. It supplies the
        // name of a player without a record of his own.
        l.PutEditPlayer(0, 900, "Fallback Name");
        const char* names[] = {"Aled Ashdown", "Bryn Cole", "Ko, \"Kid\" Lee", "", "Nomad"};
        // No slot is filled for team 99, so view 4 comes out with an empty team name and at the
        // end of the export.
        const std::uint16_t teams[] = {10, 11, 10, 10, 99};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto id = static_cast<std::uint32_t>(100 + i);
            // Attack runs 70, 69, 68, 67, 66 for views 0 to 4.
            auto values = Plain(static_cast<std::uint8_t>(70 - i));
            // The editable range is 0 to 99. The stored 120 checks that an import accepts an
            // out-of-range cell as long as it equals what the save holds, and leaves it alone when
            // its column is absent.
            if (i == 4) {
                values.stats[1] = 120;  // stored beyond what the editor offers
            }
            l.PutPlayer(i, id, teams[i], values);
            // View 3 gets no name record, which is what makes him show the fallback name and makes
            // a rename of him impossible. The others go to record i + 1 because record 0 is taken.
            if (i != 3) {
                l.PutEditPlayer(i + 1, id, names[i]);
            }
            // Views 0 and 2 get training levels. The second level, 2, is what training_pass shows
            // for them.
            if (teams[i] == 10 && i != 3) {
                l.AddTraining(static_cast<std::uint16_t>(i), {1, 2, 3, 4, 5, 6, 0, 0});
            }
        }
        return l;
    }();
    return league;
}

using Table = std::vector<std::vector<std::string>>;

// Joins cells back into CSV with the program's own quoting, so a table read from an export and
// written here imports as the same roster. No byte-order mark is written, so the imports made
// through it also show that the mark is optional.
std::string ToCsv(const Table& table, std::string_view lineEnd = cli::kCsvLineEnd) {
    std::string text;
    for (const auto& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                text += ',';
            }
            cli::AppendCsvField(text, row[c]);
        }
        text += lineEnd;
    }
    return text;
}

// Each test starts with a fresh league on disk, its export as raw text in exported and the same
// export as cells in table. A test usually alters cells, turns the table back into text with ToCsv
// and hands it to Import. The files stay as the last successful import left them, so a later
// import in the same test needs a roster of the new state, or force.
class Roster : public ::testing::Test, protected testsupport::LeagueOnDisk {
  protected:
    void SetUp() override {
        Write(League());
        // The empty output path sends the roster to out. A fatal failure here or at the parse
        // below keeps the test body from running on an empty table.
        ASSERT_EQ(cli::RunExport({Wide(edit), Wide(ml), {}, {}}, out, err), cli::kExitOk)
            << err.str();
        exported = out.str();
        const auto document = cli::ReadCsv(exported);
        ASSERT_EQ(document.error, "");
        for (const auto& record : document.records) {
            table.push_back(record.fields);
        }
    }

    // The cell of view `index` in a table, its column by name.
    static std::string& Cell(Table& in, std::uint16_t index, std::string_view column) {
        // The column is looked up by its header name, so tables with columns removed still work.
        // The row is found by its first cell, so index has to be the first column: tests that
        // reverse the columns make their edits before reversing.
        const auto& header = in.front();
        const auto c = std::find(header.begin(), header.end(), column) - header.begin();
        for (auto& row : in) {
            if (row[0] == std::to_string(index)) {
                return row[static_cast<std::size_t>(c)];
            }
        }
        // A function that returns a reference cannot use a fatal assertion, so the failure is
        // recorded and a cell of the header is handed back to keep the reference valid.
        ADD_FAILURE() << "no row for " << index;
        return in.front()[0];
    }
    std::string& Cell(std::uint16_t index, std::string_view column) {
        return Cell(table, index, column);
    }
    // Counts from 1 as the messages do, in the column order of the program's own table, so index
    // is 1 and team_id is 3. A name that is not there gives 0, which no message contains.
    static std::size_t ColumnNumber(std::string_view column) {
        const auto columns = cli::RosterColumns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].name == column) {
                return c + 1;
            }
        }
        return 0;
    }

    std::string CsvPath() const { return dir.File("roster.csv").string(); }
    // Writes text over the same roster.csv each time and clears both streams, so out and err hold
    // only what this import said. Without dryRun a successful import changes the league files for
    // the rest of the test.
    int Import(const std::string& text, bool dryRun = false, bool force = false) {
        const auto path = dir.File("roster.csv");
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the import opens it. Binary mode keeps CR LF and zero bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        out.str("");
        err.str("");
        cli::ImportOptions options{Wide(edit), Wide(ml), Wide(path.string()), {}, {}};
        options.dryRun = dryRun;
        options.force = force;
        return cli::RunImport(options, out, err);
    }
    // Besides the cells it returns, the raw text of the export stays in out for a test that needs
    // it. The new table carries the save_checksum of the files as they are now, which a further
    // import without force requires.
    Table ExportAgain() {
        out.str("");
        EXPECT_EQ(cli::RunExport({Wide(edit), Wide(ml), {}, {}}, out, err), cli::kExitOk)
            << err.str();
        Table again;
        for (const auto& record : cli::ReadCsv(out.str()).records) {
            again.push_back(record.fields);
        }
        return again;
    }

    // Held for the whole test, so that Names() shows whether an import made a backup, and how
    // many.
    testsupport::BackupFolder backups;
    std::string exported;
    Table table;
    std::ostringstream out, err;
};

TEST_F(Roster, ExportListsTeamsInOrderThenThePlayersOfNoTeam) {
    std::vector<std::string> order;
    for (std::size_t r = 1; r < table.size(); ++r) {
        order.push_back(table[r][0]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"0", "2", "3", "1", "4"}));
    EXPECT_EQ(table.front().size(), 101u);
    EXPECT_EQ(table.front().back(), "save_checksum");
    // Three bytes of the mark and 48 letters of the header make 51, so the comparison ends inside
    // the word injury.
    EXPECT_EQ(exported.substr(0, 51),
              "\xEF\xBB\xBFindex,player_id,team_id,team_name,name,age,injur")
        << "a byte-order mark, so that a spreadsheet reads UTF-8";
    // Stored injury 1, weak foot 3 and 4, form 5: shown B, 4, 5 and 6.
    EXPECT_NE(exported.find("\r\n2,102,10,Caskerry Town,\"Ko, \"\"Kid\"\" Lee\",25,B,4,5,6,"
                            "Balance,0,68,50,"),
              std::string::npos)
        << exported;
    EXPECT_EQ(Cell(1, "team_name"), "S\xC3\xA3o Velmiro");
    EXPECT_EQ(Cell(1, "training_shoot"), "") << "no training record";
    EXPECT_EQ(Cell(0, "training_pass"), "2");
    EXPECT_EQ(Cell(3, "name"), "Fallback Name");
    EXPECT_EQ(Cell(4, "team_name"), "");
    EXPECT_EQ(Cell(0, "position_cmf"), "1");

    const struct {
        cli::RosterSelection selection;
        std::string rows;  // first cells after the header
        int status;
    } selections[] = {{{true, {}}, "0,2,3", cli::kExitOk},
                      {{false, 11}, "1", cli::kExitOk},
                      {{false, 5}, "", cli::kExitFailed}};
    // The streams are cleared for each selection, so the check of err after the loop sees only the
    // message of the last one, the team id that does not exist.
    for (const auto& s : selections) {
        out.str("");
        err.str("");
        EXPECT_EQ(cli::RunExport({Wide(edit), Wide(ml), s.selection, {}}, out, err), s.status);
        std::string rows;
        for (const auto& record : cli::ReadCsv(out.str()).records) {
            if (record.line > 1) {
                rows += (rows.empty() ? "" : ",") + record.fields[0];
            }
        }
        EXPECT_EQ(rows, s.rows);
    }
    EXPECT_EQ(err.str(), "gaffer-cli export: no team of the league has team id 5.\n");
}

// The dry run goes first, then the real import of the same text. The roster includes view 4's
// stored 120, beyond the range a typed value may have, so this also holds the rule that an
// unchanged cell is not range-checked into a fault.
TEST_F(Roster, AnUnchangedRosterImportsAsNoChangeAndLeavesBothFilesAlone) {
    for (const bool dryRun : {true, false}) {
        ASSERT_EQ(Import(exported, dryRun), cli::kExitOk) << err.str();
        EXPECT_EQ(out.str().rfind("0 change(s) to 0 player(s)\n", 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
        ExpectFilesUntouched();
    }
    EXPECT_TRUE(backups.Names().empty());
}

TEST_F(Roster, OneCellChangedOnThreeRowsChangesExactlyThoseBits) {
    for (const std::uint16_t index : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{4}}) {
        Cell(index, "attack") = "88";
    }
    // The dry run has to report the same changes as the real import after it, and must leave the
    // files alone, or the second import would find nothing to change.
    ASSERT_EQ(Import(ToCsv(table), true), cli::kExitOk) << err.str();
    const std::string listed =
        "0 (Aled Ashdown): attack 70 -> 88\n1 (Bryn Cole): attack 69 -> 88\n"
        "4 (Nomad): attack 66 -> 88\n3 change(s) to 3 player(s)\n";
    EXPECT_EQ(out.str(), listed + "dry run: nothing was written\n");
    ExpectFilesUntouched();

    ASSERT_EQ(Import(ToCsv(table)), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind(listed, 0), 0u) << out.str();
    EXPECT_EQ(ReadBytes(edit), editBefore) << "no name changed";
    const auto mlAfter = ReadBytes(ml);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < mlAfter.size(); ++i) {
        // Differences in bytes 392 to 395 are not counted. Any other changed byte ends up in the
        // list, so the noise around the player records has to survive the write.
        if (mlAfter[i] != mlBefore[i] && (i < 392 || i >= 396)) {
            changed.push_back(i);
        }
    }
    // Offset of the byte in the save that holds a player's first stat, the one the attack column
    // edits.
    const auto stat0 = [](std::size_t player) {
        return LeagueBuilder::PlayerRecordOffset(player) + savedata::player::kStatsOffset;
    };
    EXPECT_EQ(changed, (std::vector<std::size_t>{stat0(0), stat0(1), stat0(4)}));
    // The stat fills the low seven bits of its byte. The top bit is not part of it, so it is
    // compared with the byte from before the import: writing a plain 88 over the whole byte would
    // clear it.
    EXPECT_EQ(mlAfter[stat0(4)] & 0x7F, 88);
    EXPECT_EQ(mlAfter[stat0(4)] & 0x80, mlBefore[stat0(4)] & 0x80);
    EXPECT_EQ(backups.Names().size(), 1u) << "the save was backed up, EDIT.bin had no change";
}

// Eleven cells are edited and eight changes are expected, as the three edits of view 4 only
// respell what he has. The report follows the rows of the file, so view 2 comes before view 1, and
// the columns within a row.
TEST_F(Roster, ASpreadsheetEditInTheShownFormImportsAsExactlyTheChangesMade) {
    // As a person reads the window: form 6 -> 8, injury B -> A, weak foot
    // 4 -> 1, attack level by its word or an empty cell for none.
    const struct {
        std::uint16_t player;
        const char* column;
        const char* cell;
    } edits[] = {
        {0, "injury", "A"},
        {0, "weak_foot_accuracy", "1"},
        {0, "form", "8"},
        {0, "attack_level", "defence"},
        {2, "position_gk", "1"},
        {2, "s05_1_touch_play", "1"},
        {2, "training_pass", "6"},
        {1, "attack_level", ""},
        // Other spellings of what a cell already shows change nothing.
        {4, "injury", "b"},
        {4, "form", "06"},
        {4, "attack_level", "BALANCE"},
    };
    Table edited = table;
    for (const auto& e : edits) {
        Cell(edited, e.player, e.column) = e.cell;
    }
    // Saved as a spreadsheet on Linux may: no byte-order mark, LF line ends.
    ASSERT_EQ(Import(ToCsv(edited, "\n"), true), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "0 (Aled Ashdown): injury B -> A\n"
              "0 (Aled Ashdown): weak_foot_accuracy 4 -> 1\n"
              "0 (Aled Ashdown): form 6 -> 8\n"
              "0 (Aled Ashdown): attack_level Balance -> Defence\n"
              "2 (Ko, \"Kid\" Lee): position_gk 0 -> 1\n"
              "2 (Ko, \"Kid\" Lee): s05_1_touch_play 0 -> 1\n"
              "2 (Ko, \"Kid\" Lee): training_pass 2 -> 6\n"
              "1 (Bryn Cole): attack_level Balance -> none\n"
              "8 change(s) to 3 player(s)\n"
              "dry run: nothing was written\n");
    ASSERT_EQ(Import(ToCsv(edited, "\n")), cli::kExitOk) << err.str();

    // Loaded from the written files, so the checks below see stored values and not the text of the
    // report.
    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data);
    namespace player = savedata::player;
    const CPlayerView& first = *data->GetPlayerView(0);
    // Words and shown numbers are turned back into stored ones: injury A is 2, a weak foot of 1 is
    // 0, form 8 is 7 and Defence is 2.
    EXPECT_EQ(first.GetBasic(player::kBasicInjury), 2);
    EXPECT_EQ(first.GetBasic(player::kBasicWeakFootAcc), 0);
    EXPECT_EQ(first.GetBasic(player::kBasicForm), 7);
    EXPECT_EQ(first.GetBasic(player::kBasicAttackLevel), 2);
    EXPECT_EQ(data->GetPlayerView(1)->GetBasic(player::kBasicAttackLevel),
              player::kAttackLevelNone);

    // Exported again, the roster differs from the first in the cells edited
    // (none in its word now) and the state it was made from, nothing else.
    Table again = ExportAgain();
    ASSERT_EQ(again.size(), table.size());
    // The export writes one spelling for each value, so cells typed in another form are put into
    // that form before the comparison: "defence" becomes "Defence", the empty level "none", and
    // "06" is "6" again.
    Table expected = edited;
    Cell(expected, 0, "attack_level") = "Defence";
    Cell(expected, 1, "attack_level") = "none";
    Cell(expected, 4, "injury") = "B";
    Cell(expected, 4, "form") = "6";
    Cell(expected, 4, "attack_level") = "Balance";
    for (std::size_t r = 1; r < again.size(); ++r) {
        // The last cell is save_checksum, which differs because the import changed the files. The
        // header row keeps its last name and is compared whole.
        again[r].pop_back();
        expected[r].pop_back();
    }
    EXPECT_EQ(again, expected);
}

TEST_F(Roster, ColumnsInAnotherOrderReadAsTheExportsOwn) {
    // Rows left as exported are read in one pass of their own; a file whose
    // columns a spreadsheet moved is read cell by cell, to the same effect.
    Table edited = table;
    Cell(edited, 2, "form") = "8";
    Cell(edited, 1, "injury") = "c";
    Table reversed = edited;
    for (auto& row : reversed) {
        std::reverse(row.begin(), row.end());
    }
    std::string said[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes are dry runs, so the second starts from the same files as the first and its
        // report can be compared word for word.
        ASSERT_EQ(Import(ToCsv(pass == 0 ? edited : reversed), true), cli::kExitOk) << err.str();
        said[pass] = out.str();
    }
    EXPECT_EQ(said[0],
              "2 (Ko, \"Kid\" Lee): form 6 -> 8\n1 (Bryn Cole): injury B -> C\n"
              "2 change(s) to 2 player(s)\ndry run: nothing was written\n");
    EXPECT_EQ(said[1], said[0]);
    reversed.push_back(reversed[1]);
    EXPECT_EQ(Import(ToCsv(reversed), true), cli::kExitFailed);
    EXPECT_EQ(err.str(), CsvPath() +
                             ": line 7, column 101 (index): player 0 is on line 2 "
                             "already\nNothing was written.\n");
}

// Fourteen columns times ten spellings make 140 cells, or 28 files of five. Nothing here says
// which spellings are right: the test only demands that both ways of reading agree on the status,
// the report and the faults.
TEST_F(Roster, ARowReadInOnePassSaysWhatACellByCellReadSays) {
    // Odd spellings in every kind of column, five cells a file (one a row),
    // read once in the export's column order (rows left as exported take
    // the one-pass read) and once with the columns reversed (cell by cell).
    const char* columns[] = {"index",         "player_id",    "team_id",     "team_name",
                             "name",          "age",          "injury",      "form",
                             "attack_level",  "attack",       "will_retire", "position_gk",
                             "training_pass", "save_checksum"};
    const char* spellings[] = {"", "0", "007", "1000", "-0", "b", "none", "5 ", "6", "Nomad"};
    // Export order of the views. Since ten spellings fill exactly two files, each file tests a
    // single column, and a given spelling falls on the same view for each column: "007" is tried
    // on view 3, for example.
    const std::uint16_t rows[] = {0, 2, 3, 1, 4};
    std::vector<std::pair<const char*, const char*>> cells;
    for (const char* column : columns) {
        for (const char* spelling : spellings) {
            cells.push_back({column, spelling});
        }
    }
    // Fault lines without the column's number, which the order changes.
    const auto faults = [](const std::string& said) {
        std::vector<std::string> lines;
        std::istringstream in(said);
        for (std::string line; std::getline(in, line);) {
            const auto column = line.find(", column ");
            if (column != std::string::npos) {
                line.erase(column, line.find(' ', column + 9) - column);
            }
            lines.push_back(line);
        }
        // Reversed columns may bring the faults of a file in another order, so only the set of
        // lines is compared.
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    for (std::size_t from = 0; from < cells.size(); from += std::size(rows)) {
        Table edited = table;
        std::string what;
        for (std::size_t k = 0; k < std::size(rows) && from + k < cells.size(); ++k) {
            // Each row is edited once in a file. That matters for the index column: a changed
            // index would hide its row from a second lookup.
            Cell(edited, rows[k], cells[from + k].first) = cells[from + k].second;
            what += std::string(cells[from + k].first) + "=" + cells[from + k].second + "; ";
        }
        SCOPED_TRACE(what);
        Table reversed = edited;
        for (auto& row : reversed) {
            std::reverse(row.begin(), row.end());
        }
        const int status = Import(ToCsv(edited), true);
        // Copied now, because the next import clears both streams.
        const std::string said = out.str(), errors = err.str();
        EXPECT_EQ(Import(ToCsv(reversed), true), status);
        EXPECT_EQ(out.str(), said);
        EXPECT_EQ(faults(err.str()), faults(errors));
    }
}

TEST_F(Roster, AnotherKindOfTableIsNamedWithWhatToDo) {
    std::string utf16;
    // Skips the three bytes of the UTF-8 mark and puts a zero after each byte, which is
    // little-endian UTF-16 for the ASCII text of the header. The case with a mark adds FF FE in
    // front.
    for (const char c : exported.substr(3)) {
        utf16 += std::string{c, '\0'};
    }
    const auto separated = [&](char by) {
        // The commas inside quoted names are replaced as well. The file still starts with its
        // UTF-8 mark, so the answer has to come from the separators alone.
        std::string text = exported;
        std::replace(text.begin(), text.end(), ',', by);
        return text;
    };
    const std::string saveAs =
        ": save it as CSV with commas in UTF-8 (Excel: \"CSV UTF-8 (Comma delimited)\"; "
        "LibreOffice: \"Text CSV\", character set \"Unicode (UTF-8)\", field delimiter \",\")";
    const struct {
        const char* what;
        std::string text;
        std::string said;
    } cases[] = {
        {"semicolons", separated(';'),
         "the fields are separated by semicolons, not commas (as spreadsheets set to a language "
         "that writes decimal commas save CSV)"},
        {"tabs", separated('\t'),
         "the fields are separated by tabs, not commas (a spreadsheet's tab-separated text)"},
        {"UTF-16 with its byte-order mark", "\xFF\xFE" + utf16,
         "the file is UTF-16 text (what a spreadsheet saves as \"Unicode Text\"), not UTF-8 CSV"},
        {"UTF-16 without one", utf16,
         "the file is UTF-16 text (what a spreadsheet saves as \"Unicode Text\"), not UTF-8 CSV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Import(c.text, true), cli::kExitFailed);
        // The whole of err is compared: one message about the file, not a fault for each row or
        // column that fails to parse because of it.
        EXPECT_EQ(err.str(), CsvPath() + ": " + c.said + saveAs + "\nNothing was written.\n");
    }
}

// Each case spoils one cell of a fresh copy of the roster and imports it for real, not as a dry
// run, so the untouched files show that one bad cell stops the import of all rows. An attack of
// 120 is refused here for view 0, while the same number passes where the save already holds it.
TEST_F(Roster, EveryBadCellIsNamedByLineAndColumnAndNothingIsWritten) {
    // Rows: view 0 on line 2, 2 on 3, 3 on 4, 1 on 5, 4 on 6.
    const struct {
        std::uint16_t player;
        std::size_t line;
        const char* column;
        const char* value;
        std::string message;
    } cases[] = {
        {0, 2, "attack", "120", "120 is out of range (0 to 99)"},
        {0, 2, "age", "14", "14 is out of range (15 to 46)"},
        {0, 2, "form", "x", "\"x\" is not a whole number (1 to 8)"},
        {0, 2, "form", "0", "0 is out of range (1 to 8)"},
        {0, 2, "weak_foot_accuracy", "99999999999999999999",
         "99999999999999999999 is out of range (1 to 8)"},
        {0, 2, "position_gk", "2", "2 is out of range (0 or 1)"},
        {0, 2, "training_pass", "", "is empty, not a whole number (0 to 7)"},
        {0, 2, "attack_level", "Attak", "\"Attak\" is not one of Attack, Balance, Defence or none"},
        {0, 2, "injury", "2", "\"2\" is not one of C, B or A"},
        {0, 2, "injury", "", "is empty, not one of C, B or A"},
        {1, 5, "training_pass", "3",
         "player 1 has no training record (only the players of the user's club train)"},
        // A level typed for him is refused even when it is what his view holds.
        {1, 5, "training_shoot", "0",
         "player 1 has no training record (only the players of the user's club train)"},
        {3, 4, "name", "New Name",
         "player 3 has no name record of his own (he shows the first record's name), so a new "
         "name cannot be written"},
        {0, 2, "name", "A<NUL>B", "holds a zero character"},  // NUL put in below
        {0, 2, "name", "\xC3(",
         "is not valid UTF-8 text (a file saved in another character set has such names: save "
         "it as CSV in UTF-8)"},
        {1, 5, "team_id", "10",
         "is read-only: the player's team is not changed by import (it is \"11\")"},
        {1, 5, "team_name", "Elsewhere",
         "is read-only: the player's team is not changed by import (it is \"S\xC3\xA3o "
         "Velmiro\")"},
        {0, 2, "player_id", "999",
         "player 0 has player id 100, not \"999\": the file was made from another save"},
        {4, 6, "index", "5", "\"5\" is not a view index (the save has 5 players, 0 to 4)"},
        // Ten digits: past 2^32, never taken for a wrapped 100.
        {0, 2, "player_id", "4294967396",
         "player 0 has player id 100, not \"4294967396\": the file was made from another save"},
        // What pandas makes of a roster read with its defaults.
        {1, 5, "name", "",
         "is empty: a player needs a name (pandas reads the names NA, nan and null as no value "
         "and writes them back empty: read the roster with dtype=str and "
         "keep_default_na=False)"},
        {0, 2, "training_pass", "2.0",
         "\"2.0\" is not a whole number (0 to 7): it looks like a number written by a "
         "spreadsheet or pandas as a decimal; write 2 (pandas: read the roster as text, with "
         "dtype=str and keep_default_na=False)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        Table bad = table;
        std::string value = c.value;
        // The values are C strings, which would end at a real zero byte, so the case spells it as
        // a marker and the zero is put in once the value is a std::string.
        if (const auto nul = value.find("<NUL>"); nul != std::string::npos) {
            value.replace(nul, 5, std::string(1, '\0'));
        }
        Cell(bad, c.player, c.column) = value;
        EXPECT_EQ(Import(ToCsv(bad)), cli::kExitFailed);
        EXPECT_EQ(err.str(), CsvPath() + ": line " + std::to_string(c.line) + ", column " +
                                 std::to_string(ColumnNumber(c.column)) + " (" + c.column +
                                 "): " + c.message + "\nNothing was written.\n")
            << err.str();
        ExpectFilesUntouched();
    }
}

// The bytes of text read as Latin-1 and written back as UTF-8, as a
// spreadsheet that opened a UTF-8 file in the wrong character set saves it.
std::string ReadAsLatin1(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // Plain char may be signed. As a negative number a byte such as 0xC3 would pass the test
        // below as ASCII, so it is made unsigned first.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text += c;
        } else {
            // A byte from 0x80 up becomes the two-byte UTF-8 form of the code point with its
            // number. C3 gives C3 83 and B1 gives C2 B1, so one accented letter turns into four
            // bytes.
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

TEST_F(Roster, ARosterWhoseCharacterSetWasChangedIsRefusedForThat) {
    // The literal is split because e is a hexadecimal digit: written together, the compiler would
    // read it as part of the escape before it.
    const std::string nunez =
        "Nu\xC3\xB1"
        "ez";
    // The garbled form can only be recognised against the name the save holds, so a name with a
    // letter outside ASCII is stored first.
    Cell(0, "name") = nunez;
    ASSERT_EQ(Import(ToCsv(table)), cli::kExitOk) << err.str();
    ExportAgain();
    // ExportAgain is called for the text it leaves in out. It has to be copied before the next
    // import clears the stream.
    const std::string roster = out.str();
    const auto editNow = ReadBytes(edit), mlNow = ReadBytes(ml);

    // The whole file: its byte-order mark says what happened.
    EXPECT_EQ(Import(ReadAsLatin1(roster), true), cli::kExitFailed);
    EXPECT_EQ(
        err.str().rfind(CsvPath() + ": the file's character set was changed: it begins with "
                                    "\"\xC3\xAF\xC2\xBB\xC2\xBF\", UTF-8's byte-order mark read as "
                                    "Latin-1",
                        0),
        0u)
        << err.str();
    EXPECT_NE(err.str().find("\"Unicode (UTF-8)\""), std::string::npos) << err.str();

    // A name alone (the file saved without its mark, the team names left
    // out): the old name with its character set changed is no rename.
    Table again = ExportAgain();
    Cell(again, 0, "name") = ReadAsLatin1(nunez);
    for (auto& row : again) {
        // With team_name gone, name moves from column 5 to column 4, the number the message below
        // gives.
        row.erase(row.begin() + 3);  // team_name
    }
    EXPECT_EQ(Import(ToCsv(again)), cli::kExitFailed);
    EXPECT_EQ(err.str(), CsvPath() + ": line 2, column 4 (name): is \"" + nunez +
                             "\" with its character set changed (its UTF-8 read as "
                             "Windows-1252 or Latin-1, as a spreadsheet shows a file it opened "
                             "in the wrong character set), not a new name: open the file as "
                             "UTF-8 and make the change again\nNothing was written.\n");
    EXPECT_EQ(ReadBytes(edit), editNow);
    EXPECT_EQ(ReadBytes(ml), mlNow);

    // Windows-1252's letters of 0x80 to 0x9F count too: "ő" is C5 91,
    // which Windows-1252 reads as "Å‘".
    Cell(again, 0, "name") = "\xC5\x91";
    // A real rename to this letter is accepted and becomes the stored name, against which the next
    // import is judged.
    ASSERT_EQ(Import(ToCsv(again)), cli::kExitOk) << err.str();
    Cell(again, 0, "name") = "\xC3\x85\xE2\x80\x98";
    // The rename just made changed the state of the save, so the checksum in this table is old.
    // Force lifts that refusal and lets the import reach the name, and it does not lift the check
    // of the character set.
    EXPECT_EQ(Import(ToCsv(again), true, /*force=*/true), cli::kExitFailed);
    EXPECT_NE(err.str().find("is \"\xC5\x91\" with its character set changed"), std::string::npos)
        << err.str();
}

// Faults in the shape of the file, as opposed to single cells. Each variant breaks one thing in a
// copy of the good table, and the exact text of err shows that this gives one message and not a
// trail of others.
TEST_F(Roster, FaultsOfTheFileItselfAreNamedToo) {
    auto shortRow = table;
    shortRow[2].pop_back();
    auto noId = table;
    for (auto& row : noId) {
        row.erase(row.begin() + 1);
    }
    auto unknown = table;
    unknown[0][6] = "injurry";
    auto again = table;
    again.push_back(table[1]);
    auto twice = table;
    // Column 7 is the real injury and column 8 takes the same name, so the message points at the
    // second and mentions the first.
    twice[0][7] = "injury";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: no header row: the file is empty"},
        {ToCsv(shortRow), "line 3: 100 fields, but the header has 101"},
        {ToCsv(noId),
         "line 1: no \"player_id\" column: each row names its player by index and "
         "player_id"},
        {ToCsv(unknown),
         "line 1, column 7 (injurry): unknown column (gaffer-cli export writes "
         "every column there is)"},
        {ToCsv(twice), "line 1, column 8 (injury): the column is given twice (also column 7)"},
        {ToCsv(again), "line 7, column 1 (index): player 0 is on line 2 already"},
        {"index,player_id,save_checksum\r\n0,\"100\"x\r\n",
         "line 2, character 8: text after the closing quote of a field (a quote "
         "inside a quoted field is doubled)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Import(c.text), cli::kExitFailed);
        EXPECT_EQ(err.str(), CsvPath() + ": " + c.error + "\nNothing was written.\n");
        ExpectFilesUntouched();
    }
}

TEST_F(Roster, ASpreadsheetsFileWithSomeColumnsOnlyIsTakenAsItStands) {
    // What a spreadsheet saves: a byte-order mark, CR LF, names quoted for
    // their commas and quotes, and only the columns the user kept.
    const std::string state = Cell(0, "save_checksum");
    const std::string text =
        "\xEF\xBB\xBF"
        "index,player_id,name,age,keeper_skills,save_checksum\r\n"
        "2,102,\"Ko, \"\"Kid\"\" Lee\",31,50," +
        state +
        "\r\n"
        "0,100,\"Ny, \"\"Nye\"\" Ash\",25,050," +
        state +
        "\r\n"
        "4,104,Nomad,25,50," +
        state + "\r\n";
    // The rows come in an order of their own and three of them give two changes: 050 equals the
    // stored 50, and Nomad's row repeats what he has. Players and columns left out of the file
    // keep their values.
    ASSERT_EQ(Import(text), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("2 (Ko, \"Kid\" Lee): age 25 -> 31\n"
                              "0 (Aled Ashdown): name Aled Ashdown -> Ny, \"Nye\" Ash\n"
                              "2 change(s) to 2 player(s)\n",
                              0),
              0u)
        << out.str();
    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(0)->GetName(), u"Ny, \"Nye\" Ash");
    EXPECT_EQ(data->GetPlayerView(2)->GetBasic(0), 31);
    EXPECT_EQ(data->GetPlayerView(4)->GetStat(1), 120) << "a value beyond range, left alone";
}

// A leading apostrophe marks a name that starts like a formula as text. Import takes it off, so
// the save holds the name without it, and export puts it on again. The round trip must then count
// as no change, or the name would gain or lose a character each time.
TEST_F(Roster, ANameThatASpreadsheetWouldRunIsExportedAsTextAndImportedBack) {
    Cell(1, "name") = "'=HYPERLINK(\"http://x\")";
    ASSERT_EQ(Import(ToCsv(table)), cli::kExitOk) << err.str();
    auto data = testsupport::LoadWrittenLeague(dir);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayerView(1)->GetName(), u"=HYPERLINK(\"http://x\")");

    out.str("");
    ASSERT_EQ(cli::RunExport({Wide(edit), Wide(ml), {}, {}}, out, err), cli::kExitOk) << err.str();
    const auto again = out.str();
    EXPECT_NE(again.find("\n1,101,11,S\xC3\xA3o Velmiro,\"'=HYPERLINK("), std::string::npos)
        << again;
    const auto editNow = ReadBytes(edit), mlNow = ReadBytes(ml);
    ASSERT_EQ(Import(again), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("0 change(s) to 0 player(s)\n", 0), 0u) << out.str();
    EXPECT_EQ(ReadBytes(edit), editNow);
    EXPECT_EQ(ReadBytes(ml), mlNow);
}

// The save_checksum column ties a roster to the files it came from. Without that check, importing
// an old export would silently undo edits made since.
TEST_F(Roster, ARosterOfAnotherStateOfTheFilesIsRefusedUnlessForced) {
    // After the export an apply sets view 0's attack to 99; the unchanged
    // export would put 70 back.
    const auto edits = dir.File("edits.json");
    std::ofstream(edits) << R"([{"players": [0], "set": {"stats": {"0": 99}}}])";
    ASSERT_EQ(cli::RunApply({Wide(edit), Wide(ml), Wide(edits.string()), {}, {}}, out, err),
              cli::kExitOk)
        << err.str();
    Table old = table;  // as exports were before they carried their state
    for (auto& row : old) {
        row.pop_back();
    }
    const struct {
        std::string text;
        bool force;
        int status;
        std::string said;  // the start of err, or of out when it succeeds
    } cases[] = {
        {exported, false, cli::kExitFailed,
         CsvPath() +
             ": line 2, column 101 (save_checksum): the roster was exported from another state "
             "of the save (\"" +
             table[1].back() + "\"; the files now hold \""},
        {ToCsv(old), false, cli::kExitFailed,
         CsvPath() + ": line 1: no \"save_checksum\" column, so nothing shows which state"},
        {ToCsv(old), true, cli::kExitOk, "0 (Aled Ashdown): attack 99 -> 70\n"},
    };
    // The two refused cases come first and must leave the files as they are. The forced one comes
    // last because it writes: it puts the 70 of the old export over the 99.
    for (const auto& c : cases) {
        const auto editNow = ReadBytes(edit), mlNow = ReadBytes(ml);
        ASSERT_EQ(Import(c.text, false, c.force), c.status) << err.str();
        const std::string said = c.status == cli::kExitOk ? out.str() : err.str();
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        if (c.status != cli::kExitOk) {
            EXPECT_EQ(ReadBytes(edit), editNow);
            EXPECT_EQ(ReadBytes(ml), mlNow);
        }
    }
}

// A name holds 46 bytes, so 60 letters are stored as their first 46 and the report says so. When
// the same long name comes again, it is its cut form that has to be compared with the save, or
// each import would report a rename and write the files.
TEST_F(Roster, ACutNameIsNoChangeWhenTheSameRosterComesAgain) {
    const std::string longName(60, 'x');
    Cell(1, "name") = longName;
    ASSERT_EQ(Import(ToCsv(table)), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("1 (Bryn Cole): name Bryn Cole -> " + longName.substr(0, 46) +
                                  " (cut to the 46 bytes a name holds)\n1 change(s) to 1 "
                                  "player(s)\n",
                              0),
              0u)
        << out.str();
    // A fresh export is needed for the checksum of the changed save. Its name cell holds the 46
    // stored letters, so the long name is put back to repeat the first import.
    Table again = ExportAgain();
    Cell(again, 1, "name") = longName;
    const auto editNow = ReadBytes(edit), mlNow = ReadBytes(ml);
    ASSERT_EQ(Import(ToCsv(again)), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("0 change(s) to 0 player(s)\n", 0), 0u) << out.str();
    EXPECT_EQ(err.str(), "") << "no warning of a cut for a name already stored cut";
    EXPECT_EQ(ReadBytes(edit), editNow);
    EXPECT_EQ(ReadBytes(ml), mlNow);
}

TEST_F(Roster, AHugeOrBrokenRosterIsAnsweredWithTwentyFaultsAndACount) {
    Table shortRows = table;
    for (int i = 0; i < 1000; ++i) {
        shortRows.push_back({"0", "100"});
    }
    Table longCell = table;
    // The extra header cell is column 102 and 1,048,576 bytes long. The message may show its first
    // 64 letters and its length, not the cell itself.
    longCell[0].push_back(std::string(1 << 20, 'h'));
    const struct {
        const char* what;
        std::string text;
        std::string first;  // the first line of err
        std::string more;   // the count after the twenty
    } cases[] = {
        {"a thousand short rows", ToCsv(shortRows),
         CsvPath() + ": line 7: 2 fields, but the header has 101", "... and 980 more"},
        {"a header of 100,000 commas", std::string(100'000, ',') + "\r\n",
         CsvPath() + ": line 1, column 1 (): unknown column (gaffer-cli export writes every column "
                     "there is)",
         "... and 99984 more"},
        {"a header cell of 1 MiB", ToCsv(longCell),
         CsvPath() + ": line 1, column 102 (" + std::string(64, 'h') +
             "... (1048576 bytes)): unknown column (gaffer-cli export writes every column "
             "there is)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Import(c.text, true), cli::kExitFailed);
        const std::string said = err.str();
        EXPECT_EQ(said.substr(0, said.find('\n')), c.first);
        // Twenty messages at 300 bytes each make a limit of 6000 for the whole answer, which a
        // single echo of the long cell would exceed many times over.
        EXPECT_LT(said.size(), 20 * 300u) << "no message echoes more than a short cut";
        if (!c.more.empty()) {
            EXPECT_NE(said.find("\n" + c.more + "\nNothing was written.\n"), std::string::npos)
                << said;
        }
    }
}

TEST_F(Roster, ControlCharactersOfNamesAreShownEscaped) {
    // The diff below needs both states of the league, so the files are copied before the import
    // changes them.
    const auto oldEdit = dir.File("old-EDIT.bin"), oldML = dir.File("old-ML.bin");
    std::filesystem::copy_file(edit, oldEdit);
    std::filesystem::copy_file(ml, oldML);
    Cell(0, "name") = "Red\x1B[31m\x7F";
    ASSERT_EQ(Import(ToCsv(table)), cli::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("0 (Aled Ashdown): name Aled Ashdown -> Red\\x1B[31m\\x7F\n", 0), 0u)
        << out.str();
    out.str("");
    // The status is 1 because the two leagues differ, not because the command failed. The line
    // names the player by his id, 100, where the import above used his index, 0.
    EXPECT_EQ(cli::RunDiff({Wide(oldEdit.string()), Wide(oldML.string()), Wide(edit), Wide(ml)},
                           out, err),
              1);
    EXPECT_EQ(out.str().rfind("Aled Ashdown (100): name Aled Ashdown -> Red\\x1B[31m\\x7F\n", 0),
              0u)
        << out.str();
}

// Export recognises a league file by its size, whatever its name, and the targets here are copies
// rather than the files being read. An ordinary file such as the notes is replaced without force.
TEST_F(Roster, ExportWritesOverALeagueFileOnlyWhenForced) {
    const auto copyOf = [&](const std::string& from, const char* name) {
        const auto path = dir.File(name);
        std::filesystem::copy_file(from, path);
        return path.string();
    };
    const std::string otherML = copyOf(ml, "ML_02.bin"), otherEdit = copyOf(edit, "EDIT2.bin");
    const std::string notes = dir.File("notes.csv").string();
    std::ofstream(notes) << "old notes\n";
    const struct {
        std::string target;
        bool force;
        std::string refusal;  // empty: written
    } cases[] = {
        {otherML, false, "is a Master League save by its size (7415072 bytes)"},
        {otherEdit, false, "is an EDIT.bin by its size (6902664 bytes)"},
        {notes, false, ""},
        {otherML, true, ""},
    };
    // The same copy of the save is refused first and written over with force last. In the other
    // order it would no longer have the size of a save when the refusal is tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto before = ReadBytes(c.target);
        out.str("");
        err.str("");
        cli::ExportOptions options{Wide(edit), Wide(ml), {}, Wide(c.target)};
        options.force = c.force;
        const int status = cli::RunExport(options, out, err);
        if (c.refusal.empty()) {
            EXPECT_EQ(status, cli::kExitOk) << err.str();
            // The league itself has not changed since SetUp, so the file must be as long as the
            // first export.
            EXPECT_EQ(ReadBytes(c.target).size(), exported.size());
        } else {
            EXPECT_EQ(status, cli::kExitFailed);
            EXPECT_NE(err.str().find(c.refusal), std::string::npos) << err.str();
            EXPECT_EQ(ReadBytes(c.target), before);
        }
    }
}

}  // namespace
