// CDC over the platform's device context: GDI draws with its own pixel rules,
// so each call hands the descriptions' objects to the matching GDI call.

#include "platform/ui/win32/gdi_objects.h"
// gdi_objects.h first: see win32.h.
#include <climits>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/dc_native.h"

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

// Draws on the platform's context (which must outlive the surface), and
// puts back what it had selected when the surface goes. Without one, a
// context of its own that measures only, on the screen's metrics. Each
// setting and selection goes to the context as the CDC makes it.
class HdcSurface final : public platform::ui::DrawingSurface {
  public:
    explicit HdcSurface(HDC hdc) : hdc_(hdc) {
        if (hdc_ != nullptr) {
            savedState_ = ::SaveDC(hdc_);
            canDraw_ = true;
        } else {
            hdc_ = ::CreateCompatibleDC(nullptr);
            ownsDc_ = hdc_ != nullptr;
        }
    }
    ~HdcSurface() override {
        if (ownsDc_) {
            ::DeleteDC(hdc_);
        } else if (hdc_ != nullptr && savedState_ != 0) {
            ::RestoreDC(hdc_, savedState_);
        }
    }

    HDC hdc() const { return hdc_; }

    bool CanDraw() const override { return canDraw_; }
    void StartingSettings(COLORREF* text, COLORREF* back, int* mode) const override {
        if (hdc_ != nullptr) {
            *text = ::GetTextColor(hdc_);
            *back = ::GetBkColor(hdc_);
            *mode = ::GetBkMode(hdc_);
        }
    }
    void TextColorChanged(COLORREF color) override {
        if (hdc_ != nullptr) {
            ::SetTextColor(hdc_, color);
        }
    }
    void BkColorChanged(COLORREF color) override {
        if (hdc_ != nullptr) {
            ::SetBkColor(hdc_, color);
        }
    }
    void BkModeChanged(int mode) override {
        if (hdc_ != nullptr) {
            ::SetBkMode(hdc_, mode);
        }
    }
    void Selected(const CPen& pen) override { Select(NativePen(pen)); }
    void Selected(const CBrush& brush) override { Select(NativeBrush(brush)); }
    void Selected(const CFont& font) override { Select(NativeFont(&font)); }

    BOOL Rectangle(const CDC& dc, int left, int top, int right, int bottom) override;
    BOOL RoundRect(const CDC& dc, int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight) override;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    BOOL GradientFill(const platform::ui::GradientVertex* vertices, ULONG vertexCount,
                      const platform::ui::GradientRect* mesh, ULONG meshCount, ULONG mode) override;
    int DrawText(const CDC& dc, std::u16string_view text, CRect* rect, UINT format) override;
    CSize GetTextExtent(const CDC& dc, std::u16string_view text) const override;

  private:
    void Select(HGDIOBJ object) {
        if (hdc_ != nullptr) {
            ::SelectObject(hdc_, object);
        }
    }

    HDC hdc_ = nullptr;
    int savedState_ = 0;  // SaveDC's, for RestoreDC
    bool ownsDc_ = false;
    bool canDraw_ = false;
};

}  // namespace

namespace platform::ui {

std::unique_ptr<DrawingSurface> SurfaceOn(HDC hdc) {
    return std::make_unique<HdcSurface>(hdc);
}

HDC HdcOf(const CDC& dc) {
    return static_cast<const HdcSurface&>(dc.Surface()).hdc();
}

std::unique_ptr<DrawingSurface> native::MeasuringSurface() {
    return SurfaceOn(nullptr);
}

}  // namespace platform::ui

BOOL HdcSurface::Rectangle(const CDC& /*dc*/, int left, int top, int right, int bottom) {
    return canDraw_ ? ::Rectangle(hdc_, left, top, right, bottom) : 0;
}

BOOL HdcSurface::RoundRect(const CDC& /*dc*/, int left, int top, int right, int bottom,
                           int ellipseWidth, int ellipseHeight) {
    return canDraw_ ? ::RoundRect(hdc_, left, top, right, bottom, ellipseWidth, ellipseHeight) : 0;
}

void HdcSurface::FillRect(const CRect& rect, const CBrush* brush) {
    // An inverted rectangle fills nothing, whichever way the platform would turn it.
    if (!canDraw_ || brush == nullptr || rect.IsRectEmpty()) {
        return;
    }
    const RECT area = ToRect(rect);
    ::FillRect(hdc_, &area, NativeBrush(*brush));
}

void HdcSurface::FillSolidRect(const CRect& rect, COLORREF color) {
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

BOOL HdcSurface::GradientFill(const platform::ui::GradientVertex* vertices, ULONG vertexCount,
                              const platform::ui::GradientRect* mesh, ULONG meshCount, ULONG mode) {
    std::vector<GRADIENT_RECT> rects(meshCount);
    for (ULONG m = 0; m < meshCount; ++m) {
        rects[m] = {mesh[m].UpperLeft, mesh[m].LowerRight};
    }
    std::vector<TRIVERTEX> points(vertexCount);
    for (ULONG v = 0; v < vertexCount; ++v) {
        const auto& from = vertices[v];
        points[v] = {from.x, from.y, from.Red, from.Green, from.Blue, from.Alpha};
    }
    return ::GradientFill(hdc_, points.data(), vertexCount, rects.data(), meshCount, mode);
}

int HdcSurface::DrawText(const CDC& /*dc*/, std::u16string_view text, CRect* rect, UINT format) {
    if (hdc_ == nullptr) {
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

CSize HdcSurface::GetTextExtent(const CDC& /*dc*/, std::u16string_view text) const {
    if (hdc_ == nullptr) {
        return {0, 0};
    }
    SIZE size{};
    ::GetTextExtentPoint32W(hdc_, WideText(text), WideLength(text), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(hdc_, &metrics);
    return {size.cx, metrics.tmHeight};
}
