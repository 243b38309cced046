#include "platform/ui/gdi.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>

#include "platform/ui/dialog_template.h"
#include "platform/ui/qt_convert.h"

BOOL CGdiObject::DeleteObject() {
    const bool was = created_;
    created_ = false;
    return was ? 1 : 0;
}

CPen::CPen(int style, int width, COLORREF color) : CPen() {
    CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    if (GetSafeHandle() != nullptr) {
        return 0;  // the platform refuses to recreate a live object
    }
    style_ = style;
    width_ = width < 0 ? 0 : width;
    color_ = color;
    SetCreated(true);
    return 1;
}

CBrush::CBrush(COLORREF color) : CBrush() {
    CreateSolidBrush(color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (GetSafeHandle() != nullptr) {
        return 0;
    }
    hollow_ = false;
    color_ = color;
    SetCreated(true);
    return 1;
}

BOOL CBrush::CreateHollowBrush() {
    if (GetSafeHandle() != nullptr) {
        return 0;
    }
    hollow_ = true;
    color_ = 0;
    SetCreated(true);
    return 1;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (logFont == nullptr || GetSafeHandle() != nullptr) {
        return 0;
    }
    logFont_ = *logFont;
    SetCreated(true);
    return 1;
}

BOOL CFont::CreatePointFont(int pointSize, const std::u16string& faceName) {
    LOGFONT lf;
    // Tenths of a point at 96 pixels per inch, rounded as MulDiv does.
    lf.lfHeight = -((pointSize * 96 + 360) / 720);
    lf.lfFaceName = faceName;
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    if (logFont == nullptr || GetSafeHandle() == nullptr) {
        return 0;
    }
    *logFont = logFont_;
    return 1;
}

namespace {

LOGFONT StockLogFont(int index) {
    LOGFONT lf;
    lf.lfFaceName = std::u16string(platform::ui::kStandardDialogFont);
    switch (index) {
        case SYSTEM_FONT:
            // The platform's system font is a bold face 16 pixels high.
            lf.lfHeight = -13;
            lf.lfWeight = FW_BOLD;
            lf.lfFaceName = u"System";
            break;
        case ANSI_VAR_FONT:
            lf.lfHeight = -11;
            lf.lfFaceName = u"MS Sans Serif";
            break;
        default:  // DEFAULT_GUI_FONT
            lf.lfHeight = -11;
            break;
    }
    return lf;
}

template <class T>
T* MakeStock(auto&& init) {
    // Stock objects are never destroyed, as on the platform.
    T* object = new T();
    init(*object);
    return object;
}

}  // namespace

CBrush* GetStockBrush(int index) {
    static CBrush* const white =
        MakeStock<CBrush>([](CBrush& b) { b.CreateSolidBrush(RGB(255, 255, 255)); });
    static CBrush* const black =
        MakeStock<CBrush>([](CBrush& b) { b.CreateSolidBrush(RGB(0, 0, 0)); });
    static CBrush* const hollow = MakeStock<CBrush>([](CBrush& b) { b.CreateHollowBrush(); });
    switch (index) {
        case WHITE_BRUSH:
            return white;
        case BLACK_BRUSH:
            return black;
        case NULL_BRUSH:
            return hollow;
        default:
            return nullptr;
    }
}

CPen* GetStockPen(int index) {
    static CPen* const white =
        MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 0, RGB(255, 255, 255)); });
    static CPen* const black =
        MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 0, RGB(0, 0, 0)); });
    static CPen* const none = MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_NULL, 0, 0); });
    switch (index) {
        case WHITE_PEN:
            return white;
        case BLACK_PEN:
            return black;
        case NULL_PEN:
            return none;
        default:
            return nullptr;
    }
}

CFont* GetStockFont(int index) {
    auto make = [](int which) {
        return MakeStock<CFont>([which](CFont& f) {
            const LOGFONT lf = StockLogFont(which);
            f.CreateFontIndirect(&lf);
        });
    };
    static CFont* const system = make(SYSTEM_FONT);
    static CFont* const ansiVar = make(ANSI_VAR_FONT);
    static CFont* const gui = make(DEFAULT_GUI_FONT);
    switch (index) {
        case SYSTEM_FONT:
            return system;
        case ANSI_VAR_FONT:
            return ansiVar;
        case DEFAULT_GUI_FONT:
            return gui;
        default:
            return nullptr;
    }
}

CGdiObject* GetStockObject(int index) {
    if (CBrush* b = GetStockBrush(index)) {
        return b;
    }
    if (CPen* p = GetStockPen(index)) {
        return p;
    }
    return GetStockFont(index);
}

namespace platform::ui {

namespace {

// A family the system knows, or else the face file a package installs under
// the data folders (Debian's fonts-wine keeps its faces out of the font
// path); empty when neither is there.
QString FindFace(const QString& family, const QString& file) {
    if (QFontDatabase::hasFamily(family)) {
        return family;
    }
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, file);
    if (!path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0 &&
        QFontDatabase::hasFamily(family)) {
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
