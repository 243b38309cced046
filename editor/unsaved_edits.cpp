#include "editor/unsaved_edits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/state_folder.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "platform/ui/wnd.h"
#include "savedata/attributes.h"
#include "savedata/savedata.h"

namespace editor {
namespace {

using nlohmann::ordered_json;
using platform::Utf16ToUtf8;
using savedata::AttributeGroup;

// Between the folder and a file's name, in the system's own form.
const std::string kSeparator(1, static_cast<char>(platform::kPathSeparator));

constexpr std::string_view kEditsSuffix = ".json";
// Beside each edits file: the pair it was made on, for a person to read.
constexpr std::string_view kPairSuffix = ".txt";
// Present until the user has been told of the edits file.
constexpr std::string_view kUntoldSuffix = ".new";
constexpr std::string_view kSuffixes[] = {kEditsSuffix, kPairSuffix, kUntoldSuffix};
constexpr std::string_view kEditLine = "EDIT.bin: ";
constexpr std::string_view kSaveLine = "save: ";
// Names of one second are told apart by a counter.
constexpr int kMaxCounter = 100;
// A longer list is cut in the message box; the folder holds them all.
constexpr std::size_t kMaxListed = 8;

bool IsTraining(const savedata::Setting& s) {
    return s.group == AttributeGroup::kTraining;
}

// Ready to paste into a shell; a byte of a name that is not UTF-8 as
// $'\xHH', which bash and zsh read back as that byte.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size();) {
        const platform::Utf8Step step = platform::DecodeUtf8Step(std::string_view(text).substr(i));
        if (!step.valid) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "'$'\\x%02X''",
                          static_cast<unsigned char>(text[i]));
            quoted += escape;
            ++i;
            continue;
        }
        const std::string_view character(text.data() + i, step.length);
        quoted += character == "'" ? std::string_view("'\\''") : character;
        i += step.length;
    }
    return quoted + "'";
}

std::string ApplyCommand(const std::string& edit, const std::string& ml, const std::string& file) {
    return "gaffer-cli apply " + Quoted(edit) + " " + Quoted(ml) + " " + Quoted(file);
}

std::string FileStem(const std::u16string& path) {
    const auto separator = path.find_last_of(platform::kPathSeparators);
    std::string name =
        platform::NativePath(separator == std::u16string::npos ? path : path.substr(separator + 1));
    if (name.size() > 4 && std::string_view(name).substr(name.size() - 4) == ".bin")
        name.resize(name.size() - 4);
    return name;
}

std::string UtcStamp(std::time_t now) {
    // The civil calendar of the standard library: gmtime_r is POSIX's alone.
    using namespace std::chrono;
    const auto time = sys_seconds(seconds(now));
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// "20261226T001500Z-…" with one of the suffixes: the names of this folder's
// files. Nothing else in the folder is ever removed.
bool IsOurName(std::string_view name) {
    const auto digits = [name](std::size_t from, std::size_t count) {
        return std::all_of(name.begin() + static_cast<long>(from),
                           name.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (name.size() < 17 || !digits(0, 8) || name[8] != 'T' || !digits(9, 6) || name[15] != 'Z' ||
        name[16] != '-')
        return false;
    return std::any_of(std::begin(kSuffixes), std::end(kSuffixes),
                       [name](std::string_view suffix) { return name.ends_with(suffix); });
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Makes stem + suffix exclusively under the first free stem of this second.
std::optional<std::string> CreateEditsFile(const std::u16string& folder, const std::string& base,
                                           const std::string& text, std::string& error) {
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::string stem = counter == 0 ? base : base + "-" + std::to_string(counter);
        switch (platform::CreateNewPrivateFile(
            folder, platform::PathFromNative(stem + std::string(kEditsSuffix)), Bytes(text),
            error)) {
            case platform::NewFileResult::kCreated:
                return stem;
            case platform::NewFileResult::kExists:
                continue;
            case platform::NewFileResult::kFailed:
                return std::nullopt;
        }
    }
    error =
        platform::ShownPathUtf8(folder) + ": cannot create: every name for this second is taken";
    return std::nullopt;
}

struct KeptFile {
    std::string path;  // of the edits file
    std::string editPath;
    std::string mlPath;
};

// The pair of an edits file, from the note beside it.
std::optional<KeptFile> ReadPair(const std::string& folder, const std::string& stem) {
    std::string error;
    const auto bytes = platform::ReadRegularFile(
        platform::PathFromNative(folder + kSeparator + stem + std::string(kPairSuffix)), 1 << 16,
        error);
    if (!bytes)
        return std::nullopt;
    KeptFile kept{folder + kSeparator + stem + std::string(kEditsSuffix), {}, {}};
    const std::string text(bytes->begin(), bytes->end());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.starts_with(kEditLine))
            kept.editPath = line.substr(kEditLine.size());
        else if (line.starts_with(kSaveLine))
            kept.mlPath = line.substr(kSaveLine.size());
        at = end + 1;
    }
    return kept;
}

// What ReadPair reads back, and a person can read too.
std::string PairNote(const char* when, const std::string& edit, const std::string& ml,
                     const std::string& path) {
    return "Commits not saved when the editor " + std::string(when) + ", made on\n" +
           std::string(kEditLine) + edit + "\n" + std::string(kSaveLine) + ml + "\nStored by:\n" +
           ApplyCommand(edit, ml, path) + "\n";
}

std::u16string NoticeText(const std::string& folder, const std::vector<KeptFile>& files) {
    // Each path shown on its own: the notice's own line ends stay, a line
    // end in a name is shown as \n.
    const auto shown = platform::ShownNativePath;
    std::string text =
        "Commits that were not saved when the editor closed or loaded another file "
        "were kept in " +
        shown(folder) + ":\n";
    for (std::size_t i = 0; i < files.size() && i < kMaxListed; ++i)
        text += "\n" + shown(files[i].path.substr(folder.size() + 1)) + ", made on " +
                shown(files[i].editPath) + " and " + shown(files[i].mlPath);
    if (files.size() > kMaxListed)
        text += "\nand " + std::to_string(files.size() - kMaxListed) + " more";
    text += "\n\ngaffer-cli apply EDIT ML FILE stores them in that pair of files, for example:\n" +
            shown(ApplyCommand(files.front().editPath, files.front().mlPath, files.front().path));
    return platform::Utf8ToUtf16(text);
}

}  // namespace

void UnsavedEdits::Record(const savedata::ChangeSet& changes, std::span<const std::uint16_t> views,
                          const CSaveData& data) {
    // gaffer-cli apply refuses a training level for a player without a
    // training record, where the window passes it over: such players get
    // the other values as a commit of their own, which stores the same.
    Commit trained{{}, changes.settings, changes.name, true};
    Commit untrained{{}, {}, changes.name, true};
    std::copy_if(changes.settings.begin(), changes.settings.end(),
                 std::back_inserter(untrained.settings),
                 [](const savedata::Setting& s) { return !IsTraining(s); });
    const bool training = untrained.settings.size() != changes.settings.size();
    for (const std::uint16_t view : views) {
        const CPlayerView* player = data.GetPlayerView(view);
        if (player != nullptr)
            (!training || player->HasTrainingRecord() ? trained : untrained)
                .players.push_back(view);
    }
    for (Commit* commit : {&trained, &untrained})
        if (!commit->players.empty())
            commits_.push_back(std::move(*commit));
}

void UnsavedEdits::Loaded(LeagueFile kind, const CSaveData& data) {
    Keep("loaded another file");
    if (kind == LeagueFile::kML) {
        // The views the names were given to are gone with the old save.
        commits_.clear();
        mlPath_ = data.GetMLPath() != nullptr ? *data.GetMLPath() : std::u16string();
        return;
    }
    ForgetNames();
    editPath_ = data.GetEditPath() != nullptr ? *data.GetEditPath() : std::u16string();
}

void UnsavedEdits::Saved(LeagueFile kind, const CSaveData& data) {
    if (kind == LeagueFile::kML) {
        for (Commit& commit : commits_) {
            commit.settings.clear();
            commit.inSave = false;
        }
        std::erase_if(commits_, [](const Commit& c) { return !c.name; });
        mlPath_ = data.GetMLPath() != nullptr ? *data.GetMLPath() : mlPath_;
        return;
    }
    ForgetNames();
    editPath_ = data.GetEditPath() != nullptr ? *data.GetEditPath() : editPath_;
}

void UnsavedEdits::ForgetNames() {
    for (Commit& commit : commits_)
        commit.name.reset();
    std::erase_if(commits_, [](const Commit& c) { return !c.inSave; });
}

void UnsavedEdits::KeepOnClose() {
    Keep("closed");
    commits_.clear();
}

bool UnsavedEdits::HasUnsavedWork() const {
    return std::any_of(commits_.begin(), commits_.end(),
                       [](const Commit& c) { return !c.settings.empty() || c.name; });
}

std::string UnsavedEdits::EditsText() const {
    std::string text = "[";
    for (std::size_t n = 0; n < commits_.size(); ++n) {
        const Commit& commit = commits_[n];
        ordered_json set = ordered_json::object();
        for (const auto& info : savedata::kAttributeGroups)
            for (const savedata::Setting& s : commit.settings)
                if (s.group == info.group)
                    set[std::string(info.name)][std::to_string(s.index)] = s.value;
        if (commit.name)
            set["name"] = Utf16ToUtf8(*commit.name);
        ordered_json item{{"players", commit.players}};
        if (!set.empty())
            item["set"] = std::move(set);
        text += (n == 0 ? "\n " : ",\n ") + item.dump();
    }
    return text + "\n]\n";
}

void UnsavedEdits::Keep(const char* when) const {
    if (!HasUnsavedWork())
        return;
    const std::string edit = platform::NativePath(editPath_);
    const std::string ml = platform::NativePath(mlPath_);
    std::string error = "no folder for them is known (set XDG_STATE_HOME or HOME)";
    const auto folder = UnsavedEditsFolder();
    if (folder && platform::MakePrivateFolders(*folder, error)) {
        const std::string base = UtcStamp(std::time(nullptr)) + "-" + FileStem(mlPath_);
        if (const auto stem = CreateEditsFile(*folder, base, EditsText(), error)) {
            const std::string at = platform::NativePath(*folder) + kSeparator + *stem;
            const std::string path = at + std::string(kEditsSuffix);
            std::string ignored;
            platform::CreateNewPrivateFile(
                *folder, platform::PathFromNative(*stem + std::string(kPairSuffix)),
                Bytes(PairNote(when, edit, ml, path)), ignored);
            platform::CreateNewPrivateFile(
                *folder, platform::PathFromNative(*stem + std::string(kUntoldSuffix)), {}, ignored);
            std::fprintf(stderr, "gaffer: commits not saved are kept in %s\n  %s stores them\n",
                         platform::ShownNativePath(path).c_str(),
                         ApplyCommand(edit, ml, path).c_str());
            RemoveOldUnsavedEdits(*folder, std::chrono::system_clock::now());
            return;
        }
    }
    std::fprintf(stderr, "gaffer: cannot keep the commits not saved: %s\n", error.c_str());
}

std::optional<std::u16string> UnsavedEditsFolder() {
    const auto state = platform::StateHomeFolder();
    if (!state)
        return std::nullopt;
    return *state + platform::kPathSeparator + u"gaffer" + platform::kPathSeparator + u"unsaved";
}

void RemoveOldUnsavedEdits(const std::u16string& folder,
                           std::chrono::system_clock::time_point now) {
    for (const platform::DatedFile& file : platform::ListDatedFiles(folder))
        if (now - file.written > kUnsavedEditsKept && IsOurName(platform::NativePath(file.name)))
            platform::RemoveFile(folder + platform::kPathSeparator + file.name);
}

void TellOfUnsavedEdits(CWnd& owner) {
    const auto folder = UnsavedEditsFolder();
    if (!folder)
        return;
    RemoveOldUnsavedEdits(*folder, std::chrono::system_clock::now());
    const std::string at = platform::NativePath(*folder);
    std::vector<std::string> untold;
    for (const platform::DatedFile& file : platform::ListDatedFiles(*folder)) {
        const std::string name = platform::NativePath(file.name);
        if (IsOurName(name) && name.ends_with(kUntoldSuffix))
            untold.push_back(name.substr(0, name.size() - kUntoldSuffix.size()));
    }
    std::sort(untold.begin(), untold.end());
    std::vector<KeptFile> files;
    for (const std::string& stem : untold)
        if (platform::FileExists(
                platform::PathFromNative(at + kSeparator + stem + std::string(kEditsSuffix))))
            if (auto kept = ReadPair(at, stem))
                files.push_back(std::move(*kept));
    if (!files.empty())
        owner.MessageBox(NoticeText(at, files), AfxGetAppName(), MB_OK);
    for (const std::string& stem : untold)
        platform::RemoveFile(
            platform::PathFromNative(at + kSeparator + stem + std::string(kUntoldSuffix)));
}

}  // namespace editor
