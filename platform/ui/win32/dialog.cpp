// CDialog on the platform's dialog manager: the window and its controls made
// from the template in memory, bound to the layer as the dialog starts, its
// messages handed to the handlers, and the modal loop.

#include "platform/ui/win32/dialog_view.h"
#include "platform/ui/win32/dpi.h"
#include "platform/ui/win32/gdi_objects.h"
#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <uxtheme.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_native.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::HandleOf;
using platform::ui::HandlerOf;
using platform::ui::HwndOf;
using platform::ui::Win32Handle;

namespace {

// The notifications the layer's controls send their dialog; the platform's
// others (focus, drop-downs, scrolling) stay within the backend.
bool ReachesDialog(ControlKind kind, UINT code) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
            return code == BN_CLICKED;
        case ControlKind::kStatic:
            return code == STN_CLICKED || code == STN_DBLCLK;
        case ControlKind::kComboBox:
            return code == CBN_SELCHANGE;
        case ControlKind::kListBox:
            return code == LBN_SELCHANGE || code == LBN_DBLCLK;
        case ControlKind::kEdit:
            return code == EN_CHANGE;
        case ControlKind::kGroupBox:
        case ControlKind::kDialog:
            break;
    }
    return false;
}

// Under visual styles a check box or a group box draws its text in the
// theme's colour, and a drop-down list its closed face in the theme's, and
// they ignore what the colour query answers (black text on the dark dialog,
// a value's colour band lost on a light face). Without a theme of their own
// they draw as the platform always did: text and face in the dialog's
// colours, boxes, edges and arrows in the system's.
void KeepColourQuery(HWND control, ControlKind kind) {
    if (kind == ControlKind::kCheckBox || kind == ControlKind::kGroupBox ||
        kind == ControlKind::kComboBox) {
        ::SetWindowTheme(control, L"", L"");
    }
}

// What WM_INITDIALOG hands the dialog procedure: the binding to run first.
struct Creation {
    CDialog* dialog;
    std::function<void(HWND)> bind;
};

// The platform's list box announces every click, the layer's only changes.
bool ListChanged(Win32Handle& list) {
    platform::ui::ListState now = platform::ui::ListStateOf(list.hwnd);
    if (now == list.listBefore) {
        return false;
    }
    list.listBefore = std::move(now);
    return true;
}

INT_PTR Command(const Win32Handle& dialog, WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    auto id = static_cast<UINT>(LOWORD(wParam));
    if (lParam != 0) {
        // Held: a handler may end the dialog whose control this is.
        const auto control = HandleOf(reinterpret_cast<HWND>(lParam));
        if (control && control->kind == ControlKind::kComboBox && code == CBN_SETFOCUS) {
            // A drop-down box with free text keeps the focus in its field,
            // a window of its own the layer does not hear from.
            platform::ui::ScrollIntoView(dialog.hwnd, control->hwnd);
        }
        if (!control || !ReachesDialog(control->kind, code)) {
            return FALSE;
        }
        id = static_cast<UINT>(control->id);
        if (control->kind == ControlKind::kListBox && code == LBN_SELCHANGE &&
            !ListChanged(*control)) {
            return TRUE;
        }
        // A click goes to the control's own handler first.
        if (code == BN_CLICKED && control->handler != nullptr && control->handler->OnClicked()) {
            return TRUE;
        }
    }
    return dialog.handler != nullptr && dialog.handler->OnCommand(id, code) ? TRUE : FALSE;
}

// The window of the layer a colour query is about: the child itself, or
// the control a part belongs to (a drop-down box's field or list).
CWnd* ColourSubject(HWND dialog, HWND child) {
    for (int depth = 0; depth < 2 && child != nullptr && child != dialog; ++depth) {
        if (CWnd* handler = HandlerOf(child)) {
            return handler;
        }
        child = ::GetParent(child);
    }
    return nullptr;
}

INT_PTR CtlColor(HWND hwnd, const Win32Handle& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* subject = message == WM_CTLCOLORDLG ? dialog.handler
                                              : ColourSubject(hwnd, reinterpret_cast<HWND>(lParam));
    if (dialog.handler == nullptr || subject == nullptr) {
        return FALSE;
    }
    auto* hdc = reinterpret_cast<HDC>(wParam);
    CBrush* brush = nullptr;
    COLORREF text = 0;
    COLORREF back = 0;
    int mode = 0;
    {
        CDC dc(platform::ui::SurfaceOn(hdc));
        // The context starts as the control left it.
        dc.SetTextColor(::GetTextColor(hdc));
        dc.SetBkColor(::GetBkColor(hdc));
        dc.SetBkMode(::GetBkMode(hdc));
        brush = dialog.handler->OnCtlColor(&dc, subject, message - WM_CTLCOLORMSGBOX);
        text = dc.GetTextColor();
        back = dc.GetBkColor();
        mode = dc.GetBkMode();
    }
    if (brush == nullptr) {
        return FALSE;
    }
    // The settings stay for the paint that asked.
    ::SetTextColor(hdc, text);
    ::SetBkColor(hdc, back);
    ::SetBkMode(hdc, mode);
    return reinterpret_cast<INT_PTR>(platform::ui::NativeBrush(*brush));
}

INT_PTR DrawItem(LPARAM lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const auto control = item != nullptr ? HandleOf(item->hwndItem) : nullptr;
    if (!control || control->handler == nullptr) {
        return FALSE;
    }
    CDC dc(platform::ui::SurfaceOn(item->hDC));
    if (control->font != nullptr) {
        dc.SelectObject(control->font);
    }
    platform::ui::DrawItemRequest request;
    request.CtlType = item->CtlType;
    request.CtlID = item->CtlID;
    request.itemID = item->itemID;
    request.itemAction = item->itemAction;
    request.itemState = item->itemState;
    request.hwndItem = control->handler;
    request.hDC = &dc;
    request.rcItem =
        CRect(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    control->handler->DrawItem(&request);
    return TRUE;
}

// A minimised window's client shows the window's icon, centred, on what the
// platform erased beneath it.
void PaintIcon(HWND hwnd, HDC hdc) {
    auto icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    ::SendMessageW(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (icon != nullptr) {
        const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        ::DrawIcon(hdc, x, y, icon);
    }
}

// A message answered through DWLP_MSGRESULT.
INT_PTR Answered(HWND hwnd, LRESULT result) {
    ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* creation = reinterpret_cast<Creation*>(lParam);
        creation->bind(hwnd);
        return creation->dialog->OnInitDialog() ? TRUE : FALSE;
    }
    const std::shared_ptr<Win32Handle> handle = HandleOf(hwnd);
    if (!handle) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            return Command(*handle, wParam, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return CtlColor(hwnd, *handle, message, wParam, lParam);
        case WM_DRAWITEM:
            return DrawItem(lParam);
        case WM_PAINT:
        case WM_PRINTCLIENT:
            if (::IsIconic(hwnd) == 0) {
                return FALSE;
            }
            if (message == WM_PRINTCLIENT) {
                PaintIcon(hwnd, reinterpret_cast<HDC>(wParam));
            } else {
                PAINTSTRUCT paint{};
                HDC hdc = ::BeginPaint(hwnd, &paint);
                PaintIcon(hwnd, hdc);
                ::EndPaint(hwnd, &paint);
            }
            return Answered(hwnd, 0);
        case WM_QUERYDRAGICON:
            // Answered as the result itself, not through DWLP_MSGRESULT.
            return static_cast<INT_PTR>(::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
        case WM_SETCURSOR:
            return platform::ui::AnswerSetCursor(*handle, lParam) ? Answered(hwnd, TRUE) : FALSE;
        case WM_HSCROLL:
        case WM_VSCROLL:
            return lParam == 0 && platform::ui::ScrollByBar(hwnd, message, wParam)
                       ? Answered(hwnd, 0)
                       : FALSE;
        case WM_MOUSEWHEEL:
            return platform::ui::ScrollByWheel(hwnd, wParam) ? Answered(hwnd, 0) : FALSE;
        case WM_CLOSE:
            // The close box cancels at once (the platform would post it).
            if (handle->handler != nullptr) {
                handle->handler->OnCommand(IDCANCEL, BN_CLICKED);
            }
            return Answered(hwnd, 0);
        case WM_DPICHANGED:
            if (auto* dialog = dynamic_cast<CDialog*>(handle->handler)) {
                const auto* r = reinterpret_cast<const RECT*>(lParam);
                const CRect suggested =
                    r != nullptr ? CRect(r->left, r->top, r->right, r->bottom) : CRect();
                dialog->FollowDpi(HIWORD(wParam), r != nullptr ? &suggested : nullptr);
            }
            return Answered(hwnd, 0);
        case WM_SHOWWINDOW:
            // However the window comes to show, it shows within the screen.
            if (wParam != 0) {
                if (auto* dialog = dynamic_cast<CDialog*>(handle->handler)) {
                    dialog->FitToScreen();
                }
            }
            return FALSE;
        case WM_NCDESTROY:
            platform::ui::UnbindWindow(hwnd);
            return FALSE;
        default:
            platform::ui::DeliverToHandler(*handle, message, wParam, lParam);
            return FALSE;
    }
}

// The room a label's or check box's text needs, on one line and as the
// control would lay it out, and where in the control the text starts.
struct TextNeed {
    SIZE laidOut{0, 0};
    LONG oneLine = 0;
    LONG left = 0;
};

std::optional<TextNeed> MeasureText(HWND control, const Win32Handle& handle, LONG width) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    UINT format = DT_CALCRECT | ((style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
    LONG left = 0;
    if (handle.kind == ControlKind::kStatic) {
        const DWORD type = style & SS_TYPEMASK;
        if ((type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT &&
             type != SS_LEFTNOWORDWRAP) ||
            (style & SS_PATHELLIPSIS) != 0) {
            return std::nullopt;
        }
        format |= type == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
    } else if (handle.kind == ControlKind::kCheckBox &&
               (style & BS_TYPEMASK) != static_cast<DWORD>(BS_OWNERDRAW)) {
        format = DT_CALCRECT | DT_SINGLELINE;
        // The box at the dialog's DPI; the gap before the text follows below.
        const CWnd* handler = HandlerOf(control);
        const UINT dpi =
            handler != nullptr ? handler->GetDpiForWindow() : platform::ui::DpiOf(control);
        left = platform::ui::MetricForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi));
    } else {
        return std::nullopt;
    }
    const int length = ::GetWindowTextLengthW(control);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), length + 1)));
    HDC dc = ::GetDC(control);
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    if (left > 0) {
        // The platform puts a check box's text half a digit beyond the box
        // (at least 4 pixels, for the focus rectangle around it).
        SIZE digit{};
        ::GetTextExtentPoint32W(dc, L"0", 1, &digit);
        left += std::max<LONG>(4, digit.cx / 2);
    }
    RECT laidOut{0, 0, std::max<LONG>(0, width - left), 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &laidOut, format);
    RECT oneLine{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &oneLine,
                (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return TextNeed{{laidOut.right + left, laidOut.bottom}, oneLine.right + left, left};
}

RECT PlaceInParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A text the template's width would cut keeps its one line by taking the
// free room to the right of its control, where there is such room; the
// platform would clip it.
void WidenCutTexts(HWND dialog, LONG clientWidth) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (const auto handle = HandleOf(child); handle && handle->kind != ControlKind::kGroupBox) {
            controls.push_back(child);
        }
    }
    for (HWND control : controls) {
        const RECT place = PlaceInParent(control);
        const LONG width = place.right - place.left;
        const LONG height = place.bottom - place.top;
        const auto need = MeasureText(control, *HandleOf(control), width);
        if (!need || (need->laidOut.cx <= width && need->laidOut.cy <= height)) {
            continue;
        }
        const LONG wanted = need->oneLine;
        if (wanted <= width || place.left + wanted > clientWidth) {
            continue;
        }
        RECT line{0, 0, 0, 0};
        HDC dc = ::GetDC(control);
        HGDIOBJ previous = ::SelectObject(
            dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
        ::DrawTextW(dc, L"X", 1, &line, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(dc, previous);
        ::ReleaseDC(control, dc);
        if (line.bottom > height) {
            continue;
        }
        const RECT strip{place.right, place.top, place.left + wanted, place.bottom};
        const bool free = std::none_of(controls.begin(), controls.end(), [&](HWND other) {
            RECT overlap{};
            const RECT there = PlaceInParent(other);
            return other != control && ::IntersectRect(&overlap, &strip, &there) != 0;
        });
        if (free) {
            ::SetWindowPos(control, nullptr, 0, 0, wanted, height,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// The dialog units of a font as the dialog manager reckons them: the
// average width of the Latin letters, rounded, and the character height.
CSize DialogUnitsOf(HFONT font) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, font);
    constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

std::unique_ptr<CFont> FontOfHeight(const platform::ui::DialogTemplate& t, LONG pixels) {
    platform::ui::FontDescription font;
    font.lfFaceName =
        std::u16string(t.fontName.empty() ? platform::ui::kStandardDialogFont : t.fontName);
    font.lfHeight = -pixels;
    auto made = std::make_unique<CFont>();
    made->CreateFontIndirect(&font);
    return made;
}

LONG NominalHeight(const platform::ui::DialogTemplate& t, UINT dpi) {
    return ::MulDiv(t.fontPoints > 0 ? t.fontPoints : 8, static_cast<int>(dpi), 72);
}

// The template's font as the dialog manager makes it at a DPI: its points
// in pixels of that DPI.
std::unique_ptr<CFont> DialogFontAt(const platform::ui::DialogTemplate& t, UINT dpi) {
    return FontOfHeight(t, NominalHeight(t, dpi));
}

// The widths of the template's texts on one line in a font.
std::vector<LONG> TextWidths(const platform::ui::DialogTemplate& t, HFONT font) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, font);
    std::vector<LONG> widths;
    const auto measure = [&](std::u16string_view text) {
        RECT r{0, 0, 0, 0};
        ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()),
                    static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        widths.push_back(r.right - r.left);
    };
    for (const ControlTemplate& c : t.controls) {
        measure(c.text);
        for (std::u16string_view item : c.items) {
            measure(item);
        }
    }
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return widths;
}

// The dialog's font at a DPI other than 96. Its letters' widths and height
// do not grow in step with the DPI (a face's sizes are hinted each to whole
// pixels), and the dialog's units, from which everything is placed, would
// follow them: at 144 the window would come out some 7% narrower and 5%
// taller than one and a half times its size at 96. So the units are those
// of 96 scaled, and the font is the largest from its nominal size down whose
// height and every text of the template take no more room than at 96 in
// proportion: a text that fits its control at 96 fits it at any DPI.
std::unique_ptr<CFont> FittedFont(const platform::ui::DialogTemplate& t, UINT dpi, SIZE units96) {
    const auto within = [dpi](LONG have, LONG at96) {
        return static_cast<long long>(have) * USER_DEFAULT_SCREEN_DPI <=
               static_cast<long long>(at96) * dpi;
    };
    const std::unique_ptr<CFont> font96 = DialogFontAt(t, USER_DEFAULT_SCREEN_DPI);
    const std::vector<LONG> widths96 = TextWidths(t, platform::ui::NativeFont(font96.get()));
    const LONG nominal = NominalHeight(t, dpi);
    for (LONG pixels = nominal; pixels > nominal / 2; --pixels) {
        auto font = FontOfHeight(t, pixels);
        HFONT native = platform::ui::NativeFont(font.get());
        if (!within(DialogUnitsOf(native).cy, units96.cy)) {
            continue;
        }
        const std::vector<LONG> widths = TextWidths(t, native);
        bool fits = true;
        for (std::size_t i = 0; i < widths.size() && fits; ++i) {
            fits = within(widths[i], widths96[i]);
        }
        if (fits) {
            return font;
        }
    }
    return FontOfHeight(t, nominal);
}

}  // namespace

void CDialog::FollowDpi(UINT dpi, const CRect* suggested) {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr || dpi == 0) {
        return;
    }
    Win32Handle& dialogHandle = *platform::ui::Native(Handle());
    dialogHandle.keepPlace = true;
    const POINT scrolled = dialogHandle.scrolled;
    const SIZE before = dialogHandle.content;
    // The controls' places are laid out unscrolled.
    platform::ui::ScrollDialogTo(*this, CPoint(0, 0));

    std::unique_ptr<CFont> previousFont = std::move(dialogFont_);
    dialogFont_ = dpi == USER_DEFAULT_SCREEN_DPI ? DialogFontAt(template_, dpi)
                                                 : FittedFont(template_, dpi, dialogHandle.units96);
    dialogHandle.dpi = dpi;
    dialogHandle.font = dialogFont_.get();
    HFONT font = platform::ui::NativeFont(dialogFont_.get());
    baseUnits_ = CSize(::MulDiv(dialogHandle.units96.cx, static_cast<int>(dpi), 96),
                       ::MulDiv(dialogHandle.units96.cy, static_cast<int>(dpi), 96));
    CRect content(0, 0, template_.cx, template_.cy);
    MapDialogRect(&content);
    dialogHandle.content = SIZE{content.Width(), content.Height()};

    std::vector<std::shared_ptr<Win32Handle>> controls;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto handle = HandleOf(child); handle && handle->row != nullptr) {
            controls.push_back(std::move(handle));
        }
    }
    for (const auto& control : controls) {
        CRect place(control->row->x, control->row->y, control->row->x + control->row->cx,
                    control->row->y + control->row->cy);
        MapDialogRect(&place);
        ::SetWindowPos(control->hwnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        // A font of the control's own (SetFont) stays its own.
        if (control->font == previousFont.get() || control->font == nullptr) {
            control->font = dialogFont_.get();
            ::SendMessageW(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    WidenCutTexts(hwnd, dialogHandle.content.cx);
    for (const auto& control : controls) {
        if (control->handler != nullptr) {
            control->handler->OnDpiChangedAfterParent();
        }
    }

    if (suggested != nullptr) {
        ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->Width(),
                       suggested->Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitToScreen();
    // The same part of the content stays in view.
    const auto scale = [](LONG at, LONG now, LONG was) {
        return was > 0 ? ::MulDiv(at, now, was) : 0;
    };
    platform::ui::ScrollDialogTo(*this, CPoint(scale(scrolled.x, content.Width(), before.cx),
                                               scale(scrolled.y, content.Height(), before.cy)));
    dialogHandle.keepPlace = false;
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

CDialog::~CDialog() {
    if (HWND hwnd = HwndOf(this)) {
        // The window goes first, its messages to no handler: the derived
        // parts of this object are gone already.
        if (HWND owner = platform::ui::Native(Handle())->disabledOwner) {
            ::EnableWindow(owner, TRUE);
        }
        Handle()->handler = nullptr;
        ::DestroyWindow(hwnd);
    }
    controls_.clear();
}

BOOL CDialog::MakeWindow() {
    const std::vector<std::uint32_t> bytes = platform::ui::BuildDialogTemplate(template_);
    Creation creation{this, [this](HWND hwnd) {
                          auto handle = platform::ui::BindWindow(hwnd, ControlKind::kDialog);
                          if (!handle) {
                              return;
                          }
                          handle->id = 0;
                          Attach(handle);
                          handle->handler = this;
                          BuildControls();
                          if (defId_ != 0) {
                              ::SendMessageW(hwnd, DM_SETDEFID, defId_, 0);
                          }
                      }};
    HWND owner = parent_ != nullptr && HwndOf(parent_) != nullptr
                     ? ::GetAncestor(HwndOf(parent_), GA_ROOT)
                     : nullptr;
    HWND hwnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                             &DialogProc, reinterpret_cast<LPARAM>(&creation));
    return hwnd != nullptr ? 1 : 0;
}

void CDialog::BuildControls() {
    HWND hwnd = HwndOf(this);
    Win32Handle& dialogHandle = *platform::ui::Native(Handle());

    // The dialog manager has made the controls at the DPI of the window's
    // monitor, in its font of that DPI.
    platform::ui::KeepDialogScalingOurs(hwnd);
    const UINT dpi = platform::ui::DpiOf(hwnd);
    dialogHandle.dpi = USER_DEFAULT_SCREEN_DPI;
    dialogFont_ = DialogFontAt(template_, USER_DEFAULT_SCREEN_DPI);
    dialogHandle.font = dialogFont_.get();
    if (dpi == USER_DEFAULT_SCREEN_DPI) {
        // The platform's own mapping of dialog units, from the font it chose.
        RECT units{0, 0, 4, 8};
        ::MapDialogRect(hwnd, &units);
        dialogHandle.units96 = SIZE{units.right, units.bottom};
    } else {
        const CSize units = DialogUnitsOf(platform::ui::NativeFont(dialogFont_.get()));
        dialogHandle.units96 = SIZE{units.cx, units.cy};
    }
    baseUnits_ = CSize(dialogHandle.units96.cx, dialogHandle.units96.cy);
    CRect content(0, 0, template_.cx, template_.cy);
    MapDialogRect(&content);
    dialogHandle.content = SIZE{content.Width(), content.Height()};

    // The dialog manager made the controls in the template's order.
    std::vector<HWND> frames;
    HWND child = ::GetWindow(hwnd, GW_CHILD);
    for (const ControlTemplate& c : template_.controls) {
        if (child == nullptr) {
            break;
        }
        HWND current = child;
        child = ::GetWindow(child, GW_HWNDNEXT);
        auto handle = platform::ui::BindWindow(current, c.kind);
        if (!handle) {
            continue;
        }
        handle->id = c.id;
        handle->row = &c;
        handle->font = dialogFont_.get();
        CWnd& handler = BindControl(c, handle);
        if (auto* edit = dynamic_cast<CEdit*>(&handler)) {
            edit->LimitText(c.textLimit);
        }
        AddTemplateItems(handler, c);
        if (c.kind == ControlKind::kGroupBox) {
            frames.push_back(current);
        }
        KeepColourQuery(current, c.kind);
    }
    // Frames lie beneath the controls they surround.
    for (HWND frame : frames) {
        ::SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    WidenCutTexts(hwnd, dialogHandle.content.cx);
    if (dpi != USER_DEFAULT_SCREEN_DPI) {
        // Laid out again in the units of 96 scaled, with the fitted font.
        FollowDpi(dpi, nullptr);
    }
}

int CDialog::RunModal() {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return -1;
    }
    FitToScreen();
    CenterWindow();
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    if (owner != nullptr && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        platform::ui::Native(Handle())->disabledOwner = owner;
    }
    ::ShowWindow(hwnd, SW_SHOW);
    if (template_.style & DS_SETFOREGROUND) {
        ::SetForegroundWindow(hwnd);
    }
    while (!endResult_) {
        MSG msg{};
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the loop that asked for it hears it too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        HWND current = HwndOf(this);
        if (current == nullptr || !::IsDialogMessageW(current, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (HwndOf(this) == nullptr) {
            break;
        }
    }
    return endResult_.value_or(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    endResult_ = result;
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return;
    }
    // The owner comes back before the dialog goes, so that it is the one
    // the platform activates.
    if (HWND owner = platform::ui::Native(Handle())->disabledOwner) {
        platform::ui::Native(Handle())->disabledOwner = nullptr;
        ::EnableWindow(owner, TRUE);
    }
    ::ShowWindow(hwnd, SW_HIDE);
    // Wakes the modal loop, which looks at the result after each message.
    ::PostMessageW(hwnd, WM_NULL, 0, 0);
}

void CDialog::SetDefID(UINT id) {
    defId_ = id;
    if (HWND hwnd = HwndOf(this)) {
        ::SendMessageW(hwnd, DM_SETDEFID, id, 0);
    }
}

void CDialog::MapDialogRect(CRect* rect) const {
    if (rect == nullptr || HwndOf(this) == nullptr) {
        return;
    }
    // The platform's own mapping (x · units / 4, y · units / 8), in the
    // units of 96 scaled to the dialog's DPI now, without rounding them.
    const Win32Handle& handle = *platform::ui::Native(Handle());
    const int dpi = static_cast<int>(handle.dpi);
    const int across = static_cast<int>(handle.units96.cx) * dpi;
    const int down = static_cast<int>(handle.units96.cy) * dpi;
    const auto x = [across](LONG units) { return ::MulDiv(units, across, 4 * 96); };
    const auto y = [down](LONG units) { return ::MulDiv(units, down, 8 * 96); };
    *rect = CRect(x(rect->left), y(rect->top), x(rect->right), y(rect->bottom));
}

void CDialog::PressEnter() {
    HWND hwnd = HwndOf(this);
    if (hwnd == nullptr) {
        return;
    }
    HWND focus = ::GetFocus();
    MSG msg{};
    msg.hwnd = focus != nullptr && ::IsChild(hwnd, focus) ? focus : hwnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    msg.lParam = 0x001C0001;  // one press of the key with scan code 0x1C
    ::IsDialogMessageW(hwnd, &msg);
}
