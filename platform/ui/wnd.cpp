// CWnd's members that do not touch the toolkit, on every backend: the
// binding to a window's handle, its place among the dialog's windows, the
// dialog items' conveniences and the handlers' defaults. The members that
// reach the toolkit are the backends' (wnd_native.h says which).

#include "platform/ui/wnd.h"

#include <string>

#include "platform/number_text.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wnd_native.h"

using platform::ui::WindowHandle;

platform::ui::WindowHandle::~WindowHandle() = default;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // An object that another has since subclassed over is no longer the handler, so it leaves the
    // binding as it is.
    if (!handle_ || handle_->handler != this) {
        return;
    }
    // An object bound by Attach has no earlier handler to restore, so it leaves null and
    // SetWindowText then drops its text.
    handle_->handler = subclassed_ ? previousHandler_ : nullptr;
    // The handle can outlive its window. On Win32, Repaint would then pass a null window to
    // InvalidateRect, which invalidates every window on the screen.
    if (handle_->Exists()) {
        handle_->Repaint();
    }
}

WindowHandle* CWnd::GetSafeHwnd() const {
    return handle_ && handle_->Exists() ? handle_.get() : nullptr;
}

// The handle must not be null. If it already has a handler, this object can reach the window but
// gets none of its messages, and its destructor leaves that handler in place.
void CWnd::Attach(const std::shared_ptr<WindowHandle>& handle) {
    handle_ = handle;
    if (handle_->handler == nullptr) {
        handle_->handler = this;
    }
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // Tests handle_ itself, not GetSafeHwnd, so an object whose window is gone still counts as
    // bound and cannot be used for another control.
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
    // The handle is set before this call and the handler after it: an override can already use the
    // control through this object, but a SetWindowText made there still reaches the previous
    // handler's OnSetText.
    PreSubclassWindow();
    handle_->handler = this;
    if (handle_->Exists()) {
        handle_->Repaint();
    }
    return 1;
}

int CWnd::GetDlgCtrlID() const {
    // Needs only the handle, so the id can still be read after the window is gone.
    return handle_ ? handle_->id : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    const auto found = handle_->items.find(id);
    if (found == handle_->items.end()) {
        return nullptr;
    }
    // The map holds weak references, so an entry may outlast its control. The result is the
    // current handler: after SubclassDlgItem the same id gives the new object.
    const auto item = found->second.lock();
    return item && item->Exists() ? item->handler : nullptr;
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

int CWnd::GetWindowTextLength() const {
    // Fetches the whole text to count it, in UTF-16 units: a character outside the basic plane
    // counts as two.
    return static_cast<int>(GetWindowText().size());
}

void CWnd::SetDlgItemText(int id, std::u16string_view text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

std::u16string CWnd::GetDlgItemText(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : std::u16string();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    // The same bits read either way: 0xFFFFFFFF is passed on as -1 when signed and as 4294967295
    // when not.
    SetDlgItemText(id, isSigned ? platform::DecimalText(static_cast<int>(value))
                                : platform::DecimalText(value));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    // Cleared first so that a missing control also reports failure; the returned 0 alone could be
    // a real value.
    if (translated != nullptr) {
        *translated = 0;
    }
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        return 0;
    }
    bool ok = false;
    const UINT value = platform::DialogTextToInt(item->GetWindowText(), isSigned != 0, &ok);
    if (translated != nullptr) {
        *translated = ok ? 1 : 0;
    }
    return value;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) {
        // Any other state, BST_INDETERMINATE included, clears the mark.
        platform::ui::native::SetCheck(*item, check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED);
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr && platform::ui::native::GetCheck(*item) == BST_CHECKED ? BST_CHECKED
                                                                                   : BST_UNCHECKED;
}

void CWnd::ScreenToClient(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    CPoint a = rect->TopLeft();
    CPoint b = rect->BottomRight();
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    // Edges become sizes: 10, 20, 110, 50 moves the window to 10, 20 with width 100 and height 30.
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

CFont* CWnd::GetFont() const {
    // Answers from the handle, where SetFont records the font; the window itself is not asked.
    return GetSafeHwnd() != nullptr ? handle_->font : nullptr;
}

const platform::ui::CursorShape* CWnd::GetCursor() const {
    return GetSafeHwnd() != nullptr ? handle_->cursor : nullptr;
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
void CWnd::DrawItem(platform::ui::DrawItemRequest* /*drawItem*/) {}
void CWnd::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
LRESULT CWnd::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}
void CWnd::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/) {
    // Nonzero is the platform's answer for a background that needs no further erasing.
    return 1;
}
bool CWnd::OnClicked() {
    return false;
}
