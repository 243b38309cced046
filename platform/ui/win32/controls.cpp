// The operations of the standard controls, through the platform's own
// messages; only where the layer's results differ from the messages' is
// there more than the message.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

using platform::ui::ControlKind;
using platform::ui::HwndOf;

namespace {

// Without a window the result is -1, the same value as LB_ERR and CB_ERR, so callers handle a
// missing window and a refused message alike.
LRESULT Send(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    HWND hwnd = HwndOf(wnd);
    return hwnd != nullptr ? ::SendMessageW(hwnd, message, wParam, lParam) : -1;
}

// The pointer is good only while text lives and is unchanged, so callers keep the string in a
// local variable across the send.
LPARAM TextParam(const std::u16string& text) {
    return reinterpret_cast<LPARAM>(text.c_str());
}

// An item's text through the control's length and text messages.
std::u16string ItemText(const CWnd* wnd, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = Send(wnd, lengthMessage, static_cast<WPARAM>(index));
    if (index < 0 || length < 0) {
        return {};
    }
    // One unit more than the length, for the null the control writes. The length message may
    // report more than is copied, so the text is cut to what the second message returns; an error
    // there leaves it empty.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const LRESULT copied =
        Send(wnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace

void CEdit::LimitText(int maxChars) {
    // The platform's 0 lifts the limit altogether; the layer's restores the default.
    Send(this, EM_LIMITTEXT, maxChars > 0 ? static_cast<WPARAM>(maxChars) : kDefaultEditLimit);
}

// 0 when there is no window.
UINT CEdit::GetLimitText() const {
    const LRESULT limit = Send(this, EM_GETLIMITTEXT);
    return limit > 0 ? static_cast<UINT>(limit) : 0;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return Send(this, EM_SETREADONLY, readOnly ? TRUE : FALSE) > 0 ? 1 : 0;
}

int CComboBox::AddString(std::u16string_view text) {
    // The message reads up to a null, which a string_view need not have, hence the copy.
    const std::u16string terminated(text);
    const LRESULT index = Send(this, CB_ADDSTRING, 0, TextParam(terminated));
    // Any negative result, CB_ERRSPACE included, becomes CB_ERR. In a sorted box the index is
    // where the item landed, not necessarily the end.
    return index >= 0 ? static_cast<int>(index) : CB_ERR;
}

void CComboBox::ResetContent() {
    Send(this, CB_RESETCONTENT);
}

int CComboBox::GetCount() const {
    return static_cast<int>(Send(this, CB_GETCOUNT));
}

int CComboBox::GetCurSel() const {
    const LRESULT index = Send(this, CB_GETCURSEL);
    return index >= 0 ? static_cast<int>(index) : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (GetSafeHwnd() == nullptr) {
        return CB_ERR;
    }
    // An index out of range clears the selection and still reports CB_ERR: with 3 items,
    // SetCurSel(3) leaves none selected.
    if (index < 0 || index >= GetCount()) {
        Send(this, CB_SETCURSEL, static_cast<WPARAM>(-1));
        return CB_ERR;
    }
    return static_cast<int>(Send(this, CB_SETCURSEL, static_cast<WPARAM>(index)));
}

std::u16string CComboBox::GetLBText(int index) const {
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

namespace {

bool IsMultiple(const CWnd* wnd) {
    return (wnd->GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

// Also false without a window, as GetCount is then -1 and no index lies below it.
bool InRange(const CListBox* list, int index) {
    return index >= 0 && index < list->GetCount();
}

// Runs change with the list's caret and scroll position as they were: the
// platform's selection messages move the caret to the item they select.
template <class Change>
LRESULT KeepingCaret(const CListBox* list, Change&& change) {
    const LRESULT caret = Send(list, LB_GETCARETINDEX);
    const LRESULT top = Send(list, LB_GETTOPINDEX);
    const LRESULT result = change();
    // Setting the caret may scroll the list, so the scroll position is put back after it, not
    // before. The caller gets the result of change, not of these messages.
    if (caret >= 0 && Send(list, LB_GETCARETINDEX) != caret) {
        Send(list, LB_SETCARETINDEX, static_cast<WPARAM>(caret), TRUE);
        Send(list, LB_SETTOPINDEX, static_cast<WPARAM>(top));
    }
    return result;
}

}  // namespace

int CListBox::AddString(std::u16string_view text) {
    const std::u16string terminated(text);
    const LRESULT index = Send(this, LB_ADDSTRING, 0, TextParam(terminated));
    return index >= 0 ? static_cast<int>(index) : LB_ERR;
}

void CListBox::ResetContent() {
    Send(this, LB_RESETCONTENT);
}

int CListBox::GetCount() const {
    return static_cast<int>(Send(this, LB_GETCOUNT));
}

std::u16string CListBox::GetText(int index) const {
    if (!InRange(this, index)) {
        return {};
    }
    return ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, index);
}

// 0 on success, whatever the message itself returned.
int CListBox::SetItemData(int index, DWORD_PTR data) {
    if (!InRange(this, index)) {
        return LB_ERR;
    }
    return Send(this, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)) ==
                   LB_ERR
               ? LB_ERR
               : 0;
}

// Data of -1 looks the same as the error result; a caller that stores such a value must check the
// index itself.
DWORD_PTR CListBox::GetItemData(int index) const {
    if (!InRange(this, index)) {
        return static_cast<DWORD_PTR>(LB_ERR);
    }
    return static_cast<DWORD_PTR>(Send(this, LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

// An index out of range gives null here, not the -1 of GetItemData, which would pass for a
// pointer.
void* CListBox::GetItemDataPtr(int index) const {
    return InRange(this, index) ? reinterpret_cast<void*>(GetItemData(index)) : nullptr;
}

int CListBox::GetCurSel() const {
    if (GetSafeHwnd() == nullptr || GetCount() <= 0) {
        return LB_ERR;
    }
    // A multiple-selection list has no single selected item, so the caret's item stands in for it,
    // whether or not it is selected.
    if (IsMultiple(this)) {
        return GetCaretIndex();
    }
    const LRESULT index = Send(this, LB_GETCURSEL);
    return index >= 0 ? static_cast<int>(index) : LB_ERR;
}

// For single-selection lists only; SetSel is the counterpart for multiple ones. An index out of
// range clears the selection and returns LB_ERR.
int CListBox::SetCurSel(int index) {
    if (GetSafeHwnd() == nullptr || IsMultiple(this)) {
        return LB_ERR;
    }
    if (!InRange(this, index)) {
        Send(this, LB_SETCURSEL, static_cast<WPARAM>(-1));
        return LB_ERR;
    }
    return static_cast<int>(Send(this, LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::SetSel(int index, BOOL select) {
    // -1 is let through because LB_SETSEL takes it to mean all items.
    if (GetSafeHwnd() == nullptr || !IsMultiple(this) || index < -1 || index >= GetCount()) {
        return LB_ERR;
    }
    const LRESULT result = KeepingCaret(this, [&] {
        return Send(this, LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index));
    });
    return result == LB_ERR ? LB_ERR : 0;
}

int CListBox::GetSel(int index) const {
    if (!InRange(this, index)) {
        return LB_ERR;
    }
    // The message gives a positive value for a selected item, 0 for an unselected one and LB_ERR
    // on failure; the last two both become 0.
    return Send(this, LB_GETSEL, static_cast<WPARAM>(index)) > 0 ? 1 : 0;
}

int CListBox::GetSelCount() const {
    if (GetSafeHwnd() == nullptr || !IsMultiple(this)) {
        return LB_ERR;
    }
    return static_cast<int>(Send(this, LB_GETSELCOUNT));
}

// items must have room for maxItems indices. The result is how many were written, which may be
// fewer than are selected. A null items is an error even when maxItems is 0.
int CListBox::GetSelItems(int maxItems, int* items) const {
    if (GetSafeHwnd() == nullptr || !IsMultiple(this) || items == nullptr) {
        return LB_ERR;
    }
    if (maxItems <= 0) {
        return 0;
    }
    const LRESULT count =
        Send(this, LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items));
    return count >= 0 ? static_cast<int>(count) : LB_ERR;
}

int CListBox::GetCaretIndex() const {
    // An empty list has no caret item to name, so it reports LB_ERR; in a list with items, a
    // negative answer is taken as the first item.
    if (GetSafeHwnd() == nullptr || GetCount() <= 0) {
        return LB_ERR;
    }
    const LRESULT caret = Send(this, LB_GETCARETINDEX);
    return caret >= 0 ? static_cast<int>(caret) : 0;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
    if (!InRange(this, index)) {
        return LB_ERR;
    }
    const LRESULT top = Send(this, LB_GETTOPINDEX);
    // FALSE lets the list scroll until the item is fully visible. The message has no way to forbid
    // scrolling, so without scroll the earlier top item is set again.
    Send(this, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    if (!scroll) {
        Send(this, LB_SETTOPINDEX, static_cast<WPARAM>(top));
    }
    return 0;
}
