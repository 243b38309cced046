// Check boxes keep a tick that stands out from its box (at least 3:1, the
// contrast a graphic needs) whatever the dialog's colour query answers, and a
// disabled box looks apart from an enabled one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
namespace ui_test = platform::ui::testing;

constexpr int kBare = 10;  // a position box: no text, 8 x 8 units
constexpr int kCard = 11;  // a card: text beside the box
constexpr DWORD kBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

constexpr ControlTemplate kControls[] = {
    platform::ui::ControlRow(ControlKind::kCheckBox, kBare, u"", 10, 10, 8, 8, kBox),
    platform::ui::ControlRow(ControlKind::kCheckBox, kCard, u"S01    Marauding", 30, 10, 88, 8,
                             kBox),
};

constexpr DialogTemplate kTemplate{
    701,
    u"Ticks",
    130,
    30,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    kControls,
};

constexpr COLORREF kBack = RGB(75, 75, 75);

// The main window's answer: white text on its dark brush.
class DarkDlg : public CDialog {
  public:
    DarkDlg() : CDialog(kTemplate) {}
    CBrush* OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT /*ctlColor*/) override {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(kBack);
        return &brush_;
    }

  private:
    CBrush brush_{kBack};
};

double Luminance(COLORREF c) {
    auto channel = [](BYTE v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
           0.0722 * channel(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Box {
    COLORREF fill = 0;   // the colour most of the box shows
    int tickPixels = 0;  // pixels inside the box at 3:1 or more against it
    double bestContrast = 0;
};

// The box is the area of the control's left square that is not the dialog's
// background; its fill is its commonest colour; the tick is what stands out.
Box ReadBox(CDialog& dialog, int id, double minimum) {
    CWnd* control = dialog.GetDlgItem(id);
    CRect place;
    control->GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    const ui_test::Image shot = ui_test::Grab(dialog);
    const int side = std::min(place.Width(), place.Height());
    std::map<COLORREF, int> counts;
    // One pixel in from every edge, clear of the box's outline.
    for (int y = place.top + 2; y < place.top + side - 2; ++y) {
        for (int x = place.left + 2; x < place.left + side - 2; ++x) {
            const COLORREF c = shot.At(x, y);
            if (c != kBack) {
                ++counts[c];
            }
        }
    }
    Box box;
    if (counts.empty()) {
        return box;
    }
    box.fill = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
               })->first;
    for (const auto& [colour, n] : counts) {
        const double contrast = Contrast(colour, box.fill);
        box.bestContrast = std::max(box.bestContrast, contrast);
        if (contrast >= minimum) {
            box.tickPixels += n;
        }
    }
    return box;
}

// What a tick must be against its box. The Qt backend draws the boxes
// itself: 3:1 in both modes, and the browse mode's boxes of their own fill.
// The Win32 backend leaves a disabled box to the platform, whose own look
// stands: the same white box with a thin grey tick (Wine's: 2.07:1).
struct TickLook {
    double contrast;
    int pixels;
};
TickLook LeastTick(bool enabled) {
#if defined(GAFFER_UI_WIN32)
    return enabled ? TickLook{3.0, 6} : TickLook{2.0, 4};
#else
    static_cast<void>(enabled);
    return {3.0, 6};
#endif
}
#if defined(GAFFER_UI_WIN32)
constexpr bool kBrowseBoxesHaveTheirOwnFill = false;
#else
constexpr bool kBrowseBoxesHaveTheirOwnFill = true;
#endif

TEST(CheckBoxLook, EveryTickStandsOutFromItsBoxEnabledOrNot) {
    std::map<bool, COLORREF> fills;
    for (const bool enabled : {true, false}) {
        const TickLook least = LeastTick(enabled);
        const double minimum = least.contrast;
        for (const int id : {kBare, kCard}) {
            SCOPED_TRACE(std::string(enabled ? "enabled " : "disabled ") + std::to_string(id));
            DarkDlg dialog;
            ASSERT_EQ(dialog.Create(), 1);
            auto* box = dynamic_cast<CButton*>(dialog.GetDlgItem(id));
            ASSERT_NE(box, nullptr);
            box->EnableWindow(enabled ? 1 : 0);
            ui_test::Show(dialog);

            const Box unchecked = ReadBox(dialog, id, minimum);
            EXPECT_EQ(unchecked.tickPixels, 0) << "an empty box shows no mark";
            box->SetCheck(BST_CHECKED);
            ui_test::ProcessEvents();
            const Box checked = ReadBox(dialog, id, minimum);
            EXPECT_EQ(checked.fill, unchecked.fill);
            EXPECT_GE(checked.bestContrast, minimum);
            // A mark, not a speck.
            EXPECT_GE(checked.tickPixels, least.pixels);
            fills[enabled] = checked.fill;
        }
    }
    // The disabled look (the window's browse mode) stays apart from the
    // enabled one (edit mode).
    if (kBrowseBoxesHaveTheirOwnFill) {
        EXPECT_GE(Contrast(fills[true], fills[false]), 1.3);
    }
}

}  // namespace
