/*
 * Shows a UTF-8 text as rows of a list box and copies it whole when the button is pressed. The
 * constructor converts the text to UTF-16 once; the list and the clipboard both read that string,
 * so a copy keeps the line ends that the rows leave out.
 */
#include "editor/review_dlg.h"

#include "platform/text.h"
#include "platform/ui/clipboard.h"
#include "resources/review_dialog.h"

namespace {

namespace review = resources::review;

}  // namespace

const CommandEntry<CReviewDlg> CReviewDlg::kCommands[] = {
    BnClicked(review::kCopy, &CReviewDlg::OnCopy),
};

CReviewDlg::CReviewDlg(std::string_view text, CWnd* parent)
    : CDialog(resources::ReviewDialog(), parent), text_(platform::Utf8ToUtf16(text)) {}

bool CReviewDlg::OnCommand(UINT id, UINT code) {
    return RouteCommand(*this, kCommands, id, code) || CDialog::OnCommand(id, code);
}

BOOL CReviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* lines = GetDlgItemAs<CListBox>(review::kLines)) {
        std::u16string_view rest = text_;
        while (!rest.empty()) {
            const std::size_t end = rest.find(u'\n');
            lines->AddString(rest.substr(0, end));
            // "a\nb" gives the rows "a" and "b"; "a\n" gives "a" alone, with no empty row after
            // it.
            rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        }
    }
    return 1;
}

void CReviewDlg::OnCopy() {
    const bool copied = platform::ui::SetClipboardText(this, text_);
    SetDlgItemText(review::kStatus, copied ? u"Copied to the clipboard."
                                           : u"The clipboard could not be taken; try again.");
}
