#include "savedata/backups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/files.h"
#include "platform/text.h"

namespace savedata {
namespace {

constexpr std::string_view kExtension = ".bin";
constexpr std::size_t kTimeLength = 16;  // YYYYMMDDTHHMMSSZ
// Far more backups of one file in one second than any user makes.
constexpr unsigned kMaxCounter = 1000;

// The paths this run has backed up, by their absolute path.
std::mutex g_runMutex;
std::set<std::u16string> g_backedUp;

bool BackedUpThisRun(const std::u16string& key) {
    const std::lock_guard lock(g_runMutex);
    return g_backedUp.count(key) != 0;
}

void RememberBackup(const std::u16string& key) {
    const std::lock_guard lock(g_runMutex);
    g_backedUp.insert(key);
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
    if (text.size() != kTimeLength || text[8] != 'T' || text[15] != 'Z')
        return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

bool IsCounter(std::string_view text) {
    return !text.empty() && text.size() <= 4 && text.front() != '0' &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::u16string Join(const std::u16string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + platform::Utf8ToUtf16(name);
}

std::string FileNameOf(const std::u16string& path) {
    const std::string text = platform::Utf16ToUtf8(path);
    const auto slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

void Prune(const std::u16string& folder, const std::string& stem) {
    std::string ignored;
    const auto backups = ListBackups(folder, stem, ignored);
    if (!backups)
        return;
    for (std::size_t i = kBackupsKept; i < backups->size(); ++i)
        platform::RemoveFile((*backups)[i].path);
}

// Copies the file at target into folder under a name of its own; the name
// made, or none with the reason in error.
std::optional<std::u16string> WriteBackup(const std::u16string& folder,
                                          const std::u16string& target,
                                          std::span<const std::uint8_t> bytes, std::string& error) {
    BackupName name{BackupStemOf(FileNameOf(target)), UtcTimeNow(), 0};
    for (; name.counter < kMaxCounter; ++name.counter) {
        const std::u16string path = Join(folder, name.FileName());
        platform::FileError fault;
        switch (platform::CreateFileAtomically(path, bytes, fault)) {
            case platform::CreateResult::kCreated:
                Prune(folder, name.stem);
                return path;
            case platform::CreateResult::kExists:
                continue;
            case platform::CreateResult::kFailed:
                error = fault.Message();
                return std::nullopt;
        }
    }
    error = platform::Utf16ToUtf8(folder) + ": cannot create: every name for this second is taken";
    return std::nullopt;
}

// The file as it is on disk, when replacing it with data needs a backup.
// Sets error when it exists but cannot be read.
std::optional<std::vector<std::uint8_t>> BytesToKeep(const platform::ReplaceTarget& target,
                                                     std::string& error) {
    const auto probe = platform::ProbeFile(target.path);
    // Nothing to keep; and what is not a regular file is refused by the save.
    if (!probe.exists || !probe.regular)
        return std::nullopt;
    auto bytes = platform::ReadWholeFile(target.path);
    if (!bytes) {
        error = platform::Utf16ToUtf8(target.path) + ": cannot read it to back it up";
        return std::nullopt;
    }
    if (std::equal(bytes->begin(), bytes->end(), target.data.begin(), target.data.end()))
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::u16string> BackupFolder() {
    if (const char* env = std::getenv("GAFFER_BACKUP_DIR"); env != nullptr && *env != '\0')
        return platform::Utf8ToUtf16(env);
    const auto data = platform::DataHomeFolder();
    if (!data)
        return std::nullopt;
    return *data + u"/gaffer/backups";
}

std::string BackupName::FileName() const {
    return stem + "-" + time + (counter == 0 ? "" : "-" + std::to_string(counter)) +
           std::string(kExtension);
}

std::string BackupStemOf(std::string_view fileName) {
    if (fileName.size() > kExtension.size() && fileName.ends_with(kExtension))
        fileName.remove_suffix(kExtension.size());
    return std::string(fileName);
}

std::optional<BackupName> ParseBackupName(std::string_view fileName) {
    if (!fileName.ends_with(kExtension))
        return std::nullopt;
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
        fileName[fileName.size() - kTimeLength - 1] != '-')
        return std::nullopt;
    name.time = std::string(fileName.substr(fileName.size() - kTimeLength));
    name.stem = std::string(fileName.substr(0, fileName.size() - kTimeLength - 1));
    return name;
}

std::optional<std::vector<BackupFile>> ListBackups(const std::u16string& folder,
                                                   std::string_view stem, std::string& error) {
    const auto entries = platform::ListFolder(folder, error, true);
    if (!entries)
        return std::nullopt;
    std::vector<BackupFile> backups;
    for (const auto& entry : *entries) {
        const std::string fileName = platform::Utf16ToUtf8(entry.name);
        auto name = ParseBackupName(fileName);
        if (!entry.regular || !name || (!stem.empty() && name->stem != stem))
            continue;
        backups.push_back({Join(folder, fileName), std::move(*name), entry.size});
    }
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.name.time != b.name.time)
            return a.name.time > b.name.time;
        if (a.name.counter != b.name.counter)
            return a.name.counter > b.name.counter;
        return a.name.stem < b.name.stem;
    });
    return backups;
}

BackupOutcome BackUpBeforeReplacing(std::span<const platform::ReplaceTarget> targets) {
    BackupOutcome outcome;
    const auto fail = [&](const std::string& why) {
        outcome.ok = false;
        outcome.message = why + "\n" + platform::LeftAsTheyWere(targets) + ".";
        return outcome;
    };
    for (const auto& target : targets) {
        const std::u16string key = platform::AbsolutePath(target.path);
        if (BackedUpThisRun(key))
            continue;
        std::string error;
        const auto bytes = BytesToKeep(target, error);
        if (!error.empty())
            return fail(error);
        if (!bytes)
            continue;
        const std::string shown = platform::Utf16ToUtf8(target.path);
        const auto folder = BackupFolder();
        if (!folder)
            return fail(shown +
                        ": cannot back it up: no folder for backups is known "
                        "(set GAFFER_BACKUP_DIR or HOME)");
        if (!platform::CreateFolders(*folder, error))
            return fail(shown + ": cannot back it up: " + platform::Utf16ToUtf8(*folder) +
                        ": cannot make the folder: " + error);
        const auto made = WriteBackup(*folder, target.path, *bytes, error);
        if (!made)
            return fail(shown + ": cannot back it up: " + error);
        RememberBackup(key);
        outcome.made.push_back(*made);
    }
    return outcome;
}

platform::ReplaceOutcome SaveTogether(std::span<const platform::ReplaceTarget> targets, bool backUp,
                                      std::vector<std::u16string>* made) {
    if (made != nullptr)
        made->clear();
    if (backUp) {
        auto backups = BackUpBeforeReplacing(targets);
        if (made != nullptr)
            *made = backups.made;
        if (!backups.ok)
            return {false, backups.message};
    }
    return platform::ReplaceTogether(targets);
}

void ForgetBackupsOfThisRun() {
    const std::lock_guard lock(g_runMutex);
    g_backedUp.clear();
}

}  // namespace savedata
