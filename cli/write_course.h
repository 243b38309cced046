#pragma once
// The course of every command that writes league files (apply, import,
// restore), in its one order: the outputs checked, the input read, the
// files locked, loaded, the commits applied and what they stored reported,
// the files saved. Nothing is written before the save, and a step that
// stops the course has said on err why.

#include <functional>
#include <iosfwd>
#include <string>

namespace cli {

// What a commit step leaves to do: save, or nothing more (a dry run, no
// change), or stop on a failure.
enum class AfterCommit { kSave, kDone, kFailed };

struct WriteCourse {
    const char* command;  // the subcommand, which begins a refusal
    // The reason the outputs cannot be written, or empty.
    std::function<std::string()> checkOutputs{};
    std::function<bool(std::ostream& err)> readInput{};
    // Left empty by a run that writes nothing, and by a command whose input
    // is itself what is saved.
    std::function<bool(std::ostream& err)> lock{};
    std::function<bool(std::ostream& err)> load{};
    std::function<AfterCommit(std::ostream& out, std::ostream& err)> commit{};
    std::function<bool(std::ostream& out, std::ostream& err)> save{};
};

int RunWriteCourse(const WriteCourse& course, std::ostream& out, std::ostream& err);

// "gaffer-cli COMMAND: WHY.\nNothing was written." on err; the status of a
// failed run.
int Refuse(const char* command, const std::string& why, std::ostream& err);

}  // namespace cli
