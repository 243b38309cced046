// The mouse and size messages every widget of the layer hands to its
// handler, and the platform's one-shot mouse-leave tracking.

#include <QMouseEvent>

#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

namespace {

// Qt's buttons() leaves out the button being released, so the flags for a left press hold
// MK_LBUTTON and those for its release do not. Other buttons and modifiers are dropped.
UINT MouseFlags(const QMouseEvent* event) {
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (event->buttons() & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

// The cast cuts toward zero: 10.7 becomes 10 and -0.5 becomes 0.
CPoint ToCPoint(const QPointF& p) {
    return {static_cast<LONG>(p.x()), static_cast<LONG>(p.y())};
}

}  // namespace

void DeliverMouseMove(WidgetHandle& handle, QMouseEvent* event) {
    if (handle.handler != nullptr) {
        handle.handler->OnMouseMove(MouseFlags(event), ToCPoint(event->position()));
    }
}

// Only the left button reaches the handler; other buttons end here.
void DeliverMouseButton(WidgetHandle& handle, QMouseEvent* event, bool down) {
    if (handle.handler == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    if (down) {
        handle.handler->OnLButtonDown(MouseFlags(event), ToCPoint(event->position()));
    } else {
        handle.handler->OnLButtonUp(MouseFlags(event), ToCPoint(event->position()));
    }
}

void DeliverLeave(WidgetHandle& handle) {
    // One leave notification per request, as the platform's tracking gives.
    if (!handle.trackingLeave) {
        return;
    }
    // Cleared before the call, so a handler that asks for tracking again inside OnMouseLeave keeps
    // its new request.
    handle.trackingLeave = false;
    if (handle.handler != nullptr) {
        handle.handler->OnMouseLeave(0, 0);
    }
}

void DeliverResize(WidgetHandle& handle, int width, int height) {
    if (handle.handler != nullptr) {
        handle.handler->OnSize(SIZE_RESTORED, width, height);
    }
}

}  // namespace platform::ui

// Arms the flag that DeliverLeave uses up. TME_LEAVE with TME_CANCEL withdraws a pending request;
// without TME_LEAVE nothing changes, yet the result is still 1.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (request == nullptr || request->hwndTrack == nullptr || !request->hwndTrack->Exists()) {
        return 0;
    }
    if (request->dwFlags & TME_LEAVE) {
        request->hwndTrack->trackingLeave = !(request->dwFlags & TME_CANCEL);
    }
    return 1;
}
