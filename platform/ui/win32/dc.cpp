// CDC over the platform's device context: GDI draws with its own pixel rules,
// so each call hands the descriptions' objects to the matching GDI call.

#include "platform/ui/win32/gdi_objects.h"
// gdi_objects.h first: see win32.h.
#include <climits>
#include <vector>

#include "platform/ui/dc.h"

using platform::ui::NativeBrush;
using platform::ui::NativeFont;
using platform::ui::NativePen;

namespace {

RECT ToRect(const CRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The text as the wide calls take it: never a null pointer, even when empty
// (DrawTextW then still measures the line's height).
const wchar_t* WideText(std::u16string_view text) {
    return text.empty() ? L"" : reinterpret_cast<const wchar_t*>(text.data());
}

int WideLength(std::u16string_view text) {
    return text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                           : static_cast<int>(text.size());
}

}  // namespace

CDC::CDC(HDC hdc)
    : hdc_(hdc),
      pen_(GetStockPen(BLACK_PEN)),
      brush_(GetStockBrush(WHITE_BRUSH)),
      font_(GetStockFont(SYSTEM_FONT)) {
    if (hdc_ != nullptr) {
        savedState_ = ::SaveDC(hdc_);
        canDraw_ = true;
    } else {
        hdc_ = ::CreateCompatibleDC(nullptr);
        ownsDc_ = hdc_ != nullptr;
    }
    if (hdc_ != nullptr) {
        // What the context was handed with, so that the first Set* answers
        // with the values it replaces. The objects named are a new context's
        // (a control's may have its font selected already); the first
        // SelectObject of each kind makes the names and the context agree.
        textColor_ = ::GetTextColor(hdc_);
        bkColor_ = ::GetBkColor(hdc_);
        bkMode_ = ::GetBkMode(hdc_);
    }
}

CDC::~CDC() {
    if (ownsDc_) {
        ::DeleteDC(hdc_);
    } else if (hdc_ != nullptr && savedState_ != 0) {
        ::RestoreDC(hdc_, savedState_);
    }
}

int CDC::SetBkMode(int mode) {
    const int previous = bkMode_;
    if (mode == TRANSPARENT || mode == OPAQUE) {
        bkMode_ = mode;
        if (hdc_ != nullptr) {
            ::SetBkMode(hdc_, mode);
        }
    }
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = textColor_;
    textColor_ = color;
    if (hdc_ != nullptr) {
        ::SetTextColor(hdc_, color);
    }
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = bkColor_;
    bkColor_ = color;
    if (hdc_ != nullptr) {
        ::SetBkColor(hdc_, color);
    }
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = pen_;
    if (pen != nullptr) {
        pen_ = pen;
        if (hdc_ != nullptr) {
            ::SelectObject(hdc_, NativePen(*pen));
        }
    }
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = brush_;
    if (brush != nullptr) {
        brush_ = brush;
        if (hdc_ != nullptr) {
            ::SelectObject(hdc_, NativeBrush(*brush));
        }
    }
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = font_;
    if (font != nullptr) {
        font_ = font;
        if (hdc_ != nullptr) {
            ::SelectObject(hdc_, NativeFont(font));
        }
    }
    return previous;
}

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
    // The layer's stock descriptions, whose objects are the platform's.
    if (CBrush* brush = GetStockBrush(index)) {
        return SelectObject(brush);
    }
    if (CPen* pen = GetStockPen(index)) {
        return SelectObject(pen);
    }
    return SelectObject(GetStockFont(index));
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return canDraw_ ? ::Rectangle(hdc_, left, top, right, bottom) : 0;
}

BOOL CDC::Rectangle(const CRect& rect) {
    return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return canDraw_ ? ::RoundRect(hdc_, left, top, right, bottom, ellipseWidth, ellipseHeight) : 0;
}

BOOL CDC::RoundRect(const CRect& rect, CPoint ellipse) {
    return RoundRect(rect.left, rect.top, rect.right, rect.bottom, ellipse.x, ellipse.y);
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
    // An inverted rectangle fills nothing, whichever way the platform would turn it.
    if (!canDraw_ || brush == nullptr || rect.IsRectEmpty()) {
        return;
    }
    const RECT area = ToRect(rect);
    ::FillRect(hdc_, &area, NativeBrush(*brush));
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    if (!canDraw_ || rect.IsRectEmpty()) {
        return;
    }
    // An opaque empty text run fills with the background colour and needs no
    // brush per colour; the context's own background colour is kept.
    const RECT area = ToRect(rect);
    const COLORREF background = ::SetBkColor(hdc_, color);
    ::ExtTextOutW(hdc_, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    ::SetBkColor(hdc_, background);
}

BOOL CDC::GradientFill(const platform::ui::GradientVertex* vertices, ULONG vertexCount,
                       const platform::ui::GradientRect* mesh, ULONG meshCount, ULONG mode) {
    if (!canDraw_ || vertices == nullptr || mesh == nullptr ||
        (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
        return 0;
    }
    std::vector<GRADIENT_RECT> rects(meshCount);
    for (ULONG m = 0; m < meshCount; ++m) {
        // Checked here: the platform would read past the vertices given.
        if (mesh[m].UpperLeft >= vertexCount || mesh[m].LowerRight >= vertexCount) {
            return 0;
        }
        rects[m] = {mesh[m].UpperLeft, mesh[m].LowerRight};
    }
    std::vector<TRIVERTEX> points(vertexCount);
    for (ULONG v = 0; v < vertexCount; ++v) {
        const auto& from = vertices[v];
        points[v] = {from.x, from.y, from.Red, from.Green, from.Blue, from.Alpha};
    }
    return ::GradientFill(hdc_, points.data(), vertexCount, rects.data(), meshCount, mode);
}

int CDC::DrawText(std::u16string_view text, CRect* rect, UINT format) {
    if (rect == nullptr || hdc_ == nullptr) {
        return 0;
    }
    RECT area = ToRect(*rect);
    // The text is the caller's and read-only: the platform may not write
    // the shortened form into it.
    const UINT readOnly = format & ~static_cast<UINT>(DT_MODIFYSTRING);
    const int height = ::DrawTextW(hdc_, WideText(text), WideLength(text), &area, readOnly);
    if (format & DT_CALCRECT) {
        *rect = CRect(area.left, area.top, area.right, area.bottom);
    }
    return height;
}

CSize CDC::GetTextExtent(std::u16string_view text) const {
    if (hdc_ == nullptr) {
        return {0, 0};
    }
    SIZE size{};
    ::GetTextExtentPoint32W(hdc_, WideText(text), WideLength(text), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(hdc_, &metrics);
    return {size.cx, metrics.tmHeight};
}
