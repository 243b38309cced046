#pragma once
// A label of the dialog turned into a link: it shows an address, fits itself to
// that text, paints its own background, and while hovered shows a hand cursor
// and the text underlined in the hover colour. A click opens the address in the
// desktop's browser.

#include <optional>
#include <string>
#include <string_view>

#include "controls/hover_tracker.h"
#include "platform/ui/static.h"

class CHyperLink : public CStatic {
  public:
    // Placements 1-3 and 5-7 move the left and top edges (see FitToText); any
    // other value leaves that edge where it is.
    CHyperLink(std::optional<std::u16string_view> url, int fitToText, int horizontalPlacement,
               int verticalPlacement);
    ~CHyperLink() override;

    // A given address replaces the stored one; an empty address becomes "about:blank".
    int SetURL(std::optional<std::u16string_view> url);
    const std::u16string& GetURL() const { return url_; }
    // Neither repaints: the new colours show at the next paint.
    int SetLinkColor(COLORREF color);
    int SetBackgroundColor(COLORREF color);
    // 1 when the control was moved and sized to its text, 0 when fitting is off
    // or the control or its parent has no window.
    int FitToText();

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    bool OnClicked() override;
    // The fonts again from the control's new font, and fitted anew.
    void OnDpiChangedAfterParent() override;

  private:
    // The normal and underlined fonts from the control's own.
    void MakeFonts();

    CBrush backgroundBrush_;
    CFont underlinedFont_;
    CFont normalFont_;
    CRect client_;
    COLORREF linkColor_ = RGB(0, 0, 255);
    COLORREF hoverColor_ = RGB(255, 0, 0);
    HCURSOR cursor_ = nullptr;
    CHoverTracker hover_;
    int fitToText_ = 0;
    std::u16string url_;
    int horizontalPlacement_ = 0;
    int verticalPlacement_ = 0;
};

// True for the addresses the link hands to the desktop: http:// and https://
// ones. The address may come from a language file, and opening any other text
// could start a program or a file.
bool IsWebAddress(std::u16string_view address);
