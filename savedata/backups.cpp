#include "savedata/backups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/temp_files.h"
#include "savedata/crc32.h"

namespace savedata {
namespace {

constexpr std::string_view kExtension = ".bin";
constexpr std::size_t kTimeLength = 16;  // YYYYMMDDTHHMMSSZ
// Far more backups of one file in one second than any user makes.
constexpr unsigned kMaxCounter = 1000;

// What this run last read from or wrote to a path, by its absolute path:
// the file's identity then, and a fingerprint of its bytes, which tells
// whether a file whose identity has changed still holds them.
struct Known {
    platform::FileIdentity identity;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool written = false;  // by this run: a state of its own, not the user's
    bool kept = false;     // a backup of this state was made (by a save that then failed)
};
std::mutex g_runMutex;
std::map<std::u16string, Known> g_known;

std::uint32_t Fingerprint(std::span<const std::uint8_t> bytes) {
    return CCrc32().Compute(bytes.data(), bytes.size(), 0);
}

std::vector<std::uint32_t> FingerprintsOf(std::span<const platform::ReplaceTarget> targets) {
    std::vector<std::uint32_t> crcs;
    for (const auto& target : targets) {
        crcs.push_back(Fingerprint(target.data));
    }
    return crcs;
}

std::optional<Known> Lookup(const std::u16string& key) {
    const std::lock_guard lock(g_runMutex);
    const auto it = g_known.find(key);
    return it == g_known.end() ? std::nullopt : std::optional(it->second);
}

void Remember(const std::u16string& key, const Known& known) {
    const std::lock_guard lock(g_runMutex);
    g_known[key] = known;
}

void RememberWritten(const platform::ReplaceTarget& target, std::uint32_t crc) {
    if (const auto identity = platform::IdentityOf(target.path)) {
        Remember(platform::AbsolutePath(target.path),
                 {*identity, target.data.size(), crc, true, false});
    }
}

std::string UtcTimeNow() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", int{date.year()},
                  unsigned{date.month()}, unsigned{date.day()},
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

bool IsTime(std::string_view text) {
    if (text.size() != kTimeLength || text[8] != 'T' || text[15] != 'Z') {
        return false;
    }
    for (std::size_t i = 0; i < 15; ++i) {
        if (i != 8 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

bool IsCounter(std::string_view text) {
    return !text.empty() && text.size() <= 4 && text.front() != '0' &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::u16string Join(const std::u16string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + platform::PathFromNative(name);
}

std::string FileNameOf(const std::u16string& path) {
    const auto slash = path.find_last_of(platform::kPathSeparators);
    return platform::NativePath(slash == std::u16string::npos ? path : path.substr(slash + 1));
}

std::u16string FolderOf(const std::u16string& path) {
    const auto slash = path.find_last_of(platform::kPathSeparators);
    return slash == std::u16string::npos ? u"." : path.substr(0, slash);
}

struct Candidate {
    std::u16string path;
    BackupName name;
    std::int64_t madeNs = 0;
};

// The files a prune spares, known by their identity: each is looked up once.
class Spared {
  public:
    explicit Spared(std::span<const std::u16string> paths) {
        for (const auto& path : paths) {
            if (const auto identity = platform::IdentityOf(path)) {
                files_.push_back(*identity);
            }
        }
    }
    bool Holds(const std::u16string& path) const {
        const auto identity = platform::IdentityOf(path);
        return identity && std::any_of(files_.begin(), files_.end(), [&](const auto& file) {
                   return file.device == identity->device && file.inode == identity->inode;
               });
    }

  private:
    std::vector<platform::FileIdentity> files_;
};

// Adds to beyond the backups of made's name beyond the newest kBackupsKept
// among this program's own (see PruneBackups) of those in entries, made's
// folder; the spared ones count as kept.
void FindBeyondTheKept(const std::u16string& made, std::span<const platform::FolderEntry> entries,
                       const Spared& spared, std::vector<std::u16string>& beyond) {
    const auto name = ParseBackupName(FileNameOf(made));
    const auto madeFacts = platform::ExamineEntry(made);
    if (!name || !madeFacts || !madeFacts->regular) {
        return;
    }
    const std::u16string folder = FolderOf(made);
    std::vector<Candidate> candidates;
    std::size_t sparedHere = 0;
    for (const auto& entry : entries) {
        const std::string fileName = platform::NativePath(entry.name);
        auto parsed = ParseBackupName(fileName);
        if (!parsed || parsed->stem != name->stem) {
            continue;
        }
        const std::u16string path = Join(folder, fileName);
        const auto facts = platform::ExamineEntry(path);
        if (!facts || !facts->regular || !facts->ours || facts->size != madeFacts->size) {
            continue;
        }
        if (spared.Holds(path)) {
            ++sparedHere;
            continue;
        }
        candidates.push_back({path, std::move(*parsed), facts->madeNs});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.madeNs != b.madeNs) {
            return a.madeNs > b.madeNs;
        }
        if (a.name.time != b.name.time) {
            return a.name.time > b.name.time;
        }
        return a.name.counter > b.name.counter;
    });
    const std::size_t room = kBackupsKept > sparedHere ? kBackupsKept - sparedHere : 0;
    for (std::size_t i = room; i < candidates.size(); ++i) {
        beyond.push_back(std::move(candidates[i].path));
    }
}

// The backups PruneBackups removes. Each folder is read once.
std::vector<std::u16string> BeyondTheKept(std::span<const std::u16string> made,
                                          std::span<const std::u16string> keep) {
    std::vector<std::u16string> all(made.begin(), made.end());
    all.insert(all.end(), keep.begin(), keep.end());
    const Spared spared(all);
    std::map<std::u16string, std::vector<platform::FolderEntry>> folders;
    std::vector<std::u16string> beyond;
    for (const auto& backup : made) {
        const std::u16string folder = FolderOf(backup);
        auto listed = folders.find(folder);
        if (listed == folders.end()) {
            std::string ignored;
            auto entries = platform::ListFolder(folder, ignored, true);
            listed = folders
                         .emplace(folder, entries ? std::move(*entries)
                                                  : std::vector<platform::FolderEntry>{})
                         .first;
        }
        FindBeyondTheKept(backup, listed->second, spared, beyond);
    }
    return beyond;
}

// Starts the backup file at path (Start or StartCopy).
using StartOne = std::function<bool(platform::PreparedReplacement&, const std::u16string&)>;

// How the file on disk is to be kept before target replaces it: copied by
// the kernel from the file itself, or from bytes already read. outside is
// set when another program wrote it since this run did; state is what the
// run knows of the file once the backup is made.
struct Keep {
    StartOne start;
    bool outside = false;
    std::u16string key;
    Known state;
    // Not needed after all when the target's data has this fingerprint: a
    // save of the very bytes this run read. Told only once the copy is under
    // way, as the fingerprint takes a pass over the data.
    std::optional<std::uint32_t> unlessData;
};

std::optional<Keep> HowToKeep(const platform::ReplaceTarget& target, std::string& error) {
    // Nothing to keep; and what is not a regular file is refused by the save.
    const auto identity = platform::IdentityOf(target.path);
    if (!identity) {
        return std::nullopt;
    }
    const std::u16string key = platform::AbsolutePath(target.path);
    const auto known = Lookup(key);
    if (known && known->identity == *identity) {
        // Still what this run read or wrote: no need to read it again.
        if (known->written || known->kept) {
            return std::nullopt;
        }
        Known state = *known;
        state.kept = true;
        return Keep{[source = target.path, expected = *identity](
                        platform::PreparedReplacement& file, const std::u16string& path) {
                        return platform::StartCopyOf(file, path, source, expected);
                    },
                    false, key, state,
                    known->size == target.data.size() ? std::optional(known->crc) : std::nullopt};
    }
    auto bytes = platform::ReadWholeFile(target.path);
    if (!bytes) {
        error = platform::ShownPathUtf8(target.path) + ": cannot read it to back it up";
        return std::nullopt;
    }
    if (std::equal(bytes->begin(), bytes->end(), target.data.begin(), target.data.end())) {
        return std::nullopt;
    }
    const bool unchanged =
        known && bytes->size() == known->size && Fingerprint(*bytes) == known->crc;
    if (unchanged && (known->written || known->kept)) {
        return std::nullopt;
    }
    const Known state{*identity, bytes->size(), Fingerprint(*bytes), false, true};
    auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
    return Keep{[shared](platform::PreparedReplacement& file, const std::u16string& path) {
                    return file.Start(path, *shared, false);
                },
                known && !unchanged, key, state, std::nullopt};
}

// One backup under way: written and on its way to the disk, named once it
// is synced, so the backups of a save and its new files reach the disk
// together, and every backup has its name before any target is replaced.
// A backup is always a file of its own (a copy or a reflink), never a
// second name of a target: the game keeps its save open and writes it in
// place, and would write into a backup that shared the file.
struct Pending {
    std::size_t index = 0;  // of the target
    std::u16string target;
    std::u16string folder;
    Keep keep;
    BackupName name;
    std::u16string path;
    std::unique_ptr<platform::PreparedReplacement> file;
};

// Starts the backup at the first free name from pending.name on; a name
// taken (a file, a link even to nothing) is passed over.
bool StartAtAFreeName(Pending& pending, std::string& error) {
    for (; pending.name.counter < kMaxCounter; ++pending.name.counter) {
        pending.path = Join(pending.folder, pending.name.FileName());
        if (platform::NameTaken(pending.path)) {
            continue;
        }
        pending.file = std::make_unique<platform::PreparedReplacement>();
        if (pending.keep.start(*pending.file, pending.path)) {
            return true;
        }
        error = pending.file->Error().Message();
        return false;
    }
    error = platform::ShownPathUtf8(pending.folder) +
            ": cannot create: every name for this second is taken";
    return false;
}

// Names the synced backup; a name taken meanwhile (another program's
// backup of the same second) makes it take the next free one.
bool NameBackup(Pending& pending, std::string& error) {
    for (;;) {
        bool exists = false;
        if (pending.file->CommitAsNew(exists, false)) {
            return true;
        }
        if (!exists || ++pending.name.counter >= kMaxCounter) {
            error = pending.file->Error().Message();
            return false;
        }
        pending.path = Join(pending.folder, pending.name.FileName());
        pending.file->Rename(pending.path);
    }
}

// The backup folder, made when missing; none, with why, when it cannot be.
std::optional<std::u16string> UsableBackupFolder(std::string& error) {
    const auto folder = BackupFolder();
    if (!folder) {
        error = "no folder for backups is known (set GAFFER_BACKUP_DIR or HOME)";
        return std::nullopt;
    }
    if (!platform::CreateFolders(*folder, error)) {
        error = platform::ShownPathUtf8(*folder) + ": cannot make the folder: " + error;
        return std::nullopt;
    }
    return folder;
}

class BackupsUnderWay {
  public:
    // Empty, or why a backup cannot be made.
    std::string Start(std::span<const platform::ReplaceTarget> targets) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& target = targets[i];
            std::string error;
            auto keep = HowToKeep(target, error);
            if (!error.empty()) {
                return error;
            }
            if (!keep) {
                continue;
            }
            const std::string shown = platform::ShownPathUtf8(target.path);
            // A backup that is not needed cannot fail the save.
            const auto needed = [&, unless = keep->unlessData] {
                return !unless || Fingerprint(target.data) != *unless;
            };
            const auto folder = UsableBackupFolder(error);
            if (!folder) {
                if (!needed()) {
                    continue;
                }
                return shown + ": cannot back it up: " + error;
            }
            auto& pending = pending_.emplace_back(
                Pending{i,
                        target.path,
                        *folder,
                        std::move(*keep),
                        BackupName{BackupStemOf(FileNameOf(target.path)), UtcTimeNow(), 0},
                        {},
                        {}});
            if (!StartAtAFreeName(pending, error)) {
                if (needed()) {
                    return shown + ": cannot back it up: " + error;
                }
                pending_.pop_back();
            }
        }
        return {};
    }
    // Gives up the backups that turn out not to be needed (Keep::unlessData),
    // crcs being the targets' fingerprints.
    void DropUnneeded(std::span<const std::uint32_t> crcs) {
        std::erase_if(pending_, [&](const Pending& pending) {
            return pending.keep.unlessData && *pending.keep.unlessData == crcs[pending.index];
        });
    }
    // Empty once every backup started is on disk, still without a name, or
    // why not.
    std::string Sync() {
        for (auto& pending : pending_) {
            if (!pending.file->Finish()) {
                return platform::ShownPathUtf8(pending.target) +
                       ": cannot back it up: " + pending.file->Error().Message();
            }
        }
        return {};
    }
    // Empty once every backup synced has its name, and the name is on disk,
    // or why not. Those named before one failed are kept, and known as kept.
    std::string Name(BackupOutcome& outcome) {
        std::string why;
        for (auto& pending : pending_) {
            std::string error;
            if (!NameBackup(pending, error)) {
                why = platform::ShownPathUtf8(pending.target) + ": cannot back it up: " + error;
                break;
            }
            outcome.made.push_back(pending.path);
            Remember(pending.keep.key, pending.keep.state);
            if (pending.keep.outside) {
                outcome.outside.push_back({pending.target, pending.path});
            }
        }
        // Every backup lies in the one backup folder: one sync names them all.
        if (!outcome.made.empty()) {
            platform::SyncFolderHolding(outcome.made.back());
        }
        return why;
    }

  private:
    std::vector<Pending> pending_;
};

// The backups of a save made on a thread of their own, beside the writing
// and syncing of the save's new files: without reflinks a backup is a copy
// the disk must take as well, and the two, with the backup folder's sync,
// go to it together. Each backup holds the file as it still is, so one
// made for a save then refused is as good as any; the save waits for them
// all to be named and on disk before it replaces anything.
class BackupsBeside {
  public:
    explicit BackupsBeside(std::span<const platform::ReplaceTarget> targets) {
        // Run in Finish instead when no thread can be had.
        done_ = std::async(std::launch::async | std::launch::deferred, [this, targets] {
            std::string why = backups_.Start(targets);
            // Taken while the disk writes the copies.
            crcs_ = FingerprintsOf(targets);
            backups_.DropUnneeded(crcs_);
            if (why.empty()) {
                why = backups_.Sync();
            }
            return why.empty() ? backups_.Name(made_) : why;
        });
    }
    ~BackupsBeside() {
        if (done_.valid()) {
            done_.wait();
        }
    }
    BackupsBeside(const BackupsBeside&) = delete;
    BackupsBeside& operator=(const BackupsBeside&) = delete;

    // Waits for the backups: empty once every one is on disk under its
    // name, or why not. outcome gets those made either way.
    std::string Finish(BackupOutcome& outcome) {
        const std::string why = done_.get();
        outcome = std::move(made_);
        return why;
    }
    // After Finish: the targets' fingerprints.
    const std::vector<std::uint32_t>& Fingerprints() const { return crcs_; }

  private:
    BackupsUnderWay backups_;
    BackupOutcome made_;
    std::vector<std::uint32_t> crcs_;
    std::future<std::string> done_;
};

// What a save that did not finish left beside its target: the file it
// replaced, kept to be put back should the other of a pair fail. Nothing
// will put it back or remove it now, and it may be the only copy of what
// the target held before: a save made without backups, killed between its
// two renames, leaves the pair half saved and the old save only there.
struct LeftOver {
    std::u16string path;
    std::u16string target;
};

std::vector<LeftOver> LeftOversBeside(std::span<const platform::ReplaceTarget> targets) {
    std::vector<std::u16string> folders;
    for (const auto& target : targets) {
        // Beside the file itself, where a link leads.
        const std::u16string folder = FolderOf(platform::AbsolutePath(target.path));
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    std::vector<LeftOver> found;
    for (const auto& folder : folders) {
        std::string ignored;
        const auto entries = platform::ListFolder(folder, ignored, true);
        if (!entries) {
            continue;
        }
        for (const auto& entry : *entries) {
            const std::string name = platform::NativePath(entry.name);
            const auto parsed = platform::ParseTemporaryName(name);
            if (parsed && platform::IsKeptOldName(name) &&
                platform::IsStaleTemporary(platform::NativePath(folder), name)) {
                found.push_back({Join(folder, name), Join(folder, parsed->target)});
            }
        }
    }
    return found;
}

bool SameBytes(const std::u16string& a, const std::u16string& b) {
    const auto first = platform::ReadWholeFile(a);
    const auto second = platform::ReadWholeFile(b);
    return first && second && *first == *second;
}

// The newest backup of stem, when it holds what the file at path holds.
std::optional<std::u16string> NewestBackupHolding(const std::u16string& folder,
                                                  const std::string& stem,
                                                  const std::u16string& path, std::uint64_t size) {
    std::string ignored;
    const auto backups = ListBackups(folder, stem, ignored);
    if (!backups || backups->empty() || backups->front().size != size ||
        !SameBytes(backups->front().path, path)) {
        return std::nullopt;
    }
    return backups->front().path;
}

// Keeps what a left-over file holds as a backup of its target, then
// removes it; leaves it where it is when it cannot be kept. What was done
// is said in a line for the user, empty when nothing was lost either way.
std::string KeepLeftOver(const LeftOver& left, std::vector<std::u16string>& made) {
    const auto identity = platform::IdentityOf(left.path);
    if (!identity) {
        return {};
    }
    // Cut short before its target was replaced: still the target's own
    // file, or a copy of what it holds.
    const auto target = platform::IdentityOf(left.target);
    if (platform::SameFile(left.path, left.target) ||
        (target && target->size == identity->size && SameBytes(left.path, left.target))) {
        platform::RemoveFile(left.path);
        return {};
    }
    const std::string said = platform::ShownPathUtf8(left.path) + ": the previous version of " +
                             platform::ShownPathUtf8(left.target) +
                             ", left by a save that did not finish, ";
    const auto notKept = [&](const std::string& why) {
        return said + "could not be kept as a backup (" + why + "); it was left where it is.";
    };
    std::string error;
    const auto folder = UsableBackupFolder(error);
    if (!folder) {
        return notKept(error);
    }
    BackupName name{BackupStemOf(FileNameOf(left.target)), UtcTimeNow(), 0};
    if (const auto kept = NewestBackupHolding(*folder, name.stem, left.path, identity->size)) {
        platform::RemoveFile(left.path);
        return said + "was already kept in the backup " + platform::ShownPathUtf8(*kept) + ".";
    }
    for (; name.counter < kMaxCounter; ++name.counter) {
        const std::u16string path = Join(*folder, name.FileName());
        platform::FileError failed;
        switch (platform::CreateCopyAtomically(path, left.path, *identity, failed)) {
            case platform::CreateResult::kExists:
                continue;
            case platform::CreateResult::kFailed:
                return notKept(failed.Message());
            case platform::CreateResult::kCreated:
                // Named and synced in the backup folder before the only
                // other copy goes.
                made.push_back(path);
                platform::RemoveFile(left.path);
                return said + "is kept in the backup " + platform::ShownPathUtf8(path) + ".";
        }
    }
    return notKept("every name for this second is taken");
}

// Keeps every left-over file beside targets; what was done, a line each.
std::string KeepLeftOvers(std::span<const platform::ReplaceTarget> targets,
                          std::vector<std::u16string>& made) {
    std::string lines;
    for (const auto& left : LeftOversBeside(targets)) {
        if (const std::string line = KeepLeftOver(left, made); !line.empty()) {
            lines += (lines.empty() ? "" : "\n") + line;
        }
    }
    return lines;
}

}  // namespace

void RememberRead(const std::u16string& path, const platform::FileIdentity& identity,
                  std::span<const std::uint8_t> bytes) {
    const std::u16string key = platform::AbsolutePath(path);
    // A file this run wrote and reads back is still its own state.
    if (const auto known = Lookup(key); known && known->identity == identity) {
        return;
    }
    Remember(key, {identity, bytes.size(), Fingerprint(bytes), false, false});
}

std::optional<std::u16string> BackupFolder() {
    if (const char* env = std::getenv("GAFFER_BACKUP_DIR"); env != nullptr && *env != '\0') {
        return platform::PathFromNative(env);
    }
    const auto data = platform::DataHomeFolder();
    if (!data) {
        return std::nullopt;
    }
    return *data + platform::kPathSeparator + u"gaffer" + platform::kPathSeparator + u"backups";
}

std::string BackupName::FileName() const {
    return stem + "-" + time + (counter == 0 ? "" : "-" + std::to_string(counter)) +
           std::string(kExtension);
}

std::string BackupStemOf(std::string_view fileName) {
    if (fileName.size() > kExtension.size() && fileName.ends_with(kExtension)) {
        fileName.remove_suffix(kExtension.size());
    }
    return std::string(fileName);
}

std::optional<BackupName> ParseBackupName(std::string_view fileName) {
    if (!fileName.ends_with(kExtension)) {
        return std::nullopt;
    }
    fileName.remove_suffix(kExtension.size());
    BackupName name;
    // The time has a fixed form, so a stem or a counter with dashes of its
    // own cannot be mistaken for it.
    const auto dash = fileName.find_last_of('-');
    if (dash != std::string_view::npos && IsCounter(fileName.substr(dash + 1)) &&
        dash >= kTimeLength && IsTime(fileName.substr(dash - kTimeLength, kTimeLength))) {
        name.counter = static_cast<unsigned>(std::stoul(std::string(fileName.substr(dash + 1))));
        fileName = fileName.substr(0, dash);
    }
    if (fileName.size() < kTimeLength + 2 ||
        !IsTime(fileName.substr(fileName.size() - kTimeLength)) ||
        fileName[fileName.size() - kTimeLength - 1] != '-') {
        return std::nullopt;
    }
    name.time = std::string(fileName.substr(fileName.size() - kTimeLength));
    name.stem = std::string(fileName.substr(0, fileName.size() - kTimeLength - 1));
    return name;
}

std::optional<std::vector<BackupFile>> ListBackups(const std::u16string& folder,
                                                   std::string_view stem, std::string& error) {
    const auto entries = platform::ListFolder(folder, error, true);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<BackupFile> backups;
    for (const auto& entry : *entries) {
        const std::string fileName = platform::NativePath(entry.name);
        auto name = ParseBackupName(fileName);
        if (!entry.regular || !name || (!stem.empty() && name->stem != stem)) {
            continue;
        }
        backups.push_back({Join(folder, fileName), std::move(*name), entry.size});
    }
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.name.time != b.name.time) {
            return a.name.time > b.name.time;
        }
        if (a.name.counter != b.name.counter) {
            return a.name.counter > b.name.counter;
        }
        return a.name.stem < b.name.stem;
    });
    return backups;
}

BackupOutcome BackUpBeforeReplacing(std::span<const platform::ReplaceTarget> targets) {
    BackupOutcome outcome;
    BackupsUnderWay backups;
    std::string why = backups.Start(targets);
    backups.DropUnneeded(FingerprintsOf(targets));
    if (why.empty()) {
        why = backups.Sync();
    }
    if (why.empty()) {
        why = backups.Name(outcome);
    }
    if (!why.empty()) {
        outcome.ok = false;
        outcome.message = why + "\n" + platform::LeftAsTheyWere(targets) + ".";
    }
    return outcome;
}

void PruneBackups(std::span<const std::u16string> made, std::span<const std::u16string> keep) {
    platform::RemoveFilesTogether(BeyondTheKept(made, keep));
}

SaveResult SaveTogether(std::span<const platform::ReplaceTarget> targets, bool backUp,
                        std::span<const std::u16string> keep) {
    SaveResult result;
    // Before anything: what a save cut short left is kept whatever this
    // save does, as it may be all that is left of a file's last version.
    const std::string kept = KeepLeftOvers(targets, result.made);
    const auto withKept = [&](std::string message) {
        if (!kept.empty()) {
            message += (message.empty() ? "" : "\n") + kept;
        }
        return message;
    };
    std::optional<BackupsBeside> backups;
    if (backUp) {
        backups.emplace(targets);
    }
    // Every backup is named and on disk once the new files are ready and
    // before any target is replaced.
    BackupOutcome made;
    bool waited = false;
    const auto backupsDone = [&] {
        waited = true;
        return backups ? backups->Finish(made) : std::string();
    };
    // Once every target is in place, the backups beyond those kept go,
    // while the files the targets replaced go as well.
    std::future<void> pruned;
    const auto prune = [&] {
        pruned = std::async(std::launch::async | std::launch::deferred, [&] {
            std::vector<std::u16string> all = result.made;
            all.insert(all.end(), made.made.begin(), made.made.end());
            PruneBackups(all, keep);
        });
    };
    result.outcome = platform::ReplaceTogether(targets, backupsDone, prune);
    if (pruned.valid()) {
        pruned.get();
    }
    // The backups are the save's first step: when they could not be made,
    // that is what a save refused before its commit says.
    if (!waited) {
        if (const std::string why = backupsDone(); !why.empty()) {
            result.outcome = {false, why + "\n" + platform::LeftAsTheyWere(targets) + "."};
        }
    }
    result.outcome.message = withKept(std::move(result.outcome.message));
    result.made.insert(result.made.end(), made.made.begin(), made.made.end());
    result.outside = std::move(made.outside);
    if (!result.outcome.ok) {
        return result;
    }
    const auto crcs = backups ? backups->Fingerprints() : FingerprintsOf(targets);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        RememberWritten(targets[i], crcs[i]);
    }
    return result;
}

void ForgetBackupsOfThisRun() {
    const std::lock_guard lock(g_runMutex);
    g_known.clear();
}

}  // namespace savedata
