/*
 * Joins two fixed passages around the list of column names, which is read from RosterColumns on
 * each call so that the help follows the table.
 */
#include "cli/roster_help.h"

#include "cli/roster_columns.h"

namespace cli {

std::string RosterFormatHelp() {
    std::string text =
        R"(The roster is the CSV that gaffer-cli export writes (RFC 4180: UTF-8, commas,
a header row; export writes a byte-order mark and CR LF line ends, as
spreadsheets do, and LF alone is fine too). Its columns, any of which but index and player_id may be left out:
)";
    // Filled in place: g++ 12 misreads a string assigned anew as overlapping
    // copies (-Wrestrict) at -O2.
    std::string line(1, ' ');
    for (const auto& column : RosterColumns()) {
        // The 2 covers the space before the name and one column kept free, so no line passes 79
        // characters. A line of 70 still takes a name of 8 letters; one of 9 starts the next line.
        if (line.size() + column.name.size() + 2 > 80) {
            text += line;
            text += '\n';
            // Keeps the first space, which with the one before each name indents the list by two.
            line.resize(1);
        }
        line += ' ';
        line += column.name;
    }
    // The loop writes a line only when the next name overflows it, so the last one is still
    // waiting here.
    text += line;
    text += '\n';
    text += R"(
Each row names its player by index and player_id (a mismatch means the file
was made from another save); player_id, team_id and team_name cannot be
changed. Values read as the window shows them, under the keys apply takes
(gaffer-cli apply --help has every range): form and weak foot 1 to 8, injury
C, B or A, attack_level Attack, Balance, Defence or none (an empty cell is
none too), positions and cards 0 or 1; training levels are empty for a player
without a training record. A cell left as it is changes nothing; every changed
cell is checked first, and one bad cell writes nothing. Only players with a
changed value are committed; --dry-run lists the changes and writes nothing.
)";
    return text;
}

}  // namespace cli
