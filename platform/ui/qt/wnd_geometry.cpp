// Where a window is and how large: its rectangles, coordinate mapping and moves.

#include <QWidget>
#include <algorithm>

#include "platform/ui/qt/wnd_host.h"

using platform::ui::WidgetOf;

void CWnd::GetClientRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    const QWidget* w = WidgetOf(this);
    *rect = w != nullptr ? CRect(0, 0, w->width(), w->height()) : CRect();
}

// Both branches give screen coordinates, with right and bottom one past the last pixel: a frame at
// left 10 and 100 wide ends at 110, whereas QRect::right() would say 109. A window without a
// widget yields an empty rectangle.
void CWnd::GetWindowRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    const QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        *rect = CRect();
        return;
    }
    if (w->isWindow()) {
        const QRect frame = w->frameGeometry();
        *rect = CRect(frame.left(), frame.top(), frame.left() + frame.width(),
                      frame.top() + frame.height());
        return;
    }
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = CRect(origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height());
}

void CWnd::ScreenToClient(CPoint* point) const {
    const QWidget* w = WidgetOf(this);
    if (point == nullptr || w == nullptr) {
        return;
    }
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    // With neither SWP_NOMOVE nor SWP_NOSIZE set, both the position and the size are applied.
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
    if (repaint) {
        Invalidate();
    }
}

BOOL CWnd::SetWindowPos(const CWnd* /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = WidgetOf(this);
    if (w == nullptr) {
        return 0;
    }
    // Negative sizes count as zero for both kinds of window.
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    if (w->isWindow()) {
        // A top-level window is placed by its frame; its size here is the client's.
        if (!(flags & SWP_NOMOVE)) {
            w->move(x, y);
        }
        if (!(flags & SWP_NOSIZE)) {
            // cx and cy include the frame, but resize() takes the inner size, so the frame's share
            // comes off: cx 400 with a frame 416 wide around an inner 400 resizes to 384. The
            // outer max keeps a request smaller than the frame at zero.
            const QRect frame = w->frameGeometry();
            const QRect inner = w->geometry();
            w->resize(std::max(cx - (frame.width() - inner.width()), 0),
                      std::max(cy - (frame.height() - inner.height()), 0));
        }
        return 1;
    }
    // For a child, x and y are relative to the parent widget and there is no frame to subtract.
    if (!(flags & SWP_NOMOVE)) {
        w->move(x, y);
    }
    if (!(flags & SWP_NOSIZE)) {
        w->resize(cx, cy);
    }
    return 1;
}
