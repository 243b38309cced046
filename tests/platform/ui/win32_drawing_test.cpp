// The Win32 backend's drawing: the platform's objects for the layer's
// descriptions, and CDC over a device context the caller owns.

#include "platform/ui/win32/gdi_objects.h"
// gdi_objects.h first: see win32.h.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dc.h"

namespace {

using platform::ui::FontDescription;
using platform::ui::NativeBrush;
using platform::ui::NativeFont;
using platform::ui::NativePen;

// Stock objects belong to the system and keep one handle for the life of the process, so the tests
// can compare handles and need not free them.
HGDIOBJ Stock(int index) {
    return ::GetStockObject(index);
}

// Sharing is checked by handle: two layer objects with equal descriptions must give the same GDI
// object, and a difference in one field must give another.
TEST(Win32GdiObjects, EqualDescriptionsShareOneObjectAndUnmadeOnesDrawNothing) {
    // Only the first three brushes have a colour. hollow is made on the next line and unmade never
    // is, yet both must end at NULL_BRUSH, which fills nothing.
    CBrush red(RGB(200, 0, 0)), alsoRed(RGB(200, 0, 0)), blue(RGB(0, 0, 200)), hollow, unmade;
    hollow.CreateHollowBrush();
    ASSERT_NE(NativeBrush(red), nullptr);
    EXPECT_EQ(NativeBrush(red), NativeBrush(alsoRed));
    EXPECT_NE(NativeBrush(red), NativeBrush(blue));
    EXPECT_EQ(NativeBrush(hollow), Stock(NULL_BRUSH));
    EXPECT_EQ(NativeBrush(unmade), Stock(NULL_BRUSH));

    // wide differs from thin in its width alone, so the width has to count when an object is
    // looked up, not just style and colour.
    CPen thin(PS_SOLID, 0, RGB(1, 2, 3)), alsoThin(PS_SOLID, 0, RGB(1, 2, 3));
    CPen wide(PS_SOLID, 3, RGB(1, 2, 3)), none(PS_NULL, 0, 0), unmadePen;
    ASSERT_NE(NativePen(thin), nullptr);
    EXPECT_EQ(NativePen(thin), NativePen(alsoThin));
    EXPECT_NE(NativePen(thin), NativePen(wide));
    EXPECT_EQ(NativePen(none), Stock(NULL_PEN));
    EXPECT_EQ(NativePen(unmadePen), Stock(NULL_PEN));

    // The layer's stock fonts only approximate the platform's; they are its own.
    for (int index : {SYSTEM_FONT, ANSI_VAR_FONT, DEFAULT_GUI_FONT}) {
        EXPECT_EQ(NativeFont(GetStockFont(index)), Stock(index)) << index;
    }
    // A missing font is treated differently from a missing brush or pen: text falls back to a real
    // font instead of vanishing. The null pointer and the unmade font take the same way out.
    CFont unmadeFont;
    EXPECT_EQ(NativeFont(static_cast<const CFont*>(nullptr)), Stock(DEFAULT_GUI_FONT));
    EXPECT_EQ(NativeFont(&unmadeFont), Stock(DEFAULT_GUI_FONT));
}

TEST(Win32GdiObjects, AFontIsMadeFromEveryFieldOfItsDescription) {
    FontDescription base;
    // In a font's height a negative number means the character height and a positive one the cell
    // height, so the sign has to survive as well as the size.
    base.lfHeight = -12;
    base.lfFaceName = u"MS Shell Dlg";
    // Each variant differs from the base in one field and must not share its object.
    const std::pair<const char*, void (*)(FontDescription&)> variants[] = {
        {"height", [](FontDescription& f) { f.lfHeight = 14; }},
        {"width", [](FontDescription& f) { f.lfWidth = 5; }},
        {"weight", [](FontDescription& f) { f.lfWeight = FW_BOLD; }},
        {"italic", [](FontDescription& f) { f.lfItalic = 1; }},
        {"underline", [](FontDescription& f) { f.lfUnderline = 1; }},
        {"strike-out", [](FontDescription& f) { f.lfStrikeOut = 1; }},
        {"quality", [](FontDescription& f) { f.lfQuality = ANTIALIASED_QUALITY; }},
        {"face", [](FontDescription& f) { f.lfFaceName = u"Tahoma"; }},
    };
    for (const auto& [field, change] : variants) {
        SCOPED_TRACE(field);
        FontDescription variant = base;
        change(variant);
        const HFONT font = NativeFont(variant);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font, NativeFont(base));
        // Asking again with the same description gives the same font, so the inequality above
        // comes from the changed field and not from a new font being made at each call.
        EXPECT_EQ(font, NativeFont(variant));

        // The made font is read back from the platform, which shows that the fields reached GDI
        // and did not merely tell the descriptions apart.
        LOGFONTW made{};
        ASSERT_EQ(::GetObjectW(font, sizeof made, &made), static_cast<int>(sizeof made));
        EXPECT_EQ(made.lfHeight, variant.lfHeight);
        EXPECT_EQ(made.lfWidth, variant.lfWidth);
        EXPECT_EQ(made.lfWeight, variant.lfWeight);
        EXPECT_EQ(made.lfItalic, variant.lfItalic);
        EXPECT_EQ(made.lfUnderline, variant.lfUnderline);
        EXPECT_EQ(made.lfStrikeOut, variant.lfStrikeOut);
        EXPECT_EQ(made.lfQuality, variant.lfQuality);
        EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(made.lfFaceName)),
                  variant.lfFaceName);
    }

    // The platform keeps LF_FACESIZE - 1 characters of a face name.
    FontDescription longName = base;
    // LF_FACESIZE is 32, so 40 letters go in and 31 come back, the last place being kept for the
    // terminating zero.
    longName.lfFaceName = std::u16string(LF_FACESIZE + 8, u'x');
    LOGFONTW made{};
    ASSERT_NE(::GetObjectW(NativeFont(longName), sizeof made, &made), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(made.lfFaceName)),
              std::u16string(LF_FACESIZE - 1, u'x'));
}

// A memory context the tests hand to CDC, with a small bitmap to draw on.
class CallersContext : public ::testing::Test {
  protected:
    // The contexts already exist here, made by the member initialisers below. The bitmap is made
    // for the screen because a new memory context holds a monochrome one, and a bitmap made to
    // match that could not show the colours the tests read back.
    void SetUp() override {
        ASSERT_NE(hdc_, nullptr);
        bitmap_ = ::CreateCompatibleBitmap(screen_, 40, 20);
        ASSERT_NE(bitmap_, nullptr);
        previousBitmap_ = ::SelectObject(hdc_, bitmap_);
    }
    // The order matters: a bitmap cannot be deleted while it is selected, so the former one goes
    // back first. A context from GetDC is released, one from CreateCompatibleDC is deleted.
    void TearDown() override {
        ::SelectObject(hdc_, previousBitmap_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(hdc_);
        ::ReleaseDC(nullptr, screen_);
    }

    // Must stay declared before hdc_, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    HDC screen_ = ::GetDC(nullptr);
    HDC hdc_ = ::CreateCompatibleDC(screen_);
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
};

// The context starts with values that are not its defaults, so putting them back can be told from
// a reset to defaults.
TEST_F(CallersContext, SettingsAnswerWhatTheyReplaceAndAllIsPutBackAfterwards) {
    ::SetTextColor(hdc_, RGB(1, 2, 3));
    ::SetBkColor(hdc_, RGB(4, 5, 6));
    ::SetBkMode(hdc_, TRANSPARENT);
    const HGDIOBJ pen = ::GetCurrentObject(hdc_, OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(hdc_, OBJ_BRUSH);
    const HGDIOBJ font = ::GetCurrentObject(hdc_, OBJ_FONT);

    // Declared outside the block so that they outlive the CDC they are selected into.
    CPen ink(PS_SOLID, 0, RGB(0, 0, 160));
    CBrush fill(RGB(0, 160, 0));
    CFont tahoma;
    tahoma.CreatePointFont(90, u"Tahoma");
    {
        // The inner block ends the CDC before the context is looked at again; its destructor does
        // the putting back.
        CDC dc(platform::ui::SurfaceOn(hdc_));
        EXPECT_TRUE(dc.CanDraw());
        EXPECT_EQ(platform::ui::HdcOf(dc), hdc_);
        // The answer is the colour set on the raw context above, so the CDC takes over the
        // context's state instead of starting from its own.
        EXPECT_EQ(dc.SetTextColor(RGB(7, 8, 9)), RGB(1, 2, 3));
        EXPECT_EQ(dc.SetBkColor(RGB(10, 11, 12)), RGB(4, 5, 6));
        EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
        EXPECT_EQ(::GetTextColor(hdc_), RGB(7, 8, 9));
        EXPECT_EQ(::GetBkColor(hdc_), RGB(10, 11, 12));
        EXPECT_EQ(::GetBkMode(hdc_), OPAQUE);
        EXPECT_EQ(dc.SetBkMode(0), OPAQUE) << "an unknown mode changes nothing";
        EXPECT_EQ(::GetBkMode(hdc_), OPAQUE);

        // The selections answer with the layer's objects, not with handles. Before the first
        // selection these are the stock ones that match a new context.
        EXPECT_EQ(dc.SelectObject(&ink), GetStockPen(BLACK_PEN));
        EXPECT_EQ(dc.SelectObject(&fill), GetStockBrush(WHITE_BRUSH));
        EXPECT_EQ(dc.SelectObject(&tahoma), GetStockFont(SYSTEM_FONT));
        EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_PEN), NativePen(ink));
        EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_BRUSH), NativeBrush(fill));
        EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_FONT), NativeFont(&tahoma));
        EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &fill);
        EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_BRUSH), Stock(NULL_BRUSH));

        // Filling with a colour leaves the text background as it was.
        dc.FillSolidRect(CRect(0, 0, 4, 4), RGB(200, 0, 0));
        // The rectangle's right and bottom edges are outside it, so (3, 3) is the last pixel
        // filled by (0, 0, 4, 4).
        EXPECT_EQ(::GetPixel(hdc_, 3, 3), RGB(200, 0, 0));
        EXPECT_EQ(::GetBkColor(hdc_), RGB(10, 11, 12));
    }
    EXPECT_EQ(::GetTextColor(hdc_), RGB(1, 2, 3));
    EXPECT_EQ(::GetBkColor(hdc_), RGB(4, 5, 6));
    EXPECT_EQ(::GetBkMode(hdc_), TRANSPARENT);
    EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_BRUSH), brush);
    EXPECT_EQ(::GetCurrentObject(hdc_, OBJ_FONT), font);
}

TEST_F(CallersContext, DrawTextNeverWritesIntoTheCallersText) {
    // Asked to, the platform would put the shortened form into the buffer.
    const std::u16string original = u"a label far too long for its room";
    // The copy is what the call gets; the original stays apart to compare with. At 30 pixels the
    // room is too narrow for the text, so shortening really comes into play.
    std::u16string text = original;
    CDC dc(platform::ui::SurfaceOn(hdc_));
    CRect room(0, 0, 30, 20);
    EXPECT_GT(dc.DrawText(text, &room, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING), 0);
    EXPECT_EQ(text, original);
}

TEST(Win32MeasuringContext, MeasuresInTheSelectedFontWithoutDrawing) {
    CDC dc;
    EXPECT_FALSE(dc.CanDraw());
    ASSERT_NE(platform::ui::HdcOf(dc), nullptr);
    CFont font;
    font.CreatePointFont(120, u"Tahoma");
    // Taken before the selection as a yardstick: if selecting the font had no effect on measuring,
    // both extents would be equal.
    const CSize before = dc.GetTextExtent(u"Measure");
    dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(u"Measure");
    TEXTMETRICW metrics{};
    ASSERT_NE(::GetTextMetricsW(platform::ui::HdcOf(dc), &metrics), 0);
    EXPECT_EQ(extent.cy, metrics.tmHeight);
    EXPECT_GT(extent.cx, 0);
    EXPECT_NE(extent, before) << "the selected font measures";
    // An empty rectangle away from the origin: DT_CALCRECT must keep the corner (3, 4) and move
    // only the right and bottom edges by the text's extent.
    CRect calc(3, 4, 3, 4);
    EXPECT_EQ(dc.DrawText(u"Measure", &calc, DT_SINGLELINE | DT_CALCRECT), extent.cy);
    EXPECT_EQ(calc, CRect(3, 4, 3 + extent.cx, 4 + extent.cy));
    // This CDC has a context to measure with but cannot draw, so a drawing call answers 0.
    EXPECT_EQ(dc.Rectangle(0, 0, 5, 5), 0);
}

}  // namespace
