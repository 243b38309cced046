#pragma once
// The Find dialog (template 130): the players whose names hold every word of
// the text and whose values meet its conditions (savedata/player_match.h),
// listed as "name, team, Group N" in league order and filtered again at
// every change of the text. The players in no team's list are left out: the
// main window has no list to select them in. Enter or a double click on a
// player closes the dialog with him chosen; Escape closes it with none.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message_map.h"
#include "platform/ui/static.h"
#include "savedata/league_order.h"
#include "savedata/player_match.h"

class CSaveData;

class CFindDlg : public CDialog {
  public:
    // Finds among the players of data's index as it stands; the dialog
    // must not outlive it, nor the index be rebuilt while it runs.
    explicit CFindDlg(const CSaveData& data, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code) override;
    // Enter: closes with the selected player, and does nothing while none is.
    void OnOK() override;

    // After IDOK: where the chosen player stands in the league.
    const std::optional<savedata::LeaguePlace>& Chosen() const { return chosen_; }

    // The text changed: the query parsed again, the list filled again.
    void OnTextChanged();
    void OnResultDoubleClicked();

  private:
    static const CommandEntry<CFindDlg> kCommands[];

    // The list shows found_, one line each, the first selected.
    void FillList();
    void ShowStatus(const std::string& error);

    const CSaveData& data_;
    savedata::CPlayerFinder finder_;
    // Each listed player's line by view index, made once.
    std::vector<std::u16string> lines_;
    // What the list shows, item by item.
    std::vector<savedata::LeaguePlace> found_;
    std::vector<savedata::LeaguePlace> matches_;
    CEdit* text_ = nullptr;
    CStatic* status_ = nullptr;
    CListBox* results_ = nullptr;
    std::optional<savedata::LeaguePlace> chosen_;
};
