// CWnd's binding to its widget, its place among the dialog's windows, its
// text, and the handlers' defaults.

#include "platform/ui/wnd.h"

#include "platform/ui/prompter.h"
#include "platform/ui/qt/wnd_host.h"

using platform::ui::HandlerOf;
using platform::ui::WindowHandle;

CWnd::CWnd() = default;

// Only a handle that still names this object is changed: a subclassing object hands the control
// back to the handler it replaced, another leaves none. If something else has become the handler
// since, the handle stays as it is. The update makes the widget repaint under the handler now in
// place.
CWnd::~CWnd() {
    if (!handle_) {
        return;
    }
    if (handle_->handler == this) {
        handle_->handler = subclassed_ ? previousHandler_ : nullptr;
        if (handle_->widget != nullptr) {
            handle_->widget->update();
        }
    }
}

// The handle can outlive its widget, so a non-null result means both exist. Other methods use this
// test before they dereference handle_.
HWND CWnd::GetSafeHwnd() const {
    return handle_ && handle_->widget != nullptr ? handle_.get() : nullptr;
}

QWidget* CWnd::GetWidget() const {
    return handle_ ? handle_->widget : nullptr;
}

// The handle must not be null. The object becomes the handler only if there is none yet, so
// attaching a second CWnd shares the handle without taking over its messages.
void CWnd::Attach(const std::shared_ptr<WindowHandle>& handle) {
    handle_ = handle;
    if (handle_->handler == nullptr) {
        handle_->handler = this;
    }
}

// Binds this object to an existing control by sharing its handle, then takes its messages. It
// works once per object: with a handle already held, a null parent or an unknown id it returns 0
// and changes nothing.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (handle_ || parent == nullptr) {
        return 0;
    }
    CWnd* control = parent->GetDlgItem(static_cast<int>(id));
    if (control == nullptr || !control->handle_) {
        return 0;
    }
    handle_ = control->handle_;
    previousHandler_ = handle_->handler;
    subclassed_ = true;
    // Runs once handle_ is set, so an override can reach the widget, but before the handler
    // changes: text set from inside it still goes to the previous handler's OnSetText.
    PreSubclassWindow();
    handle_->handler = this;
    if (handle_->widget != nullptr) {
        handle_->widget->update();
    }
    return 1;
}

int CWnd::GetDlgCtrlID() const {
    return handle_ ? handle_->id : 0;
}

// A top-level window reports no parent, even if its widget has one in the toolkit.
CWnd* CWnd::GetParent() const {
    QWidget* w = GetWidget();
    if (w == nullptr || w->isWindow()) {
        return nullptr;
    }
    return HandlerOf(w->parentWidget());
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    const auto found = handle_->items.find(id);
    if (found == handle_->items.end()) {
        return nullptr;
    }
    // The items are weak references, so a destroyed control's entry fails to lock. A handle kept
    // alive by some CWnd may still lock, hence the check on its widget too.
    const auto item = found->second.lock();
    return item && item->widget != nullptr ? item->handler : nullptr;
}

void CWnd::SetWindowText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // The text goes to whoever handles the window now, which may keep it.
    if (CWnd* handler = handle_->handler) {
        handler->OnSetText(text);
    }
}

// Reads through the handle without asking the handler, unlike SetWindowText.
std::u16string CWnd::GetWindowText() const {
    return handle_ ? platform::ui::WidgetText(*handle_) : std::u16string();
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(GetWindowText().size());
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

int CWnd::MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) {
    return platform::ui::CurrentPrompter().MessageBox(this, text, caption, type);
}

CBrush* CWnd::OnCtlColor(CDC* /*dc*/, CWnd* /*wnd*/, UINT /*ctlColor*/) {
    return nullptr;
}
bool CWnd::OnCommand(UINT /*id*/, UINT /*code*/) {
    return false;
}
void CWnd::PreSubclassWindow() {}
void CWnd::DrawItem(LPDRAWITEMSTRUCT /*drawItem*/) {}
void CWnd::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
LRESULT CWnd::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}
void CWnd::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/) {
    return 1;
}
bool CWnd::OnClicked() {
    return false;
}

// The last step of SetWindowText. An override that wants the text shown should call this base
// version: calling SetWindowText on the same window would come straight back to the override.
LRESULT CWnd::OnSetText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    platform::ui::SetWidgetText(*handle_, text);
    return 1;
}
