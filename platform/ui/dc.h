#pragma once
// A drawing context over the backend's surface: the GDI calls the owner-drawn
// controls make, with GDI's pixel rules (right and bottom edges exclusive,
// width-0 pens one pixel wide, no anti-aliasing).

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/types.h"

// The Win32 backend's own files have the platform's (types.h says why).
#if !defined(GAFFER_WIN32_HEADERS)
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

// GradientFill's vertices and rectangles: TRIVERTEX and GRADIENT_RECT to
// code above the layer, the layer's names where the platform's stand.
inline constexpr ULONG GRADIENT_FILL_RECT_H = 0;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 1;
#endif

namespace platform::ui {
class DrawingSurface;  // what the context draws on: the backend's, see dc_native.h

struct GradientVertex {
    LONG x = 0;
    LONG y = 0;
    COLOR16 Red = 0;
    COLOR16 Green = 0;
    COLOR16 Blue = 0;
    COLOR16 Alpha = 0;
};
struct GradientRect {
    ULONG UpperLeft = 0;
    ULONG LowerRight = 0;
};
}  // namespace platform::ui
#if !defined(GAFFER_WIN32_HEADERS)
using TRIVERTEX = platform::ui::GradientVertex;
using GRADIENT_RECT = platform::ui::GradientRect;
#endif

class CDC {
  public:
    // A context that measures only, on the screen's metrics.
    CDC();
    // Draws on the backend's surface (a painter, the platform's device
    // context), which puts back what it changed when the context goes.
    explicit CDC(std::unique_ptr<platform::ui::DrawingSurface> surface);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    bool CanDraw() const;
    // The backend's side (the layer's own use).
    platform::ui::DrawingSurface& Surface() const { return *surface_; }

    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }

    // Each returns the object selected before.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return pen_; }
    CBrush* GetCurrentBrush() const { return brush_; }
    CFont* GetCurrentFont() const { return font_; }

    // Outline in the current pen, inside filled with the current brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& rect);
    // Corners are quarters of an ellipse of the given size.
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(const CRect& rect, CPoint ellipse);
    void FillRect(const CRect& rect, const CBrush* brush);
    void FillSolidRect(const CRect& rect, COLORREF color);
    BOOL GradientFill(const platform::ui::GradientVertex* vertices, ULONG vertexCount,
                      const platform::ui::GradientRect* mesh, ULONG meshCount, ULONG mode);

    // Returns the height of the text drawn (or measured, with DT_CALCRECT,
    // which then moves rect's right and bottom edges instead of drawing).
    // An '&' underlines the next character unless DT_NOPREFIX; "&&" is one '&'.
    int DrawText(std::u16string_view text, CRect* rect, UINT format);
    // Width of the text and the font's cell height, no prefix processing.
    CSize GetTextExtent(std::u16string_view text) const;

  private:
    std::unique_ptr<platform::ui::DrawingSurface> surface_;
    CPen* pen_;
    CBrush* brush_;
    CFont* font_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
};

using LPDC = CDC*;
