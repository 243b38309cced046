/*
 * Attaches colour labels to the static controls of a small dialog and judges them by the pixels
 * they leave there. The fixture creates the dialog; a test then subclasses a control, sets a
 * colour, shows the dialog and grabs the label's area. The dialog answers colour queries with a
 * green that is neither its own background nor a text colour used here, so a label that painted
 * the answer would give itself away.
 */
#include "controls/color_label.h"

#include <gtest/gtest.h>

#include "tests/controls/dark_dialog.h"

namespace {

using controlstest::CountColor;
using controlstest::GrabInDialog;
using controlstest::kDialogBackground;
using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace uit = platform::ui::testing;

// A COLORREF keeps red in its lowest byte: 0x0002A3FF is red 255, green 163, blue 2.
constexpr COLORREF kGoalkeeper = 0x0002A3FF;
constexpr COLORREF kForwards = 0x000707FF;
// What the dialog answers its labels; a label that painted it would show it.
constexpr COLORREF kAnsweredBrush = RGB(0, 128, 0);

constexpr int kGk = 300;
constexpr int kSpacedSs = 301;
constexpr int kSs = 302;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// The two SS rows have the same size and differ in text only by the leading space, so columns
// measured inside one can be compared with columns inside the other.
constexpr ControlTemplate kControls[] = {
    platform::ui::ControlRow(ControlKind::kStatic, kGk, u"GK", 10, 10, 14, 8, kLabel),
    platform::ui::ControlRow(ControlKind::kStatic, kSpacedSs, u" SS", 10, 24, 14, 8, kLabel),
    platform::ui::ControlRow(ControlKind::kStatic, kSs, u"SS", 40, 24, 14, 8, kLabel),
};
constexpr DialogTemplate kTemplate{
    902, u"Labels", 80, 40, u"MS Shell Dlg", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,   kControls};

class ColorLabelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }

    // The label lives on the heap, so the returned reference stays valid when a later Attach makes
    // the vector grow.
    CColorLabel& Attach(int id, COLORREF color) {
        labels.emplace_back(std::make_unique<CColorLabel>());
        CColorLabel& label = *labels.back();
        EXPECT_TRUE(label.SubclassDlgItem(static_cast<UINT>(id), &dialog));
        label.SetColor(color);
        uit::Show(dialog);
        return label;
    }

    controlstest::DarkDialog dialog{kTemplate, kAnsweredBrush};
    // Declared after the dialog and therefore destroyed before it, while the dialog object still
    // exists.
    std::vector<std::unique_ptr<CColorLabel>> labels;
};

// Leftmost and rightmost column holding the colour; {width, -1} without any.
std::pair<int, int> Columns(const uit::Image& image, COLORREF color) {
    int left = image.width;
    int right = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) == color) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(ColorLabelTest, DrawsItsTextInItsColourStraightOnTheDialog) {
    CColorLabel& label = Attach(kGk, kGoalkeeper);
    // The template asked for SS_LEFT; attaching is what switches the type to owner-drawn.
    EXPECT_EQ(label.GetStyle() & SS_TYPEMASK, SS_OWNERDRAW);
    const uit::Image img = GrabInDialog(dialog, label);
    ASSERT_GT(img.width, 0);
    EXPECT_GT(CountColor(img, kGoalkeeper), 10);
    // Text and background add up to the whole area, which rules out blended edge pixels as well as
    // the green brush.
    EXPECT_EQ(CountColor(img, kGoalkeeper) + CountColor(img, kDialogBackground),
              img.width * img.height);

    // A new colour shows at once.
    label.SetColor(kForwards);
    const uit::Image recoloured = GrabInDialog(dialog, label);
    EXPECT_EQ(CountColor(recoloured, kGoalkeeper), 0);
    // Same letters, same number of pixels: only the colour may change.
    EXPECT_EQ(CountColor(recoloured, kForwards), CountColor(img, kGoalkeeper));
}

TEST_F(ColorLabelTest, ColourSetBeforeAttachingIsUsedAtTheFirstPaint) {
    labels.emplace_back(std::make_unique<CColorLabel>());
    CColorLabel& label = *labels.back();
    // SetColor reports 1 although no window is attached yet, and the colour has to survive the
    // attaching.
    EXPECT_EQ(label.SetColor(kForwards), 1);
    ASSERT_TRUE(label.SubclassDlgItem(kGk, &dialog));
    uit::Show(dialog);
    EXPECT_GT(CountColor(GrabInDialog(dialog, label), kForwards), 10);
}

TEST_F(ColorLabelTest, UncolouredLabelDrawsBlack) {
    labels.emplace_back(std::make_unique<CColorLabel>());
    ASSERT_TRUE(labels.back()->SubclassDlgItem(kGk, &dialog));
    uit::Show(dialog);
    EXPECT_GT(CountColor(GrabInDialog(dialog, *labels.back()), RGB(0, 0, 0)), 10);
}

TEST_F(ColorLabelTest, TextIsTakenOnceWhenAttaching) {
    CColorLabel& label = Attach(kGk, kGoalkeeper);
    const uit::Image before = GrabInDialog(dialog, label);
    label.SetWindowText(u"CF");
    EXPECT_EQ(label.GetWindowText(), u"CF");
    // The window text has changed but the picture has not, since the label draws the text it took
    // when it was attached.
    EXPECT_EQ(GrabInDialog(dialog, label).pixels, before.pixels);
}

TEST_F(ColorLabelTest, LeadingSpaceIsDrawnAndMovesTheTextRight) {
    const uit::Image spaced = GrabInDialog(dialog, Attach(kSpacedSs, kForwards));
    const uit::Image plain = GrabInDialog(dialog, Attach(kSs, kForwards));
    const auto [spacedLeft, spacedRight] = Columns(spaced, kForwards);
    const auto [plainLeft, plainRight] = Columns(plain, kForwards);
    // Columns gives {width, -1} for a label without text pixels; this stops the test before such
    // values are compared.
    ASSERT_LE(plainLeft, plainRight);
    EXPECT_GT(spacedLeft, plainLeft);
    // An equal span means that the space shifted the letters without cutting or stretching them.
    EXPECT_EQ(spacedRight - spacedLeft, plainRight - plainLeft);
}

}  // namespace
