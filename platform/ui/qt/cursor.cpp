// The standard cursor shapes and the cursor a window shows.

#include <QCursor>

#include "platform/ui/qt/wnd_host.h"

using platform::ui::WidgetOf;

// An HCURSOR points to one of these, so SetCursor can read the shape straight from it.
struct platform::ui::CursorShape {
    Qt::CursorShape shape;
};

using platform::ui::CursorShape;

HCURSOR LoadStandardCursor(int id) {
    // Static, so the returned pointers stay valid for the whole program and callers have nothing
    // to free.
    static const CursorShape arrow{Qt::ArrowCursor};
    static const CursorShape hand{Qt::PointingHandCursor};
    switch (id) {
        case IDC_ARROW:
            return &arrow;
        case IDC_HAND:
            return &hand;
        default:
            return nullptr;
    }
}

void CWnd::SetCursor(HCURSOR cursor) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return;
    }
    handle_->cursor = cursor;
    if (cursor != nullptr) {
        w->setCursor(QCursor(cursor->shape));
    } else {
        // Without a cursor of its own the widget shows its parent's.
        w->unsetCursor();
    }
}
