// A window's state: enabled, visible, its style bits, font, focus and icon,
// and repainting.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/ui/qt/wnd_host.h"

using platform::ui::Native;

using platform::ui::WidgetOf;

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return 0;
    }
    // Read before the change, since the result reports the earlier state. isEnabled() is also
    // false while a parent is disabled.
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable != 0);
    return wasDisabled ? 1 : 0;
}

BOOL CWnd::IsWindowEnabled() const {
    const QWidget* w = WidgetOf(this);
    return w != nullptr && w->isEnabled() ? 1 : 0;
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return 0;
    }
    const bool wasVisible = w->isVisible();
    // Every command but SW_HIDE shows the widget.
    w->setVisible(command != SW_HIDE);
    return wasVisible ? 1 : 0;
}

BOOL CWnd::IsWindowVisible() const {
    const QWidget* w = WidgetOf(this);
    return w != nullptr && w->isVisible() ? 1 : 0;
}

void CWnd::Invalidate(BOOL /*erase*/) {
    if (QWidget* w = WidgetOf(this)) {
        w->update();
    }
}

DWORD CWnd::GetStyle() const {
    const QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return 0;
    }
    DWORD style = Native(handle_.get())->style;
    if (!w->isEnabled()) {
        style |= WS_DISABLED;
    }
    // A child that is not itself hidden counts as visible even while its window is not shown yet;
    // IsWindowVisible says no in that case.
    if (w->isVisible() || (!w->isWindow() && !w->isHidden())) {
        style |= WS_VISIBLE;
    }
    return style;
}

DWORD CWnd::GetExStyle() const {
    return GetSafeHwnd() != nullptr ? Native(handle_.get())->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return 0;
    }
    const DWORD before = GetStyle();
    // A bit in both remove and add ends up set, because add is applied last.
    const DWORD after = (before & ~remove) | add;
    // The widget alone holds these two bits. Stored here as well, they would make GetStyle go on
    // reporting them after the widget had changed.
    Native(handle_.get())->style = after & ~(WS_VISIBLE | WS_DISABLED);
    // The XOR leaves just the bits that changed: removing WS_DISABLED from a disabled window sets
    // it here and enables the widget, while removing it from an enabled one touches nothing.
    if ((before ^ after) & WS_DISABLED) {
        w->setEnabled(!(after & WS_DISABLED));
    }
    if ((before ^ after) & WS_VISIBLE) {
        w->setVisible((after & WS_VISIBLE) != 0);
    }
    // ApplyStyle gets only the handle, so the new style must be stored in it first.
    platform::ui::ApplyStyle(*Native(handle_.get()));
    return before != after ? 1 : 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return;
    }
    handle_->font = font;
    w->setFont(platform::ui::ToQFont(font));
    if (redraw) {
        w->update();
    }
}

CWnd* CWnd::SetFocus() {
    // Asked before the focus moves; afterwards it could name this window itself.
    CWnd* previous = GetFocus();
    if (QWidget* w = WidgetOf(this)) {
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    return platform::ui::HandlerOf(QApplication::focusWidget());
}

// The toolkit draws in pixels of 96 per inch and scales them to the screen
// itself (its device pixel ratio).
UINT CWnd::GetDpiForWindow() const {
    return USER_DEFAULT_SCREEN_DPI;
}

void CWnd::SetIcon(HICON icon, BOOL /*bigIcon*/) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr || icon == nullptr || icon->pixels == nullptr || icon->width <= 0 ||
        icon->height <= 0) {
        return;
    }
    // QImage only wraps the icon's pixels, at four bytes each (a row of 32 takes 128 bytes); the
    // deep copy below detaches the window's icon from that memory. Called on a child, this sets
    // the icon of its top-level window.
    const QImage image(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height,
                       icon->width * 4, QImage::Format_ARGB32);
    // One icon serves as both sizes; the toolkit scales it.
    w->window()->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}
