#pragma once
// Pens, brushes and fonts. They are plain descriptions here: the drawing
// context turns them into toolkit objects when it draws, so creating one is
// cheap and needs no window.

#include <string>

#include "platform/ui/color.h"
#include "platform/ui/types.h"

// The Win32 backend's own files have the platform's (types.h says why).
#if !defined(GAFFER_WIN32_HEADERS)
// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
// A pen wider than one pixel drawn inside the shape's bounds, as a one-pixel
// pen is.
inline constexpr int PS_INSIDEFRAME = 6;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Font qualities. The default draws without smoothing, as the platform
// does for dialog fonts at small sizes.
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;

// Font weights.
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

#endif

// A font description. lfHeight < 0 is the character height in pixels without
// internal leading (the usual way to ask for a point size); > 0 the cell height.
// LOGFONT to code above the layer; the Win32 backend's own files, where the
// platform's LOGFONT stands, call it by the layer's name.
namespace platform::ui {
struct FontDescription {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfQuality = DEFAULT_QUALITY;
    std::u16string lfFaceName;
};
}  // namespace platform::ui
#if !defined(GAFFER_WIN32_HEADERS)
using LOGFONT = platform::ui::FontDescription;
#endif

class CGdiObject {
  public:
    enum class Kind { kPen, kBrush, kFont };

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    Kind GetKind() const { return kind_; }
    // Non-null once the object has been created (and until it is deleted).
    const void* GetSafeHandle() const { return created_ ? this : nullptr; }
    BOOL DeleteObject();

  protected:
    explicit CGdiObject(Kind kind) : kind_(kind) {}
    void SetCreated(bool created) { created_ = created; }

  private:
    Kind kind_;
    bool created_ = false;
};

class CPen : public CGdiObject {
  public:
    CPen() : CGdiObject(Kind::kPen) {}
    CPen(int style, int width, COLORREF color);

    BOOL CreatePen(int style, int width, COLORREF color);

    int GetStyle() const { return style_; }
    // 0 draws one pixel wide, whatever the scale.
    int GetWidth() const { return width_; }
    COLORREF GetColor() const { return color_; }

  private:
    int style_ = PS_SOLID;
    int width_ = 0;
    COLORREF color_ = 0;
};

class CBrush : public CGdiObject {
  public:
    CBrush() : CGdiObject(Kind::kBrush) {}
    explicit CBrush(COLORREF color);

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHollowBrush();

    bool IsHollow() const { return hollow_; }
    COLORREF GetColor() const { return color_; }

  private:
    bool hollow_ = false;
    COLORREF color_ = 0;
};

class CFont : public CGdiObject {
  public:
    CFont() : CGdiObject(Kind::kFont) {}

    BOOL CreateFontIndirect(const platform::ui::FontDescription* logFont);
    // Height in tenths of a point, at the screen's 96 pixels per inch.
    BOOL CreatePointFont(int pointSize, const std::u16string& faceName);
    // 0 when the font has not been created.
    int GetLogFont(platform::ui::FontDescription* logFont) const;

  private:
    platform::ui::FontDescription logFont_;
};

// Stock objects live as long as the program; never delete them.
#if !defined(GAFFER_WIN32_HEADERS)  // where the platform's own stands
CGdiObject* GetStockObject(int index);
#endif
CBrush* GetStockBrush(int index);
CPen* GetStockPen(int index);
CFont* GetStockFont(int index);
