#pragma once
// The format of apply's edits file, as apply --help shows it.

#include <string>

namespace cli {

// The values' keys and ranges come from the catalogue of player values.
std::string EditsFormatHelp();

}  // namespace cli
