// The test helpers' own arithmetic (cutting a part out of a grabbed image)
// and the grab itself: a window's whole client area with its children,
// wherever the window stands.

#include "platform/ui/testing.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"

namespace {

namespace ui_test = platform::ui::testing;

// The colour that names the place (x, y) of the image below.
COLORREF PlaceColour(LONG x, LONG y) {
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), 0);
}

// A 4 x 3 image whose every pixel names its place.
ui_test::Image Numbered() {
    ui_test::Image image;
    image.width = 4;
    image.height = 3;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels.push_back(PlaceColour(x, y));
        }
    }
    return image;
}

// A rectangle over an edge keeps only what lies inside the image, taken from
// its own place: a control partly scrolled out of view.
TEST(TestingCropTest, CutsToTheImageAndKeepsEachPixelsPlace) {
    struct Case {
        CRect rect;
        CRect inside;  // what the crop must hold, in image coordinates
    };
    const Case cases[] = {
        {CRect(1, 1, 3, 2), CRect(1, 1, 3, 2)},    // within
        {CRect(-2, 0, 2, 2), CRect(0, 0, 2, 2)},   // over the left edge
        {CRect(0, -1, 1, 3), CRect(0, 0, 1, 3)},   // over the top edge
        {CRect(2, 1, 9, 9), CRect(2, 1, 4, 3)},    // over the right and bottom
        {CRect(-5, -5, 9, 9), CRect(0, 0, 4, 3)},  // all of it and more
        {CRect(5, 0, 7, 2), CRect(5, 0, 5, 2)},    // beside it: no columns
        {CRect(-3, -3, -1, -1), CRect(0, 0, 0, 0)},
    };
    const ui_test::Image image = Numbered();
    for (const Case& c : cases) {
        const ui_test::Image part = ui_test::Crop(image, c.rect);
        ASSERT_EQ(part.width, c.inside.Width()) << c.rect.left << "," << c.rect.top;
        ASSERT_EQ(part.height, c.inside.Height()) << c.rect.left << "," << c.rect.top;
        ASSERT_EQ(part.pixels.size(), static_cast<std::size_t>(part.width * part.height));
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                EXPECT_EQ(part.At(x, y), PlaceColour(c.inside.left + x, c.inside.top + y))
                    << c.rect.left << "," << c.rect.top << " at " << x << "," << y;
            }
        }
    }
}

TEST(TestingCropTest, CountsExactColoursOnly) {
    const ui_test::Image image = Numbered();
    EXPECT_EQ(ui_test::CountColor(image, RGB(0, 0, 0)), 1);
    EXPECT_EQ(ui_test::CountColor(ui_test::Crop(image, CRect(0, 0, 4, 1)), RGB(3, 0, 0)), 1);
    EXPECT_EQ(ui_test::CountColor(image, RGB(0, 0, 1)), 0);
}

// A dialog whose label shows red text on its dark brush.
constexpr platform::ui::ControlTemplate kGrabControls[] = {
    platform::ui::ControlRow(platform::ui::ControlKind::kStatic, 10, u"WWWW", 4, 4, 40, 10,
                             WS_CHILD | WS_VISIBLE | SS_LEFT),
};
constexpr platform::ui::DialogTemplate kGrabTemplate{
    706, u"Grab",       60, 40, platform::ui::kStandardDialogFont, 9, WS_POPUP | WS_CAPTION,
    0,   kGrabControls,
};
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kDark = RGB(75, 75, 75);

class RedLabelDlg : public CDialog {
  public:
    RedLabelDlg() : CDialog(kGrabTemplate) {}
    CBrush* OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT /*ctlColor*/) override {
        dc->SetTextColor(kRed);
        dc->SetBkColor(kDark);
        return &brush_;
    }

  private:
    CBrush brush_{kDark};
};

// Half off the screen, or hidden, the window is painted whole: the pixels
// are the ones it shows in full view, its child among them. (Nothing in it
// takes the focus, whose frame a hidden window would lose.)
TEST(TestingGrabTest, TheWholeClientAreaWhereverTheWindowStands) {
    RedLabelDlg dialog;
    ASSERT_EQ(dialog.Create(), 1);
    dialog.MoveWindow(0, 0, 200, 150);
    ui_test::Show(dialog);
    const ui_test::Image shown = ui_test::Grab(dialog);
    CRect client;
    dialog.GetClientRect(&client);
    ASSERT_EQ(shown.width, client.Width());
    ASSERT_EQ(shown.height, client.Height());
    const CRect label = ui_test::PlaceInDialog(dialog, *dialog.GetDlgItem(10));
    EXPECT_GT(ui_test::CountColor(ui_test::Crop(shown, label), kRed), 20);
    EXPECT_EQ(shown.At(client.right - 1, client.bottom - 1), kDark);

    CRect frame;
    dialog.GetWindowRect(&frame);
    dialog.MoveWindow(-frame.Width() / 2, -frame.Height() / 2, frame.Width(), frame.Height());
    ui_test::ProcessEvents();
    EXPECT_EQ(ui_test::Grab(dialog).pixels, shown.pixels) << "half off the screen";
    dialog.ShowWindow(SW_HIDE);
    ui_test::ProcessEvents();
    EXPECT_EQ(ui_test::Grab(dialog).pixels, shown.pixels) << "hidden";
}

}  // namespace
