// The colour query's answer carried into the palette of the widgets the
// toolkit paints itself (edit fields, lists, check boxes, push buttons).

#include <QPainter>

#include "platform/ui/color_native.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

namespace {

void ApplyAnswer(WidgetHandle& handle, QWidget* widget, COLORREF textColor, const QColor& back) {
    QPalette palette = widget->palette();
    const QColor text = ToQColor(textColor);
    // Disabled text keeps the toolkit's grey, as disabled controls do on the
    // platform; but for check boxes and drop-down lists, which stand
    // disabled with the values the window shows (a rating's colour band, a
    // card's text) and keep their disabled box and arrow.
    const bool showsValue =
        handle.kind == ControlKind::kCheckBox || handle.kind == ControlKind::kComboBox;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group == QPalette::Disabled && !showsValue) {
            continue;
        }
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, back);
        if (handle.kind != ControlKind::kCheckBox && handle.kind != ControlKind::kPushButton) {
            // A check box keeps its box; only the area around it takes the brush.
            palette.setColor(group, QPalette::Base, back);
            palette.setColor(group, QPalette::Button, back);
        }
    }
    handle.coloured = true;
    if (palette != widget->palette()) {
        widget->setPalette(palette);
    }
}

}  // namespace

void ApplyColourQuery(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget,
                      QWidget* fillTarget) {
    if (handle->handler == nullptr || ParentHandler(*handle) == nullptr) {
        return;
    }
    HostDC dc(nullptr, *handle);
    CBrush* brush = AskParentColour(*handle, dc);
    if (brush == nullptr) {
        if (handle->coloured) {
            handle->coloured = false;
            widget->setPalette(QPalette());
        }
        return;
    }
    const bool solid = brush->GetSafeHandle() != nullptr && !brush->IsHollow();
    const QColor back = solid ? ToQColor(brush->GetColor()) : QColor(Qt::transparent);
    const bool unchanged = handle->coloured && handle->colouredText == dc.GetTextColor() &&
                           handle->colouredSolid == solid &&
                           (!solid || handle->colouredBack == brush->GetColor());
    if (!unchanged) {
        ApplyAnswer(*handle, widget, dc.GetTextColor(), back);
        handle->colouredText = dc.GetTextColor();
        handle->colouredBack = solid ? brush->GetColor() : 0;
        handle->colouredSolid = solid;
    }
    if (fillTarget != nullptr && solid) {
        QPainter painter(fillTarget);
        painter.fillRect(fillTarget->rect(), back);
    }
}

}  // namespace platform::ui

// The desktop's colours are no scheme of the platform's kind: the layer's
// classic values stand.
std::optional<COLORREF> platform::ui::native::SystemColor(int /*index*/) {
    return std::nullopt;
}
