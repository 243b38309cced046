// The Qt backend's CWnd members that reach the widget: its parent, its text,
// a context to measure with, and the check marks of check boxes.

#include "platform/ui/wnd.h"

#include <QCheckBox>

#include "platform/ui/qt/wnd_host.h"

using platform::ui::HandlerOf;
using platform::ui::Native;
using platform::ui::WidgetOf;

CWnd* CWnd::GetParent() const {
    QWidget* w = WidgetOf(this);
    if (w == nullptr || w->isWindow()) {
        return nullptr;
    }
    return HandlerOf(w->parentWidget());
}

std::u16string CWnd::GetWindowText() const {
    return handle_ ? platform::ui::WidgetText(*Native(handle_.get())) : std::u16string();
}

// The caller owns the context and must give it back to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() {
    auto* dc = new CDC();
    dc->SelectStockObject(SYSTEM_FONT);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return dc != nullptr ? 1 : 0;
}

LRESULT CWnd::OnSetText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    platform::ui::SetWidgetText(*Native(handle_.get()), text);
    return 1;
}

namespace platform::ui::native {

int GetCheck(const CWnd& button) {
    const auto* box = dynamic_cast<const QCheckBox*>(WidgetOf(&button));
    return box != nullptr && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(CWnd& button, int check) {
    if (auto* box = dynamic_cast<QCheckBox*>(WidgetOf(&button))) {
        box->setChecked(check == BST_CHECKED);
    }
}

}  // namespace platform::ui::native
