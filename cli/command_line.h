#pragma once
// The command line of gaffer-cli: subcommands, their options and help.

#include <iosfwd>

namespace cli {

// Parses argv, runs the chosen command and returns the exit status.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace cli
