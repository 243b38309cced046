#pragma once
// The main window: template 129, the objects it owns and the handlers of its
// controls. The class is one, its work is split by concern:
//   editor_dlg.cpp      construction, InitControls, the event table, the language button
//   browse.cpp          groups, teams, players, Select My Club
//   panel.cpp           ShowPlayer, the card counter
//   panel_fields.cpp    the panel's bindings: show, read back and lock one control
//   colours.cpp         the colour query's answers
//   file_commands.cpp   open and save of both files, the messages
//   edit_mode.cpp       edit mode, the card limit, + / - / All 6, Done
//   undo.cpp            undo and redo of commits, the commands' table on the window
//   desktop_files.cpp   files the desktop hands over: named at start-up, dropped
//   recovery.cpp        kept commits opened again at start-up
//   find_and_review.cpp Find and Review, each in a dialog of its own

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "editor/control_tables.h"
#include "editor/history.h"
#include "editor/panel_fields.h"
#include "editor/review_base.h"
#include "editor/unsaved_edits.h"
#include "language/control_host.h"
#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message_map.h"
#include "platform/ui/static.h"
#include "savedata/change_set.h"
#include "savedata/league_order.h"

class CColorLabel;
class CGradientButton;
class CHyperLink;
class CLanguage;
class CPlayerView;
class CSaveData;

class CEditorDlg : public CDialog, public CControlHost {
  public:
    // Takes template 129 and icon 128; makes no object and touches no control.
    CEditorDlg();
    ~CEditorDlg() override;

    BOOL OnInitDialog() override;
    // Makes and binds what the window owns; 0 at the first piece that fails.
    int InitControls();

    // ---- Browsing -----------------------------------------------------------
    int FillGroupList();
    void OnGroupSelected();
    void OnTeamSelected();
    void OnPlayerSelected();
    void SelectMyClub();

    // ---- Player panel ---------------------------------------------------------
    bool ShowPlayer(std::uint16_t viewIndex);

    // ---- Edit mode --------------------------------------------------------------
    void SetEditMode(bool on);
    void UpdateCardLimit(bool on);
    void OnCardClicked();
    void OnEdit();
    void OnDone();
    void OnCancelEdit();
    void OnAllSix();
    void OnStepUp();
    void OnStepDown();

    // ---- Undo and redo (browsing only) -------------------------------------------
    void OnUndo();
    void OnRedo();
    // Whether the command can run now, for its menu entry and its chords.
    bool CommandEnabled(UINT id) const;
    const editor::CommitHistory& GetHistory() const { return history_; }

    // ---- Colours ---------------------------------------------------------------
    CBrush* ChooseControlColors(CDC* dc, CWnd* control, UINT kind);
    CBrush* OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

    // ---- File commands -----------------------------------------------------------
    void OnOpenEdit();
    void OnSaveEdit();
    void OnOpenML();
    void OnSaveML();
    // Files the desktop handed over (dropped, or named at start-up): each
    // opened through the command of its kind, told apart by size.
    // beside: a file alone brings the other kind from its folder (start-up).
    // True when every file opened was loaded.
    bool OpenFiles(const std::vector<std::u16string>& files, bool beside);
    void OnFilesDropped(const std::vector<std::u16string>& files);
    // Opens the pair of kept commits the user chose at start-up and makes
    // them again as commits not saved; false when that could not be done
    // (a message says why).
    bool ReopenKept(const editor::KeptJournal& kept);

    // ---- Language ------------------------------------------------------------------
    void OnToChinese();

    // ---- Find and Review --------------------------------------------------------------
    // Find a player and select him as clicks on his group, team and name
    // would; in browse mode only (edit mode locks the lists).
    void OpenFind();
    // What a save would write, beside the files as loaded or last saved.
    void OpenReview();

    bool OnCommand(UINT id, UINT code) override;

    // ---- Closing and the program's other ends ----------------------------------
    // The window closes (Enter before an edit, Escape, the close box): the
    // commits not saved stay kept, and a failure to keep them is told first.
    void OnOK() override;
    void OnCancel() override;
    // The program ends without the window closing (platform/ui/ending.h).
    BOOL OnQueryEndSession() override;
    void OnEndSession(BOOL ending) override;

    // What the language files relabel.
    bool HasControl(std::uint16_t controlId) const override;
    void SetControlText(std::uint16_t controlId, std::u16string_view text) override;

    // The data manager, for the program's own checks; null before InitControls.
    const CSaveData* GetSaveData() const { return saveData_.get(); }
    CSaveData* GetSaveData() { return saveData_.get(); }

  private:
    static const CommandEntry<CEditorDlg> kCommands[];

    void ResolveControls();
    // The commands, the name box's check and the drop of files, on the window.
    void InitWindowExtras();
    // One binding per panel control: the name box, then the panel tables' rows.
    void BindPanel();
    // The player of the player list's caret item, or null without one.
    CPlayerView* CaretPlayer() const;
    // Whether the team list's current team is the user's club.
    bool ShowsMyClub() const;
    // Whether the name box may take a new name: in edit mode, for the one
    // selected player when he is the player shown and has a name record of
    // his own (a new name for anyone else could never be stored).
    bool NameEditable(bool on) const;
    // The one selected player when he is the one shown, in edit mode (on).
    const CPlayerView* OnePlayerShown(bool on) const;
    // Editing one player whose name comes from the fallback record.
    bool NameBorrowedInEdit() const;
    // The name box takes a text that a name field holds whole.
    bool NameTypingAccepted(std::u16string_view text) const;
    void OnNameRefused();
    // The focus where the keys of the mode go (platform disabled the button).
    void MoveFocusForMode(bool on);
    CWnd* FirstEditableField() const;
    // Shows the first player a commit touched, selected as a click would.
    void ShowCommittedPlayer(const editor::HistoryCommit& commit);
    // After a load of either kind: the history is of the bytes it replaced.
    void AfterLoad();
    // What edit mode, on or off, allows the panel now.
    editor::PanelLocks Locks(bool on) const;
    // The card counter: "n / 11".
    void ShowCardCount(int cards);
    // The lists show the new name; the renamed player stays selected and shown.
    void RefreshAfterRename();
    // The group, team and player of place selected as the user's clicks would.
    void SelectPlace(const savedata::LeaguePlace& place);
    // The change set of a commit: what the panel holds that differs from the
    // reference player, read in the order the commit's steps run.
    savedata::ChangeSet ReadChanges(const CPlayerView& reference);
    // Sets every stat box to f(its value, the step), for "+" and "-".
    void StepStats(int (*f)(int value, int step));
    void ShowMessage(std::u16string_view text);
    // Before the window goes; the close happens either way.
    void KeepBeforeClosing();
    // After a load: what it dropped and could not keep is told.
    void TellIfNotKept(bool kept, const std::string& error);
    COLORREF BandColor(int band) const;
    // The binding of a control the colour bands rate, or null.
    const editor::PanelField* BandedField(int controlId) const;

    // ---- In the order of the window's data model --------------------------------
    HICON icon_ = nullptr;
    std::unique_ptr<CBrush> backgroundBrush_;
    COLORREF textColor_;
    COLORREF backgroundColor_;
    COLORREF topColor_;
    COLORREF highColor_;
    COLORREF goodColor_;
    COLORREF fairColor_;
    CListBox* teamList_ = nullptr;
    CListBox* playerList_ = nullptr;
    CComboBox* groupList_ = nullptr;
    std::array<std::unique_ptr<CColorLabel>, editor::kPositionLabelCount> positionLabels_;
    CStatic* cardCounter_ = nullptr;
    std::unique_ptr<CHyperLink> link_;
    // Playing-style cards P01-P19 first, then skill cards S01-S23.
    std::array<CButton*, editor::kCardCheckCount> cardChecks{};
    std::unique_ptr<std::vector<std::unique_ptr<CGradientButton>>> skinnedButtons_;
    std::unique_ptr<CSaveData> saveData_;
    std::unique_ptr<CLanguage> language_;

    // ---- Other controls the handlers reach, looked up once with the above ----------
    std::vector<editor::PanelField> fields_;
    // The bindings of the rated controls by control id from the first of them,
    // so the colour query finds one without a search.
    int firstBandedId_ = 0;
    std::vector<const editor::PanelField*> bandedFields_;
    CEdit* nameEdit_ = nullptr;
    CStatic* playerCount_ = nullptr;
    CStatic* saveTitle_ = nullptr;
    CStatic* editPathLine_ = nullptr;
    CStatic* mlPathLine_ = nullptr;
    CWnd* editButton_ = nullptr;
    CWnd* selectMyClubButton_ = nullptr;
    CWnd* doneButton_ = nullptr;
    CWnd* cancelButton_ = nullptr;
    CWnd* stepUpButton_ = nullptr;
    CWnd* stepDownButton_ = nullptr;
    CWnd* allSixButton_ = nullptr;
    CEdit* stepEdit_ = nullptr;
    editor::UnsavedEdits unsaved_;
    editor::CommitHistory history_;
    bool editing_ = false;
    editor::ReviewBase reviewBase_;
};
