#include "cli/league_files.h"

#include <ostream>

#include "cli/file_check.h"

namespace cli {

bool LoadLeague(CSaveData& data, const std::string& editPath, const std::string& mlPath,
                std::ostream& err, Access access) {
    if (data.Init() == 0) {
        err << "gaffer-cli: cannot initialise the data manager\n";
        return false;
    }
    data.SetLoadForReadingOnly(access == Access::kReadOnly);
    bool ok = true;
    for (const auto& [path, kind] :
         {std::pair{editPath, Kind::kEdit}, {mlPath, Kind::kMasterLeague}}) {
        const FileVerdict verdict = LoadAs(data, path, kind, access);
        if (!verdict.ok) {
            err << verdict.line << '\n';
            ok = false;
        } else if (verdict.readOnly && access == Access::kReadOnly) {
            err << path << ": " << kReadOnlyNote << '\n';
        }
    }
    if (ok)
        data.RebuildIndex();
    return ok;
}

}  // namespace cli
