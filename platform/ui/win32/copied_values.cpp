// The values the shared headers copy from the platform's headers, checked
// against them: code above the layer and the Win32 backend's own files (which
// see the platform's values) must agree on every style bit, code and flag
// they hand each other. Compiled only in the Win32 build. A value added to a
// header's block of the platform's names (#if !defined(GAFFER_WIN32_HEADERS))
// joins the list below.
//
// The layer's headers are read first, into a namespace of their own, as code
// above the layer sees them; the platform's come after, so that each name
// below stands once for the layer's value (kept under a prefix before the
// platform's macros exist) and once for the platform's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layer {
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/styles.h"
}  // namespace layer

// Every value copied, but for three that differ on purpose:
// - IDC_ARROW and IDC_HAND are, in the layer, the numbers of the platform's
//   resource ids (32512, 32649); the platform's headers spell them as
//   pointers (MAKEINTRESOURCE), which no constant expression can read back.
// - CBS_TYPEMASK is the layer's own mask of a combo box's kind: the platform
//   names none (its kinds are the low two bits of the style).
// clang-format off
#define GAFFER_COPIED_VALUES(X) \
    /* types.h */ \
    X(IDOK) X(IDCANCEL) X(BN_CLICKED) X(STN_CLICKED) X(STN_DBLCLK) X(LBN_SELCHANGE) \
    X(LBN_DBLCLK) X(EN_CHANGE) X(CBN_SELCHANGE) X(CTLCOLOR_MSGBOX) X(CTLCOLOR_EDIT) X(CTLCOLOR_LISTBOX) X(CTLCOLOR_BTN) \
    X(CTLCOLOR_DLG) X(CTLCOLOR_SCROLLBAR) X(CTLCOLOR_STATIC) X(ODT_BUTTON) X(ODT_STATIC) \
    X(ODA_DRAWENTIRE) X(ODS_SELECTED) X(ODS_DISABLED) X(ODS_FOCUS) X(BST_UNCHECKED) \
    X(BST_CHECKED) X(LB_ERR) X(CB_ERR) X(MB_OK) X(MB_OKCANCEL) X(MB_YESNO) X(MB_ICONERROR) \
    X(MB_ICONWARNING) X(MB_ICONINFORMATION) X(IDYES) X(IDNO) X(SW_HIDE) X(SW_SHOW) X(TME_LEAVE) \
    X(TME_CANCEL) X(MK_LBUTTON) X(MK_RBUTTON) X(MK_SHIFT) X(MK_CONTROL) X(SIZE_RESTORED) \
    /* styles.h */ \
    X(WS_OVERLAPPED) X(WS_POPUP) X(WS_CHILD) X(WS_VISIBLE) X(WS_DISABLED) X(WS_CAPTION) \
    X(WS_BORDER) X(WS_VSCROLL) X(WS_HSCROLL) X(WS_SYSMENU) X(WS_THICKFRAME) X(WS_GROUP) \
    X(WS_TABSTOP) X(WS_MINIMIZEBOX) X(WS_MAXIMIZEBOX) X(WS_EX_TRANSPARENT) X(WS_EX_RIGHT) \
    X(WS_EX_APPWINDOW) X(DS_SETFONT) X(DS_MODALFRAME) X(DS_SETFOREGROUND) X(DS_CENTER) \
    X(BS_PUSHBUTTON) X(BS_DEFPUSHBUTTON) X(BS_CHECKBOX) X(BS_AUTOCHECKBOX) X(BS_GROUPBOX) \
    X(BS_OWNERDRAW) X(BS_TYPEMASK) X(SS_LEFT) X(SS_CENTER) X(SS_RIGHT) X(SS_LEFTNOWORDWRAP) \
    X(SS_OWNERDRAW) X(SS_TYPEMASK) X(SS_NOPREFIX) X(SS_NOTIFY) X(SS_CENTERIMAGE) \
    X(SS_PATHELLIPSIS) X(ES_LEFT) X(ES_CENTER) X(ES_RIGHT) X(ES_AUTOHSCROLL) X(ES_READONLY) \
    X(ES_NUMBER) X(LBS_NOTIFY) X(LBS_SORT) X(LBS_NOINTEGRALHEIGHT) X(LBS_EXTENDEDSEL) \
    X(LBS_DISABLENOSCROLL) X(CBS_DROPDOWN) X(CBS_DROPDOWNLIST) \
    X(CBS_AUTOHSCROLL) X(CBS_SORT) X(SWP_NOSIZE) X(SWP_NOMOVE) X(SWP_NOZORDER) X(SWP_NOACTIVATE) \
    X(SWP_FRAMECHANGED) \
    /* gdi.h */ \
    X(PS_SOLID) X(PS_NULL) X(PS_INSIDEFRAME) X(WHITE_BRUSH) X(BLACK_BRUSH) X(NULL_BRUSH) X(HOLLOW_BRUSH) \
    X(WHITE_PEN) X(BLACK_PEN) X(NULL_PEN) X(ANSI_VAR_FONT) X(SYSTEM_FONT) X(DEFAULT_GUI_FONT) \
    X(DEFAULT_QUALITY) X(NONANTIALIASED_QUALITY) X(ANTIALIASED_QUALITY) X(FW_NORMAL) X(FW_BOLD) \
    /* color.h */ \
    X(COLOR_WINDOW) X(COLOR_WINDOWTEXT) X(COLOR_BTNFACE) X(COLOR_BTNSHADOW) X(COLOR_GRAYTEXT) \
    X(COLOR_BTNTEXT) X(COLOR_INACTIVECAPTIONTEXT) X(COLOR_BTNHIGHLIGHT) X(COLOR_3DDKSHADOW) \
    X(COLOR_3DLIGHT) X(COLOR_3DFACE) X(COLOR_3DSHADOW) X(COLOR_3DHIGHLIGHT) \
    /* dc.h */ \
    X(TRANSPARENT) X(OPAQUE) X(DT_TOP) X(DT_LEFT) X(DT_CENTER) X(DT_RIGHT) X(DT_VCENTER) \
    X(DT_BOTTOM) X(DT_WORDBREAK) X(DT_SINGLELINE) X(DT_NOCLIP) X(DT_CALCRECT) X(DT_NOPREFIX) \
    X(DT_PATH_ELLIPSIS) X(DT_END_ELLIPSIS) X(GRADIENT_FILL_RECT_H) X(GRADIENT_FILL_RECT_V) \
    /* dialog.h, wnd.h */ \
    X(DC_HASDEFID) X(USER_DEFAULT_SCREEN_DPI)
// clang-format on

#define GAFFER_KEEP(name) constexpr long long layer_##name = static_cast<long long>(layer::name);
GAFFER_COPIED_VALUES(GAFFER_KEEP)
#undef GAFFER_KEEP

constexpr layer::COLORREF layer_RGB(layer::BYTE r, layer::BYTE g, layer::BYTE b) {
    return (layer::RGB)(r, g, b);
}

#include "platform/ui/win32/win32.h"

#define GAFFER_CHECK(name)                                      \
    static_assert(layer_##name == static_cast<long long>(name), \
                  #name " differs from the platform's");
GAFFER_COPIED_VALUES(GAFFER_CHECK)
#undef GAFFER_CHECK

static_assert(layer_RGB(0x12, 0x34, 0x56) == RGB(0x12, 0x34, 0x56));
static_assert((layer::GetRValue)(0x563412) == GetRValue(0x563412));
static_assert((layer::GetGValue)(0x563412) == GetGValue(0x563412));
static_assert((layer::GetBValue)(0x563412) == GetBValue(0x563412));
