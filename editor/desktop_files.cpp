/*
 * Turns file names into an ordered plan of loads, then runs the plan through the dialog's open
 * commands. PlanOpens settles number, path, kind and order from names and file sizes, without
 * loading anything. OpenFiles answers each command's file dialog with the planned path and judges
 * success by the path the save data reports afterwards. Dropped files take the same route, except
 * that they wait for an edit to end and bring no companion file.
 */
#include "editor/desktop_files.h"

#include <algorithm>

#include "editor/editor_dlg.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/state_folder.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace editor {
namespace {

constexpr std::size_t kMostFiles = 2;

const std::u16string kWhileEditing =
    u"Files cannot be opened while a player is being edited: finish the edit with Done! or "
    u"Cancel first.";

// When the working directory cannot be had, the name stays relative as given.
std::u16string FullPath(const std::u16string& file) {
    if (platform::IsAbsolutePath(file)) {
        return file;
    }
    const auto folder = platform::WorkingDirectory();
    return folder ? *folder + platform::kPathSeparator + file : file;
}

// Only an exact size match names a kind; a missing file, a folder and any other size all give
// nullopt.
std::optional<LeagueFile> KindBySize(const std::u16string& path) {
    const platform::FileProbe probe = platform::ProbeFile(path);
    if (!probe.exists || !probe.regular) {
        return std::nullopt;
    }
    if (probe.size == savedata::ml::kFileSize) {
        return LeagueFile::kML;
    }
    if (probe.size == savedata::edit::kFileSize) {
        return LeagueFile::kEdit;
    }
    return std::nullopt;
}

// The separator stays on the result, so a file name can be appended directly; a bare name gives an
// empty string.
std::u16string FolderOf(const std::u16string& path) {
    const auto cut = path.find_last_of(platform::kPathSeparators);
    return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

bool IsRegular(const std::u16string& path) {
    const platform::FileProbe probe = platform::ProbeFile(path);
    return probe.exists && probe.regular;
}

// The game's names: EDIT.bin, and ML*.bin for the saves.
std::optional<std::u16string> OtherBeside(const std::u16string& path, LeagueFile kind) {
    const std::u16string folder = FolderOf(path);
    if (kind == LeagueFile::kML) {
        // Only existence is tested here, not size, so an EDIT.bin of another size still enters the
        // plan and meets the open command.
        const std::u16string edit = folder + u"EDIT.bin";
        return IsRegular(edit) ? std::optional(edit) : std::nullopt;
    }
    std::optional<std::u16string> save;
    // An empty folder is listed as "." but candidates are still built from the empty string, so
    // they stay bare names.
    const std::u16string listed = folder.empty() ? std::u16string(u".") : folder;
    for (const platform::DatedFile& file : platform::ListDatedFiles(listed)) {
        if (!file.name.starts_with(u"ML") || !file.name.ends_with(u".bin")) {
            continue;
        }
        const std::u16string candidate = folder + file.name;
        // A file that is named like a save but has another size is skipped, so it does not count
        // as a second save.
        if (KindBySize(candidate) != LeagueFile::kML) {
            continue;
        }
        // Several saves: which one is meant is the user's to say.
        if (save) {
            return std::nullopt;
        }
        save = candidate;
    }
    return save;
}

std::u16string Count(std::size_t n) {
    return platform::Utf8ToUtf16(std::to_string(n));
}

}  // namespace

// An empty list gives an empty plan without a refusal, which OpenFiles reports as success.
OpenPlan PlanOpens(const std::vector<std::u16string>& given, bool beside) {
    OpenPlan plan;
    if (given.size() > kMostFiles) {
        std::u16string text =
            u"Gaffer opens at most two files, an EDIT.bin and a Master League "
            u"save; " +
            Count(given.size()) + u" were given, and none was opened:";
        for (const std::u16string& file : given) {
            text += u"\n" + platform::ShownPath(file);
        }
        plan.refusal = std::move(text);
        return plan;
    }
    std::vector<std::u16string> files;
    for (const std::u16string& file : given) {
        files.push_back(FullPath(file));
    }
    if (files.size() == 1) {
        const auto known = KindBySize(files[0]);
        const LeagueFile kind = known.value_or(LeagueFile::kEdit);
        // A file of neither size is refused on its own.
        const auto other = beside && known ? OtherBeside(files[0], kind) : std::nullopt;
        if (kind == LeagueFile::kML && other) {
            plan.opens.push_back({LeagueFile::kEdit, *other});
        }
        plan.opens.push_back({kind, files[0]});
        if (kind == LeagueFile::kEdit && other) {
            plan.opens.push_back({LeagueFile::kML, *other});
        }
        return plan;
    }
    if (files.size() == 2) {
        const auto first = KindBySize(files[0]);
        const auto second = KindBySize(files[1]);
        // Swapped only when the sizes say so; otherwise the order given.
        if (first == LeagueFile::kML ? second != LeagueFile::kML
                                     : second == LeagueFile::kEdit && first != LeagueFile::kEdit) {
            // A save followed by a file of unknown size is swapped, so the unknown one goes to the
            // EDIT.bin command; two saves stay as given.
            std::swap(files[0], files[1]);
        }
        plan.opens.push_back({LeagueFile::kEdit, files[0]});
        plan.opens.push_back({LeagueFile::kML, files[1]});
    }
    return plan;
}

}  // namespace editor

bool CEditorDlg::OpenFiles(const std::vector<std::u16string>& files, bool beside) {
    const editor::OpenPlan plan = editor::PlanOpens(files, beside);
    if (plan.refusal) {
        ShowMessage(*plan.refusal);
        return false;
    }
    bool all = true;
    for (const editor::FileToOpen& open : plan.opens) {
        // Declared before the scope that installs it, so it is destroyed after that scope ends.
        editor::PresetFilePrompter answer(platform::ui::CurrentPrompter(), open.path);
        platform::ui::ScopedPrompter scope(answer);
        const bool edit = open.kind == editor::LeagueFile::kEdit;
        if (edit) {
            OnOpenEdit();
        } else {
            OnOpenML();
        }
        const std::u16string* loaded = !saveData_ ? nullptr
                                       : edit     ? saveData_->GetEditPath()
                                                  : saveData_->GetMLPath();
        // One failure keeps the result false, yet the remaining files are still tried.
        all = loaded != nullptr && *loaded == open.path && all;
    }
    return all;
}

void CEditorDlg::OnFilesDropped(const std::vector<std::u16string>& files) {
    // The panel holds typing for the players shown: a load would drop it.
    if (editing_) {
        ShowMessage(editor::kWhileEditing);
        return;
    }
    OpenFiles(files, false);
}
