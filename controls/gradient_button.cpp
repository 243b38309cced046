/*
 * Paints an owner-drawn push button from state prepared ahead of the paint. Attaching the window
 * takes its caption, pens, geometry and system colours, and DrawItem then layers gradient, frames,
 * border and text from them. A change of scale rebuilds the pens first and the geometry after,
 * because the geometry is measured in the line width the pens use. Mouse and caption messages only
 * update state and ask for a repaint.
 */
#include "controls/gradient_button.h"

#include "controls/dpi_scale.h"

namespace {

// DT_CENTER | DT_VCENTER | DT_SINGLELINE: one line, centred both ways, '&' marks the mnemonic.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
static_assert(kCaptionFormat == 37);

constexpr COLORREF kAccentColor = RGB(64, 192, 255);
constexpr COLORREF kBorderColor = RGB(155, 172, 184);
constexpr COLORREF kFocusColor = RGB(176, 224, 230);
constexpr COLORREF kHoverColor = RGB(159, 178, 255);
// The border's corner ellipse at 96 pixels per inch.
constexpr int kCorner = 5;

// A gradient vertex carries 16-bit channels; an 8-bit channel c becomes c * 256.
void SetVertexColor(TRIVERTEX& vertex, COLORREF color) {
    // The shift keeps the largest channel within 16 bits: 255 becomes 65280.
    vertex.Red = static_cast<COLOR16>(GetRValue(color) << 8);
    vertex.Green = static_cast<COLOR16>(GetGValue(color) << 8);
    vertex.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
    vertex.Alpha = 0;
}

}  // namespace

CGradientButton::CGradientButton()
    : topColor_(GetSysColor(COLOR_BTNHIGHLIGHT)), bottomColor_(GetSysColor(COLOR_3DLIGHT)) {
    SetGradientColors(topColor_, bottomColor_);
}

CGradientButton::~CGradientButton() {
    accentPen_.DeleteObject();
    borderPen_.DeleteObject();
    focusPen_.DeleteObject();
    hoverPen_.DeleteObject();
}

// Both vertex pairs get the same two colours in opposite order, so DrawItem turns the gradient
// over just by picking the other pair. Only colours are written, never positions, so this and
// UpdateGeometry may run in either order. It does not repaint.
int CGradientButton::SetGradientColors(COLORREF top, COLORREF bottom) {
    SetVertexColor(normal_[0], top);
    SetVertexColor(normal_[1], bottom);
    SetVertexColor(pressed_[0], bottom);
    SetVertexColor(pressed_[1], top);
    return 1;
}

// Reads line_, so TakeScale must have run for the current scale. With line_ 2 and a client of 100
// by 30, the gradient runs from (2, 2) to (98, 28) and the text shifts by (2, 2), leaving the
// outermost line to the border.
int CGradientButton::UpdateGeometry(const CRect& client) {
    shiftedText_ = client;
    shiftedText_.OffsetRect(line_, line_);
    outerFrame_ = client;
    outerFrame_.DeflateRect(line_);
    innerFrame_ = client;
    innerFrame_.DeflateRect(2 * line_);
    for (TRIVERTEX* pair : {normal_, pressed_}) {
        pair[0].x = client.left + line_;
        pair[0].y = client.top + line_;
        pair[1].x = client.right - line_;
        pair[1].y = client.bottom - line_;
    }
    return 1;
}

// At 144 DPI line_ is (144 + 48) / 96 = 2 and corner_ is (720 + 48) / 96 = 8, so the pens are two
// pixels wide and use PS_INSIDEFRAME.
void CGradientButton::TakeScale() {
    const UINT dpi = GetDpiForWindow();
    line_ = ScaledPixels(1, dpi);
    corner_ = ScaledPixels(kCorner, dpi);
    // Width 0 is the one-pixel line; a wider one stays inside its frame, as
    // the one-pixel line does.
    const int style = line_ > 1 ? PS_INSIDEFRAME : PS_SOLID;
    const int width = line_ > 1 ? line_ : 0;
    // The rows hold references, so the loop rebuilds the member pens themselves.
    const struct {
        CPen& pen;
        COLORREF color;
    } pens[] = {{accentPen_, kAccentColor},
                {borderPen_, kBorderColor},
                {focusPen_, kFocusColor},
                {hoverPen_, kHoverColor}};
    for (const auto& p : pens) {
        // This runs again at each change of scale, so the old pen is released before its member
        // takes a new one.
        p.pen.DeleteObject();
        p.pen.CreatePen(style, width, p.color);
    }
}

void CGradientButton::PreSubclassWindow() {
    // The button type is one value spread over several bits, so the old type is cleared before
    // owner-draw is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
    text_ = GetWindowText();
    TakeScale();
    CRect client;
    GetClientRect(&client);
    UpdateGeometry(client);
    disabledTextColor_ = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    embossColor_ = GetSysColor(COLOR_BTNHIGHLIGHT);
}

void CGradientButton::OnDpiChangedAfterParent() {
    TakeScale();
    CRect client;
    GetClientRect(&client);
    UpdateGeometry(client);
    Redraw();
}

// Rectangle also fills with the selected brush, so the caller must have the null brush selected or
// the gradient would be painted over. The previous pen goes back so that the member pen is not
// left selected in the context when it is later deleted.
void CGradientButton::Outline(CDC& dc, CPen& pen, const CRect& rect) {
    CPen* previous = dc.SelectObject(&pen);
    dc.Rectangle(rect);
    dc.SelectObject(previous);
}

void CGradientButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (drawItem == nullptr || drawItem->hDC == nullptr) {
        return;
    }
    CDC& dc = *drawItem->hDC;
    const CRect item = drawItem->rcItem;
    const bool pressed = (drawItem->itemState & ODS_SELECTED) != 0;
    const bool focused = (drawItem->itemState & ODS_FOCUS) != 0;
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;

    dc.SetBkMode(TRANSPARENT);
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);

    if (pressed) {
        // Two vertices and one rectangle: gradientRect_ names vertices 0 and 1 as its opposite
        // corners.
        dc.GradientFill(pressed_, 2, &gradientRect_, 1, GRADIENT_FILL_RECT_V);
    } else {
        dc.GradientFill(normal_, 2, &gradientRect_, 1, GRADIENT_FILL_RECT_V);
        // Later outlines cover earlier ones: hovering wins over focus.
        if (focused || hover_.IsHovered()) {
            // Focus alone leaves accent inside and focus colour outside; with hovering the final
            // pair is hover colour inside and accent outside. A pressed button gets neither frame.
            Outline(dc, accentPen_, innerFrame_);
            if (focused) {
                Outline(dc, focusPen_, outerFrame_);
            }
            if (hover_.IsHovered()) {
                Outline(dc, accentPen_, outerFrame_);
                Outline(dc, hoverPen_, innerFrame_);
            }
        }
    }

    CPen* previousPen = dc.SelectObject(&borderPen_);
    dc.RoundRect(item, CPoint(corner_, corner_));
    dc.SelectObject(previousPen);

    DrawButtonText(&dc, item, pressed, disabled);
    dc.SelectObject(previousBrush);
}

// Disabled is tested before pressed, so a disabled button always gets the embossed pair. The
// enabled branches set no text colour and use the one already in the context.
int CGradientButton::DrawButtonText(CDC* dc, const CRect& item, bool pressed, bool disabled) {
    if (dc == nullptr || text_.empty()) {
        return 0;
    }
    CRect shifted = shiftedText_;
    CRect normal = item;
    if (disabled) {
        // The light copy one pixel down and right reads as text pressed into the face.
        dc->SetTextColor(embossColor_);
        dc->DrawText(text_, &shifted, kCaptionFormat);
        dc->SetTextColor(disabledTextColor_);
        dc->DrawText(text_, &normal, kCaptionFormat);
    } else if (pressed) {
        dc->DrawText(text_, &shifted, kCaptionFormat);
    } else {
        dc->DrawText(text_, &normal, kCaptionFormat);
    }
    return 1;
}

void CGradientButton::Redraw() {
    // Before a window is attached there is nothing to invalidate; the stored state shows at the
    // first paint.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(1);
    }
}

void CGradientButton::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    if (hover_.OnMouseMove(*this)) {
        Redraw();
    }
}

LRESULT CGradientButton::OnMouseLeave(WPARAM, LPARAM) {
    if (hover_.OnMouseLeave()) {
        Redraw();
    }
    return 0;
}

LRESULT CGradientButton::OnSetText(std::u16string_view text) {
    text_ = text;
    Redraw();
    return 0;
}

void CGradientButton::OnSize(UINT type, int cx, int cy) {
    CButton::OnSize(type, cx, cy);
}

// Skips the base class's erase, so no background flashes up before DrawItem paints the gradient.
BOOL CGradientButton::OnEraseBkgnd(CDC*) {
    return 0;
}
