/*
 * Checks save files one at a time and prints one verdict line for each. RunVerify gives every file
 * its own CSaveData, loads it through LoadAndReport and folds the verdicts into one exit status.
 * SetupVerify declares the subcommand and ties its file list to that function.
 */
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
        // A failed Init ends the whole run, whereas a bad file below only sets the status and lets
        // the remaining files be checked.
        if (data.Init() == 0) {
            err << "gaffer-cli: cannot initialise the data manager\n";
            return kExitFailed;
        }
        data.SetLoadForReadingOnly(true);
        const FileVerdict verdict = LoadAndReport(data, file, Access::kReadOnly);
        out << verdict.line << '\n';
        if (!verdict.ok) {
            status = kExitFailed;
        }
    }
    return status;
}

void SetupVerify(CLI::App& app, CommandRun& run) {
    // The parser fills this vector after SetupVerify has returned, so it lives on the heap with
    // shared ownership instead of on this stack.
    auto files = std::make_shared<std::vector<std::u16string>>();
    auto* verify = app.add_subcommand("verify", "Check size and checksum of each file");
    AddPathOption(*verify, "FILE", *files, "EDIT.bin or Master League save")->required();
    verify->footer(
        R"help(Each file's kind is told by its size; one line per file: ok, wrong size, checksum
mismatch or cannot open, as the editor's load decides. A file that may be read but
not saved in place is marked "ok (..., read-only: cannot be saved in place)". Exit
status 0 when every file is ok, 1 otherwise, 2 for a usage error.)help");
    RunWhenChosen(*verify, run, files, RunVerify);
}

}  // namespace cli
