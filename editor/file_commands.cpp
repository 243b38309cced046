// The four file buttons. A confirmed dialog stores its path before the load
// or save runs (the data manager's ChooseEditFile and ChooseMLFile); a load
// that ends in a rebuilt index refills the lists and returns to the user's
// club. The message texts are the program's own, blanks and tab included.
// A refused load gives its path back and says below its message which file
// it refused and why; a pair whose EDIT.bin names few of the save's players
// and teams is pointed out once, after the load that made it.

#include <string>

#include "editor/editor_dlg.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "resources/control_ids.h"
#include "savedata/chosen_path.h"
#include "savedata/load_refusal.h"
#include "savedata/savedata.h"

namespace {

constexpr std::u16string_view kReadEditFailed = u"Read EDIT.bin File Failed. Please try again.";
constexpr std::u16string_view kEditSaved = u" Save EDIT Bin OK! \t";
constexpr std::u16string_view kOpenEditFirst = u"Please Open the EDIT.bin first.";
constexpr std::u16string_view kReadMLFailed =
    u"Read Masetr League Save File Failed. Please try again.";
constexpr std::u16string_view kOpenEditBeforeSaving = u" Please Open the EDIT.bin first.";
constexpr std::u16string_view kOpenMLFirst =
    u" Please Open the Save Bin of PES2011 Master League first. ";
constexpr std::u16string_view kMLSaved = u" Save Master League Bin OK! \t";

constexpr int kSaveDialog = 0;

// The fixed first line, then "FILE: reason" as gaffer-cli verify says it.
std::u16string RefusedMessage(std::u16string_view first, const CSaveData& data) {
    const savedata::LoadRefusal& refusal = data.GetLoadRefusal();
    std::u16string text(first);
    text += u"\n";
    text += platform::ShownPath(refusal.path);
    text += u": ";
    text += platform::Utf8ToUtf16(savedata::DescribeLoadRefusal(refusal));
    return text;
}

std::u16string Count(std::size_t n) {
    return platform::DecimalText(n);
}

std::u16string FolderOf(const std::u16string& path) {
    const auto cut = path.find_last_of(platform::kPathSeparators);
    return cut == std::u16string::npos ? path : path.substr(0, cut == 0 ? 1 : cut);
}

// None while the pair looks like one; the game writes both files into the
// same folder, so that folder is where the right EDIT.bin would be.
std::optional<std::u16string> MismatchNotice(const CSaveData& data) {
    const CSaveData::NameCoverage coverage = data.GetNameCoverage();
    const std::u16string* ml = data.GetMLPath();
    if (!coverage.MostUnnamed() || ml == nullptr) {
        return std::nullopt;
    }
    return Count(coverage.unnamedPlayers) + u" of the save's " + Count(coverage.players) +
           u" players and " + Count(coverage.unnamedTeams) + u" of its " + Count(coverage.teams) +
           u" teams have no name in this EDIT.bin.\n" +
           u"This EDIT.bin may not be the one from the save's folder (" +
           platform::ShownPath(FolderOf(*ml)) + u").";
}

std::u16string Wide(const std::string& text) {
    return platform::Utf8ToUtf16(text);
}

// What one save of the window shows: the program's own text after an
// ordinary save; after a save with a warning, or one that replaced another
// program's version, that text followed by the warning or by where that
// version is kept; after a failure, why and which file was left as it was;
// nothing when there was nothing to save. The save holds the command-line
// tool's lock on the file's folder, so neither writes while the other is
// working on the same files.
std::u16string SaveLocked(CSaveData& data, const std::u16string* path, int (CSaveData::*save)(),
                          std::u16string_view savedText, bool& saved) {
    saved = false;
    if (path == nullptr) {
        (data.*save)();  // nothing is loaded: writes nothing
        return {};
    }
    platform::FolderLock lock;
    if (!lock.Acquire(std::span(path, 1))) {
        const std::string file = platform::ShownPathUtf8(*path);
        return Wide(lock.HeldElsewhere()
                        ? file +
                              ": in use: another gaffer-cli run or the editor is working on "
                              "the files in " +
                              lock.Error().path +
                              ".\nNothing was written; try again when it has finished."
                        : lock.Error().Message() + "\nNothing was written.");
    }
    if ((data.*save)() == 0) {
        const std::string& why = data.GetSaveMessage();
        return why.empty() ? std::u16string() : Wide("The file could not be saved.\n" + why);
    }
    saved = true;
    std::u16string text(savedText);
    // Saved, but not as surely as it should be (a folder not synced).
    if (!data.GetSaveMessage().empty()) {
        text += u"\n" + Wide(data.GetSaveMessage());
    }
    for (const auto& change : data.GetOutsideChanges()) {
        text += u"\n" + platform::ShownPath(change.target) +
                u" had been changed by another program since this window opened or saved it; "
                u"that version is kept in the backup " +
                platform::ShownPath(change.backup) + u".";
    }
    return text;
}

}  // namespace

void CEditorDlg::AfterLoad() {
    // The history's bytes are the replaced file's.
    history_.Clear();
    // From the first load on, Enter starts an edit (once Select My Club
    // enables Edit) and never closes the window.
    if (!editing_) {
        SetDefID(static_cast<UINT>(resources::ids::kEdit));
    }
}

void CEditorDlg::OnOpenEdit() {
    if (!saveData_) {
        return;
    }
    switch (saveData_->OpenEditFile()) {
        case CSaveData::OpenOutcome::kCancelled:
            return;
        case CSaveData::OpenOutcome::kRefused:
            ShowMessage(RefusedMessage(kReadEditFailed, *saveData_));
            return;
        case CSaveData::OpenOutcome::kLoaded:
            break;
    }
    AfterLoad();
    std::string notKept;
    const bool kept = unsaved_.Loaded(editor::LeagueFile::kEdit, *saveData_, notKept);
    reviewBase_.Take(editor::LeagueFile::kEdit, *saveData_);
    TellIfNotKept(kept, notKept);
    if (editPathLine_ != nullptr) {
        editPathLine_->SetWindowText(
            platform::ShownPath(savedata::ShownEditPath(*saveData_->GetEditPath())));
    }
    if (saveData_->GetMLPath() != nullptr) {
        saveData_->RebuildIndex();
        FillGroupList();
        SelectMyClub();
        if (const auto notice = MismatchNotice(*saveData_)) {
            ShowMessage(*notice);
        }
    }
}

void CEditorDlg::OnSaveEdit() {
    if (!saveData_ || saveData_->ChooseEditFile(kSaveDialog) == 0) {
        return;
    }
    bool saved = false;
    const std::u16string text =
        SaveLocked(*saveData_, saveData_->GetEditPath(), &CSaveData::SaveEdit, kEditSaved, saved);
    if (saved) {
        history_.Saved(editor::LeagueFile::kEdit);
        unsaved_.Saved(editor::LeagueFile::kEdit, *saveData_);
        reviewBase_.Take(editor::LeagueFile::kEdit, *saveData_);
    }
    if (!text.empty()) {
        ShowMessage(text);
    }
}

void CEditorDlg::OnOpenML() {
    if (!saveData_) {
        return;
    }
    if (saveData_->GetEditPath() == nullptr) {
        ShowMessage(kOpenEditFirst);
        return;
    }
    switch (saveData_->OpenMLFile()) {
        case CSaveData::OpenOutcome::kCancelled:
            return;
        case CSaveData::OpenOutcome::kRefused:
            ShowMessage(RefusedMessage(kReadMLFailed, *saveData_));
            return;
        case CSaveData::OpenOutcome::kLoaded:
            break;
    }
    AfterLoad();
    std::string notKept;
    const bool kept = unsaved_.Loaded(editor::LeagueFile::kML, *saveData_, notKept);
    reviewBase_.Take(editor::LeagueFile::kML, *saveData_);
    TellIfNotKept(kept, notKept);
    saveData_->RebuildIndex();
    if (mlPathLine_ != nullptr) {
        mlPathLine_->SetWindowText(
            platform::ShownPath(savedata::ShownMLPath(*saveData_->GetMLPath())));
    }
    if (saveTitle_ != nullptr) {
        saveTitle_->SetWindowText(saveData_->GetMLTitle().value_or(std::u16string()));
    }
    FillGroupList();
    SelectMyClub();
    if (const auto notice = MismatchNotice(*saveData_)) {
        ShowMessage(*notice);
    }
}

void CEditorDlg::OnSaveML() {
    if (!saveData_) {
        return;
    }
    if (saveData_->GetEditPath() == nullptr) {
        ShowMessage(kOpenEditBeforeSaving);
        return;
    }
    if (saveData_->GetMLPath() == nullptr) {
        ShowMessage(kOpenMLFirst);
        return;
    }
    if (saveData_->ChooseMLFile(kSaveDialog) == 0) {
        return;
    }
    bool saved = false;
    const std::u16string text =
        SaveLocked(*saveData_, saveData_->GetMLPath(), &CSaveData::SaveML, kMLSaved, saved);
    if (saved) {
        history_.Saved(editor::LeagueFile::kML);
        unsaved_.Saved(editor::LeagueFile::kML, *saveData_);
        reviewBase_.Take(editor::LeagueFile::kML, *saveData_);
    }
    if (!text.empty()) {
        ShowMessage(text);
    }
}
