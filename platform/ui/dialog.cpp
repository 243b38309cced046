// CDialog's members that do not touch the toolkit, on every backend: the
// default handlers, the control handlers a template's controls start with,
// and the routing of IDOK and IDCANCEL. Building the window, the modal loop,
// the dialog units and the screen's room are the backends' (qt/dialog.cpp,
// win32/dialog.cpp).

#include "platform/ui/dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog_native.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"
#include "platform/ui/wnd_native.h"

using platform::ui::ControlKind;

namespace {

// Picks the wrapper class by control kind, so that BuildControls can fill a control through the
// same interface the program uses. The three button kinds share CButton.
std::unique_ptr<CWnd> DefaultHandler(ControlKind kind) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kGroupBox:
            return std::make_unique<CButton>();
        case ControlKind::kStatic:
            return std::make_unique<CStatic>();
        case ControlKind::kEdit:
            return std::make_unique<CEdit>();
        case ControlKind::kComboBox:
            return std::make_unique<CComboBox>();
        case ControlKind::kListBox:
            return std::make_unique<CListBox>();
        case ControlKind::kDialog:
            break;
    }
    return std::make_unique<CWnd>();
}

}  // namespace

platform::ui::NativeDialog::~NativeDialog() = default;

CDialog::CDialog(const platform::ui::DialogTemplate& dialogTemplate, CWnd* parent)
    : template_(dialogTemplate), parent_(parent) {}

CWnd& CDialog::BindControl(const platform::ui::ControlTemplate& control,
                           const std::shared_ptr<platform::ui::WindowHandle>& handle) {
    Handle()->items.emplace(control.id, handle);
    auto handler = DefaultHandler(control.kind);
    handler->Attach(handle);
    controls_.push_back(std::move(handler));
    return *controls_.back();
}

void CDialog::AddTemplateItems(CWnd& control, const platform::ui::ControlTemplate& row) {
    for (std::u16string_view item : row.items) {
        if (auto* combo = dynamic_cast<CComboBox*>(&control)) {
            combo->AddString(item);
        } else if (auto* list = dynamic_cast<CListBox*>(&control)) {
            list->AddString(item);
        }
    }
}

BOOL CDialog::Create() {
    if (created_) {
        return 0;
    }
    created_ = true;
    return MakeWindow();
}

int CDialog::DoModal() {
    if (!created_) {
        Create();
    } else if (endResult_) {
        endResult_.reset();
    }
    // A dialog ended in OnInitDialog is never shown.
    return endResult_ ? *endResult_ : RunModal();
}

BOOL CDialog::OnInitDialog() {
    return 1;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Packs the answer as the platform's DM_GETDEFID does: the marker in the high word and the id in
// the low word, or 0 when no default was set.
DWORD CDialog::GetDefID() const {
    return defId_ != 0 ? (static_cast<DWORD>(DC_HASDEFID) << 16) | (defId_ & 0xFFFF) : 0;
}

// The default supplies no brush, which makes paintEvent skip its fill.
CBrush* CDialog::OnCtlColor(CDC* /*dc*/, CWnd* /*wnd*/, UINT /*ctlColor*/) {
    return nullptr;
}

// Returns whether the command was handled. IDOK and IDCANCEL work even without buttons of those
// ids, since Escape, Enter and the close box send them directly.
bool CDialog::OnCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) {
        return false;
    }
    if (id == static_cast<UINT>(IDOK)) {
        OnOK();
        return true;
    }
    if (id == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return true;
    }
    return false;
}
