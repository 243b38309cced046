#pragma once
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
#include "platform/ui/edit.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/wnd.h"

class QStyle;

namespace platform::ui {

struct WindowHandle {
    QWidget* widget = nullptr;  // null once the widget is gone
    CWnd* handler = nullptr;    // where the widget's messages go
    ControlKind kind = ControlKind::kStatic;
    int id = 0;
    DWORD style = 0;  // without WS_VISIBLE and WS_DISABLED, which the widget keeps
    DWORD exStyle = 0;
    CFont* font = nullptr;
    std::u16string text;  // the window text of the kinds the layer paints itself
    bool trackingLeave = false;
    HCURSOR cursor = nullptr;
    bool coloured = false;  // the palette carries a colour query's answer
    // The answer the palette carries, so that an unchanged answer (the usual
    // case: every repaint asks again) costs no palette work.
    COLORREF colouredText = 0;
    COLORREF colouredBack = 0;
    bool colouredSolid = false;
    int textLimit =
        static_cast<int>(kDefaultEditLimit);  // edit fields: most characters the user may type
    // A dialog's controls by id, filled once as the dialog builds them, so
    // that GetDlgItem is a lookup and not a walk over the children.
    std::unordered_map<int, std::weak_ptr<WindowHandle>> items;
};

// Every widget of the layer derives from this, next to its toolkit class.
class Host {
  public:
    explicit Host(std::shared_ptr<WindowHandle> handle) : handle_(std::move(handle)) {}
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    const std::shared_ptr<WindowHandle>& handle() const { return handle_; }

  private:
    std::shared_ptr<WindowHandle> handle_;
};

// The handle of a widget of the layer, or null.
std::shared_ptr<WindowHandle> HandleOf(const QWidget* widget);
// The handler of a widget of the layer, or null.
CWnd* HandlerOf(const QWidget* widget);

// Who answers the window's colour query: its parent's handler (a dialog
// answers its own); null without one.
CWnd* ParentHandler(const WindowHandle& handle);
bool IsOwnerDraw(const WindowHandle& handle);
UINT CtlColorKind(const WindowHandle& handle);

// A control's notification: reflected to the control itself for clicks, then
// sent to its parent.
void Notify(const std::shared_ptr<WindowHandle>& handle, UINT code);

// Applies style bits that have a toolkit counterpart.
void ApplyStyle(WindowHandle& handle);

// The message handlers every widget of the layer shares.
void DeliverMouseMove(WindowHandle& handle, QMouseEvent* event);
void DeliverMouseButton(WindowHandle& handle, QMouseEvent* event, bool down);
void DeliverLeave(WindowHandle& handle);
void DeliverResize(WindowHandle& handle, int width, int height);
// A drawing context with the window's font selected, on painter (null: one
// that only measures).
class HostDC : public CDC {
  public:
    HostDC(QPainter* painter, const WindowHandle& handle);
};
// How each paint the layer makes itself opens: a painter on the widget and a
// context over it with the window's font. For painting inside paintEvent.
struct HostPaint {
    HostPaint(const WindowHandle& handle, QWidget* widget);
    QPainter painter;
    HostDC dc;
};
// The window's colour query asked of ParentHandler with dc, which takes the
// answer's text settings; the brush answered, or null (no answer, no one to ask).
CBrush* AskParentColour(const WindowHandle& handle, CDC& dc);

// Owner drawing: erase, colour query, DrawItem. For painting inside paintEvent.
void PaintOwnerDraw(const std::shared_ptr<WindowHandle>& handle, QWidget* widget);
// Asks the parent's colour query and applies its answer to the widget's
// palette; with fillTarget, also paints the answered brush over that widget
// (the toolkit fills backgrounds before a paint can change the palette).
void ApplyColourQuery(const std::shared_ptr<WindowHandle>& handle, QWidget* widget,
                      QWidget* fillTarget);
// The DrawText format a label's style stands for.
UINT StaticTextFormat(DWORD style);
// Labels and frames, painted by the layer through the colour query.
void PaintStatic(const std::shared_ptr<WindowHandle>& handle, QWidget* widget);
void PaintGroupBox(const std::shared_ptr<WindowHandle>& handle, QWidget* widget);

// Text the layer keeps for widgets that hold none of their own.
std::u16string WidgetText(const WindowHandle& handle);
void SetWidgetText(WindowHandle& handle, std::u16string_view text);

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
TextRoom MeasureTextRoom(const WindowHandle& handle);
// The width the control needs for its text on one line.
int OneLineWidth(const WindowHandle& handle);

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
QWidget* CreateControlWidget(ControlKind kind, const std::shared_ptr<WindowHandle>& handle,
                             QWidget* parent);

}  // namespace platform::ui
