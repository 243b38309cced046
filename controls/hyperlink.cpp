#include "controls/hyperlink.h"

#include <algorithm>

#include "platform/ui/app.h"

namespace {

// DT_CENTER | DT_VCENTER without DT_SINGLELINE: centred across, from the top down.
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER;
static_assert(kTextFormat == 5);

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::u16string_view address) {
    constexpr std::u16string_view kSchemes[] = {u"http://", u"https://"};
    for (std::u16string_view scheme : kSchemes) {
        if (StartsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

// The address given here lasts until the control is attached, when PreSubclassWindow replaces it
// with the window text.
CHyperLink::CHyperLink(std::optional<std::u16string_view> url, int fitToText,
                       int horizontalPlacement, int verticalPlacement) {
    SetURL(url);
    fitToText_ = fitToText;
    horizontalPlacement_ = horizontalPlacement;
    verticalPlacement_ = verticalPlacement;
}

CHyperLink::~CHyperLink() {
    underlinedFont_.DeleteObject();
    normalFont_.DeleteObject();
    backgroundBrush_.DeleteObject();
}

int CHyperLink::SetURL(std::optional<std::u16string_view> url) {
    if (url.has_value()) {
        url_ = *url;
    }
    // This also catches a missing argument while nothing is stored yet. The substitute is not a
    // web address, so a click on it opens nothing.
    if (url_.empty()) {
        url_ = u"about:blank";
    }
    return 1;
}

int CHyperLink::SetLinkColor(COLORREF color) {
    linkColor_ = color;
    return 1;
}

int CHyperLink::SetBackgroundColor(COLORREF color) {
    backgroundBrush_.DeleteObject();
    backgroundBrush_.CreateSolidBrush(color);
    return 1;
}

int CHyperLink::FitToText() {
    CWnd* parent = GetParent();
    if (fitToText_ == 0 || GetSafeHwnd() == nullptr || parent == nullptr ||
        parent->GetSafeHwnd() == nullptr) {
        return 0;
    }
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    // The parent's outer bounds: left and top lie outside its client area.
    CRect p;
    parent->GetWindowRect(&p);
    parent->ScreenToClient(&p);

    // Measured in the context as handed out, in the platform's default font
    // rather than the control's own.
    CSize extent;
    if (CDC* dc = GetDC(); dc != nullptr) {
        extent = dc->GetTextExtent(url_);
        // The default font is made for one DPI (the system's at start-up);
        // on a monitor of a higher one the link's own font, which follows
        // the window's, may be the wider, and the address would be cut.
        if (GetDpiForWindow() != USER_DEFAULT_SCREEN_DPI) {
            CFont* previous = dc->SelectObject(&normalFont_);
            const CSize own = dc->GetTextExtent(url_);
            dc->SelectObject(previous);
            extent = CSize(std::max(extent.cx, own.cx), std::max(extent.cy, own.cy));
        }
        ReleaseDC(dc);
    }
    const LONG w = extent.cx;
    const LONG h = extent.cy;

    switch (horizontalPlacement_) {
        case 1:
            r.left = p.left;
            break;
        case 2:
            r.left = p.right - w;
            break;
        case 3:
            r.left = p.left + (p.right - p.left - w) / 2 - 1;
            break;
        default:
            break;
    }
    switch (verticalPlacement_) {
        case 5:
            r.top = p.top + 20;
            break;
        case 6:
            r.top = p.bottom - h - 5;
            break;
        case 7:
            r.top = p.top + (p.bottom - p.top - h) / 2;
            break;
        default:
            break;
    }
    r.right = r.left + w;
    r.bottom = r.top + h;

    SetWindowPos(nullptr, r.left, r.top, w, h, SWP_NOZORDER);
    GetClientRect(&client_);
    Invalidate(1);
    return 1;
}

void CHyperLink::PreSubclassWindow() {
    ModifyStyle(0, SS_NOTIFY);
    backgroundBrush_.DeleteObject();
    backgroundBrush_.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    cursor_ = LoadStandardCursor(IDC_HAND);

    MakeFonts();

    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    CStatic::PreSubclassWindow();
    // The label's text is the address, even when it is empty.
    url_ = GetWindowText();
    FitToText();
}

void CHyperLink::MakeFonts() {
    CFont* font = GetFont();
    if (font == nullptr) {
        font = GetStockFont(DEFAULT_GUI_FONT);
    }
    if (font == nullptr) {
        font = GetStockFont(ANSI_VAR_FONT);
    }
    LOGFONT logFont;
    if (font != nullptr) {
        font->GetLogFont(&logFont);
    }
    normalFont_.DeleteObject();
    normalFont_.CreateFontIndirect(&logFont);
    logFont.lfUnderline = 1;
    underlinedFont_.DeleteObject();
    underlinedFont_.CreateFontIndirect(&logFont);
}

void CHyperLink::OnDpiChangedAfterParent() {
    MakeFonts();
    FitToText();
}

void CHyperLink::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (drawItem == nullptr || drawItem->hDC == nullptr) {
        return;
    }
    CDC& dc = *drawItem->hDC;
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(client_, &backgroundBrush_);
    CFont* previousFont = nullptr;
    if (hover_.IsHovered()) {
        previousFont = dc.SelectObject(&underlinedFont_);
        dc.SetTextColor(hoverColor_);
    } else {
        previousFont = dc.SelectObject(&normalFont_);
        dc.SetTextColor(linkColor_);
    }
    CRect text = client_;
    dc.DrawText(url_, &text, kTextFormat);
    // The context gets its own font back, since a font still selected there could not be deleted
    // properly by the destructor.
    dc.SelectObject(previousFont);
}

bool CHyperLink::OnClicked() {
    // Anything but a web address is left alone: the text may come from a
    // language file, and the desktop would run a program or open a file for it.
    if (!url_.empty() && IsWebAddress(url_)) {
        platform::ui::OpenAddress(this, url_);
    }
    return true;
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point) {
    CStatic::OnMouseMove(flags, point);
    // Set on each move, not just on entering, because the system puts the window class's cursor
    // back as the mouse moves.
    SetCursor(cursor_);
    if (hover_.OnMouseMove(*this)) {
        Invalidate(1);
    }
}

LRESULT CHyperLink::OnMouseLeave(WPARAM, LPARAM) {
    if (hover_.OnMouseLeave()) {
        Invalidate(1);
    }
    return 0;
}

BOOL CHyperLink::OnEraseBkgnd(CDC* dc) {
    return CStatic::OnEraseBkgnd(dc);
}
