#pragma once
// Drop-down lists (CBS_DROPDOWNLIST) and drop-down boxes with free text
// (CBS_DROPDOWN). Only the user's choice sends CBN_SELCHANGE.

#include <string>
#include <string_view>

#include "platform/ui/wnd.h"

class CComboBox : public CWnd {
  public:
    // Index of the new item (sorted into place with CBS_SORT).
    int AddString(std::u16string_view text);
    void ResetContent();
    int GetCount() const;
    // CB_ERR without a selection.
    int GetCurSel() const;
    // -1 clears the selection; CB_ERR (and no selection) for an index out of range.
    int SetCurSel(int index);
    std::u16string GetLBText(int index) const;
};
