// CDC on every backend: the settings and the objects selected, kept once;
// the drawing itself is the surface's (dc_native.h).

#include "platform/ui/dc.h"

#include "platform/ui/dc_native.h"

using platform::ui::DrawingSurface;

platform::ui::DrawingSurface::~DrawingSurface() = default;

// Delegates, so a measuring context takes its starting objects and settings the same way as a
// drawing one.
CDC::CDC() : CDC(platform::ui::native::MeasuringSurface()) {}

CDC::CDC(std::unique_ptr<DrawingSurface> surface)
    : surface_(std::move(surface)),
      pen_(GetStockPen(BLACK_PEN)),
      brush_(GetStockBrush(WHITE_BRUSH)),
      font_(GetStockFont(SYSTEM_FONT)) {
    // What the surface was handed with, so that the first Set* answers with
    // the values it replaces. The objects named are a new context's; the
    // first SelectObject of each kind makes the names and the surface agree.
    surface_->StartingSettings(&textColor_, &bkColor_, &bkMode_);
}

// Defined here because the header only forward declares DrawingSurface, and unique_ptr needs the
// complete type to delete it.
CDC::~CDC() = default;

bool CDC::CanDraw() const {
    return surface_->CanDraw();
}

// A mode other than the two known ones changes neither the field nor the surface, yet the current
// mode is still returned, so a caller can always put back what it got.
int CDC::SetBkMode(int mode) {
    const int previous = bkMode_;
    if (mode == TRANSPARENT || mode == OPAQUE) {
        bkMode_ = mode;
        surface_->BkModeChanged(mode);
    }
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = textColor_;
    textColor_ = color;
    surface_->TextColorChanged(color);
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = bkColor_;
    bkColor_ = color;
    surface_->BkColorChanged(color);
    return previous;
}

// Null selects nothing and just returns the current pen. The context keeps the bare pointer and
// never deletes it, so a pen must stay alive until another is selected in its place.
CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = pen_;
    if (pen != nullptr) {
        pen_ = pen;
        surface_->Selected(*pen);
    }
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = brush_;
    if (brush != nullptr) {
        brush_ = brush;
        surface_->Selected(*brush);
    }
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = font_;
    if (font != nullptr) {
        font_ = font;
        surface_->Selected(*font);
    }
    return previous;
}

// Null gives null here, not the current object as in the typed overloads, since without an object
// there is no kind to choose by. The casts pick the typed overload; without them the call would
// come back to this one.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    switch (object->GetKind()) {
        case CGdiObject::Kind::kPen:
            return SelectObject(static_cast<CPen*>(object));
        case CGdiObject::Kind::kBrush:
            return SelectObject(static_cast<CBrush*>(object));
        case CGdiObject::Kind::kFont:
            return SelectObject(static_cast<CFont*>(object));
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    return SelectObject(GetStockObject(index));
}

// The surface is handed the context too, through which it can read the current pen and brush;
// FillRect needs no context because its brush is an argument.
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return surface_->Rectangle(*this, left, top, right, bottom);
}

BOOL CDC::Rectangle(const CRect& rect) {
    return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return surface_->RoundRect(*this, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

// The point is the size of the whole corner ellipse, x its width and y its height: (10, 6) rounds
// each corner over 5 across and 3 down.
BOOL CDC::RoundRect(const CRect& rect, CPoint ellipse) {
    return RoundRect(rect.left, rect.top, rect.right, rect.bottom, ellipse.x, ellipse.y);
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
    surface_->FillRect(rect, brush);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    surface_->FillSolidRect(rect, color);
}

// Every rectangle is checked before the surface is called, so one bad index means that nothing is
// drawn, not even the rectangles before it. With 4 vertices, indices 0 to 3 pass and 4 returns 0.
BOOL CDC::GradientFill(const platform::ui::GradientVertex* vertices, ULONG vertexCount,
                       const platform::ui::GradientRect* mesh, ULONG meshCount, ULONG mode) {
    if (!CanDraw() || vertices == nullptr || mesh == nullptr ||
        (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
        return 0;
    }
    for (ULONG m = 0; m < meshCount; ++m) {
        // Checked here: the platform would read past the vertices given.
        if (mesh[m].UpperLeft >= vertexCount || mesh[m].LowerRight >= vertexCount) {
            return 0;
        }
    }
    return surface_->GradientFill(vertices, vertexCount, mesh, meshCount, mode);
}

// rect is both input and output, as DT_CALCRECT moves its edges; without one the height returned
// is 0.
int CDC::DrawText(std::u16string_view text, CRect* rect, UINT format) {
    return rect != nullptr ? surface_->DrawText(*this, text, rect, format) : 0;
}

CSize CDC::GetTextExtent(std::u16string_view text) const {
    return surface_->GetTextExtent(*this, text);
}
