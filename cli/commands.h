#pragma once
// The commands of gaffer-cli. Each writes its result to out, what went wrong
// to err, and returns the process exit status.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunVerify(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);
int RunDump(const std::string& editPath, const std::string& mlPath, std::ostream& out,
            std::ostream& err);
int RunInfo(const std::string& editPath, const std::string& mlPath, std::ostream& out,
            std::ostream& err);

struct ApplyOptions {
    std::string editPath, mlPath, editsPath;
    std::optional<std::string> outEdit, outML;  // in place when not given
};
int RunApply(const ApplyOptions& options, std::ostream& out, std::ostream& err);

// Writes DIR/EDIT.bin and DIR/ML_DEMO.bin, a made-up league to try the
// editor on; makes DIR when missing, and replaces neither file unless force.
int RunDemo(const std::string& folder, bool force, std::ostream& out, std::ostream& err);

}  // namespace cli
