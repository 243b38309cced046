// The platform's pens, brushes and fonts for the layer's descriptions, made
// on first use and kept: equal descriptions share one object.

#include "platform/ui/win32/gdi_objects.h"
// gdi_objects.h first: see win32.h.
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/ui/color_native.h"

namespace platform::ui {

namespace {

// Each cache makes its objects under one lock; they are never deleted, so a
// handle handed out stays good for the program's life.
template <class Key, class Handle>
class ObjectCache {
  public:
    template <class Make>
    Handle Get(const Key& key, Make&& make) {
        std::lock_guard lock(mutex_);
        auto found = objects_.find(key);
        if (found != objects_.end()) {
            return found->second;
        }
        const Handle made = make();
        if (made != nullptr) {
            objects_.emplace(key, made);
        }
        return made;
    }

  private:
    std::mutex mutex_;
    std::map<Key, Handle> objects_;
};

template <class Handle>
Handle Stock(int index) {
    return static_cast<Handle>(::GetStockObject(index));
}

using PenKey = std::tuple<int, int, COLORREF>;
using FontKey = std::tuple<LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE, std::u16string>;

FontKey KeyOf(const FontDescription& font) {
    return {font.lfHeight,    font.lfWidth,     font.lfWeight,  font.lfItalic,
            font.lfUnderline, font.lfStrikeOut, font.lfQuality, font.lfFaceName};
}

LOGFONTW ToLogFont(const FontDescription& font) {
    LOGFONTW lf{};
    lf.lfHeight = font.lfHeight;
    lf.lfWidth = font.lfWidth;
    lf.lfWeight = font.lfWeight;
    lf.lfItalic = font.lfItalic;
    lf.lfUnderline = font.lfUnderline;
    lf.lfStrikeOut = font.lfStrikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = font.lfQuality;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The platform keeps at most LF_FACESIZE - 1 characters and a terminator.
    const std::size_t length = std::min<std::size_t>(font.lfFaceName.size(), LF_FACESIZE - 1);
    std::copy_n(font.lfFaceName.data(), length, lf.lfFaceName);
    lf.lfFaceName[length] = L'\0';
    return lf;
}

// The layer's stock fonts are the platform's own, whose faces and sizes the
// descriptions only approximate.
constexpr int kStockFonts[] = {SYSTEM_FONT, ANSI_VAR_FONT, DEFAULT_GUI_FONT};

}  // namespace

HBRUSH NativeBrush(const CBrush& brush) {
    // A brush not created (or deleted) paints nothing, like a hollow one.
    if (brush.GetSafeHandle() == nullptr || brush.IsHollow()) {
        return Stock<HBRUSH>(NULL_BRUSH);
    }
    static ObjectCache<COLORREF, HBRUSH> brushes;
    const COLORREF color = brush.GetColor();
    return brushes.Get(color, [color] { return ::CreateSolidBrush(color); });
}

HPEN NativePen(const CPen& pen) {
    if (pen.GetSafeHandle() == nullptr || pen.GetStyle() == PS_NULL) {
        return Stock<HPEN>(NULL_PEN);
    }
    static ObjectCache<PenKey, HPEN> pens;
    const PenKey key{pen.GetStyle(), pen.GetWidth(), pen.GetColor()};
    return pens.Get(key,
                    [&pen] { return ::CreatePen(pen.GetStyle(), pen.GetWidth(), pen.GetColor()); });
}

HFONT NativeFont(const FontDescription& font) {
    static ObjectCache<FontKey, HFONT> fonts;
    return fonts.Get(KeyOf(font), [&font] {
        const LOGFONTW lf = ToLogFont(font);
        return ::CreateFontIndirectW(&lf);
    });
}

HFONT NativeFont(const CFont* font) {
    FontDescription description;
    if (font == nullptr || font->GetLogFont(&description) == 0) {
        return Stock<HFONT>(DEFAULT_GUI_FONT);
    }
    for (int index : kStockFonts) {
        if (font == GetStockFont(index)) {
            return Stock<HFONT>(index);
        }
    }
    HFONT made = NativeFont(description);
    return made != nullptr ? made : Stock<HFONT>(DEFAULT_GUI_FONT);
}

}  // namespace platform::ui

std::optional<COLORREF> platform::ui::native::SystemColor(int index) {
    return ::GetSysColor(index);
}
