/*
 * Runs a command that edits the save pair, from input to saved files. RunWriteCommand fills a
 * WriteCourse with one callback per step and hands it to RunWriteCourse. The callbacks share the
 * function's local variables: the input bytes feed the commit reader, the commits change the
 * loaded data, and the save step writes that data. CommitAndReport applies the commits, prints
 * what they stored and decides whether saving follows.
 */
#include "cli/commit_save.h"

#include <ostream>

#include "cli/commit_report.h"
#include "cli/league_files.h"
#include "cli/output_check.h"
#include "cli/write_course.h"
#include "platform/file_lock.h"
#include "platform/native_path.h"

namespace cli {
namespace {

AfterCommit CommitAndReport(const std::vector<Commit>& commits, CSaveData& data,
                            const ApplyOptions& files, std::ostream& out) {
    // The report must be built before ApplyCommits, because it copies the players as they stand at
    // that moment.
    CommitReport report(data, commits);
    ApplyCommits(commits, data);
    report.Compare(data);
    report.Print(out);
    if (files.dryRun) {
        out << "dry run: nothing was written\n";
        return AfterCommit::kDone;
    }
    // What is printed is what is written: with no value changed, nothing is
    // (unless an --out-* asks for the files elsewhere).
    if (report.ChangeCount() == 0 && !files.outEdit && !files.outML) {
        out << "nothing to write: both files were left as they were\n";
        return AfterCommit::kDone;
    }
    return AfterCommit::kSave;
}

}  // namespace

Access InputAccess(const ApplyOptions& options, bool dryRun) {
    // With only one output elsewhere the other file is still saved over its input, so read-write
    // access is needed.
    return dryRun || (options.outEdit && options.outML) ? Access::kReadOnly : Access::kReadWrite;
}

int RunWriteCommand(const WriteCommand& command, std::ostream& out, std::ostream& err) {
    const ApplyOptions& files = command.files;
    // Without an output path the file is written back to where it was read from.
    const std::u16string mlOut = files.outML.value_or(files.mlPath);
    const std::u16string editOut = files.outEdit.value_or(files.editPath);
    const std::string inputName = InputName(files.editsPath);
    std::optional<std::vector<std::uint8_t>> input;
    // Declared here and not inside the lock step, so that the lock is held until the whole course,
    // saving included, has ended.
    platform::FolderLock lock;
    CSaveData data;
    std::optional<std::vector<Commit>> commits;

    // The callbacks capture these locals by reference, which holds because RunWriteCourse is
    // called before this function returns.
    WriteCourse course{command.name, [&] { return CheckApplyFiles(files); },
                       [&](std::ostream& errors) {
                           input = ReadInputBytes(files.editsPath, errors);
                           return input.has_value();
                       }};
    // A dry run writes nothing, so it neither locks nor needs files it could save.
    if (!files.dryRun) {
        course.lock = [&](std::ostream& errors) {
            return LockLeague(lock, files.editPath, files.mlPath, editOut, mlOut, errors);
        };
    }
    course.load = [&](std::ostream& errors) {
        return LoadLeague(data, files.editPath, files.mlPath, errors,
                          InputAccess(files, files.dryRun));
    };
    // Dereferences input, so the input step must have succeeded first. The commits are kept
    // outside the callback because the save step reports their number.
    course.commit = [&](std::ostream& output, std::ostream& errors) {
        commits = command.readCommits(
            std::string_view(reinterpret_cast<const char*>(input->data()), input->size()),
            inputName, data, errors);
        return commits ? CommitAndReport(*commits, data, files, output) : AfterCommit::kFailed;
    };
    course.save = [&](std::ostream& output, std::ostream& errors) {
        // The output paths are set only now; loading has used the input paths.
        data.SetMLPath(mlOut);
        data.SetEditPath(editOut);
        data.SetBackups(!files.noBackup);
        if (!SaveLeague(data, output, errors)) {
            return false;
        }
        output << (command.done ? command.done(commits->size()) : std::string()) << "wrote "
               << platform::ShownPathUtf8(mlOut) << " and " << platform::ShownPathUtf8(editOut)
               << '\n';
        return true;
    };
    return RunWriteCourse(course, out, err);
}

}  // namespace cli
