/*
 * Runs the steps of a WriteCourse in turn and maps the outcome to an exit status, stopping at the
 * first step that fails. The checkOutputs, readInput and save steps must be set, since calling an
 * empty std::function throws; lock, load and commit are skipped when empty.
 */
#include "cli/write_course.h"

#include <ostream>

#include "cli/commands.h"
#include "cli/subcommands.h"

namespace cli {

int Refuse(const char* command, const std::string& why, std::ostream& err) {
    err << kProgram << ' ' << command << ": " << why << ".\nNothing was written.\n";
    return kExitFailed;
}

int RunWriteCourse(const WriteCourse& course, std::ostream& out, std::ostream& err) {
    if (const auto refusal = course.checkOutputs(); !refusal.empty()) {
        return Refuse(course.command, refusal, err);
    }
    if (!course.readInput(err)) {
        return kExitFailed;
    }
    if (course.lock && !course.lock(err)) {
        return kExitFailed;
    }
    if (course.load && !course.load(err)) {
        return kExitFailed;
    }
    switch (course.commit ? course.commit(out, err) : AfterCommit::kSave) {
        case AfterCommit::kFailed:
            return kExitFailed;
        case AfterCommit::kDone:
            // With no save to follow, the printed report is the whole result, so a failed stream
            // fails the run.
            return out ? kExitOk : kExitFailed;
        case AfterCommit::kSave:
            break;
    }
    return course.save(out, err) ? kExitOk : kExitFailed;
}

}  // namespace cli
