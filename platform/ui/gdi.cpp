// Pens, brushes and fonts as descriptions, and the stock objects; each
// backend makes its own objects from them when it draws.

#include "platform/ui/gdi.h"

#include "platform/ui/dialog_template.h"

// Clears only the created flag, so GetSafeHandle turns null while the style, colour or font
// description stays behind. The object can then be created again; a second delete in a row returns
// 0.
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
    // A negative width becomes 0, the one-pixel pen.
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
    // Reset because the object may have been a hollow brush before DeleteObject, which leaves the
    // flag set.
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

// Refuses null and a font that is still live. The description is copied, so the caller's may be a
// local, as in CreatePointFont and GetStockFont.
BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (logFont == nullptr || GetSafeHandle() != nullptr) {
        return 0;
    }
    logFont_ = *logFont;
    SetCreated(true);
    return 1;
}

// For example, 80 (8 points) gives (7680 + 360) / 720 = 11, so lfHeight is -11; the 360 is half
// the divisor and rounds to nearest. Fails, like CreateFontIndirect, on a live font.
BOOL CFont::CreatePointFont(int pointSize, const std::u16string& faceName) {
    LOGFONT lf;
    // Tenths of a point at 96 pixels per inch, rounded as MulDiv does.
    lf.lfHeight = -((pointSize * 96 + 360) / 720);
    lf.lfFaceName = faceName;
    return CreateFontIndirect(&lf);
}

// On failure the caller's description is left untouched.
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
    // Set before the switch, so a case that names no face of its own keeps the dialog font.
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

// Runs init on a new T and hands over the raw pointer. With no destructor run at exit, the pointer
// stays usable even while other statics are being destroyed.
template <class T>
T* MakeStock(auto&& init) {
    // Stock objects are never destroyed, as on the platform.
    T* object = new T();
    init(*object);
    return object;
}

}  // namespace

// The first call builds all three brushes, whichever index is asked for; later calls return the
// same shared objects. DeleteObject on one would leave it uncreated for every later caller, since
// the statics are not initialised again.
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
    // Still a created object with a non-null handle; its PS_NULL style is what sets it apart.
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

// Each font is built once through StockLogFont; an index that is not one of these three gives
// null, although StockLogFont itself has a default.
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

// Brush, pen and font indexes do not overlap, so at most one lookup matches. SYSTEM_FONT (13) gets
// null from the first two and is found by the last; an unknown index ends as null.
CGdiObject* GetStockObject(int index) {
    if (CBrush* b = GetStockBrush(index)) {
        return b;
    }
    if (CPen* p = GetStockPen(index)) {
        return p;
    }
    return GetStockFont(index);
}
