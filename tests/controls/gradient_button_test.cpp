/*
 * Checks the gradient button by pixels when idle, focused, hovered, pressed and disabled, and
 * checks which caption it draws. The fixture creates a dialog with an edit field and five buttons;
 * a test attaches button objects to some of them, drives them with simulated input and grabs the
 * result through Shot. Gradient ends are compared with system colours, border and frames with the
 * constants below. Hover repaints are counted through an overridden Redraw instead, since a
 * needless repaint leaves no trace in the pixels.
 */
#include "controls/gradient_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "tests/controls/dark_dialog.h"

namespace {

using controlstest::CountColor;
using controlstest::GrabInDialog;
using controlstest::Near;
using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace uit = platform::ui::testing;

// The accent colour serves two frames: the inner one under focus and the outer one under hover. A
// test must therefore look at where a pixel is and not just at its colour.
constexpr COLORREF kAccent = RGB(64, 192, 255);
constexpr COLORREF kBorder = RGB(155, 172, 184);
constexpr COLORREF kFocus = RGB(176, 224, 230);
constexpr COLORREF kHover = RGB(159, 178, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr UINT kAmpEdit = 100;
constexpr UINT kEdit = 101;
constexpr UINT kEmpty = 102;
constexpr UINT kDisabled = 103;
constexpr UINT kDone = 104;

// All buttons share one size, so their pixels compare one to one. The edit
// field comes first and takes the dialog's first focus.
constexpr ControlTemplate kControls[] = {
    platform::ui::ControlRow(ControlKind::kEdit, 10, u"", 4, 4, 40, 12,
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER),
    platform::ui::ControlRow(ControlKind::kPushButton, kAmpEdit, u"&Edit", 4, 20, 61, 13, kButton),
    platform::ui::ControlRow(ControlKind::kPushButton, kEdit, u"Edit", 4, 36, 61, 13, kButton),
    platform::ui::ControlRow(ControlKind::kPushButton, kEmpty, u"", 4, 52, 61, 13, kButton),
    platform::ui::ControlRow(ControlKind::kPushButton, kDisabled, u"Disabled", 4, 68, 61, 13,
                             kButton | WS_DISABLED),
    platform::ui::ControlRow(ControlKind::kPushButton, kDone, u"Done", 70, 20, 61, 13, kButton),
};
constexpr DialogTemplate kTemplate{
    900, u"Buttons", 140, 90, u"MS Shell Dlg", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,   kControls};

// Counts the calls that arrive through the virtual Redraw and passes them on, so the button still
// paints as usual.
class CountingButton : public CGradientButton {
  public:
    void Redraw() override {
        ++redraws;
        CGradientButton::Redraw();
    }
    int redraws = 0;
};

class GradientButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }

    template <class Button = CGradientButton>
    Button& Attach(UINT id) {
        auto button = std::make_unique<Button>();
        Button& ref = *button;
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
        EXPECT_TRUE(ref.SubclassDlgItem(id, &dialog));
        // The move hands over ownership but leaves the button where it is on the heap, so ref
        // stays valid.
        buttons.push_back(std::move(button));
        return ref;
    }

    // Shows the dialog before each grab, so a test that sends no input needs no Show of its own.
    // Tests that move the mouse or the focus call Show first.
    uit::Image Shot(CWnd& button) {
        uit::Show(dialog);
        return GrabInDialog(dialog, button);
    }

    const COLORREF top = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF bottom = GetSysColor(COLOR_3DLIGHT);
    controlstest::DarkDialog dialog{kTemplate};
    std::vector<std::unique_ptr<CGradientButton>> buttons;
};

// Pixels of one colour, as points.
std::set<std::pair<int, int>> PixelsOf(const uit::Image& image, COLORREF color) {
    // A set of points holds the whole shape, so two captions can be compared for equality wherever
    // their pixels lie.
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) == color) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

TEST_F(GradientButtonTest, IdleButtonIsAVerticalGradientInARoundedBorder) {
    CGradientButton& button = Attach(kEmpty);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    const uit::Image img = Shot(button);
    const int w = img.width;
    const int h = img.height;
    // The probes below reach four pixels in from the left and skip three at either side, which
    // needs a button of some size.
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 12);

    // The gradient starts at the top colour just inside the border and has
    // nearly reached the bottom colour on the last row inside it.
    EXPECT_EQ(img.At(4, 1), top);
    // The last inner row is one step short of the final colour, hence a tolerance of 4 per channel
    // instead of equality.
    EXPECT_TRUE(Near(img.At(4, h - 2), bottom, 4)) << std::hex << img.At(4, h - 2);
    for (int y = 1; y < h - 1; ++y) {
        // Vertical: one colour per row; and no caption drawn for an empty text.
        for (int x = 3; x < w - 3; ++x) {
            // Three columns are left out on both sides to keep clear of the border and its rounded
            // corners. A caption would break the equality of a row.
            ASSERT_EQ(img.At(x, y), img.At(3, y)) << "row " << y << " column " << x;
        }
        // Row 1 has only the border above it, so the comparison starts at row 2. Equal neighbours
        // are allowed, as a small colour range spread over many rows repeats values.
        if (y > 1) {
            EXPECT_LE(GetRValue(img.At(4, y)), GetRValue(img.At(4, y - 1))) << "row " << y;
        }
    }

    for (auto [x, y] : {std::pair{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}}) {
        EXPECT_EQ(img.At(x, y), kBorder) << x << "," << y;
    }
    // Outside the rounded corners the dialog shows through.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        EXPECT_EQ(img.At(x, y), controlstest::kDialogBackground) << x << "," << y;
    }
}

TEST_F(GradientButtonTest, FocusAndHoverDrawTheirFrames) {
    CGradientButton& button = Attach(kEmpty);
    CWnd* edit = dialog.GetDlgItem(10);
    ASSERT_NE(edit, nullptr);
    struct Case {
        bool focused;
        bool hovered;
        COLORREF outer;  // 0 for none: the gradient shows
        COLORREF inner;
    };
    // The last two rows expect the same frames: hover wins over focus.
    const Case cases[] = {
        {false, false, 0, 0},
        {true, false, kFocus, kAccent},
        {false, true, kAccent, kHover},
        {true, true, kAccent, kHover},
    };
    uit::Show(dialog);
    // Both states are set explicitly in each round, with the focus sent to the edit field or a
    // leave sent to the button. Otherwise the third case would still have the focus gained in the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "focused " << c.focused << " hovered " << c.hovered);
        (c.focused ? static_cast<CWnd&>(button) : *edit).SetFocus();
        if (c.hovered) {
            uit::MouseMove(button, CPoint(5, 5));
        } else {
            uit::MouseLeave(button);
        }
        const uit::Image img = Shot(button);
        const int w = img.width;
        const int h = img.height;
        // Without a frame the gradient of that row shows.
        auto outer = [&](int y) { return c.outer != 0 ? c.outer : img.At(4, y); };
        // Column 4 stands in for the gradient because a row has one colour. For an inner frame of
        // 0, at y = 2, the middle pixel must equal the one at (4, 2).
        auto inner = [&](int y) { return c.inner != 0 ? c.inner : img.At(4, y); };
        // A frame along row 1 would cover column 4 too and match itself, so the unframed case is
        // also compared with the known top colour.
        if (c.outer == 0) {
            EXPECT_EQ(img.At(w / 2, 1), top);
        }
        // The frames run all round: top, left, right and bottom edges.
        EXPECT_EQ(img.At(w / 2, 1), outer(1));
        EXPECT_EQ(img.At(1, h / 2), outer(h / 2));
        EXPECT_EQ(img.At(w - 2, h / 2), outer(h / 2));
        EXPECT_EQ(img.At(w / 2, h - 2), outer(h - 2));
        EXPECT_EQ(img.At(w / 2, 2), inner(2));
        EXPECT_EQ(img.At(2, h / 2), inner(h / 2));
        EXPECT_EQ(img.At(w - 3, h / 2), inner(h / 2));
        EXPECT_EQ(img.At(w / 2, h - 3), inner(h - 3));
        EXPECT_EQ(img.At(w / 2, 0), kBorder);
    }
}

TEST_F(GradientButtonTest, PressedButtonTurnsTheGradientAndDropsItsFrames) {
    CGradientButton& button = Attach(kEmpty);
    uit::Show(dialog);
    // Focus and hover are both set before the press, so there are frames for it to remove.
    button.SetFocus();
    uit::MouseMove(button, CPoint(5, 5));
    uit::Press(button, CPoint(5, 5));
    const uit::Image img = Shot(button);
    const int w = img.width;
    const int h = img.height;
    // The idle gradient upside down: it starts at the colour the idle button ends with.
    EXPECT_EQ(img.At(4, 1), bottom);
    EXPECT_TRUE(Near(img.At(4, h - 2), top, 4)) << std::hex << img.At(4, h - 2);
    // Searches the whole picture, so not a single pixel of a frame may remain.
    for (COLORREF pen : {kAccent, kFocus, kHover}) {
        EXPECT_EQ(CountColor(img, pen), 0) << std::hex << pen;
    }
    EXPECT_EQ(img.At(w / 2, 0), kBorder);

    uit::Release(button, CPoint(5, 5));
    // The mouse has not left, so the release brings back the hover look with the accent colour in
    // row 1.
    EXPECT_EQ(Shot(button).At(w / 2, 1), kAccent);
}

TEST_F(GradientButtonTest, PressedCaptionMovesOnePixelRightAndDown) {
    CGradientButton& button = Attach(kEdit);
    // Black is used by the caption alone, so these points are the letters without border or
    // gradient.
    const auto idle = PixelsOf(Shot(button), kBlack);
    ASSERT_FALSE(idle.empty());
    uit::Press(button, CPoint(5, 5));
    const auto pressed = PixelsOf(Shot(button), kBlack);
    uit::Release(button, CPoint(5, 5));

    std::set<std::pair<int, int>> shifted;
    for (auto [x, y] : idle) {
        // A caption pixel at (10, 4) must turn up at (11, 5).
        shifted.insert({x + 1, y + 1});
    }
    // Equality in both directions: no pixel may be lost at an edge and none may be added.
    EXPECT_EQ(pressed, shifted);
}

TEST_F(GradientButtonTest, DisabledCaptionIsGreyOverALightEmboss) {
    CGradientButton& button = Attach(kDisabled);
    const COLORREF grey = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    const COLORREF emboss = GetSysColor(COLOR_BTNHIGHLIGHT);
    // With equal colours the caption and its light copy could not be told apart below.
    ASSERT_NE(grey, emboss);
    const uit::Image img = Shot(button);

    const auto greyPixels = PixelsOf(img, grey);
    EXPECT_GT(greyPixels.size(), 20u);
    EXPECT_EQ(CountColor(img, kBlack), 0);
    // Below the top rows the gradient is no longer the emboss colour, so every
    // emboss pixel there belongs to the light copy: one pixel right and down
    // of the grey caption, which covers the copy wherever they overlap.
    int embossPixels = 0;
    for (int y = 3; y < img.height - 1; ++y) {
        for (int x = 3; x < img.width - 3; ++x) {
            if (img.At(x, y) == emboss) {
                ++embossPixels;
                // An emboss pixel at (12, 6) needs a grey one at (11, 5).
                EXPECT_TRUE(greyPixels.count({x - 1, y - 1})) << x << "," << y;
            }
        }
    }
    // Without this a button lacking the light copy would pass, as the loop would have found
    // nothing to check.
    EXPECT_GT(embossPixels, 10);
}

TEST_F(GradientButtonTest, AmpersandUnderlinesTheMnemonicAndIsNotDrawn) {
    const uit::Image marked = Shot(Attach(kAmpEdit));
    const uit::Image plain = Shot(Attach(kEdit));
    ASSERT_EQ(marked.width, plain.width);
    ASSERT_EQ(marked.height, plain.height);

    // Starts with the bounds crossed, so a caption without black pixels fails the ASSERT_LT below.
    int textLeft = plain.width;
    int textRight = 0;
    for (auto [x, y] : PixelsOf(plain, kBlack)) {
        textLeft = std::min(textLeft, x);
        textRight = std::max(textRight, x);
    }
    ASSERT_LT(textLeft, textRight);

    // The two captions differ only by a short line under the first letter.
    std::set<int> rows;
    int differing = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            if (marked.At(x, y) == plain.At(x, y)) {
                continue;
            }
            ++differing;
            rows.insert(y);
            EXPECT_EQ(marked.At(x, y), kBlack) << x << "," << y;
            // The underline may begin one pixel before the letter.
            EXPECT_GE(x, textLeft - 1);
            // Keeps the line in the left half of the word: with text from column 40 to 60 it must
            // end before column 50.
            EXPECT_LT(x, textLeft + (textRight - textLeft) / 2) << "beyond the E at " << x;
        }
    }
    // At least three pixels in at most two rows describe a line. It also fails if the ampersand
    // had no effect at all.
    EXPECT_GE(differing, 3);
    EXPECT_LE(rows.size(), 2u);
}

TEST_F(GradientButtonTest, NewTextIsDrawnWhileTheWindowTextKeepsTheOld) {
    CGradientButton& button = Attach(kEdit);
    CGradientButton& reference = Attach(kDone);
    const uit::Image before = Shot(button);

    // The new text goes to the drawn caption only; reading the window text still gives the one
    // from the template.
    button.SetWindowText(u"Done");
    EXPECT_EQ(button.GetWindowText(), u"Edit");
    const uit::Image after = Shot(button);
    EXPECT_NE(after.pixels, before.pixels);
    // The reference had Done from the start. Both buttons are idle and of one size, so their
    // pictures must match completely.
    EXPECT_EQ(after.pixels, Shot(reference).pixels);
}

TEST_F(GradientButtonTest, AttachingTakesTheTextTheControlHasThen) {
    // Changed before a button object is attached, so this goes to the plain control, and attaching
    // has to pick up the current text and not the template's.
    dialog.SetDlgItemText(static_cast<int>(kEdit), u"Done");
    CGradientButton& button = Attach(kEdit);
    CGradientButton& reference = Attach(kDone);
    EXPECT_EQ(Shot(button).pixels, Shot(reference).pixels);
}

TEST_F(GradientButtonTest, HoverRepaintsOnlyWhenItChanges) {
    CountingButton& button = Attach<CountingButton>(kEdit);
    uit::Show(dialog);
    // Taken after Show, so that redraws caused by attaching or showing do not count.
    const int start = button.redraws;
    uit::MouseMove(button, CPoint(3, 3));
    uit::MouseMove(button, CPoint(8, 4));
    uit::MouseMove(button, CPoint(12, 6));
    // Three moves inside the button cost one redraw: the first turns hover on and the others
    // change nothing.
    EXPECT_EQ(button.redraws, start + 1);
    uit::MouseLeave(button);
    EXPECT_EQ(button.redraws, start + 2);
    // A second leave without a new request is not delivered; nothing changes.
    uit::MouseLeave(button);
    EXPECT_EQ(button.redraws, start + 2);
    uit::MouseMove(button, CPoint(3, 3));
    // After the leave, a move counts as entering again and repaints once more.
    EXPECT_EQ(button.redraws, start + 3);
}

}  // namespace
