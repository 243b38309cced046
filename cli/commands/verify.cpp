#include <ostream>

#include "cli/command_setup.h"
#include "cli/commands.h"
#include "cli/file_check.h"

namespace cli {

int RunVerify(const std::vector<std::u16string>& files, std::ostream& out, std::ostream& err) {
    int status = kExitOk;
    for (const std::u16string& file : files) {
        // A fresh data manager per file, so one file's load never decides another's.
        CSaveData data;
        if (data.Init() == 0) {
            err << "gaffer-cli: cannot initialise the data manager\n";
            return kExitFailed;
        }
        data.SetLoadForReadingOnly(true);
        const FileVerdict verdict = LoadAndReport(data, file, Access::kReadOnly);
        out << verdict.line << '\n';
        if (!verdict.ok)
            status = kExitFailed;
    }
    return status;
}

void SetupVerify(CLI::App& app, CommandRun& run) {
    auto files = std::make_shared<std::vector<std::u16string>>();
    auto* verify = app.add_subcommand("verify", "Check size and checksum of each file");
    AddPathOption(*verify, "FILE", *files, "EDIT.bin or Master League save")->required();
    RunWhenChosen(*verify, run, files, RunVerify);
}

}  // namespace cli
