// What the layer paints itself: owner-drawn controls through their handler's
// DrawItem, labels and frames through the colour query.

#include <QAbstractButton>

#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

// The control's font is selected at once, so measuring and drawing through this context both use
// it.
HostDC::HostDC(QPainter* painter, const WidgetHandle& handle) : CDC(PainterSurface(painter)) {
    SelectObject(handle.font);
}

// The context draws through the painter, so the painter has to be built first and outlive it.
HostPaint::HostPaint(const WidgetHandle& handle, QWidget* widget)
    : painter(widget), dc(&painter, handle) {}

// The parent may set text colours and the background mode on dc while it answers, so callers ask
// before they draw text. A null result means no brush: a handler is lacking or the parent gave
// none. A dialog counts as its own parent here.
CBrush* AskParentColour(const WidgetHandle& handle, CDC& dc) {
    CWnd* self = handle.handler;
    CWnd* parent = ParentHandler(handle);
    if (self == nullptr || parent == nullptr) {
        return nullptr;
    }
    return parent->OnCtlColor(&dc, self, CtlColorKind(handle));
}

// Erases first, then asks the parent for colours, then lets the control draw, all on one painter
// so that the later steps paint over the earlier ones.
void PaintOwnerDraw(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget) {
    CWnd* self = handle->handler;
    if (self == nullptr) {
        return;
    }
    HostPaint paint(*handle, widget);
    {
        // Erasing has a context of its own: what it selects stays out of DrawItem's.
        HostDC erase(&paint.painter, *handle);
        self->OnEraseBkgnd(&erase);
    }
    // The returned brush is not used; the call is made for what the parent sets on the context
    // that DrawItem then receives.
    AskParentColour(*handle, paint.dc);
    DRAWITEMSTRUCT dis;
    dis.CtlType = handle->kind == ControlKind::kStatic ? ODT_STATIC : ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(handle->id);
    dis.hwndItem = self;
    dis.hDC = &paint.dc;
    dis.rcItem = CRect(0, 0, widget->width(), widget->height());
    // Labels come through here too and are no buttons, so they never report ODS_SELECTED.
    if (const auto* button = dynamic_cast<const QAbstractButton*>(widget)) {
        if (button->isDown()) {
            dis.itemState |= ODS_SELECTED;
        }
    }
    if (widget->hasFocus()) {
        dis.itemState |= ODS_FOCUS;
    }
    if (!widget->isEnabled()) {
        dis.itemState |= ODS_DISABLED;
    }
    self->DrawItem(&dis);
}

// The type bits choose alignment and wrapping, then the single flags add to that. SS_CENTER with
// SS_CENTERIMAGE, for example, gives DT_CENTER, DT_WORDBREAK, DT_SINGLELINE and DT_VCENTER
// together.
UINT StaticTextFormat(DWORD style) {
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format = DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format = DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_LEFTNOWORDWRAP:
            format = DT_LEFT;
            break;
        default:
            format = DT_LEFT | DT_WORDBREAK;
            break;
    }
    if (style & SS_NOPREFIX) {
        format |= DT_NOPREFIX;
    }
    if (style & SS_CENTERIMAGE) {
        format |= DT_SINGLELINE | DT_VCENTER;
    }
    if (style & SS_PATHELLIPSIS) {
        format |= DT_SINGLELINE | DT_PATH_ELLIPSIS;
    }
    return format;
}

void PaintStatic(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget) {
    HostPaint paint(*handle, widget);
    CDC& dc = paint.dc;
    CBrush* brush = AskParentColour(*handle, dc);
    const CRect client(0, 0, widget->width(), widget->height());
    // With a brush, the colours the parent set on dc stand; without one, the palette's text colour
    // is used and the background is left as it is.
    if (brush != nullptr) {
        dc.FillRect(client, brush);
    } else {
        dc.SetTextColor(FromQColor(widget->palette().color(QPalette::WindowText)));
        dc.SetBkMode(TRANSPARENT);
    }
    // Comes after the parent's answer so that grey wins over any colour the parent chose.
    if (!widget->isEnabled()) {
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    }
    const UINT format = StaticTextFormat(handle->style);
    CRect area = client;
    dc.DrawText(handle->text, &area, format);
}

void PaintGroupBox(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget) {
    HostPaint paint(*handle, widget);
    CDC& dc = paint.dc;
    CBrush* brush = AskParentColour(*handle, dc);
    if (brush == nullptr) {
        dc.SetTextColor(FromQColor(widget->palette().color(QPalette::WindowText)));
        dc.SetBkMode(TRANSPARENT);
    }
    // The frame runs through the middle of the first text line, text or not.
    const LONG lineHeight = dc.GetTextExtent(u"0").cy;
    const LONG top = lineHeight / 2;
    const LONG w = widget->width();
    const LONG h = widget->height();
    CPen shadow(PS_SOLID, 0, GetSysColor(COLOR_BTNSHADOW));
    CPen highlight(PS_SOLID, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.SelectStockObject(NULL_BRUSH);
    CPen* old = dc.SelectObject(&shadow);
    // Two outlines one pixel apart, the light one down and to the right of the dark one, make the
    // etched look.
    dc.Rectangle(0, top, w - 1, h - 1);
    dc.SelectObject(&highlight);
    dc.Rectangle(1, top + 1, w, h);
    // Both pens are destroyed before the context, so neither may stay selected in it.
    dc.SelectObject(old);
    if (!handle->text.empty()) {
        // DT_CALCRECT only measures. A text 40 wide gets an area from 9 to 51, which the brush
        // fills to cover the frame behind it; the text itself starts at 10.
        CRect measure(0, 0, 0, 0);
        dc.DrawText(handle->text, &measure, DT_SINGLELINE | DT_CALCRECT);
        CRect textArea(9, 0, 9 + measure.Width() + 2, lineHeight);
        if (brush != nullptr) {
            dc.FillRect(textArea, brush);
        }
        if (!widget->isEnabled()) {
            dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        }
        textArea.left += 1;
        dc.DrawText(handle->text, &textArea, DT_SINGLELINE | DT_LEFT);
    }
}

}  // namespace platform::ui
