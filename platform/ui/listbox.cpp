// List boxes on every backend: an item's pointer is its data value.

#include "platform/ui/listbox.h"

int CListBox::SetItemDataPtr(int index, void* data) {
    return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
}
