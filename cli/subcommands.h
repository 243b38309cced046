#pragma once
// What the command line says about its subcommands as a whole.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace cli {

inline constexpr const char* kProgram = "gaffer-cli";

// When word names no subcommand of app, says so on err with the nearest
// one and the list of them, and is true.
bool ReportUnknownSubcommand(const CLI::App& app, const std::string& word, std::ostream& err);

}  // namespace cli
