#pragma once
// List boxes, single selection or extended multi-selection (LBS_EXTENDEDSEL),
// each item with a data value. With LBS_NOTIFY only the user's changes send
// LBN_SELCHANGE, and a double click on an item sends LBN_DBLCLK. The caret
// item is the one with the focus rectangle.

#include <string>
#include <string_view>

#include "platform/ui/wnd.h"

class CListBox : public CWnd {
  public:
    int AddString(std::u16string_view text);
    void ResetContent();
    int GetCount() const;
    std::u16string GetText(int index) const;

    int SetItemData(int index, DWORD_PTR data);  // LB_ERR for an index out of range
    DWORD_PTR GetItemData(int index) const;      // 0 (LB_ERR's bits) out of range
    int SetItemDataPtr(int index, void* data);
    void* GetItemDataPtr(int index) const;

    // Single selection: the selected item or LB_ERR. Multi-selection: the caret item.
    int GetCurSel() const;
    // Single selection only (LB_ERR otherwise); -1 clears the selection.
    int SetCurSel(int index);

    // Multi-selection only (LB_ERR otherwise); index -1 means every item.
    // The caret does not move.
    int SetSel(int index, BOOL select = 1);
    // Positive when selected, 0 when not, LB_ERR out of range.
    int GetSel(int index) const;
    int GetSelCount() const;
    // Fills items with up to maxItems selected indexes in list order; returns their count.
    int GetSelItems(int maxItems, int* items) const;

    // LB_ERR for an empty list; the first item until another gets the caret.
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = 1);
};
