/*
 * Carries out GDI-style drawing through a QPainter: rectangles, fills, gradients and text, plus
 * text measuring that also works without a painter. Two factory functions wrap a painter, or null
 * for measuring, in one surface class that callers use through the DrawingSurface interface.
 * Outlined shapes and text take their pen, brush, font and colours from the CDC passed in, so the
 * surface itself keeps only the painter pointer. Right and bottom edges are exclusive, as in GDI,
 * which is why sizes are adjusted by a pixel here and there. Rounded rectangles and gradients are
 * built from one-pixel strips to control exactly which pixels are set.
 */
#include "platform/ui/dc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/ui/dc_native.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

using platform::ui::ToQColor;
using platform::ui::ToQFont;
using platform::ui::ToQRect;

namespace {

// Draws through a painter (which must outlive the context); without one the
// surface measures only, on the screen's metrics. GDI's pixel rules, without
// smoothing, are what callers expect.
class PainterSurface final : public platform::ui::DrawingSurface {
  public:
    explicit PainterSurface(QPainter* painter) : painter_(painter) {
        // Fonts and their metrics need the application object, even for a surface that only
        // measures.
        platform::ui::EnsureApplication();
        if (painter_ != nullptr) {
            painter_->setRenderHint(QPainter::Antialiasing, false);
        }
    }

    bool CanDraw() const override { return painter_ != nullptr; }
    BOOL Rectangle(const CDC& dc, int left, int top, int right, int bottom) override;
    BOOL RoundRect(const CDC& dc, int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight) override;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    BOOL GradientFill(const TRIVERTEX* vertices, ULONG vertexCount, const GRADIENT_RECT* mesh,
                      ULONG meshCount, ULONG mode) override;
    int DrawText(const CDC& dc, std::u16string_view text, CRect* rect, UINT format) override;
    CSize GetTextExtent(const CDC& dc, std::u16string_view text) const override;

  private:
    // Not owned; null marks a surface that only measures.
    QPainter* painter_;
};

}  // namespace

namespace platform::ui {

std::unique_ptr<DrawingSurface> PainterSurface(QPainter* painter) {
    // The leading :: selects the class; inside this namespace the plain name is this function.
    return std::make_unique<::PainterSurface>(painter);
}

std::unique_ptr<DrawingSurface> native::MeasuringSurface() {
    return PainterSurface(nullptr);
}

}  // namespace platform::ui

namespace {

// A true result also guarantees a non-null pen, which the callers then dereference without
// checking.
bool DrawsOutline(const CPen* pen) {
    return pen != nullptr && pen->GetSafeHandle() != nullptr && pen->GetStyle() != PS_NULL;
}

// As with DrawsOutline, true means the brush can be dereferenced for its colour.
bool Fills(const CBrush* brush) {
    return brush != nullptr && brush->GetSafeHandle() != nullptr && !brush->IsHollow();
}

QPen ToQPen(const CPen* pen) {
    QPen qpen(ToQColor(pen->GetColor()));
    qpen.setWidth(pen->GetWidth());  // 0: cosmetic, one pixel
    // Mitred joins and square caps keep the corners of an outline filled and square.
    qpen.setJoinStyle(Qt::MiterJoin);
    qpen.setCapStyle(Qt::SquareCap);
    return qpen;
}

// Text with '&' prefixes as the toolkit's mnemonic flag reads it: the same
// convention ('&' underlines the next character, "&&" is one '&').
QString StripPrefix(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stepping over the '&' appends the next character unexamined, so the second of a pair is
        // kept as text. "R&&D &Team&" becomes "R&D Team": the pair leaves one '&', the prefix
        // goes, and a lone '&' at the end is dropped.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == u'&') {
            continue;
        }
        out.append(text[i]);
    }
    return out;
}

}  // namespace

BOOL PainterSurface::Rectangle(const CDC& dc, int left, int top, int right, int bottom) {
    if (painter_ == nullptr) {
        return 0;
    }
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    // For (0, 0, 10, 6) with a pen, the fill covers columns 1 to 8 and rows 1 to 4, and a
    // one-pixel outline runs along columns 0 and 9 and rows 0 and 5. Without a pen the fill covers
    // columns 0 to 8 and rows 0 to 4.
    const bool outline = DrawsOutline(dc.GetCurrentPen());
    if (Fills(dc.GetCurrentBrush())) {
        // With a pen the outline covers the edge pixels; without one the
        // platform leaves the right and bottom edges out.
        const QRect inside = outline ? QRect(left + 1, top + 1, right - left - 2, bottom - top - 2)
                                     : QRect(left, top, right - left - 1, bottom - top - 1);
        // A rectangle too small to have an inside, such as one two pixels wide with an outline,
        // gives an invalid QRect and is not filled.
        if (inside.isValid()) {
            painter_->fillRect(inside, ToQColor(dc.GetCurrentBrush()->GetColor()));
        }
    }
    if (outline && right - left >= 1 && bottom - top >= 1) {
        painter_->save();
        painter_->setPen(ToQPen(dc.GetCurrentPen()));
        painter_->setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect covers one pixel more than the size it is given, hence the
        // extra 1 taken off.
        painter_->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        painter_->restore();
    }
    return 1;
}

namespace {

// How far row y of a rounded rectangle stands in from each side: the corner
// quarter-ellipse sampled at the row's centre. Rows are measured from the
// nearer horizontal edge, so all four corners are mirror images.
int CornerInset(int y, int top, int bottom, double rx, double ry) {
    const int fromEdge = std::min(y - top, bottom - 1 - y);
    // Rows beyond the corner's height are straight. The zero checks also keep the division by ry
    // below from failing for square corners.
    if (fromEdge >= ry || rx <= 0.0 || ry <= 0.0) {
        return 0;
    }
    // With rx and ry both 4, the outermost row has cy = 3.5 / 4 = 0.875, which gives an inset of
    // about 2.06, rounded to 2. The rows after it give 1, 0 and 0.
    const double cy = (ry - (fromEdge + 0.5)) / ry;
    return static_cast<int>(std::floor(rx - rx * std::sqrt(1.0 - cy * cy) + 0.5));
}

}  // namespace

BOOL PainterSurface::RoundRect(const CDC& dc, int left, int top, int right, int bottom,
                               int ellipseWidth, int ellipseHeight) {
    if (painter_ == nullptr) {
        return 0;
    }
    // An empty or reversed rectangle draws nothing but still reports success.
    if (right - left < 1 || bottom - top < 1) {
        return 1;
    }
    // Rasterised by rows rather than by Qt's path filling, whose small
    // corners come out unlike each other at whole-pixel positions.
    const double rx = std::min(ellipseWidth, right - left) / 2.0;
    // The ellipse sizes are full diameters. Limiting them to the rectangle's own size lets
    // opposite corners meet in the middle but not overlap.
    const double ry = std::min(ellipseHeight, bottom - top) / 2.0;
    // -1 marks a row outside the shape. Only the neighbour lookups below can get it, as the loop
    // stays inside.
    const auto inset = [&](int y) {
        return y < top || y >= bottom ? -1 : CornerInset(y, top, bottom, rx, ry);
    };
    const bool outline = DrawsOutline(dc.GetCurrentPen());
    const QColor penColor = outline ? ToQColor(dc.GetCurrentPen()->GetColor()) : QColor();
    for (int y = top; y < bottom; ++y) {
        // Both first and last are inclusive, so the widths below add 1.
        const int first = left + inset(y);
        const int last = right - 1 - inset(y);
        // The fill takes the whole span and the outline is painted over its ends, so the fill has
        // to come first.
        if (Fills(dc.GetCurrentBrush())) {
            painter_->fillRect(QRect(first, y, last - first + 1, 1),
                               ToQColor(dc.GetCurrentBrush()->GetColor()));
        }
        if (!outline) {
            continue;
        }
        // A pixel is on the outline when a neighbour above or below lies
        // outside the shape: the rows' spans decide it.
        const int above = inset(y - 1), below = inset(y + 1);
        // The columns at each side not covered by both neighbouring rows. A neighbour outside the
        // shape counts as the full width, which leaves no inner part, so the top and bottom rows
        // are drawn wholly in the pen's colour.
        const int covered =
            std::max(above < 0 ? right - left : above, below < 0 ? right - left : below);
        const int innerFirst = left + covered, innerLast = right - 1 - covered;
        if (innerFirst > innerLast) {
            painter_->fillRect(QRect(first, y, last - first + 1, 1), penColor);
            continue;
        }
        // The span's own ends always, and whatever the rows around leave open.
        const int leftEnd = std::max(first, innerFirst - 1);
        const int rightStart = std::min(last, innerLast + 1);
        // A row with inset 2 below one with inset 5 is painted from left + 2 to left + 4, joining
        // the corner without a gap. Where the insets are equal, just the end pixel is painted.
        painter_->fillRect(QRect(first, y, leftEnd - first + 1, 1), penColor);
        painter_->fillRect(QRect(rightStart, y, last - rightStart + 1, 1), penColor);
    }
    return 1;
}

void PainterSurface::FillRect(const CRect& rect, const CBrush* brush) {
    if (painter_ == nullptr || !Fills(brush) || rect.IsRectEmpty()) {
        return;
    }
    painter_->fillRect(ToQRect(rect), ToQColor(brush->GetColor()));
}

void PainterSurface::FillSolidRect(const CRect& rect, COLORREF color) {
    if (painter_ == nullptr || rect.IsRectEmpty()) {
        return;
    }
    painter_->fillRect(ToQRect(rect), ToQColor(color));
}

BOOL PainterSurface::GradientFill(const TRIVERTEX* vertices, ULONG /*vertexCount*/,
                                  const GRADIENT_RECT* mesh, ULONG meshCount, ULONG mode) {
    for (ULONG m = 0; m < meshCount; ++m) {
        const TRIVERTEX& a = vertices[mesh[m].UpperLeft];
        const TRIVERTEX& b = vertices[mesh[m].LowerRight];
        // The colours run from the first vertex's edge to the second's,
        // whichever way round the vertices are given.
        const bool vertical = mode == GRADIENT_FILL_RECT_V;
        const LONG from = vertical ? a.y : a.x;
        const LONG to = vertical ? b.y : b.x;
        const LONG lo = std::min(from, to);
        const LONG hi = std::max(from, to);
        const TRIVERTEX& start = from <= to ? a : b;
        const TRIVERTEX& end = from <= to ? b : a;
        const LONG x0 = std::min(a.x, b.x);
        const LONG x1 = std::max(a.x, b.x);
        const LONG y0 = std::min(a.y, b.y);
        const LONG y1 = std::max(a.y, b.y);
        const LONG span = hi - lo;
        // When both vertices share the same edge the loop does not run, so span is never zero in
        // the division.
        for (LONG i = lo; i < hi; ++i) {
            auto mix = [&](COLOR16 s, COLOR16 e) {
                // Channels are 16 bits wide and the shift keeps the upper 8. From 0 to 0xFF00 over
                // four rows the results are 0, 63, 127 and 191; the end colour itself is not
                // reached, since hi is exclusive. The wider type holds the product over long
                // spans, and the difference may be negative.
                const long long v = s + (static_cast<long long>(e) - s) * (i - lo) / span;
                return static_cast<int>(v >> 8);
            };
            const QColor c(mix(start.Red, end.Red), mix(start.Green, end.Green),
                           mix(start.Blue, end.Blue));
            if (vertical) {
                painter_->fillRect(QRect(x0, i, x1 - x0, 1), c);
            } else {
                painter_->fillRect(QRect(i, y0, 1, y1 - y0), c);
            }
        }
    }
    return 1;
}

namespace {

int QtTextFlags(UINT format) {
    int flags = 0;
    // Left alignment is the fallback because DT_LEFT is zero and cannot be tested for. Centring
    // wins if both other bits are set.
    if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
    } else if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    // The platform centres or bottom-aligns only a single line; other text
    // starts at the top of the rectangle.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
        flags |= Qt::AlignVCenter;
    } else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) {
        flags |= Qt::AlignBottom;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
    } else if (format & DT_WORDBREAK) {
        flags |= Qt::TextWordWrap;
    }
    // Prefix handling is on unless the caller turns it off, as on the platform.
    if (!(format & DT_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    if (format & DT_NOCLIP) {
        flags |= Qt::TextDontClip;
    }
    flags |= Qt::TextExpandTabs;
    return flags;
}

}  // namespace

int PainterSurface::DrawText(const CDC& dc, std::u16string_view text, CRect* rect, UINT format) {
    const QFont font = ToQFont(dc.GetCurrentFont());
    // Measured for the painter's own device, so that the sizes match what is drawn there.
    const QFontMetrics metrics =
        painter_ != nullptr ? QFontMetrics(font, painter_->device()) : QFontMetrics(font);
    QString qtext = platform::ui::ToQString(text);
    const int flags = QtTextFlags(format);
    const QRect area = ToQRect(*rect);

    // Not done when calculating a rectangle, which must fit the full text. If both ellipsis flags
    // are set, the middle is cut.
    if ((format & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS)) && !(format & DT_CALCRECT)) {
        // Prefix marks take no width on screen, so the fit is judged without them. Text that fits
        // keeps its original form, underline included.
        const QString plain = (format & DT_NOPREFIX) ? qtext : StripPrefix(qtext);
        if (metrics.horizontalAdvance(plain) > area.width()) {
            qtext = metrics.elidedText(
                plain, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight,
                area.width());
            if (!(format & DT_NOPREFIX)) {
                // Any '&' left after stripping is a literal one; undoubled, the mnemonic flag
                // would swallow it.
                qtext.replace(u'&', QStringLiteral("&&"));
            }
        }
    }

    if (qtext.isEmpty()) {
        // Empty text still occupies one line's height in single-line mode and nothing otherwise;
        // the calculated rectangle gets zero width.
        const int height = (format & DT_SINGLELINE) ? metrics.height() : 0;
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top + height;
        }
        return height;
    }

    if (format & DT_CALCRECT) {
        QRect bounds;
        if (format & DT_SINGLELINE || !(format & DT_WORDBREAK)) {
            // Text that does not wrap is measured from the top left of an area 1 << 20 (1,048,576)
            // pixels each way, so the caller's right and bottom edges do not limit it.
            const int leftTop = flags & ~static_cast<int>(Qt::AlignHCenter | Qt::AlignRight |
                                                          Qt::AlignVCenter | Qt::AlignBottom);
            bounds = metrics.boundingRect(QRect(area.left(), area.top(), 1 << 20, 1 << 20), leftTop,
                                          qtext);
        } else {
            const int top = flags & ~static_cast<int>(Qt::AlignVCenter | Qt::AlignBottom);
            // The caller's width is kept because it decides where lines wrap; only the height is
            // opened up.
            bounds = metrics.boundingRect(QRect(area.left(), area.top(), area.width(), 1 << 20),
                                          top, qtext);
        }
        // Just the right and bottom edges move; the caller's top left corner stays fixed.
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }

    const QRect bounds = metrics.boundingRect(area, flags, qtext);
    // A measuring surface stops here with the same height that drawing would report.
    if (painter_ == nullptr) {
        return bounds.height();
    }
    painter_->save();
    if (!(format & DT_NOCLIP)) {
        // Intersecting keeps any clip already set on the painter, and the restore below takes this
        // one off again.
        painter_->setClipRect(area, Qt::IntersectClip);
    }
    // The background goes behind the text's own bounds, not the whole rectangle, and must be
    // painted before the text.
    if (dc.GetBkMode() == OPAQUE) {
        painter_->fillRect(bounds, ToQColor(dc.GetBkColor()));
    }
    painter_->setFont(font);
    painter_->setPen(ToQColor(dc.GetTextColor()));
    painter_->drawText(area, flags, qtext);
    painter_->restore();
    return bounds.height();
}

CSize PainterSurface::GetTextExtent(const CDC& dc, std::u16string_view text) const {
    const QFont font = ToQFont(dc.GetCurrentFont());
    const QFontMetrics metrics =
        painter_ != nullptr ? QFontMetrics(font, painter_->device()) : QFontMetrics(font);
    // An '&' counts as an ordinary character here, unlike in DrawText. The height comes from the
    // font alone, so empty text measures zero wide and one line high.
    return {metrics.horizontalAdvance(platform::ui::ToQString(text)), metrics.height()};
}
