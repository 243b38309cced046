#pragma once
// CWnd: one window of the dialog. A CWnd is a handle to a toolkit widget; the
// widget sends every message it gets (paint, mouse, text, size) to the one
// CWnd currently bound to it, whose virtual handlers may be overridden.
// SubclassDlgItem binds an object of a derived class to an existing control,
// the way owner-drawn controls take over a dialog's control.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/color.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/icon.h"
#include "platform/ui/styles.h"
#include "platform/ui/types.h"

class CWnd;

// The layer's own handles and requests. Code above the layer knows them by
// the platform's names (HWND, DRAWITEMSTRUCT, ...); the Win32 backend's own
// files, where the platform's types of those names stand, by the layer's.
namespace platform::ui {
struct WindowHandle;  // the window's side of the binding, see wnd_native.h
struct CursorShape;   // a cursor; only the standard shapes exist

// The owner-draw request.
struct DrawItemRequest {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;  // ODS_SELECTED (pressed), ODS_FOCUS, ODS_DISABLED
    CWnd* hwndItem = nullptr;
    CDC* hDC = nullptr;
    CRect rcItem;  // the client rectangle
};

// Asks for one OnMouseLeave when the mouse leaves hwndTrack.
struct MouseTrackRequest {
    DWORD cbSize = sizeof(MouseTrackRequest);
    DWORD dwFlags = 0;
    WindowHandle* hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
}  // namespace platform::ui

#if !defined(GAFFER_WIN32_HEADERS)
using HWND = platform::ui::WindowHandle*;
using DRAWITEMSTRUCT = platform::ui::DrawItemRequest;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using HCURSOR = const platform::ui::CursorShape*;
using TRACKMOUSEEVENT = platform::ui::MouseTrackRequest;
using HICON = const platform::ui::IconImage*;
#endif

#if !defined(GAFFER_WIN32_HEADERS)
// The pixels per inch a window is drawn at when nothing scales it.
inline constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;
#endif

// IDC_ARROW or IDC_HAND; null for any other id.
const platform::ui::CursorShape* LoadStandardCursor(int id);
BOOL TrackMouseEvent(platform::ui::MouseTrackRequest* request);

class CWnd {
  public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Unbinds from the widget (which falls back to its earlier handler) but
    // never destroys a widget it did not create itself.
    virtual ~CWnd();

    // Null when no widget is bound or the widget is gone.
    platform::ui::WindowHandle* GetSafeHwnd() const;

    // Binds this object to the dialog's control id: PreSubclassWindow runs
    // with the control reachable through this object, then every message of
    // the control comes here. 0 when there is no such control, or this object
    // is already bound.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    // The control through the class of the handler bound to it now, or null
    // when there is no such control or its handler is of another class.
    // Resolve once and keep the pointer: the handler stays while the dialog does.
    template <class T>
    T* GetDlgItemAs(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }

    // Window text. SetWindowText goes through the bound handler's OnSetText.
    void SetWindowText(std::u16string_view text);
    std::u16string GetWindowText() const;
    int GetWindowTextLength() const;

    // Dialog-item conveniences, by control id.
    void SetDlgItemText(int id, std::u16string_view text);
    std::u16string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = 1);
    // Leading blanks, an optional '-' when signed, then digits up to the
    // first other character. *translated is 0 without digits or on overflow.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = 1) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    BOOL EnableWindow(BOOL enable = 1);  // returns nonzero when it was disabled
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);  // returns nonzero when it was visible
    BOOL IsWindowVisible() const;

    void Invalidate(BOOL erase = 1);

    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;  // screen coordinates, frame included
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    // In the parent's client coordinates (screen coordinates for a top-level window).
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = 1);
    void MoveWindow(const CRect& rect, BOOL repaint = 1);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    void SetFont(CFont* font, BOOL redraw = 1);
    CFont* GetFont() const;  // null when the control uses the system font

    CWnd* SetFocus();  // returns the window that had the focus
    static CWnd* GetFocus();

    // The cursor shown while the mouse is over this window.
    void SetCursor(const platform::ui::CursorShape* cursor);
    const platform::ui::CursorShape* GetCursor() const;

    void SetIcon(const platform::ui::IconImage* icon, BOOL bigIcon);

    // The pixels per inch the window is drawn at, in the coordinates the
    // layer hands out: the monitor's where they are the screen's own pixels
    // (Win32), USER_DEFAULT_SCREEN_DPI where the toolkit scales the drawing
    // itself (Qt) or no window is bound.
    UINT GetDpiForWindow() const;

    // Hands out a measuring context with the system font selected, as the
    // platform does for a window's context; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Message boxes through the installed prompter, owned by this window.
    int MessageBox(std::u16string_view text, std::u16string_view caption = {}, UINT type = MB_OK);

    // The per-control colour query. The dialog answers it for its children;
    // null keeps the toolkit's own colours.
    virtual CBrush* OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    // A control's command (notification code) arriving at its parent. True
    // when handled.
    virtual bool OnCommand(UINT id, UINT code);

    // Runs while binding, before messages arrive here.
    virtual void PreSubclassWindow();
    // Paints an owner-drawn control (BS_OWNERDRAW, SS_OWNERDRAW).
    virtual void DrawItem(platform::ui::DrawItemRequest* drawItem);

    // Message handlers. The toolkit's own handling of a message has already
    // run when they are called; the bases do nothing more.
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnSize(UINT type, int cx, int cy);
    // Before each paint of an owner-drawn control; the base erases nothing:
    // what lies beneath the control shows through.
    virtual BOOL OnEraseBkgnd(CDC* dc);
    // A new window text arriving. The base stores it as the window text; a
    // handler that does not call the base keeps the old one.
    virtual LRESULT OnSetText(std::u16string_view text);
    // The control's own click, reflected back to it (BN_CLICKED, STN_CLICKED).
    // True keeps it from the parent.
    virtual bool OnClicked();
    // The window's scale has changed (it moved to a monitor of another
    // DPI): the dialog has given the control its new place and font, and
    // what the control measured or made at the old scale is due again. The
    // base does nothing.
    virtual void OnDpiChangedAfterParent() {}
    // A main window asked whether the session may end (WM_QUERYENDSESSION,
    // a session manager's request to save its data): it keeps now what must
    // not be lost. Nonzero lets the session end; the base allows it.
    virtual BOOL OnQueryEndSession() { return 1; }
    // With ending nonzero, the program ends once this returns and its event
    // loop never turns again (WM_ENDSESSION, the display's loss: see
    // platform/ui/ending.h); the base does nothing.
    virtual void OnEndSession(BOOL /*ending*/) {}

    // The shared binding between this object and its widget (the layer's own use).
    const std::shared_ptr<platform::ui::WindowHandle>& Handle() const { return handle_; }
    // Binds this object to a widget without subclassing (the layer's own use).
    void Attach(const std::shared_ptr<platform::ui::WindowHandle>& handle);

  private:
    std::shared_ptr<platform::ui::WindowHandle> handle_;
    CWnd* previousHandler_ = nullptr;
    bool subclassed_ = false;
};
