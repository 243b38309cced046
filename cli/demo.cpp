// gaffer-cli demo: writes the demo league's pair of files.

#include <ostream>

#include "cli/commands.h"
#include "cli/demo_league.h"
#include "platform/files.h"
#include "platform/text.h"

namespace cli {

int RunDemo(const std::string& folder, std::ostream& out, std::ostream& err) {
    const auto league = MakeDemoLeague();
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::pair<std::string, std::vector<std::uint8_t>> files[] = {
        {base + "EDIT.bin", league.FinishEdit()}, {base + "ML_DEMO.bin", league.FinishML()}};
    for (const auto& [path, image] : files) {
        if (!platform::ReplaceFileAtomically(platform::Utf8ToUtf16(path), image)) {
            err << path << ": cannot write (does the folder exist and may it be written?)\n";
            return kExitFailed;
        }
        out << "wrote " << path << '\n';
    }
    return kExitOk;
}

}  // namespace cli
