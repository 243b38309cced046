#include "editor/panel_fields.h"

#include <algorithm>

#include "savedata/playerview.h"

namespace editor {

namespace {

using savedata::AttributeGroup;

std::uint8_t Byte(long value) {
    return static_cast<std::uint8_t>(value);
}

std::uint8_t ValueOf(const CPlayerView& player, const savedata::ValueRow& row) {
    return savedata::GroupValues(player.Values(), row.group)[row.index];
}

// A value with no item (an attack level of 255, an injury of 3, a training
// level of 7) leaves the list without a selection.
void SelectValue(CComboBox* list, unsigned value) {
    if (list != nullptr) {
        list->SetCurSel(static_cast<int>(value) < list->GetCount() ? static_cast<int>(value) : -1);
    }
}

// A clamped value's box has no length limit: a long number saturates, then
// clamps, and the box shows what is stored. Any other box is read as the
// dialog manager reads it and cut to a byte, as its field cuts it.
std::uint8_t ReadBox(CEdit& box, const savedata::ValueRow& row, std::uint8_t was, bool& changed) {
    if (!row.clamped) {
        const std::uint8_t value = Byte(static_cast<long>(ReadUnsigned(&box)));
        changed = value != was;
        return value;
    }
    const long typed = platform::WideToLong(box.GetWindowText());
    changed = typed != was;
    const long kept = std::clamp<long>(typed, row.domain.low, row.domain.high);
    if (changed && kept != typed) {
        SetNumber(&box, static_cast<unsigned>(kept));
    }
    return Byte(kept);
}

}  // namespace

PanelField PanelField::Name(CEdit* box) {
    PanelField field;
    field.box_ = box;
    return field;
}

PanelField PanelField::Value(const savedata::ValueRow& value, CEdit* box) {
    PanelField field = Name(box);
    field.value_ = &value;
    return field;
}

PanelField PanelField::Value(const savedata::ValueRow& value, CComboBox* list) {
    PanelField field;
    field.value_ = &value;
    field.list_ = list;
    return field;
}

PanelField PanelField::Value(const savedata::ValueRow& value, CButton* check) {
    PanelField field;
    field.value_ = &value;
    field.check_ = check;
    return field;
}

CWnd* PanelField::Control() const {
    if (box_ != nullptr) {
        return box_;
    }
    if (list_ != nullptr) {
        return list_;
    }
    return check_;
}

void PanelField::Show(const CPlayerView& player) const {
    if (value_ == nullptr) {
        if (box_ != nullptr) {
            box_->SetWindowText(player.GetName());
        }
        return;
    }
    const std::uint8_t value = ValueOf(player, *value_);
    if (box_ != nullptr) {
        SetNumber(box_, value);
    } else if (list_ != nullptr) {
        SelectValue(list_, value);
    } else {
        SetChecked(check_, value != 0);
    }
}

void PanelField::ReadBack(const CPlayerView& reference, const PanelLocks& locks,
                          savedata::ChangeSet& changes) const {
    if (value_ == nullptr) {
        // Any difference is a new name, one of letter case alone too: the
        // file then holds what the box shows.
        if (box_ != nullptr && locks.nameEditable) {
            std::u16string typed = box_->GetWindowText();
            if (typed != reference.GetName()) {
                changes.name = std::move(typed);
            }
        }
        return;
    }
    const std::uint8_t was = ValueOf(reference, *value_);
    bool changed = false;
    std::uint8_t value = 0;
    if (box_ != nullptr) {
        value = ReadBox(*box_, *value_, was, changed);
    } else if (list_ != nullptr) {
        // A list without a selection counts as unchanged.
        const int item = list_->GetCurSel();
        changed = item >= 0 && item != was;
        value = Byte(item);
    } else if (check_ != nullptr) {
        const bool set = IsChecked(check_);
        changed = set != (was != 0);
        value = set ? 1 : 0;
    }
    if (changed) {
        changes.settings.push_back({value_->group, value_->index, value});
    }
}

void PanelField::Lock(const PanelLocks& locks) const {
    if (box_ != nullptr) {
        const bool writable =
            value_ == nullptr ? locks.nameEditable || locks.nameBorrowed : locks.editing;
        box_->SetReadOnly(writable ? 0 : 1);
        return;
    }
    if (value_ == nullptr || IsCardGroup(value_->group)) {
        return;
    }
    const bool enabled =
        value_->group == AttributeGroup::kTraining ? locks.training : locks.editing;
    if (CWnd* control = Control()) {
        control->EnableWindow(enabled ? 1 : 0);
    }
}

}  // namespace editor
