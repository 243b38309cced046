#pragma once
// The Review dialog (template 131): the lines of a review, one per list
// item, and a button that copies them all to the clipboard.

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message_map.h"
#include "platform/ui/static.h"

class CReviewDlg : public CDialog {
  public:
    // text: UTF-8 lines, each ended by '\n'.
    explicit CReviewDlg(std::string_view text, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code) override;

    // Puts the whole text on the clipboard and says whether it could.
    void OnCopy();

    const std::u16string& Text() const { return text_; }

  private:
    static const CommandEntry<CReviewDlg> kCommands[];

    std::u16string text_;
};
