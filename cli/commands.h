#pragma once
// The commands of gaffer-cli. Each writes its result to out, what went wrong
// to err, and returns the process exit status.

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunVerify(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace cli
