#pragma once
// What the command line says about words it does not know: a subcommand or
// an option that no command has, answered with the nearest known one.

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace cli {

inline constexpr const char* kProgram = "gaffer-cli";

// When word names no subcommand of app, says so on err with the nearest
// one and the list of them, and is true.
bool ReportUnknownSubcommand(const CLI::App& app, const std::string& word, std::ostream& err);

// The first word of argv (before "--") that is written as an option but is
// none of the command it is given to (app itself before the subcommand).
struct UnknownOption {
    const CLI::App* command;  // app, or the subcommand the word follows
    std::string message;      // "unknown option '--ouput' (did you mean '--output'?)"
};
std::optional<UnknownOption> FindUnknownOption(const CLI::App& app, int argc,
                                               const char* const* argv);

}  // namespace cli
