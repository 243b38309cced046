#pragma once
// The CSV roster's columns and rules, as import --help shows them.

#include <string>

namespace cli {

std::string RosterFormatHelp();

}  // namespace cli
