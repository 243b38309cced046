// The four file buttons. A confirmed dialog stores its path before the load
// or save runs (the data manager's ChooseEditFile and ChooseMLFile); a load
// that ends in a rebuilt index refills the lists and returns to the user's
// club. The message texts are the program's own, blanks and tab included.

#include "editor/editor_dlg.h"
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

}  // namespace

void CEditorDlg::OnOpenEdit() {
    if (!saveData_ || saveData_->ChooseEditFile(kOpenDialog) == 0) {
        return;
    }
    if (saveData_->LoadEdit() == 0) {
        ShowMessage(kReadEditFailed);
        return;
    }
    unsaved_.Loaded(editor::LeagueFile::kEdit, *saveData_);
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
    if (saveData_->SaveEdit() != 0) {
        unsaved_.Saved(editor::LeagueFile::kEdit, *saveData_);
        ShowMessage(kEditSaved);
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
    unsaved_.Loaded(editor::LeagueFile::kML, *saveData_);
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
    if (saveData_->SaveML() != 0) {
        unsaved_.Saved(editor::LeagueFile::kML, *saveData_);
        ShowMessage(kMLSaved);
    }
}
