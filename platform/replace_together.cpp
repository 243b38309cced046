// What both halves of the replacement share: the order of a pair's save,
// its messages, and the faults tests inject into any step.

#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/native_path.h"
#include "platform/replace_steps.h"
#include "platform/replacement.h"

namespace platform {
namespace {

// A save's backups are made on a thread of their own: the fault is taken
// by whichever step reaches it first.
std::atomic<ReplaceStep> g_fault{ReplaceStep::kNone};
ReplaceSeam g_seam;

}  // namespace

namespace detail {

int Injected(ReplaceStep step, const std::string& target) {
    ReplaceStep expected = step;
    if (step != ReplaceStep::kNone &&
        g_fault.compare_exchange_strong(expected, ReplaceStep::kNone)) {
        return EIO;
    }
    return g_seam ? g_seam(step, target) : 0;
}

}  // namespace detail

void InjectReplaceFault(ReplaceStep step) {
    g_fault = step;
}

void SetReplaceSeam(ReplaceSeam seam) {
    g_seam = std::move(seam);
}

namespace {

std::string ListOf(std::span<const ReplaceTarget> targets) {
    std::string list;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) {
            list += i + 1 == targets.size() ? " and " : ", ";
        }
        list += ShownPathUtf8(targets[i].path);
    }
    return list;
}

}  // namespace

std::string LeftAsTheyWere(std::span<const ReplaceTarget> targets) {
    return ListOf(targets) + (targets.size() == 1 ? " was" : " were") + " left as " +
           (targets.size() == 1 ? "it was" : "they were");
}

namespace {

CreateResult CreateWith(const std::u16string& path, FileError& error,
                        const std::function<bool(PreparedReplacement&)>& prepare) {
    // Any name taken counts, a link (even one to nothing) among them.
    if (NameTaken(path)) {
        return CreateResult::kExists;
    }
    PreparedReplacement created;
    bool exists = false;
    if (prepare(created) && created.CommitAsNew(exists)) {
        return CreateResult::kCreated;
    }
    if (exists) {
        return CreateResult::kExists;
    }
    error = created.Error();
    return CreateResult::kFailed;
}

}  // namespace

CreateResult CreateFileAtomically(const std::u16string& path, std::span<const std::uint8_t> data,
                                  FileError& error) {
    return CreateWith(path, error,
                      [&](PreparedReplacement& p) { return p.Prepare(path, data, false); });
}

CreateResult CreateCopyAtomically(const std::u16string& path, const std::u16string& source,
                                  const FileIdentity& expected, FileError& error) {
    return CreateWith(path, error, [&](PreparedReplacement& p) {
        return StartCopyOf(p, path, source, expected) && p.Finish();
    });
}

ReplaceOutcome ReplaceTogether(std::span<const ReplaceTarget> targets,
                               const std::function<std::string()>& beforeCommit,
                               const std::function<void()>& afterCommit) {
    // One file saved twice would end up holding only the last data.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            if (SameFile(targets[i].path, targets[j].path)) {
                return {false,
                        ShownPathUtf8(targets[j].path) + ": cannot write: is the same file as " +
                            ShownPathUtf8(targets[i].path) + "\n" + LeftAsTheyWere(targets) + "."};
            }
        }
    }
    std::vector<PreparedReplacement> prepared(targets.size());
    const auto failed = [&](const PreparedReplacement& p) {
        return ReplaceOutcome{false, p.Error().Message() + "\n" + LeftAsTheyWere(targets) + "."};
    };
    // All written before any is synced: the disk writes them out together.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The last one is never put back: its commit is the last step.
        const bool keepOld = i + 1 < targets.size();
        if (!prepared[i].Start(targets[i].path, targets[i].data, keepOld)) {
            return failed(prepared[i]);
        }
    }
    for (auto& p : prepared) {
        if (!p.Finish()) {
            return failed(p);
        }
    }
    if (beforeCommit) {
        if (const std::string why = beforeCommit(); !why.empty()) {
            return {false, why + "\n" + LeftAsTheyWere(targets) + "."};
        }
    }

    // A Ctrl-C between two renames would leave a half-saved pair; it is
    // delivered once both are in place or both are back.
    const SignalsHeld held;
    // Puts back the first count targets after why.
    const auto putBack = [&](std::size_t count, std::string message) {
        std::vector<std::string> stuck;
        for (std::size_t j = count; j-- > 0;) {
            if (!prepared[j].Rollback()) {
                stuck.push_back(prepared[j].Error().Message());
            }
        }
        if (stuck.empty()) {
            message += "\n" + LeftAsTheyWere(targets) + ".";
        } else {
            for (const auto& line : stuck) {
                message += "\n" + line;
            }
            message += "\nThe files no longer belong together: restore them from a backup.";
        }
        return ReplaceOutcome{false, message};
    };
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (!prepared[i].Commit()) {
            return putBack(i, prepared[i].Error().Message());
        }
    }
    // Only now the folders: a sync between the renames would hold the pair
    // half saved for as long as it takes.
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (i == 0 || !detail::SameFolder(targets[i].path, targets[0].path)) {
            prepared[i].SyncFolder();
        }
    }
    if (afterCommit) {
        afterCommit();
    }
    ReplaceOutcome outcome{true, {}};
    for (const auto& p : prepared) {
        if (p.Warning().IsSet()) {
            outcome.message += (outcome.message.empty() ? "" : "\n") + p.Warning().Message();
        }
    }
    return outcome;
}

bool ReplaceFileAtomically(const std::u16string& path, std::span<const std::uint8_t> data,
                           std::string* message) {
    const ReplaceTarget target{path, data};
    const ReplaceOutcome outcome = ReplaceTogether(std::span(&target, 1));
    if (message != nullptr) {
        *message = outcome.message;
    }
    return outcome.ok;
}

}  // namespace platform
