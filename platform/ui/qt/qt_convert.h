#pragma once
// Conversions between the layer's GDI descriptions and the toolkit's objects
// (private to the layer).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
inline std::u16string FromQString(const QString& text) {
    return text.toStdU16String();
}

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQColor(const QColor& c) {
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
               static_cast<BYTE>(c.blue()));
}
inline QRect ToQRect(const CRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The font a description stands for; null is the system font.
QFont ToQFont(const CFont* font);
QFont ToQFont(const LOGFONT& logFont);
// The toolkit's family for a platform face name.
QString ResolveFaceName(const std::u16string& face);
// The family that stands for the platform's dialog face: its metric
// counterpart when installed, else a fallback.
const QString& DialogFace();

// The toolkit application, created on first use when the program has made
// none (tests).
void EnsureApplication();

}  // namespace platform::ui
