// CDC: GDI's pixel rules on the toolkit's painter, seen through an owner-drawn label.

#include "platform/ui/dc.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/dialog.h"
#include "platform/ui/static.h"
#include "platform/ui/testing.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace ui_test = platform::ui::testing;

// Checks which pixels the drawing calls touch by painting into an owner-drawn label and reading
// the picture back. A test hands Draw a function; Draw stores it in the canvas and grabs the
// control, the paint clears the item to white and runs the function on the device context, and the
// resulting image comes back. Expectations then compare exact colours at chosen points, count
// pixels of a colour, or find the rows that hold it. One case also measures text on a device
// context of its own, without painting.
constexpr int kCanvas = 10;
constexpr ControlTemplate kControls[] = {
    {ControlKind::kStatic,
     kCanvas,
     u"",
     0,
     0,
     60,
     40,
     WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
     0,
     0,
     {}},
};
constexpr DialogTemplate kTemplate{
    702, u"DC", 60, 40, platform::ui::kStandardDialogFont, 9, WS_POPUP, 0, kControls,
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 160);

// Replaces the label's painting with a test's function. White goes down first over the whole item,
// so a pixel left alone by the function is known to be white.
class Canvas : public CStatic {
  public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CBrush white(kWhite);
        dis->hDC->FillRect(dis->rcItem, &white);
        // The function is empty until a test first calls Draw, and a paint may come before that
        // when the dialog is shown; calling an empty std::function throws.
        if (draw) {
            draw(*dis->hDC);
        }
    }
    std::function<void(CDC&)> draw;
};

class DcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(dialog_.Create(), 1);
        // The control must exist before it can be subclassed, so Create comes first; subclassing
        // before Show puts Canvas in charge from the first paint.
        ASSERT_EQ(canvas_.SubclassDlgItem(kCanvas, &dialog_), 1);
        ui_test::Show(dialog_);
    }
    ui_test::Image Draw(std::function<void(CDC&)> draw) {
        canvas_.draw = std::move(draw);
        return ui_test::Grab(canvas_);
    }
    // Rows (top, bottom exclusive) holding any pixel of the colour.
    static std::pair<int, int> InkRows(const ui_test::Image& image, COLORREF colour) {
        // -1 marks a colour not found, and then both ends stay -1. Otherwise top keeps its first
        // row and bottom moves on: ink in rows 4 to 8 gives {4, 9}.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y) == colour) {
                    top = top < 0 ? y : top;
                    bottom = y + 1;
                }
            }
        }
        return {top, bottom};
    }
    static int Count(const ui_test::Image& image, COLORREF colour) {
        int n = 0;
        for (COLORREF c : image.pixels) {
            n += c == colour ? 1 : 0;
        }
        return n;
    }

    // Declared before the canvas, so destroyed after it: the wrapper goes while its dialog still
    // exists.
    CDialog dialog_{kTemplate};
    Canvas canvas_;
};

TEST_F(DcTest, RectangleOutlinesInsideItsRightAndBottomEdges) {
    CPen pen(PS_SOLID, 0, kInk);
    const auto image = Draw([&](CDC& dc) {
        // SelectObject hands back the object it displaces, which is how the earlier pen can be
        // restored at the end.
        CPen* before = dc.SelectObject(&pen);
        EXPECT_NE(before, &pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(CRect(2, 3, 12, 9));
        EXPECT_EQ(dc.SelectObject(before), &pen);
    });
    EXPECT_EQ(image.At(2, 3), kInk);
    EXPECT_EQ(image.At(11, 8), kInk);
    EXPECT_EQ(image.At(12, 8), kWhite);  // right edge excluded
    EXPECT_EQ(image.At(11, 9), kWhite);  // bottom edge excluded
    EXPECT_EQ(image.At(6, 6), kWhite);   // a hollow brush fills nothing
    // The outline is 10 wide and 6 high: two rows of 10 and, between them, two columns of 4, 28
    // pixels with no corner counted twice.
    EXPECT_EQ(Count(image, kInk), 2 * 10 + 2 * 4);
}

TEST_F(DcTest, FillsCoverTheirRectangleAndNothingWhenItIsEmptyOrInverted) {
    CBrush brush(kInk);
    const std::pair<const char*, std::function<void(CDC&, const CRect&)>> fills[] = {
        {"FillRect", [&](CDC& dc, const CRect& r) { dc.FillRect(r, &brush); }},
        {"FillSolidRect", [](CDC& dc, const CRect& r) { dc.FillSolidRect(r, kInk); }},
    };
    const std::pair<CRect, int> cases[] = {
        {CRect(10, 10, 20, 15), 10 * 5},  // right and bottom edges excluded
        {CRect(20, 10, 10, 15), 0},       // inverted across
        {CRect(10, 15, 20, 10), 0},       // inverted down
        {CRect(10, 10, 10, 15), 0},       // no width
    };
    for (const auto& [name, fillWith] : fills) {
        for (const auto& [area, covered] : cases) {
            // Named again: clang 14 cannot capture a structured binding.
            const auto& fill = fillWith;
            const CRect& rect = area;
            SCOPED_TRACE(::testing::Message() << name << " " << rect.left << "," << rect.top << ","
                                              << rect.right << "," << rect.bottom);
            const auto image = Draw([&](CDC& dc) { fill(dc, rect); });
            EXPECT_EQ(Count(image, kInk), covered);
            if (covered > 0) {
                EXPECT_EQ(image.At(rect.left, rect.top), kInk);
            }
        }
    }
}

TEST_F(DcTest, RoundRectCornersAreMirrorImagesAndStayInsideTheRectangle) {
    constexpr COLORREF kFill = RGB(0, 200, 0);
    CPen pen(PS_SOLID, 0, kInk);
    CBrush brush(kFill);
    const CRect box(3, 4, 33, 25);  // 30 x 21
    const auto image = Draw([&](CDC& dc) {
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        // The point gives the width and height of the corner ellipse, not its radii, so each
        // corner curves over about two and a half pixels.
        dc.RoundRect(box, CPoint(5, 5));
    });
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            // Reflection within half-open edges: x = 3 pairs with 3 + 33 - 1 - 3 = 32, the last
            // column inside. With 21 rows the middle one, y = 14, pairs with itself.
            const int mx = box.left + box.right - 1 - x;
            const int my = box.top + box.bottom - 1 - y;
            ASSERT_EQ(image.At(x, y), image.At(mx, y)) << x << "," << y;
            ASSERT_EQ(image.At(x, y), image.At(x, my)) << x << "," << y;
        }
    }
    EXPECT_EQ(image.At(box.left, box.top), kWhite) << "the corner is cut";
    EXPECT_EQ(image.At(box.left + 2, box.top), kInk);
    EXPECT_EQ(image.At(box.left, box.top + 2), kInk);
    EXPECT_EQ(image.At(box.left + 1, box.top + 1), kFill) << "the fill stays inside the outline";
    EXPECT_EQ(image.At(box.right - 2, box.top + 1), kFill);
    EXPECT_EQ(image.At(box.right, box.top + 5), kWhite);
    EXPECT_EQ(image.At(box.left + 5, box.bottom), kWhite);
    // Every outline pixel borders the outside; every fill pixel is enclosed.
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (image.At(x, y) != kFill) {
                continue;
            }
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                ASSERT_NE(image.At(x + dx, y + dy), kWhite) << x << "," << y;
            }
        }
    }
}

TEST_F(DcTest, VerticalGradientRunsFromTheFirstVertexColourDownward) {
    const auto image = Draw([](CDC& dc) {
        TRIVERTEX v[2];
        // Channels are 16 bits wide with the 8-bit value in the high byte, so 0xFF00 shows as 255.
        // The rectangle runs from (1, 1) up to but not including (21, 33).
        v[0] = {1, 1, 0xFF00, 0x0000, 0x0000, 0};
        v[1] = {21, 33, 0x0000, 0x0000, 0xFF00, 0};
        GRADIENT_RECT r{0, 1};
        EXPECT_EQ(dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V), 1);
        // Index 2 names no vertex, as there are two; the call must fail, and the checks below need
        // the first gradient left as it was.
        GRADIENT_RECT bad{0, 2};
        EXPECT_EQ(dc.GradientFill(v, 2, &bad, 1, GRADIENT_FILL_RECT_V), 0);
    });
    EXPECT_EQ(image.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(image.At(20, 1), RGB(255, 0, 0));
    EXPECT_EQ(image.At(21, 1), kWhite);
    EXPECT_EQ(image.At(1, 0), kWhite);
    EXPECT_EQ(image.At(1, 33), kWhite);
    const COLORREF last = image.At(10, 32);
    // Row 32 is 31 of 32 steps down, so red is near 255 / 32, about 8, and blue near 247; the
    // final colour itself belongs to the excluded row 33.
    EXPECT_LT(GetRValue(last), 10);
    EXPECT_GT(GetBValue(last), 245);
    for (int y = 2; y < 33; ++y) {
        EXPECT_LE(GetRValue(image.At(10, y)), GetRValue(image.At(10, y - 1)));
        EXPECT_EQ(image.At(10, y), image.At(1, y));
    }
}

TEST_F(DcTest, OnlyASingleLineIsCentredVertically) {
    auto drawn = [&](UINT format) {
        return InkRows(Draw([format](CDC& dc) {
                           dc.SetBkMode(TRANSPARENT);
                           dc.SetTextColor(kInk);
                           CRect r(0, 0, 60, 40);
                           dc.DrawText(u"Ab", &r, format);
                       }),
                       kInk);
    };
    const auto top = drawn(DT_CENTER | DT_VCENTER);
    const auto centred = drawn(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // DT_VCENTER takes effect only with DT_SINGLELINE. A top of -1 would mean no ink at all, which
    // the next comparison would let through.
    ASSERT_GE(top.first, 0);
    EXPECT_LT(top.first, 6);
    EXPECT_GT(centred.first, top.first + 5);
}

TEST_F(DcTest, AnAmpersandUnderlinesTheNextCharacterAndIsNotDrawn) {
    auto ink = [&](std::u16string text, UINT extra) {
        return Count(Draw([&](CDC& dc) {
                         dc.SelectObject(dialog_.GetDialogFont());
                         dc.SetBkMode(TRANSPARENT);
                         dc.SetTextColor(kInk);
                         CRect r(0, 0, 60, 40);
                         dc.DrawText(text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | extra);
                     }),
                     kInk);
    };
    // The amount of ink is the measure here, so the texts share one font, colour and alignment.
    const int plain = ink(u"Edit", 0);
    const int mnemonic = ink(u"&Edit", 0);
    const int literal = ink(u"&&Edit", 0);
    EXPECT_GT(mnemonic, plain);    // the underline
    EXPECT_GT(literal, mnemonic);  // an ampersand drawn, nothing underlined
    EXPECT_GT(ink(u"&Edit", DT_NOPREFIX), plain);

    CDC measure;
    measure.SelectObject(dialog_.GetDialogFont());
    // DT_CALCRECT sizes the rectangle and draws nothing. The empty start at (5, 5) shows that the
    // size comes from the text, and comparing with "Edit" shows that the ampersand takes no width.
    CRect calc(5, 5, 5, 5);
    const int height = measure.DrawText(u"&Edit", &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.Width(), measure.GetTextExtent(u"Edit").cx);
    EXPECT_EQ(height, calc.Height());
    EXPECT_EQ(calc.Height(), measure.GetTextExtent(u"Edit").cy);
}

TEST_F(DcTest, OpaqueTextPaintsItsBackgroundTransparentDoesNot) {
    auto background = [&](int mode) {
        return Count(Draw([mode](CDC& dc) {
                         dc.SetBkMode(mode);
                         dc.SetBkColor(RGB(200, 0, 0));
                         dc.SetTextColor(kInk);
                         CRect r(0, 0, 60, 40);
                         dc.DrawText(u"Ab", &r, DT_SINGLELINE);
                     }),
                     RGB(200, 0, 0));
    };
    EXPECT_GT(background(OPAQUE), 20);
    EXPECT_EQ(background(TRANSPARENT), 0);
}

}  // namespace
