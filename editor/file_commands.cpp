// The four file buttons. A confirmed dialog stores its path before the load
// or save runs (the data manager's ChooseEditFile and ChooseMLFile); a load
// that ends in a rebuilt index refills the lists and returns to the user's
// club. The message texts are the program's own, blanks and tab included.

#include "editor/editor_dlg.h"
#include "platform/file_lock.h"
#include "platform/text.h"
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

constexpr int kOpenDialog = 1;
constexpr int kSaveDialog = 0;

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
                          std::u16string_view savedText) {
    if (path == nullptr) {
        (data.*save)();  // nothing is loaded: writes nothing
        return {};
    }
    platform::FolderLock lock;
    if (!lock.Acquire(std::span(path, 1))) {
        const std::string file = platform::Utf16ToUtf8(*path);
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
    std::u16string text(savedText);
    // Saved, but not as surely as it should be (a folder not synced).
    if (!data.GetSaveMessage().empty())
        text += u"\n" + Wide(data.GetSaveMessage());
    for (const auto& change : data.GetOutsideChanges())
        text += u"\n" + change.target +
                u" had been changed by another program since this window opened or saved it; "
                u"that version is kept in the backup " +
                change.backup + u".";
    return text;
}

}  // namespace

void CEditorDlg::OnOpenEdit() {
    if (!saveData_ || saveData_->ChooseEditFile(kOpenDialog) == 0) {
        return;
    }
    if (saveData_->LoadEdit() == 0) {
        ShowMessage(kReadEditFailed);
        return;
    }
    if (editPathLine_ != nullptr) {
        editPathLine_->SetWindowText(*saveData_->GetEditPath());
    }
    if (saveData_->GetMLPath() != nullptr) {
        saveData_->RebuildIndex();
        FillGroupList();
        SelectMyClub();
    }
}

void CEditorDlg::OnSaveEdit() {
    if (!saveData_ || saveData_->ChooseEditFile(kSaveDialog) == 0) {
        return;
    }
    const std::u16string text =
        SaveLocked(*saveData_, saveData_->GetEditPath(), &CSaveData::SaveEdit, kEditSaved);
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
    if (saveData_->ChooseMLFile(kOpenDialog) == 0) {
        return;
    }
    if (saveData_->LoadML() == 0) {
        ShowMessage(kReadMLFailed);
        return;
    }
    saveData_->RebuildIndex();
    if (mlPathLine_ != nullptr) {
        mlPathLine_->SetWindowText(*saveData_->GetMLPath());
    }
    if (saveTitle_ != nullptr) {
        saveTitle_->SetWindowText(saveData_->GetMLTitle().value_or(std::u16string()));
    }
    FillGroupList();
    SelectMyClub();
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
    const std::u16string text =
        SaveLocked(*saveData_, saveData_->GetMLPath(), &CSaveData::SaveML, kMLSaved);
    if (!text.empty()) {
        ShowMessage(text);
    }
}
