#pragma once
// What a backend supplies for CDC (private to the layer): the surface a
// context draws on. dc.cpp keeps the context's settings and selections once
// and hands each drawing call to the surface, which reads them from the
// context; a surface that hands each change to the toolkit as it happens
// (the platform's device context) overrides the base's do-nothing calls.

#include <memory>
#include <string_view>

#include "platform/ui/dc.h"

namespace platform::ui {

class DrawingSurface {
  public:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;
    virtual ~DrawingSurface();

    // False for a surface that only measures.
    virtual bool CanDraw() const = 0;
    // The settings a context starts with; the base leaves CDC's defaults.
    virtual void StartingSettings(COLORREF* /*text*/, COLORREF* /*back*/, int* /*mode*/) const {}
    // Each change of the context's settings and selections.
    virtual void TextColorChanged(COLORREF /*color*/) {}
    virtual void BkColorChanged(COLORREF /*color*/) {}
    virtual void BkModeChanged(int /*mode*/) {}
    virtual void Selected(const CPen& /*pen*/) {}
    virtual void Selected(const CBrush& /*brush*/) {}
    virtual void Selected(const CFont& /*font*/) {}

    // The drawing calls, with the context's selections read from dc.
    virtual BOOL Rectangle(const CDC& dc, int left, int top, int right, int bottom) = 0;
    virtual BOOL RoundRect(const CDC& dc, int left, int top, int right, int bottom,
                           int ellipseWidth, int ellipseHeight) = 0;
    virtual void FillRect(const CRect& rect, const CBrush* brush) = 0;
    virtual void FillSolidRect(const CRect& rect, COLORREF color) = 0;
    // Called with the mode and every rectangle's vertices checked.
    virtual BOOL GradientFill(const GradientVertex* vertices, ULONG vertexCount,
                              const GradientRect* mesh, ULONG meshCount, ULONG mode) = 0;
    virtual int DrawText(const CDC& dc, std::u16string_view text, CRect* rect, UINT format) = 0;
    virtual CSize GetTextExtent(const CDC& dc, std::u16string_view text) const = 0;
};

namespace native {
// A surface that measures only, on the screen's metrics (CDC's default).
std::unique_ptr<DrawingSurface> MeasuringSurface();
}  // namespace native

}  // namespace platform::ui
