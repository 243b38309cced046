// The binding of the toolkit's widgets to their handles: which handler a
// widget's messages go to, what a control's kind and style make of it, and
// notifications on their way to the parent.

#include <QLineEdit>

#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

Host::~Host() {
    handle_->widget = nullptr;
    handle_->trackingLeave = false;
}

std::shared_ptr<WidgetHandle> HandleOf(const QWidget* widget) {
    if (const auto* host = dynamic_cast<const Host*>(widget)) {
        return host->handle();
    }
    return nullptr;
}

CWnd* HandlerOf(const QWidget* widget) {
    const auto handle = HandleOf(widget);
    return handle ? handle->handler : nullptr;
}

CWnd* ParentHandler(const WidgetHandle& handle) {
    if (handle.widget == nullptr) {
        return nullptr;
    }
    if (handle.kind == ControlKind::kDialog) {
        return handle.handler;  // the dialog answers its own query
    }
    return HandlerOf(handle.widget->parentWidget());
}

bool IsOwnerDraw(const WidgetHandle& handle) {
    switch (handle.kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
            return (handle.style & BS_TYPEMASK) == BS_OWNERDRAW;
        case ControlKind::kStatic:
            return (handle.style & SS_TYPEMASK) == SS_OWNERDRAW;
        default:
            return false;
    }
}

UINT CtlColorKind(const WidgetHandle& handle) {
    switch (handle.kind) {
        case ControlKind::kDialog:
            return CTLCOLOR_DLG;
        case ControlKind::kPushButton:
            return CTLCOLOR_BTN;
        case ControlKind::kEdit: {
            // Read-only and disabled fields ask as labels do, as on the platform.
            const bool enabled = handle.widget != nullptr && handle.widget->isEnabled();
            return (!enabled || (handle.style & ES_READONLY)) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
        }
        case ControlKind::kListBox:
        case ControlKind::kComboBox:
            return CTLCOLOR_LISTBOX;
        case ControlKind::kCheckBox:
            // An owner-drawn button asks as a push button.
            return (handle.style & BS_TYPEMASK) == BS_OWNERDRAW ? CTLCOLOR_BTN : CTLCOLOR_STATIC;
        case ControlKind::kGroupBox:
        case ControlKind::kStatic:
            return CTLCOLOR_STATIC;
    }
    return CTLCOLOR_STATIC;
}

void Notify(const std::shared_ptr<WidgetHandle>& handle, UINT code) {
    if (!handle || handle->widget == nullptr) {
        return;
    }
    // Keep the handle alive: a handler may destroy the window it came from.
    const std::shared_ptr<WidgetHandle> keep = handle;
    if (code == BN_CLICKED && keep->handler != nullptr && keep->handler->OnClicked()) {
        return;
    }
    if (CWnd* parent =
            HandlerOf(keep->widget != nullptr ? keep->widget->parentWidget() : nullptr)) {
        parent->OnCommand(static_cast<UINT>(keep->id), code);
    }
}

void ApplyStyle(WidgetHandle& handle) {
    QWidget* w = handle.widget;
    if (w == nullptr) {
        return;
    }
    switch (handle.kind) {
        case ControlKind::kStatic:
            // A label without SS_NOTIFY lets the mouse through to what lies beneath.
            w->setAttribute(Qt::WA_TransparentForMouseEvents, !(handle.style & SS_NOTIFY));
            break;
        case ControlKind::kGroupBox:
            w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            break;
        case ControlKind::kEdit:
            if (auto* edit = dynamic_cast<QLineEdit*>(w)) {
                edit->setReadOnly((handle.style & ES_READONLY) != 0);
                if (handle.style & ES_CENTER) {
                    edit->setAlignment(Qt::AlignCenter);
                } else if ((handle.style & ES_RIGHT) || (handle.exStyle & WS_EX_RIGHT)) {
                    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else {
                    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                }
            }
            break;
        default:
            break;
    }
    w->update();
}

}  // namespace platform::ui
