// gaffer-cli's command line as a user meets it: the answer to a usage error
// or a mistyped subcommand, teams, and export --team by name.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "savedata/league_builder.h"
#include "tests/support/league_files.h"

namespace {

// Runs whole command lines in-process and compares the exit status and both output streams with
// what a user should see. The first tests need no files, since the line is refused while it is
// parsed; they fix the wording of usage errors, the suggestions for mistyped words and the
// escaping of echoed text. The later ones write a league of five teams and run teams and export on
// it, then check that the saves are unchanged. RunLine is the path into the program for all of
// them and keeps no state between calls.
struct Outcome {
    int status;
    std::string out, err;
};

// Puts the program name in front as argv[0] and gives each call its own streams, so one test can
// make several calls without clearing anything.
Outcome RunLine(std::vector<std::string> args) {
    args.insert(args.begin(), "gaffer-cli");
    // These pointers refer to the strings in args, which must stay as they are until
    // RunCommandLine returns.
    std::vector<const char*> argv;
    for (const auto& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out, err;
    const int status = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, AUsageErrorSaysWhatIsWrongAndHowTheCommandIsUsed) {
    // Each err is the whole of the error text: the reason, the usage line of the command
    // concerned, and where to find help. A change of wording in any of the three shows up here.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"verify"},
         "gaffer-cli: FILE is required\n"
         "Usage: gaffer-cli verify [OPTIONS] FILE...\n"
         "Run 'gaffer-cli help verify' for its arguments and options.\n"},
        {{"dump", "EDIT.bin"},
         "gaffer-cli: ML is required\n"
         "Usage: gaffer-cli dump [OPTIONS] EDIT ML\n"
         "Run 'gaffer-cli help dump' for its arguments and options.\n"},
        {{"apply", "E", "M", "edits.json", "--dry-rn"},
         "gaffer-cli: unknown option '--dry-rn' (did you mean '--dry-run'?)\n"
         "Usage: gaffer-cli apply [OPTIONS] EDIT ML EDITS\n"
         "Run 'gaffer-cli help apply' for its arguments and options.\n"},
        // CLI11 names an unknown option only once all else is right, and
        // then as a stray argument of the line.
        {{"export", "E", "M", "--ouput", "x.csv"},
         "gaffer-cli: unknown option '--ouput' (did you mean '--output'?)\n"
         "Usage: gaffer-cli export [OPTIONS] EDIT ML\n"
         "Run 'gaffer-cli help export' for its arguments and options.\n"},
        {{"verify", "-e.bin"},
         "gaffer-cli: unknown option '-e.bin' (a file whose name begins with '-' is given after "
         "'--')\n"
         "Usage: gaffer-cli verify [OPTIONS] FILE...\n"
         "Run 'gaffer-cli help verify' for its arguments and options.\n"},
        {{"--bogus"},
         "gaffer-cli: unknown option '--bogus'\n"
         "Usage: gaffer-cli [OPTIONS] SUBCOMMAND\n"
         "Run 'gaffer-cli help' for the subcommands.\n"},
        {{"-V"},
         "gaffer-cli: unknown option '-V' (did you mean '--version'?)\n"
         "Usage: gaffer-cli [OPTIONS] SUBCOMMAND\n"
         "Run 'gaffer-cli help' for the subcommands.\n"},
        {{"export", "E", "M", "--club", "--team", "7"},
         "gaffer-cli: --club excludes --team\n"
         "Usage: gaffer-cli export [OPTIONS] EDIT ML\n"
         "Run 'gaffer-cli help export' for its arguments and options.\n"},
        {{},
         "gaffer-cli: A subcommand is required\n"
         "Usage: gaffer-cli [OPTIONS] SUBCOMMAND\n"
         "Run 'gaffer-cli help' for the subcommands.\n"},
    };
    for (const auto& c : cases) {
        // The last case has no arguments, and front() on an empty vector is undefined, hence the
        // check.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        const Outcome outcome = RunLine(c.args);
        EXPECT_EQ(outcome.status, cli::kExitUsage);
        // Standard output must stay empty, so that a pipe or a redirected file never receives the
        // error text.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(CommandLine, AMistypedSubcommandIsAnsweredWithTheNearest) {
    // Letter case is ignored ("HELP" gives help), and so are small slips such as swapped letters.
    // Two letters too many still find a match ("importer" gives import), but three do not
    // ("exporting"), nor is a beginning enough ("exp" is three letters short of export).
    const struct {
        const char* word;
        const char* nearest;  // null: none is near enough to offer
    } cases[] = {
        {"exprot", "export"},   {"Verify", "verify"},  {"verfy", "verify"},
        {"imprt", "import"},    {"backup", "backups"}, {"team", "teams"},
        {"dif", "diff"},        {"HELP", "help"},      {"resotre", "restore"},
        {"dmp", "dump"},        {"infos", "info"},     {"bogus", nullptr},
        {"xyz", nullptr},       {"exp", nullptr},      {"importer", "import"},
        {"exporting", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The file names after the word must not change the answer: the unknown word is what gets
        // reported.
        const Outcome outcome = RunLine({c.word, "EDIT.bin", "ML.bin"});
        EXPECT_EQ(outcome.status, cli::kExitUsage);
        const std::string head = std::string("gaffer-cli: unknown subcommand '") + c.word + "'";
        const std::string hint =
            c.nearest ? " (did you mean '" + std::string(c.nearest) + "'?)" : std::string();
        // Only the first line is compared, as the usage text after it is not the point here.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), head + hint);
    }
}

// An unknown word is echoed as any text from outside is: escaped and cut.
TEST(CommandLine, AnUnknownWordIsEchoedEscapedAndCut) {
    const std::string tail(100, 'x');
    // The word holds an escape character and a line break. Both must come out as visible text, or
    // the message would spill onto a second line and the cut at the first '\n' below would lose
    // its end.
    const std::string subcommand = RunLine({"ver\x1B[2Jfy\n"}).err;
    EXPECT_EQ(subcommand.substr(0, subcommand.find('\n')),
              "gaffer-cli: unknown subcommand 'ver\\x1B[2Jfy\\n'");
    // The argument is 2 + 1 + 100 = 103 bytes. The echo keeps the first 64, which are "--", the
    // escape character and 61 of the x's; the escape counts as one byte although it prints as four
    // characters.
    const Outcome outcome = RunLine({"verify", "--\x1B" + tail});
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
              "gaffer-cli: unknown option '--\\x1B" + tail.substr(0, 61) +
                  "... (103 bytes)' (a file "
                  "whose name begins with '-' is given after '--')");
}

// Two groups; two teams whose names differ only in letter case, and one
// with no name record in EDIT.bin.
const savedata::LeagueBuilder& Teams() {
    static const savedata::LeagueBuilder league = [] {
        savedata::LeagueBuilder l;
        // Slots 0 and 1 form group 1, and slots 2 to 4 group 2. Club 11 is the one listed as "your
        // club".
        l.SetTitle(u"Teams").SetClubId(11).SetGroupSizes({2, 3}).SetGroupOrder({0, 1});
        // The third number of a slot matches the second of a team record. No record has 6, so team
        // 14 is the one without a name.
        l.PutSlot(0, 10, 1).PutSlot(1, 11, 2).PutSlot(2, 12, 3).PutSlot(3, 13, 5).PutSlot(4, 14, 6);
        l.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "S\xC3\xA3o Velmiro");
        l.PutTeamRecord(2, 3, "United").PutTeamRecord(3, 5, "UNITED");
        savedata::PlayerValues v;
        v.stats.fill(50);
        v.basics = {25, 1, 3, 4, 5, 1, 0};
        // One entry for each player: team 11 has two, teams 10, 12 and 13 one each, and team 14
        // none. The counts that teams prints and the line counts of the exports rest on this.
        const std::uint16_t teams[] = {10, 11, 11, 12, 13};
        for (std::size_t i = 0; i < std::size(teams); ++i) {
            // The player and its name record carry the same id, 100 to 104, which ties the name to
            // the player.
            l.PutPlayer(i, static_cast<std::uint32_t>(100 + i), teams[i], v)
                .PutEditPlayer(i, static_cast<std::uint32_t>(100 + i),
                               "Player " + std::to_string(i));
        }
        return l;
    }();
    return league;
}

class TeamCommands : public ::testing::Test, protected testsupport::LeagueOnDisk {
  protected:
    void SetUp() override { Write(Teams()); }
};

TEST_F(TeamCommands, TeamsListsEachGroupsTeamsWithIdAndName) {
    const Outcome outcome = RunLine({"teams", edit, ml});
    ASSERT_EQ(outcome.status, cli::kExitOk) << outcome.err;
    // The whole listing is compared, so the order of groups and teams and the column widths are
    // fixed too.
    EXPECT_EQ(outcome.out,
              "Group 1: 2 teams (team id, name)\n"
              "     10  Caskerry Town  (1 players)\n"
              "     11  S\xC3\xA3o Velmiro  (2 players, your club)\n"
              "Group 2: 3 teams (team id, name)\n"
              "     12  United  (1 players)\n"
              "     13  UNITED  (1 players)\n"
              "     14  (no name in EDIT.bin)  (0 players)\n");
    // Listing only reads, so both saves must be as SetUp left them.
    ExpectFilesUntouched();
}

TEST_F(TeamCommands, ExportTakesATeamByIdOrByItsNameInAnyCase) {
    // A name given is echoed cut, as any echo of input is.
    const std::string longName(100, 'z');
    // A name of 100 bytes is echoed as its first 64 followed by its full length.
    const std::string cutName = "named '" + std::string(64, 'z') + "... (100 bytes)';";
    // A number is taken as a team id and other text as a name. A name must match in full apart
    // from letter case: "united" fits two teams and is refused, while "Town" is only part of a
    // name and merely brings up a suggestion. The strings longName and cutName must outlive the
    // table, which holds pointers into them.
    const struct {
        const char* team;
        int status;
        const char* found;  // in the CSV, or in the refusal
        long lines = 0;     // of the CSV: the header and the team's players; none when refused
    } cases[] = {
        {"11", cli::kExitOk, ",11,S\xC3\xA3o Velmiro,Player 2,", 3},
        {"s\xC3\xA3o velmiro", cli::kExitOk, ",11,S\xC3\xA3o Velmiro,Player 2,", 3},
        {"CASKERRY TOWN", cli::kExitOk, ",10,Caskerry Town,Player 0,", 2},
        {"united", cli::kExitFailed,
         "gaffer-cli export: 'united' names 2 teams: United (team id 12, group 2), UNITED (team id "
         "13, group 2); give the team id instead.\n"},
        {"Caskery Town", cli::kExitFailed,
         "gaffer-cli export: no team of the league is named 'Caskery Town'; teams of a name like "
         "it: Caskerry Town (team id 10, group 1).\n"},
        {"Town", cli::kExitFailed,
         "no team of the league is named 'Town'; teams of a name like it: Caskerry Town (team id "
         "10, group 1).\n"},
        {"Rovers", cli::kExitFailed,
         "no team of the league is named 'Rovers'; 'gaffer-cli teams EDIT ML' lists the teams.\n"},
        {"99", cli::kExitFailed, "no team of the league has team id 99.\n"},
        {longName.c_str(), cli::kExitFailed, cutName.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        const Outcome outcome = RunLine({"export", edit, ml, "--team", c.team});
        EXPECT_EQ(outcome.status, c.status);
        // A CSV goes to standard output and a refusal to standard error.
        const std::string& where = c.status == cli::kExitOk ? outcome.out : outcome.err;
        EXPECT_NE(where.find(c.found), std::string::npos) << where;
        // No name in this league holds a line break, so newlines count rows: team 11 gives a
        // header and two players, hence 3. A refusal must leave standard output empty, hence 0.
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), c.lines);
    }
    ExpectFilesUntouched();
}

// "-" is standard output, as it is standard input for apply and import.
TEST_F(TeamCommands, ExportToDashWritesStandardOutput) {
    const std::filesystem::path dash = dir.File("-");
    const auto here = std::filesystem::current_path();
    // A relative "-" taken for a file name would be created in the current directory. Moving into
    // dir makes it appear at dash, where the check below looks, and keeps it out of the directory
    // the tests run in.
    std::filesystem::current_path(dir.Path());
    const Outcome outcome = RunLine({"export", edit, ml, "-o", "-", "--team", "10"});
    // Put back before the ASSERT, which leaves the test on failure and would otherwise strand the
    // rest of the process in dir.
    std::filesystem::current_path(here);
    ASSERT_EQ(outcome.status, cli::kExitOk) << outcome.err;
    EXPECT_NE(outcome.out.find(",10,Caskerry Town,Player 0,"), std::string::npos) << outcome.out;
    EXPECT_FALSE(std::filesystem::exists(dash));
    ExpectFilesUntouched();
}

}  // namespace
