#pragma once
// What the owner-drawn controls' tests share: a dialog that answers the colour
// query the way the main window does (push buttons get the hollow brush and
// paint themselves, everything else white text on dark grey), and the pixels
// of one control as they appear in its dialog.

#include <cstdlib>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/testing.h"

namespace controlstest {

namespace uit = platform::ui::testing;

inline constexpr COLORREF kDialogBackground = RGB(75, 75, 75);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

class DarkDialog : public CDialog {
  public:
    // Labels and other controls are answered controlBackground, the window
    // itself kDialogBackground; a different control colour shows whether a
    // control paints the brush or text background it was answered.
    explicit DarkDialog(const platform::ui::DialogTemplate& dialogTemplate,
                        COLORREF controlBackground = kDialogBackground)
        : CDialog(dialogTemplate), controlBackground_(controlBackground) {
        window_.CreateSolidBrush(kDialogBackground);
        controls_.CreateSolidBrush(controlBackground);
        hollow_.CreateHollowBrush();
    }

    CBrush* OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT kind) override {
        if (kind == CTLCOLOR_BTN) {
            return &hollow_;
        }
        dc->SetTextColor(kWhite);
        dc->SetBkColor(kind == CTLCOLOR_DLG ? kDialogBackground : controlBackground_);
        return kind == CTLCOLOR_DLG ? &window_ : &controls_;
    }

  private:
    COLORREF controlBackground_;
    CBrush window_;
    CBrush controls_;
    CBrush hollow_;
};

using uit::CountColor;
using uit::GrabInDialog;
using uit::PlaceInDialog;

// Every channel within tolerance.
inline bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace controlstest
