// A window's state: enabled, visible, its style bits, font, focus and icon,
// and repainting.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/ui/qt/wnd_host.h"

// Returns whether the window was disabled before the call. The toolkit also counts a control as
// disabled while its parent is, so enabling it then has no effect until the parent is enabled.
BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable != 0);
    return wasDisabled ? 1 : 0;
}

BOOL CWnd::IsWindowEnabled() const {
    const QWidget* w = GetWidget();
    return w != nullptr && w->isEnabled() ? 1 : 0;
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    // Read before the change because the result is the earlier state. A control inside a hidden
    // dialog counts as not visible here.
    const bool wasVisible = w->isVisible();
    w->setVisible(command != SW_HIDE);
    return wasVisible ? 1 : 0;
}

BOOL CWnd::IsWindowVisible() const {
    const QWidget* w = GetWidget();
    return w != nullptr && w->isVisible() ? 1 : 0;
}

void CWnd::Invalidate(BOOL /*erase*/) {
    if (QWidget* w = GetWidget()) {
        w->update();
    }
}

DWORD CWnd::GetStyle() const {
    const QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    DWORD style = handle_->style;
    if (!w->isEnabled()) {
        style |= WS_DISABLED;
    }
    // A control that is not itself hidden keeps WS_VISIBLE while its dialog is not yet shown; a
    // top-level window has the bit only when really visible.
    if (w->isVisible() || (!w->isWindow() && !w->isHidden())) {
        style |= WS_VISIBLE;
    }
    return style;
}

DWORD CWnd::GetExStyle() const {
    return GetSafeHwnd() != nullptr ? handle_->exStyle : 0;
}

// Bits in add win over the same bits in remove. Changing a button's type from 0x2 with remove 0xF
// and add 0xB first clears to 0x0, then gives 0xB.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    const DWORD before = GetStyle();
    const DWORD after = (before & ~remove) | add;
    // The widget alone holds these two states. Stored here, they would stay in GetStyle's result
    // after the widget had changed.
    handle_->style = after & ~(WS_VISIBLE | WS_DISABLED);
    // The XOR leaves only bits that differ, so the widget is not enabled, disabled, shown or
    // hidden unless that state was meant to change.
    if ((before ^ after) & WS_DISABLED) {
        w->setEnabled(!(after & WS_DISABLED));
    }
    if ((before ^ after) & WS_VISIBLE) {
        w->setVisible((after & WS_VISIBLE) != 0);
    }
    platform::ui::ApplyStyle(*handle_);
    return before != after ? 1 : 0;
}

// The handle keeps the pointer itself, and GetFont returns it, so the font must outlive its use by
// the window.
void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    handle_->font = font;
    w->setFont(platform::ui::ToQFont(font));
    if (redraw) {
        w->update();
    }
}

CFont* CWnd::GetFont() const {
    return GetSafeHwnd() != nullptr ? handle_->font : nullptr;
}

CWnd* CWnd::SetFocus() {
    // Must be read before the focus moves, or the result would be this window.
    CWnd* previous = GetFocus();
    if (QWidget* w = GetWidget()) {
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    return platform::ui::HandlerOf(QApplication::focusWidget());
}

void CWnd::SetIcon(HICON icon, BOOL /*bigIcon*/) {
    QWidget* w = GetWidget();
    if (w == nullptr || icon == nullptr || icon->pixels == nullptr || icon->width <= 0 ||
        icon->height <= 0) {
        return;
    }
    // This image only borrows the icon's pixels, four bytes each, so a 16-pixel row takes 64
    // bytes. The copy below gives the window icon data of its own. It is set on the enclosing
    // top-level window, even when called on a control.
    const QImage image(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height,
                       icon->width * 4, QImage::Format_ARGB32);
    // One icon serves as both sizes; the toolkit scales it.
    w->window()->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}
