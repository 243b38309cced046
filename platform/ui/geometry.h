#pragma once
// Points, sizes and rectangles in pixels. A rectangle's right and bottom edges
// lie just outside it, as everywhere in the platform's drawing calls.

#include "platform/ui/types.h"

struct CPoint {
    LONG x = 0;
    LONG y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(LONG px, LONG py) : x(px), y(py) {}
    constexpr bool operator==(const CPoint&) const = default;
    constexpr void Offset(LONG dx, LONG dy) {
        x += dx;
        y += dy;
    }
};

struct CSize {
    LONG cx = 0;
    LONG cy = 0;

    constexpr CSize() = default;
    constexpr CSize(LONG w, LONG h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    // Position (10, 20) with size (30, 40) gives right 40 and bottom 60.
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x),
          top(topLeft.y),
          right(topLeft.x + size.cx),
          bottom(topLeft.y + size.cy) {}
    constexpr bool operator==(const CRect&) const = default;

    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Inverted rectangles count as empty too, not just those of zero width or height.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // With left 10 and right 40, x = 10 is inside and x = 40 is not, so rectangles sharing an edge
    // never both claim a point. An empty rectangle contains none.
    constexpr bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves each edge outwards, so the width grows by twice dx. Negative amounts shrink it and can
    // invert it: a width of 10 deflated by 6 becomes -2.
    constexpr void InflateRect(LONG dx, LONG dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    constexpr void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(LONG d) { InflateRect(-d, -d); }
};

#if !defined(GAFFER_WIN32_HEADERS)  // where the platform's own stands
using LPRECT = CRect*;
#endif

namespace platform::ui {
// Where a view of `view` pixels, now starting at `from`, starts so that the
// span [low, high) of what it scrolls over shows: where it is when the span
// shows already, else moved just enough; the span's start when the span is
// larger than the view. How a scrolled dialog brings a focused control into
// view on every backend.
constexpr LONG RevealSpan(LONG from, LONG view, LONG low, LONG high) {
    if (low < from || high - low > view) {
        return low;
    }
    return high > from + view ? high - view : from;
}
}  // namespace platform::ui
