#include "cli/roster_help.h"

#include "cli/roster_columns.h"

namespace cli {

std::string RosterFormatHelp() {
    std::string text =
        R"(The roster is the CSV that gaffer-cli export writes (RFC 4180: UTF-8, commas,
a header row; a byte-order mark and CR LF line ends, as spreadsheets write them,
are fine). Its columns, any of which but index and player_id may be left out:
)";
    // Filled in place: g++ 12 misreads a string assigned anew as overlapping
    // copies (-Wrestrict) at -O2.
    std::string line(1, ' ');
    for (const auto& column : RosterColumns()) {
        if (line.size() + column.name.size() + 2 > 80) {
            text += line;
            text += '\n';
            line.resize(1);
        }
        line += ' ';
        line += column.name;
    }
    text += line;
    text += '\n';
    text += R"(
Each row names its player by index and player_id (a mismatch means the file
was made from another save); player_id, team_id and team_name cannot be
changed. Values are numbers as apply takes them (gaffer-cli apply --help has
every range), attack_level is Attack, Balance, Defence or empty for none,
positions and cards are 0 or 1, and training levels are empty for a player
without a training record. A cell left as it is changes nothing; every changed
cell is checked first, and one bad cell writes nothing. Only players with a
changed value are committed; --dry-run lists the changes and writes nothing.
)";
    return text;
}

}  // namespace cli
