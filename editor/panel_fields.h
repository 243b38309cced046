#pragma once
// The player panel as bindings: one per control, made once from the panel
// tables and the catalogue of player values, each able to show its value,
// read it back for a commit and lock or unlock itself for edit mode. The
// name box is one of them; so are the age box and the will-retire box.

#include <cstdint>
#include <string>

#include "platform/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/wnd.h"
#include "savedata/change_set.h"
#include "savedata/value_catalogue.h"

class CPlayerView;

namespace editor {

// An unsigned number as the panel's edit fields show it.
inline void SetNumber(CWnd* field, unsigned value) {
    if (field == nullptr) {
        return;
    }
    field->SetWindowText(platform::DecimalText(value));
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

// What edit mode allows at the moment, for locking the panel.
struct PanelLocks {
    bool editing = false;
    // The one selected player is the one shown and has a name record of his own.
    bool nameEditable = false;
    // Editing a trained player of the user's club.
    bool training = false;
    // The one selected player is the one shown and is named only through the
    // fallback record: the name box takes typing only to say why it cannot.
    bool nameBorrowed = false;
};

class PanelField {
  public:
    // The name box.
    static PanelField Name(CEdit* box);
    // A value's control, of the kind its panel table names.
    static PanelField Value(const savedata::ValueRow& value, CEdit* box);
    static PanelField Value(const savedata::ValueRow& value, CComboBox* list);
    static PanelField Value(const savedata::ValueRow& value, CButton* check);

    void Show(const CPlayerView& player) const;
    // Adds to the change set what the control holds that differs from the
    // reference player. A clamped value (the age) is corrected in its box.
    void ReadBack(const CPlayerView& reference, const PanelLocks& locks,
                  savedata::ChangeSet& changes) const;
    // Cards are left to the card limit, which locks them box by box.
    void Lock(const PanelLocks& locks) const;

    // Null for the name.
    const savedata::ValueRow* Row() const { return value_; }
    CWnd* Control() const;
    CEdit* Box() const { return box_; }
    CComboBox* List() const { return list_; }
    CButton* Check() const { return check_; }

  private:
    const savedata::ValueRow* value_ = nullptr;
    CEdit* box_ = nullptr;
    CComboBox* list_ = nullptr;
    CButton* check_ = nullptr;
};

constexpr bool IsCardGroup(savedata::AttributeGroup group) {
    return group == savedata::AttributeGroup::kStyleCards ||
           group == savedata::AttributeGroup::kSkillCards;
}

}  // namespace editor
