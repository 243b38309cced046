// Every text of template 129 fits its control as the window draws it, in the
// platform's dialog face and the dialog units it gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing.h"
#include "resources/dialog129.h"

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
namespace ui_test = platform::ui::testing;

bool Overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class Dialog129FitTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(dialog_.Create(), 1); }

    // The template's texts are laid out for the MS Sans Serif face, the one
    // Windows maps the dialog face to. The Qt backend finds it in Debian's
    // fonts-wine; Wine's own mapping is Tahoma, whose wider letters the
    // template was not made for, so there the measures say nothing.
    bool DialogFaceIsMetric() {
        const std::string face = ui_test::DialogFaceName();
#ifdef GAFFER_UI_WIN32
        if (face != "MS Sans Serif") {
            skipReason_ = "this system maps the dialog face to " + face + ", not MS Sans Serif";
            return false;
        }
#endif
        EXPECT_EQ(face, "MS Sans Serif")
            << "the metric face comes with Debian's fonts-wine (scripts/bootstrap installs it)";
        return face == "MS Sans Serif";
    }
    std::string skipReason_;

    CRect PlaceOf(int id) {
        CRect r;
        dialog_.GetDlgItem(id)->GetWindowRect(&r);
        dialog_.ScreenToClient(&r);
        return r;
    }

    CDialog dialog_{resources::Dialog129()};
};

TEST_F(Dialog129FitTest, TheDialogFaceIsThePlatformsWithItsDialogUnits) {
    if (!DialogFaceIsMetric()) {
        if (!skipReason_.empty()) {
            GTEST_SKIP() << skipReason_;
        }
        return;
    }
    // The platform's base units for its 8-point dialog face.
    EXPECT_EQ(dialog_.GetBaseUnits(), CSize(6, 13));
    CRect client;
    dialog_.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 1001);
    EXPECT_EQ(client.Height(), 686);
}

TEST_F(Dialog129FitTest, EveryTextFitsItsControl) {
    if (!DialogFaceIsMetric()) {
        if (!skipReason_.empty()) {
            GTEST_SKIP() << skipReason_;
        }
        return;
    }
    int measured = 0;
    for (const ControlTemplate& c : resources::Dialog129().controls) {
        if (c.id == platform::ui::kNoControlId || (c.text.empty() && c.items.empty())) {
            continue;
        }
        CWnd* control = dialog_.GetDlgItem(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        const ui_test::TextFit fit = ui_test::MeasureText(*control);
        EXPECT_TRUE(fit.Fits()) << c.id << " \"" << platform::Utf16ToUtf8(c.text) << "\" needs "
                                << fit.needed.cx << " x " << fit.needed.cy << " pixels, has "
                                << fit.available.cx << " x " << fit.available.cy;
        ++measured;
    }
    EXPECT_GT(measured, 100);
}

// On a monitor of another DPI every text fits that fits at 96, whatever the
// face (the platform's own measure of its text on its control's room).
TEST_F(Dialog129FitTest, AtOtherDpisEveryTextFitsThatFitsAt96) {
    if (!ui_test::SetDpi(dialog_, 96)) {
        GTEST_SKIP() << "the toolkit scales the window's drawing itself";
    }
    std::vector<int> fitting;
    for (const ControlTemplate& c : resources::Dialog129().controls) {
        if (c.id != platform::ui::kNoControlId && (!c.text.empty() || !c.items.empty()) &&
            ui_test::MeasureText(*dialog_.GetDlgItem(c.id)).Fits()) {
            fitting.push_back(c.id);
        }
    }
    EXPECT_GT(fitting.size(), 100u);
    for (const UINT dpi : {144u, 192u}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(ui_test::SetDpi(dialog_, dpi));
        for (const int id : fitting) {
            const ui_test::TextFit fit = ui_test::MeasureText(*dialog_.GetDlgItem(id));
            EXPECT_TRUE(fit.Fits())
                << id << " needs " << fit.needed.cx << " x " << fit.needed.cy << " pixels, has "
                << fit.available.cx << " x " << fit.available.cy;
        }
    }
}

TEST_F(Dialog129FitTest, AControlTakingRoomForItsTextOverlapsNoOther) {
    const auto& controls = resources::Dialog129().controls;
    int widened = 0;
    for (const ControlTemplate& a : controls) {
        if (a.kind == ControlKind::kGroupBox) {
            continue;
        }
        CRect units(0, 0, a.cx, 0);
        dialog_.MapDialogRect(&units);
        const CRect place = PlaceOf(a.id);
        if (place.Width() == units.Width()) {
            continue;
        }
        ++widened;
        EXPECT_GT(place.Width(), units.Width()) << a.id;
        EXPECT_FALSE(a.text.empty()) << a.id << " has no text to take room for";
        // The room taken lies beyond the template's width, and no other
        // control stands there.
        const CRect taken(place.left + units.Width(), place.top, place.right, place.bottom);
        for (const ControlTemplate& b : controls) {
            if (b.kind != ControlKind::kGroupBox && b.id != a.id) {
                EXPECT_FALSE(Overlap(taken, PlaceOf(b.id))) << a.id << " over " << b.id;
            }
        }
    }
    // "Skill Card:" and the longest card texts.
    EXPECT_GT(widened, 0);
}

}  // namespace
