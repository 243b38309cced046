// CWnd's binding to its window, its place among the dialog's windows, its
// text, the dialog items' conveniences and the handlers' defaults.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <string>

#include "platform/number_text.h"
#include "platform/ui/prompter.h"

using platform::ui::HandlerOf;
using platform::ui::HwndOf;
using platform::ui::WindowHandle;

namespace {

// wchar_t is 16 bits wide on Windows, so no conversion is needed. The pointer lasts only as long
// as the string is alive and unchanged.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // An object that is not the current handler, for instance because another has subclassed the
    // item since, must leave the binding as it is.
    if (!handle_ || handle_->handler != this) {
        return;
    }
    // A subclassing object gives the window back to the handler it displaced; any other leaves it
    // without one.
    handle_->handler = subclassed_ ? previousHandler_ : nullptr;
    if (handle_->hwnd != nullptr) {
        ::InvalidateRect(handle_->hwnd, nullptr, TRUE);
    }
}

// Turns null once UnbindWindow clears hwnd, even though handle_ still holds the record. This is
// the test for a live window; the pointer stays owned by the record's holders.
platform::ui::WindowHandle* CWnd::GetSafeHwnd() const {
    return handle_ && handle_->hwnd != nullptr ? handle_.get() : nullptr;
}

// The handle must not be null. An existing handler keeps its place, and this object then only
// refers to the window.
void CWnd::Attach(const std::shared_ptr<WindowHandle>& handle) {
    handle_ = handle;
    if (handle_->handler == nullptr) {
        handle_->handler = this;
    }
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (handle_ || parent == nullptr) {
        return 0;
    }
    // GetDlgItem yields the item's current handler, so an item that has none cannot be subclassed.
    CWnd* control = parent->GetDlgItem(static_cast<int>(id));
    if (control == nullptr || !control->handle_) {
        return 0;
    }
    handle_ = control->handle_;
    previousHandler_ = handle_->handler;
    subclassed_ = true;
    // Runs with handle_ already set, so the window can be used, but messages it causes still go to
    // the previous handler until the next line.
    PreSubclassWindow();
    handle_->handler = this;
    ::InvalidateRect(handle_->hwnd, nullptr, TRUE);
    return 1;
}

// The id was recorded at binding, so it remains available after the window is destroyed.
int CWnd::GetDlgCtrlID() const {
    return handle_ ? handle_->id : 0;
}

CWnd* CWnd::GetParent() const {
    HWND hwnd = HwndOf(this);
    // For a popup window ::GetParent returns the owner, which is not a parent, hence the check for
    // WS_CHILD.
    if (hwnd == nullptr || (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0) {
        return nullptr;
    }
    return HandlerOf(::GetParent(hwnd));
}

CWnd* CWnd::GetDlgItem(int id) const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    const auto found = handle_->items.find(id);
    if (found == handle_->items.end()) {
        return nullptr;
    }
    // The map does not keep records alive: lock() fails when the record is gone, and a null hwnd
    // marks one still held after its window was destroyed.
    const auto item = found->second.lock();
    return item && item->hwnd != nullptr ? item->handler : nullptr;
}

// After a subclassing, the handler may be a different object from this one. With no handler at
// all, the text is dropped.
void CWnd::SetWindowText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // The text goes to whoever handles the window now, which may keep it.
    if (CWnd* handler = handle_->handler) {
        handler->OnSetText(text);
    }
}

std::u16string CWnd::GetWindowText() const {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) {
        return {};
    }
    // GetWindowTextW also writes a terminator: a length of 2 needs 3 units, and the resize below
    // cuts back to the 2 copied.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = ::GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// Measures the text actually copied, because the platform's own length may be larger than the
// text.
int CWnd::GetWindowTextLength() const {
    return static_cast<int>(GetWindowText().size());
}

LRESULT CWnd::OnSetText(std::u16string_view text) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return 0;
    }
    // A string_view need not end in a null, which WM_SETTEXT relies on. The copy must stay alive
    // until the call returns.
    const std::u16string terminated(text);
    const auto lParam = reinterpret_cast<LPARAM>(Wide(terminated));
    // The class's own procedure stores it; past the layer's, which would
    // hand it back here.
    if (handle_->classProc != nullptr) {
        return ::CallWindowProcW(handle_->classProc, hwnd, WM_SETTEXT, 0, lParam);
    }
    // Dialogs have no classProc, so the default dialog procedure stores their title.
    return ::DefDlgProcW(hwnd, WM_SETTEXT, 0, lParam);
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
    // The same bits print differently: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(id, std::u16string(digits.begin(), digits.end()));
}

// A missing item and a text that is no number are told from a real 0 only through *translated,
// which is cleared first so that the early return reports failure.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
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

namespace {

// Only check boxes keep a check mark; the platform's push buttons may hold
// one in their state bits, which the layer never shows.
HWND CheckBoxOf(const CWnd* item) {
    // Reads the kind fixed at binding, under which radio buttons count as check boxes too.
    return item != nullptr && item->Handle() &&
                   item->Handle()->kind == platform::ui::ControlKind::kCheckBox
               ? HwndOf(item)
               : nullptr;
}

}  // namespace

// Only BST_CHECKED sets the mark; any other value, BST_INDETERMINATE included, clears it.
// IsDlgButtonChecked reads the third state as unchecked in the same way.
void CWnd::CheckDlgButton(int id, UINT check) {
    if (HWND box = CheckBoxOf(GetDlgItem(id))) {
        ::SendMessageW(box, BM_SETCHECK, check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    HWND box = CheckBoxOf(GetDlgItem(id));
    return box != nullptr && ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_CHECKED
                                                                                   : BST_UNCHECKED;
}

// The caller must hand the result to ReleaseDC of the same window, which deletes the object and
// releases the context.
CDC* CWnd::GetDC() {
    // The platform's context of a window has the system font selected, not
    // the window's own.
    auto* dc = new CDC(::GetDC(HwndOf(this)));
    dc->SelectStockObject(SYSTEM_FONT);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (dc == nullptr) {
        return 0;
    }
    // Read out before the delete, since the platform's context is released after the object is
    // gone.
    HDC hdc = dc->GetSafeHdc();
    delete dc;
    return hdc != nullptr ? ::ReleaseDC(HwndOf(this), hdc) : 1;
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
// When ControlProc delivers a mouse or size message, the class has already processed it, so these
// empty defaults lose none of the control's own behaviour.
void CWnd::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
LRESULT CWnd::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}
void CWnd::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
// Reports the background as erased without painting, so an owner-drawn control's old pixels stay
// until it draws over them.
BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/) {
    return 1;
}
bool CWnd::OnClicked() {
    return false;
}
