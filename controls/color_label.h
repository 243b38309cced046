#pragma once
// A label that draws its own text in a colour of its choosing and paints no
// background, so the text sits directly on whatever lies beneath it.

#include <string>

#include "platform/ui/static.h"

class CColorLabel : public CStatic {
  public:
    CColorLabel() = default;
    ~CColorLabel() override;

    // Repaints at once when attached; before that the colour is only stored.
    int SetColor(COLORREF color);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The place is taken again at the new scale; the text stays.
    void OnDpiChangedAfterParent() override;

  private:
    COLORREF color_ = 0;
    CRect client_;
    std::u16string text_;
};
