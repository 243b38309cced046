// The main window's template with its skinned controls attached the way the
// main window attaches them, checked by pixels and saved as a screenshot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/color_label.h"
#include "controls/gradient_button.h"
#include "controls/hyperlink.h"
#include "resources/control_ids.h"
#include "resources/dialog129.h"
#include "tests/controls/dark_dialog.h"

namespace {

using controlstest::CountColor;
using controlstest::GrabInDialog;
using controlstest::kDialogBackground;
using controlstest::kWhite;
namespace uit = platform::ui::testing;

// The order matters: buttons are bound in it, and the test expects the vector to end up with
// exactly as many entries.
constexpr int kSkinnedButtons[] = {1051, 1052, 1053, 1054, 1055, 1009,
                                   1011, 1012, 1010, 1036, 1049, 1084};
struct PositionLabel {
    int id;
    COLORREF color;
};
// Row i belongs to labels[i], which is how the test pairs a colour with a control. The values have
// red in the lowest byte, so 0x00E6BB02 is red 2, green 187, blue 230.
constexpr PositionLabel kPositionLabels[] = {
    {1079, 0x0002A3FF}, {1080, 0x00E6BB02}, {1078, 0x00E6BB02}, {1077, 0x00E6BB02},
    {1076, 0x0002D893}, {1075, 0x0002D893}, {1074, 0x0002D893}, {1072, 0x0002D893},
    {1073, 0x0002D893}, {1071, 0x000707FF}, {1070, 0x000707FF}, {1069, 0x000707FF},
};
constexpr COLORREF kBorder = RGB(155, 172, 184);

// Binds the skinned controls in the main window's order: the buttons, then
// the link, then the position labels.
class SkinnedDialog : public controlstest::DarkDialog {
  public:
    SkinnedDialog() : DarkDialog(resources::Dialog129()) {}

    // Fills the three members below. The test calls Create on a finished SkinnedDialog, so they
    // are already constructed when the controls are bound.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (int id : kSkinnedButtons) {
            buttons.push_back(std::make_unique<CGradientButton>());
            EXPECT_TRUE(buttons.back()->SubclassDlgItem(static_cast<UINT>(id), this)) << id;
        }
        EXPECT_TRUE(link.SubclassDlgItem(resources::ids::kLink, this));
        link.SetBackgroundColor(kDialogBackground);
        link.SetLinkColor(kWhite);
        for (const PositionLabel& row : kPositionLabels) {
            labels.push_back(std::make_unique<CColorLabel>());
            EXPECT_TRUE(labels.back()->SubclassDlgItem(static_cast<UINT>(row.id), this)) << row.id;
            labels.back()->SetColor(row.color);
        }
        // By the MFC convention a nonzero result leaves the first focus to the dialog, and the
        // test expects the focus frame to follow it.
        return 1;
    }

    // Held by pointer so that a bound button keeps its address while the vector grows.
    std::vector<std::unique_ptr<CGradientButton>> buttons;
    CHyperLink link{std::nullopt, 1, 0, 4};
    std::vector<std::unique_ptr<CColorLabel>> labels;
};

TEST(Dialog129SkinnedTest, EveryOwnerDrawnControlDrawsItselfInPlace) {
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Create());
    uit::Show(dialog);
    // Lets pending events run before the grab, so that outstanding paints are in the picture.
    uit::ProcessEvents();
    const uit::Image shot = uit::Grab(dialog);
    // The directory macro must expand to a string literal, because it is joined to the file name
    // at compile time.
    EXPECT_TRUE(shot.SavePng(GAFFER_SCREENSHOT_DIR "/dialog129_skinned.png"));

    ASSERT_EQ(dialog.buttons.size(), std::size(kSkinnedButtons));
    for (const auto& button : dialog.buttons) {
        SCOPED_TRACE(button->GetDlgCtrlID());
        const uit::Image img = GrabInDialog(dialog, *button);
        ASSERT_GT(img.width, 10);
        EXPECT_EQ(img.At(img.width / 2, 0), kBorder);
        // The first button holds the dialog's first focus and wears its frame.
        const bool focused = CWnd::GetFocus() == button.get();
        // Pixel (4, 1) lies just inside the border. It shows the focus frame on the button that
        // has the focus and the first gradient colour on the others, so the expected value is
        // chosen per button.
        EXPECT_EQ(img.At(4, 1), focused ? RGB(176, 224, 230) : GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(img.At(0, 0), kDialogBackground);
    }

    const uit::Image link = GrabInDialog(dialog, dialog.link);
    EXPECT_EQ(dialog.link.GetURL(), resources::kLinkAddress);
    EXPECT_GT(CountColor(link, kWhite), 50);
    // Just two colours may occur: the white of the link text and the background set in
    // OnInitDialog.
    EXPECT_EQ(CountColor(link, kWhite) + CountColor(link, kDialogBackground),
              link.width * link.height);

    for (std::size_t i = 0; i < std::size(kPositionLabels); ++i) {
        SCOPED_TRACE(kPositionLabels[i].id);
        const uit::Image img = GrabInDialog(dialog, *dialog.labels[i]);
        // A low bar on purpose of size: more than five pixels in the row's own colour show that
        // this label drew and got the right colour.
        EXPECT_GT(CountColor(img, kPositionLabels[i].color), 5);
    }
}

// Moved to a monitor of another DPI, the window is laid out again at that
// scale: its picture in proportion to the one at its first DPI, every
// owner-drawn frame as many pixels wide as the scale, the link's address
// whole.
TEST(Dialog129SkinnedTest, AtAnotherMonitorsDpiTheWindowIsInProportion) {
    SkinnedDialog dialog;
    ASSERT_TRUE(dialog.Create());
    uit::Show(dialog);
    const UINT first = dialog.GetDpiForWindow();
    const uit::Image before = uit::Grab(dialog);
    CRect link;
    dialog.link.GetClientRect(&link);
    for (const UINT dpi : {144u, 192u, first}) {
        SCOPED_TRACE(dpi);
        if (!uit::SetDpi(dialog, dpi)) {
            GTEST_SKIP() << "the toolkit scales the window's drawing itself";
        }
        EXPECT_EQ(dialog.GetDpiForWindow(), dpi);
        const uit::Image shot = uit::Grab(dialog);
        if (dpi == 192) {
            EXPECT_TRUE(shot.SavePng(GAFFER_SCREENSHOT_DIR "/dialog129_skinned_192.png"));
        }
        const auto scaled = [&](int pixels) { return static_cast<double>(pixels) * dpi / first; };
        EXPECT_NEAR(shot.width, scaled(before.width), 3);
        EXPECT_NEAR(shot.height, scaled(before.height), 3);
        const int line = (static_cast<int>(dpi) + 48) / 96;
        for (const auto& button : dialog.buttons) {
            SCOPED_TRACE(button->GetDlgCtrlID());
            const uit::Image img = GrabInDialog(dialog, *button);
            ASSERT_GT(img.height, 2 * line);
            for (int y = 0; y < line; ++y) {
                EXPECT_EQ(img.At(img.width / 2, y), kBorder) << y;
            }
            EXPECT_NE(img.At(img.width / 2, line), kBorder);
        }
        // The address whole: no white at either end of the label.
        const uit::Image address = GrabInDialog(dialog, dialog.link);
        ASSERT_GT(address.width, link.Width() / 2);
        EXPECT_GT(CountColor(address, kWhite), 50);
        for (int y = 0; y < address.height; ++y) {
            EXPECT_NE(address.At(0, y), kWhite) << y;
            EXPECT_NE(address.At(address.width - 1, y), kWhite) << y;
        }
    }
}

}  // namespace
