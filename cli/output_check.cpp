/*
 * Compares the paths of an apply run with one another and returns the first clash as a message, or
 * an empty string when there is none. The two inputs are compared first, then each output is
 * probed and held against the files it must not replace. An output that was not given takes its
 * own input's path, and no output is compared with the input of its own kind, which is what lets a
 * save go in place.
 */
#include "cli/output_check.h"

#include <vector>

#include "cli/league_files.h"
#include "platform/files.h"
#include "platform/native_path.h"

namespace cli {
namespace {

struct Role {
    std::u16string path;
    std::string what;  // how the message names it
};

std::string OutputRole(const std::optional<std::u16string>& out, const char* option,
                       const char* kind) {
    return out ? std::string(option) + " " + platform::ShownPathUtf8(*out)
               : std::string(kind) + " (saved in place)";
}

}  // namespace

std::string CheckApplyFiles(const ApplyOptions& options) {
    if (platform::SameFile(options.editPath, options.mlPath)) {
        return "EDIT.bin and the Master League save are the same file (" +
               platform::ShownPathUtf8(options.editPath) + ")";
    }

    const Role editOut{options.outEdit.value_or(options.editPath),
                       OutputRole(options.outEdit, "--out-edit", "EDIT.bin")};
    const Role mlOut{options.outML.value_or(options.mlPath),
                     OutputRole(options.outML, "--out-ml", "the Master League save")};
    const Role editIn{options.editPath, "the EDIT.bin being read (" +
                                            platform::ShownPathUtf8(options.editPath) + ")"};
    const Role mlIn{options.mlPath, "the Master League save being read (" +
                                        platform::ShownPathUtf8(options.mlPath) + ")"};
    const Role edits{options.editsPath,
                     "the edits file (" + platform::ShownPathUtf8(options.editsPath) + ")"};

    // Each output against every file it must not be written over: the input
    // of the other kind, the other output, and the edits.
    const struct {
        // Refers to the Roles above rather than copying them, so those must outlive this table.
        const Role& output;
        std::vector<const Role*> others;
    } checks[] = {{mlOut, {&editIn, &edits}}, {editOut, {&mlIn, &mlOut, &edits}}};
    // The two outputs are compared once, under editOut; a clash of the Master League output is
    // found first.
    for (const auto& check : checks) {
        const auto probe = platform::ProbeFile(check.output.path);
        if (probe.exists && !probe.regular) {
            return check.output.what + " is " + probe.type +
                   ", not a regular file: only a regular file is replaced by a save";
        }
        for (const Role* other : check.others) {
            // The test is on the Role's address, not its path: edits from standard input have no
            // file to protect.
            if (other == &edits && IsStandardStream(options.editsPath)) {
                continue;
            }
            if (platform::SameFile(check.output.path, other->path)) {
                return check.output.what + " is the same file as " + other->what +
                       ", which saving would destroy";
            }
        }
    }
    return {};
}

}  // namespace cli
