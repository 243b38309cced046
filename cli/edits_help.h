#pragma once
// The format of apply's edits file, as apply --help shows it.

namespace cli {

const char* EditsFormatHelp();

}  // namespace cli
