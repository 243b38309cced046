#pragma once
// Reading and writing the panel's controls as values: a number in an edit
// field, a check box as a flag. Shared by showing a player and edit mode.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/wnd.h"

namespace editor {

// An unsigned number as the panel's edit fields show it.
inline void SetNumber(CWnd* field, unsigned value) {
    if (field == nullptr) {
        return;
    }
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%u", value);
    field->SetWindowText(std::u16string(digits, digits + (n > 0 ? n : 0)));
}

// The field read as the dialog manager reads an edit field: an empty or
// unreadable field gives 0.
inline std::uint32_t ReadUnsigned(const CWnd* field) {
    return field != nullptr ? platform::DialogTextToInt(field->GetWindowText(), false) : 0;
}
inline int ReadSigned(const CWnd* field) {
    return field != nullptr
               ? static_cast<int>(platform::DialogTextToInt(field->GetWindowText(), true))
               : 0;
}

inline void SetChecked(CButton* box, bool checked) {
    if (box != nullptr) {
        box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    }
}

inline bool IsChecked(const CButton* box) {
    return box != nullptr && box->GetCheck() == BST_CHECKED;
}

}  // namespace editor
