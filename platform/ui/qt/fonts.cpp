// The toolkit's fonts for the layer's font descriptions: face names
// resolved to installed families, the dialog face found in the standard data
// folders.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>

#include "platform/ui/dialog_template.h"
#include "platform/ui/gdi.h"
#include "platform/ui/qt/qt_convert.h"

namespace platform::ui {

namespace {

// A family the system knows, or else the face file a package installs under
// the data folders (Debian's fonts-wine keeps its faces out of the font
// path); empty when neither is there.
// The family list rather than hasFamily: hasFamily first runs the font
// configuration's substitutions on the name, which costs as much as listing
// every family of the system, and the name is a family's own, not an alias.
QString FindFace(const QString& family, const QString& file) {
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, file);
    const int added = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    if (added >= 0 &&
        QFontDatabase::applicationFontFamilies(added).contains(family, Qt::CaseInsensitive)) {
        return family;
    }
    return {};
}

// Where no metric face is installed: a common sans face whose texts keep
// closest to the dialog-unit widths the platform's faces give.
const QString& FallbackFace() {
    static const QString face = QStringLiteral("DejaVu Sans Condensed");
    return face;
}

const QString& TahomaFace() {
    static const QString face = [] {
        QString found = FindFace(QStringLiteral("Tahoma"), QStringLiteral("wine/fonts/tahoma.ttf"));
        return found.isEmpty() ? FallbackFace() : found;
    }();
    return face;
}

}  // namespace

const QString& DialogFace() {
    // The platform's dialog face: a raster face with 8-, 10- and 12-point
    // sizes, so a 9-point request gets the 8-point size, as on the platform;
    // its metrics are the ones the dialog templates were laid out in. A
    // raster face cannot follow a scaled screen: there, the scalable face of
    // the platform's later dialogs stands in.
    static const QString face = [] {
        if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
            return TahomaFace();
        }
        QString found = FindFace(QStringLiteral("MS Sans Serif"),
                                 QStringLiteral("wine/fonts/ms_sans_serif.ttf"));
        return found.isEmpty() ? FallbackFace() : found;
    }();
    return face;
}

QString ResolveFaceName(const std::u16string& face) {
    if (face.empty() || face == kStandardDialogFont || face == u"MS Sans Serif") {
        return DialogFace();
    }
    if (face == u"MS Shell Dlg 2" || face == u"Tahoma") {
        return TahomaFace();
    }
    if (face == u"System" || face == u"Segoe UI") {
        return FallbackFace();
    }
    return QString::fromStdU16String(face);
}

QFont ToQFont(const LOGFONT& lf) {
    QFont font(ResolveFaceName(lf.lfFaceName));
    const LONG height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // A positive height counts the internal leading too; take it off roughly.
    font.setPixelSize(lf.lfHeight > 0 ? (height * 4 + 2) / 5 : (height > 0 ? height : 12));
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setStyleStrategy(lf.lfQuality == ANTIALIASED_QUALITY ? QFont::PreferAntialias
                                                              : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont ToQFont(const CFont* font) {
    LOGFONT lf;
    if (font == nullptr || font->GetLogFont(&lf) == 0) {
        GetStockFont(SYSTEM_FONT)->GetLogFont(&lf);
    }
    return ToQFont(lf);
}

}  // namespace platform::ui
