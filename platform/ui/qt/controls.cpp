// The operations of the standard controls, on their toolkit widgets.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/static.h"

using platform::ui::WidgetOf;

using platform::ui::FromQString;
using platform::ui::ToQString;

namespace {

// Item data sits under its own role, apart from the item's text, so setting one leaves the other
// alone and both move with the item when later insertions shift its row.
constexpr int kItemDataRole = Qt::UserRole;

// Case-blind order, as the platform's sorted lists use.
int SortedPosition(int count, auto&& textAt, const QString& text) {
    int pos = 0;
    // Equal texts compare as 0 and are passed over, so a duplicate lands after those already
    // there: "Bob" put into "Adam", "bob", "Carl" gives position 2. The scan relies on the
    // existing items being in this order already; an empty list gives 0.
    while (pos < count && QString::compare(textAt(pos), text, Qt::CaseInsensitive) <= 0) {
        ++pos;
    }
    return pos;
}

}  // namespace

// The limit is kept in the window's handle, where GetLimitText reads it back, so it needs an
// existing window. Zero or less restores the default limit.
void CEdit::LimitText(int maxChars) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    platform::ui::Native(Handle())->textLimit =
        maxChars > 0 ? maxChars : static_cast<int>(kDefaultEditLimit);
}

UINT CEdit::GetLimitText() const {
    return GetSafeHwnd() != nullptr ? static_cast<UINT>(platform::ui::Native(Handle())->textLimit)
                                    : 0;
}

// Read-only is a style bit here: one of the two ModifyStyle arguments names the bits to remove,
// the other those to add, and the unused one is 0. The result tells only whether there was a
// window.
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    return 1;
}

namespace {

// Null both when the window has no widget and when its widget is of another class; callers turn
// either case into their error value.
QComboBox* Combo(const CWnd* wnd) {
    return dynamic_cast<QComboBox*>(WidgetOf(wnd));
}
QListWidget* List(const CWnd* wnd) {
    return dynamic_cast<QListWidget*>(WidgetOf(wnd));
}

}  // namespace

// Returns where the item landed, which in a sorted list need not be the end. Indexes at or after
// that position move up by one.
int CComboBox::AddString(std::u16string_view text) {
    QComboBox* combo = Combo(this);
    if (combo == nullptr) {
        return CB_ERR;
    }
    const QString qtext = ToQString(text);
    const int pos = (platform::ui::Native(Handle())->style & CBS_SORT)
                        ? SortedPosition(
                              combo->count(), [combo](int i) { return combo->itemText(i); }, qtext)
                        : combo->count();
    const int selected = combo->currentIndex();
    // Read before the insertion, because selecting the first item would replace what the user has
    // typed.
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    combo->insertItem(pos, qtext);
    // The toolkit selects the first item added to an empty list; the platform does not.
    if (selected < 0) {
        // Clearing the selection also clears the edit field, so the saved text goes back
        // afterwards. When an item was selected, the toolkit keeps it selected across the
        // insertion and nothing needs restoring.
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(editText);
        }
    }
    return pos;
}

void CComboBox::ResetContent() {
    if (QComboBox* combo = Combo(this)) {
        combo->clear();
    }
}

int CComboBox::GetCount() const {
    const QComboBox* combo = Combo(this);
    return combo != nullptr ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    const QComboBox* combo = Combo(this);
    return combo != nullptr && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* combo = Combo(this);
    if (combo == nullptr) {
        return CB_ERR;
    }
    // An index out of range, -1 included, clears the selection and still answers CB_ERR, so that
    // result does not mean that nothing changed.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

// A bad index and an item without text both give an empty string; check against GetCount to tell
// them apart.
std::u16string CComboBox::GetLBText(int index) const {
    const QComboBox* combo = Combo(this);
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return {};
    }
    return FromQString(combo->itemText(index));
}

namespace {

// This style bit decides which selection calls apply: SetCurSel refuses a multiple-selection list,
// while SetSel, GetSelCount and GetSelItems refuse a single-selection one.
bool IsMultiple(const CWnd* wnd) {
    return (wnd->GetStyle() & LBS_EXTENDEDSEL) != 0;
}

// The toolkit keeps the current row and the selection separately; NoUpdate moves the first without
// touching the second.
void SetCaretQuietly(QListWidget* list, int row) {
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::NoUpdate);
}

}  // namespace

int CListBox::AddString(std::u16string_view text) {
    QListWidget* list = List(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString qtext = ToQString(text);
    const int pos = (platform::ui::Native(Handle())->style & LBS_SORT)
                        ? SortedPosition(
                              list->count(), [list](int i) { return list->item(i)->text(); }, qtext)
                        : list->count();
    list->insertItem(pos, qtext);
    // A count of one after the insertion means the list was empty before. The item gets the caret
    // but is not selected, so GetCurSel on a single-selection list still reports LB_ERR.
    if (list->count() == 1) {
        // The platform's caret rests on the first item of a new list.
        SetCaretQuietly(list, 0);
    }
    return pos;
}

void CListBox::ResetContent() {
    if (QListWidget* list = List(this)) {
        list->clear();
    }
}

int CListBox::GetCount() const {
    const QListWidget* list = List(this);
    return list != nullptr ? list->count() : LB_ERR;
}

std::u16string CListBox::GetText(int index) const {
    const QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return {};
    }
    return FromQString(list->item(index)->text());
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    list->item(index)->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

// An item that was never given data answers 0, since an unset role converts to zero.
DWORD_PTR CListBox::GetItemData(int index) const {
    const QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return static_cast<DWORD_PTR>(LB_ERR);
    }
    return static_cast<DWORD_PTR>(list->item(index)->data(kItemDataRole).toULongLong());
}

// The range is checked here as well because GetItemData's error value, cast to a pointer, would
// not be null.
void* CListBox::GetItemDataPtr(int index) const {
    const QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetItemData(index));
}

int CListBox::GetCurSel() const {
    const QListWidget* list = List(this);
    if (list == nullptr || list->count() == 0) {
        return LB_ERR;
    }
    // With multiple selection the answer is the caret's row, whether or not that row is selected.
    if (IsMultiple(this)) {
        return GetCaretIndex();
    }
    // The selection is asked rather than the current row, which can rest on an item that is not
    // selected, as after the first AddString.
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = List(this);
    if (list == nullptr || IsMultiple(this)) {
        return LB_ERR;
    }
    // Clears the selection but leaves the caret where it was.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
    return index;
}

int CListBox::SetSel(int index, BOOL select) {
    QListWidget* list = List(this);
    if (list == nullptr || !IsMultiple(this) || index < -1 || index >= list->count()) {
        return LB_ERR;
    }
    const auto flag = select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // -1 stands for all rows. They are selected as one range in a single call; an empty list has
    // no first or last row to build it from, yet still counts as success.
    if (index == -1) {
        if (list->count() > 0) {
            const QItemSelection all(list->model()->index(0, 0),
                                     list->model()->index(list->count() - 1, 0));
            list->selectionModel()->select(all, flag);
        }
        return 0;
    }
    // Only the selection changes; the caret stays put.
    list->selectionModel()->select(list->model()->index(index, 0), flag);
    return 0;
}

int CListBox::GetSel(int index) const {
    const QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::GetSelCount() const {
    const QListWidget* list = List(this);
    if (list == nullptr || !IsMultiple(this)) {
        return LB_ERR;
    }
    return static_cast<int>(list->selectedItems().size());
}

int CListBox::GetSelItems(int maxItems, int* items) const {
    const QListWidget* list = List(this);
    if (list == nullptr || !IsMultiple(this) || items == nullptr) {
        return LB_ERR;
    }
    int n = 0;
    // Walking the rows gives ascending order. With rows 1, 3 and 4 selected and maxItems 2, items
    // receives 1 and 3 and the result is 2.
    for (int i = 0; i < list->count() && n < maxItems; ++i) {
        if (list->item(i)->isSelected()) {
            items[n++] = i;
        }
    }
    return n;
}

int CListBox::GetCaretIndex() const {
    const QListWidget* list = List(this);
    if (list == nullptr || list->count() == 0) {
        return LB_ERR;
    }
    // A list that has items but no current row reports its first row, so LB_ERR means only a
    // missing or empty list.
    return list->currentRow() >= 0 ? list->currentRow() : 0;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
    QListWidget* list = List(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    // Unlike SetCurSel, this leaves the selection as it is.
    SetCaretQuietly(list, index);
    if (scroll) {
        list->scrollToItem(list->item(index));
    }
    return 0;
}
