// A dialog's controls by id: their text, numbers and check marks.

#include <QCheckBox>

#include "platform/number_text.h"
#include "platform/ui/wnd.h"

void CWnd::SetDlgItemText(int id, std::u16string_view text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

std::u16string CWnd::GetDlgItemText(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : std::u16string();
}

// The same bits print differently by sign: 0xFFFFFFFF gives "-1" when isSigned is set and
// "4294967295" when not. The digits are ASCII, so widening them one by one is enough.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(id, std::u16string(digits.begin(), digits.end()));
}

// The flag is cleared first, so a missing control returns 0 with *translated at 0. Callers that
// must tell this from a field holding 0 need to pass translated.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated != nullptr) {
        *translated = 0;
    }
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        return 0;
    }
    bool ok = false;
    const UINT value = platform::DialogTextToInt(item->GetWindowText(), isSigned != 0, &ok);
    if (translated != nullptr) {
        *translated = ok ? 1 : 0;
    }
    return value;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) {
        // The cast gives null for another kind of widget as well as for a missing one, so such ids
        // are ignored. Any value but BST_CHECKED clears the box.
        if (auto* box = dynamic_cast<QCheckBox*>(item->GetWidget())) {
            box->setChecked(check == BST_CHECKED);
        }
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        return BST_UNCHECKED;
    }
    const auto* box = dynamic_cast<const QCheckBox*>(item->GetWidget());
    return box != nullptr && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}
