#pragma once
// The main dialog's command buttons: a vertical two-colour gradient in a rounded
// grey-blue border, blue frames while focused or hovered, the gradient turned
// upside down and the caption nudged while pressed, an embossed caption while
// disabled. Attaches to a push button of the dialog and takes over its text.

#include <string>
#include <string_view>

#include "controls/hover_tracker.h"
#include "platform/ui/button.h"

class CGradientButton : public CButton {
  public:
    CGradientButton();
    ~CGradientButton() override;

    // Normal gradient runs top to bottom, the pressed one bottom to top.
    int SetGradientColors(COLORREF top, COLORREF bottom);
    int UpdateGeometry(const CRect& client);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    virtual void Redraw();
    // 0 without a context or without a caption, 1 once drawn.
    virtual int DrawButtonText(CDC* dc, const CRect& item, bool pressed, bool disabled);

    void OnMouseMove(UINT flags, CPoint point) override;
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    // The caption changes, the control's own window text does not.
    LRESULT OnSetText(std::u16string_view text) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    // Frames, pens and geometry again at the new scale.
    void OnDpiChangedAfterParent() override;

  private:
    void Outline(CDC& dc, CPen& pen, const CRect& rect);
    // The line width and corner of the window's scale, and the pens in it.
    void TakeScale();

    CHoverTracker hover_;
    std::u16string text_;
    CRect innerFrame_;
    CRect outerFrame_;
    CRect shiftedText_;
    TRIVERTEX normal_[2];
    TRIVERTEX pressed_[2];
    GRADIENT_RECT gradientRect_{0, 1};
    CPen accentPen_;
    CPen borderPen_;
    CPen focusPen_;
    CPen hoverPen_;
    COLORREF disabledTextColor_ = 0;
    COLORREF embossColor_ = 0;
    COLORREF topColor_ = 0;
    COLORREF bottomColor_ = 0;
    // One frame line, the text's nudge and the border's corner, in pixels.
    int line_ = 1;
    int corner_ = 5;
};
