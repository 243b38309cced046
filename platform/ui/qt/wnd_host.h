#pragma once
// The Qt 6 Widgets backend of the window layer.
//
// Native here (qt/): the widgets behind each window (host*.cpp, widgets.cpp)
// and the messages they send their handler; the CWnd members that reach a
// widget (wnd*.cpp: parent, text, state, style, font, focus, geometry,
// cursor, icon, check marks); the dialog's window, its dialog units from the
// font's metrics, the screen's room and its modal loop (dialog.cpp); the
// painter's surface of CDC with GDI's pixel rules (dc.cpp); the colour query
// on the palette; the standard controls' operations (controls.cpp); the
// toolkit's start, posted work and the window's picture (app.cpp); the
// message boxes and file dialogs of the prompter (prompter.cpp).
// Left to the middle (platform/ui/*.cpp): CWnd's binding, dialog items and
// default handlers (wnd.cpp), CDialog's defaults and its controls' handlers
// (dialog.cpp), CDC's settings and selections (dc.cpp), the application
// object and the program's end (app.cpp), the prompter's installation and the
// save model's file requests (prompter.cpp), the command line, the GDI
// descriptions and the system colours.
//
// The widget side of a window (private to the layer): the handle a CWnd
// refers to, and the toolkit widgets that send their messages to the handle's
// current handler.

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ui/control_kind.h"
#include "platform/ui/dc_native.h"
#include "platform/ui/edit.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_native.h"

class QStyle;

namespace platform::ui {

// The handle of a widget of the layer: what the middle keeps (wnd_native.h)
// and the widget's side.
struct WidgetHandle final : WindowHandle {
    bool Exists() const override { return widget != nullptr; }
    void Repaint() override { widget->update(); }

    QWidget* widget = nullptr;  // null once the widget is gone
    DWORD style = 0;            // without WS_VISIBLE and WS_DISABLED, which the widget keeps
    DWORD exStyle = 0;
    std::u16string text;    // the window text of the kinds the layer paints itself
    bool coloured = false;  // the palette carries a colour query's answer
    // The answer the palette carries, so that an unchanged answer (the usual
    // case: every repaint asks again) costs no palette work.
    COLORREF colouredText = 0;
    COLORREF colouredBack = 0;
    bool colouredSolid = false;
    int textLimit =
        static_cast<int>(kDefaultEditLimit);  // edit fields: most characters the user may type
};

// The backend's side of a window of the layer (every handle is a widget's).
inline WidgetHandle* Native(WindowHandle* handle) {
    return static_cast<WidgetHandle*>(handle);
}
inline std::shared_ptr<WidgetHandle> Native(const std::shared_ptr<WindowHandle>& handle) {
    return std::static_pointer_cast<WidgetHandle>(handle);
}
// The widget of a window, or null when none is bound or the widget is gone.
inline QWidget* WidgetOf(const CWnd* wnd) {
    WidgetHandle* handle = wnd != nullptr ? Native(wnd->GetSafeHwnd()) : nullptr;
    return handle != nullptr ? handle->widget : nullptr;
}

// Every widget of the layer derives from this, next to its toolkit class.
class Host {
  public:
    explicit Host(std::shared_ptr<WidgetHandle> handle) : handle_(std::move(handle)) {}
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    const std::shared_ptr<WidgetHandle>& handle() const { return handle_; }

  private:
    std::shared_ptr<WidgetHandle> handle_;
};

// The handle of a widget of the layer, or null.
std::shared_ptr<WidgetHandle> HandleOf(const QWidget* widget);
// The handler of a widget of the layer, or null.
CWnd* HandlerOf(const QWidget* widget);

// Who answers the window's colour query: its parent's handler (a dialog
// answers its own); null without one.
CWnd* ParentHandler(const WidgetHandle& handle);
bool IsOwnerDraw(const WidgetHandle& handle);
UINT CtlColorKind(const WidgetHandle& handle);

// A control's notification: reflected to the control itself for clicks, then
// sent to its parent.
void Notify(const std::shared_ptr<WidgetHandle>& handle, UINT code);

// Applies style bits that have a toolkit counterpart.
void ApplyStyle(WidgetHandle& handle);

// The message handlers every widget of the layer shares.
void DeliverMouseMove(WidgetHandle& handle, QMouseEvent* event);
void DeliverMouseButton(WidgetHandle& handle, QMouseEvent* event, bool down);
void DeliverLeave(WidgetHandle& handle);
void DeliverResize(WidgetHandle& handle, int width, int height);
// A surface that draws through painter (null: one that only measures).
std::unique_ptr<DrawingSurface> PainterSurface(QPainter* painter);
// A drawing context with the window's font selected, on painter (null: one
// that only measures).
class HostDC : public CDC {
  public:
    HostDC(QPainter* painter, const WidgetHandle& handle);
};
// How each paint the layer makes itself opens: a painter on the widget and a
// context over it with the window's font. For painting inside paintEvent.
struct HostPaint {
    HostPaint(const WidgetHandle& handle, QWidget* widget);
    QPainter painter;
    HostDC dc;
};
// The window's colour query asked of ParentHandler with dc, which takes the
// answer's text settings; the brush answered, or null (no answer, no one to ask).
CBrush* AskParentColour(const WidgetHandle& handle, CDC& dc);

// Owner drawing: erase, colour query, DrawItem. For painting inside paintEvent.
void PaintOwnerDraw(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget);
// Asks the parent's colour query and applies its answer to the widget's
// palette; with fillTarget, also paints the answered brush over that widget
// (the toolkit fills backgrounds before a paint can change the palette).
void ApplyColourQuery(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget,
                      QWidget* fillTarget);
// The DrawText format a label's style stands for.
UINT StaticTextFormat(DWORD style);
// Labels and frames, painted by the layer through the colour query.
void PaintStatic(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget);
void PaintGroupBox(const std::shared_ptr<WidgetHandle>& handle, QWidget* widget);

// Text the layer keeps for widgets that hold none of their own.
std::u16string WidgetText(const WidgetHandle& handle);
void SetWidgetText(WidgetHandle& handle, std::u16string_view text);

// The toolkit style the layer runs with.
QStyle* CreateToolkitStyle();

// The room a control's own text needs and the room the control gives it, in
// pixels, as the toolkit draws it (labels: wrapped at the control's width).
struct TextRoom {
    QSize needed;
    QSize available;
    bool Fits() const {
        return needed.width() <= available.width() && needed.height() <= available.height();
    }
};
TextRoom MeasureTextRoom(const WidgetHandle& handle);
// The width the control needs for its text on one line.
int OneLineWidth(const WidgetHandle& handle);

// Lets each control of a dialog's client whose text its width would cut take
// the free room to its right.
void WidenCutTexts(QWidget* client);

// A dialog's controls stand on a client widget inside its window, which
// scrolls it when the window must be smaller than its template: the client
// widget of a dialog's window, or the widget itself.
QWidget* ClientWidget(QWidget* widget);
// The screen area a window may take; tests may set it in place of the screen's.
QRect AvailableArea(const QWidget* window);
std::optional<QRect>& AvailableAreaOverride();

// Creates the widget of a control kind (children of parent).
QWidget* CreateControlWidget(ControlKind kind, const std::shared_ptr<WidgetHandle>& handle,
                             QWidget* parent);

}  // namespace platform::ui
