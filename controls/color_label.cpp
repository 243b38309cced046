#include "controls/color_label.h"

namespace {

// DT_CENTER | DT_VCENTER without DT_SINGLELINE: centred across, from the top down.
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER;
static_assert(kTextFormat == 5);

}  // namespace

CColorLabel::~CColorLabel() = default;

int CColorLabel::SetColor(COLORREF color) {
    color_ = color;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(1);
    }
    return 1;
}

void CColorLabel::PreSubclassWindow() {
    ModifyStyle(0, SS_NOTIFY);
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    CStatic::PreSubclassWindow();
    // Text and place are taken once: later window texts are not shown.
    GetClientRect(&client_);
    text_ = GetWindowText();
}

void CColorLabel::OnDpiChangedAfterParent() {
    GetClientRect(&client_);
    Invalidate(1);
}

void CColorLabel::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (drawItem == nullptr || drawItem->hDC == nullptr) {
        return;
    }
    CDC& dc = *drawItem->hDC;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color_);
    CRect text = client_;
    dc.DrawText(text_, &text, kTextFormat);
}
