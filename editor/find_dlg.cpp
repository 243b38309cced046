/*
 * Runs the player search while the dialog is open. Opening it builds the finder and one display
 * line per listed player, then runs a first search; each change of the text parses it, searches,
 * reports in the status and refills the list if the result differs. The list box and found_ must
 * stay in step item by item, because OK turns the selected item number straight into an element of
 * found_.
 */
#include "editor/find_dlg.h"

#include <algorithm>

#include "platform/text.h"
#include "resources/find_dialog.h"
#include "savedata/savedata.h"

namespace {

namespace find = resources::find;

// The place must have a team; OnInitDialog skips the others before calling.
std::u16string Line(const CSaveData& data, const savedata::LeaguePlace& place) {
    std::u16string line = data.GetPlayerView(place.view)->GetName();
    line += u", ";
    line += place.team->Name();
    // As the group list names it.
    line += u", Group ";
    // groupIndex counts from 0, so index 0 reads as Group 1.
    line += platform::Utf8ToUtf16(std::to_string(place.team->groupIndex + 1));
    return line;
}

bool SamePlaces(const std::vector<savedata::LeaguePlace>& a,
                const std::vector<savedata::LeaguePlace>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const savedata::LeaguePlace& x, const savedata::LeaguePlace& y) {
                          return x.view == y.view && x.team == y.team;
                      });
}

std::u16string CountText(std::size_t count) {
    if (count == 0) {
        return u"No player found.";
    }
    return platform::Utf8ToUtf16(std::to_string(count)) +
           (count == 1 ? u" player found." : u" players found.");
}

}  // namespace

const CommandEntry<CFindDlg> CFindDlg::kCommands[] = {
    EnChange(find::kText, &CFindDlg::OnTextChanged),
    LbnDblClk(find::kResults, &CFindDlg::OnResultDoubleClicked),
};

CFindDlg::CFindDlg(const CSaveData& data, CWnd* parent)
    : CDialog(resources::FindDialog(), parent), data_(data) {}

bool CFindDlg::OnCommand(UINT id, UINT code) {
    return RouteCommand(*this, kCommands, id, code) || CDialog::OnCommand(id, code);
}

BOOL CFindDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    text_ = GetDlgItemAs<CEdit>(find::kText);
    status_ = GetDlgItemAs<CStatic>(find::kStatus);
    results_ = GetDlgItemAs<CListBox>(find::kResults);
    finder_.Build(data_);
    // Indexed by view, so a player in no team keeps an empty line here; OnTextChanged drops such
    // players before they can reach the list.
    lines_.assign(data_.GetViewCount(), std::u16string());
    for (const savedata::LeaguePlace& place : savedata::LeagueOrder(data_)) {
        if (place.team != nullptr) {
            lines_[place.view] = Line(data_, place);
        }
    }
    OnTextChanged();
    return 1;
}

void CFindDlg::OnTextChanged() {
    if (text_ == nullptr || results_ == nullptr) {
        return;
    }
    const savedata::ParsedQuery parsed = savedata::ParsePlayerQuery(text_->GetWindowText());
    matches_.clear();
    if (parsed.error.empty()) {
        finder_.Find(parsed.query, matches_);
        std::erase_if(matches_, [](const savedata::LeaguePlace& p) { return p.team == nullptr; });
    }
    // Must come before the swap, since the count is that of matches_, and before the early return,
    // since the error text can change while both results stay empty.
    ShowStatus(parsed.error);
    // A keystroke that finds the same players (a blank typed) leaves the
    // list, its selection and its scrolling as they are.
    if (SamePlaces(matches_, found_) && results_->GetCount() == static_cast<int>(found_.size())) {
        return;
    }
    found_.swap(matches_);
    FillList();
}

void CFindDlg::FillList() {
    results_->ResetContent();
    for (const savedata::LeaguePlace& place : found_) {
        // Item n has to be found_[n]: OnOK looks the player up by item number.
        results_->AddString(lines_[place.view]);
    }
    if (!found_.empty()) {
        results_->SetCurSel(0);
    }
}

void CFindDlg::ShowStatus(const std::string& error) {
    if (status_ != nullptr) {
        status_->SetWindowText(error.empty() ? CountText(matches_.size())
                                             : platform::Utf8ToUtf16(error + "."));
    }
}

void CFindDlg::OnOK() {
    // Without a list or a selection the item is negative (LB_ERR is -1), and the dialog stays
    // open.
    const int item = results_ != nullptr ? results_->GetCurSel() : LB_ERR;
    if (item < 0 || static_cast<std::size_t>(item) >= found_.size()) {
        return;
    }
    chosen_ = found_[static_cast<std::size_t>(item)];
    EndDialog(IDOK);
}

void CFindDlg::OnResultDoubleClicked() {
    OnOK();
}
