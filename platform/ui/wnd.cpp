/*
 * Implements CWnd on Qt widgets while keeping Win32 calling habits for its callers. A CWnd and its
 * widget meet in a shared WindowHandle, which holds the current handler, the style bits and a
 * widget pointer that is cleared when the host widget dies, so code checks that pointer before
 * using the widget. Events travel the other way: the Deliver functions, Notify and the painting
 * functions turn Qt events into virtual calls on the handle's handler or on its parent's.
 * Subclassing swaps the handler in the handle, which is why text changes and notifications go
 * through it.
 */
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/number_text.h"
#include "platform/ui/prompter.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/wnd_host.h"

namespace platform::ui {

// The handle is shared and can outlive the widget. Clearing the pointer here makes later calls
// through a CWnd find no window, where they would otherwise reach a destroyed widget.
Host::~Host() {
    handle_->widget = nullptr;
    handle_->trackingLeave = false;
}

// The cast gives null both for a null widget and for a plain Qt widget that is no Host, so callers
// can pass parentWidget() or focusWidget() without a check of their own.
std::shared_ptr<WindowHandle> HandleOf(const QWidget* widget) {
    if (const auto* host = dynamic_cast<const Host*>(widget)) {
        return host->handle();
    }
    return nullptr;
}

CWnd* HandlerOf(const QWidget* widget) {
    const auto handle = HandleOf(widget);
    return handle ? handle->handler : nullptr;
}

// The type is a number held in the masked bits, not a set of flags, so it has to be masked out and
// compared whole; testing single bits would also match other types.
bool IsOwnerDraw(const WindowHandle& handle) {
    switch (handle.kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
            return (handle.style & BS_TYPEMASK) == BS_OWNERDRAW;
        case ControlKind::kStatic:
            return (handle.style & SS_TYPEMASK) == SS_OWNERDRAW;
        default:
            return false;
    }
}

UINT CtlColorKind(const WindowHandle& handle) {
    switch (handle.kind) {
        case ControlKind::kDialog:
            return CTLCOLOR_DLG;
        case ControlKind::kPushButton:
            return CTLCOLOR_BTN;
        case ControlKind::kEdit: {
            // Read-only and disabled fields ask as labels do, as on the platform.
            const bool enabled = handle.widget != nullptr && handle.widget->isEnabled();
            return (!enabled || (handle.style & ES_READONLY)) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
        }
        case ControlKind::kListBox:
        case ControlKind::kComboBox:
            return CTLCOLOR_LISTBOX;
        case ControlKind::kCheckBox:
            // An owner-drawn button asks as a push button.
            return (handle.style & BS_TYPEMASK) == BS_OWNERDRAW ? CTLCOLOR_BTN : CTLCOLOR_STATIC;
        case ControlKind::kGroupBox:
        case ControlKind::kStatic:
            return CTLCOLOR_STATIC;
    }
    // Reached only by a value that is none of the enumerators; it is then treated as a label.
    return CTLCOLOR_STATIC;
}

namespace {

// Finds who answers a control's colour query. Only the direct Qt parent is looked at, so a control
// inside a plain widget gets null and goes uncoloured.
CWnd* ParentHandler(const WindowHandle& handle) {
    if (handle.widget == nullptr) {
        return nullptr;
    }
    if (handle.kind == ControlKind::kDialog) {
        return handle.handler;  // the dialog answers its own query
    }
    return HandlerOf(handle.widget->parentWidget());
}

// buttons() is the state after the event, so a left button's release arrives without MK_LBUTTON
// and its press with it.
UINT MouseFlags(const QMouseEvent* event) {
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (event->buttons() & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

// The casts cut towards zero: 10.9 becomes 10, and -0.5 becomes 0.
CPoint ToCPoint(const QPointF& p) {
    return {static_cast<LONG>(p.x()), static_cast<LONG>(p.y())};
}

}  // namespace

// Offers a click to the control's own handler first; if OnClicked returns true the parent hears
// nothing. Any other code goes straight to the parent's OnCommand with the control's id.
void Notify(const std::shared_ptr<WindowHandle>& handle, UINT code) {
    if (!handle || handle->widget == nullptr) {
        return;
    }
    // Keep the handle alive: a handler may destroy the window it came from.
    const std::shared_ptr<WindowHandle> keep = handle;
    if (code == BN_CLICKED && keep->handler != nullptr && keep->handler->OnClicked()) {
        return;
    }
    // The widget is read again because OnClicked may have destroyed it; the parent can then no
    // longer be found and the notification ends here.
    if (CWnd* parent =
            HandlerOf(keep->widget != nullptr ? keep->widget->parentWidget() : nullptr)) {
        parent->OnCommand(static_cast<UINT>(keep->id), code);
    }
}

// Carries the handle's style bits over to the widget. Writing handle.style alone changes nothing
// in Qt, so code that changes the bits calls this afterwards.
void ApplyStyle(WindowHandle& handle) {
    QWidget* w = handle.widget;
    if (w == nullptr) {
        return;
    }
    switch (handle.kind) {
        case ControlKind::kStatic:
            // A label without SS_NOTIFY lets the mouse through to what lies beneath.
            w->setAttribute(Qt::WA_TransparentForMouseEvents, !(handle.style & SS_NOTIFY));
            break;
        case ControlKind::kGroupBox:
            w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            break;
        case ControlKind::kEdit:
            if (auto* edit = dynamic_cast<QLineEdit*>(w)) {
                edit->setReadOnly((handle.style & ES_READONLY) != 0);
                // Centring wins when both ES_CENTER and a right-aligning bit are set, since it is
                // tested first.
                if (handle.style & ES_CENTER) {
                    edit->setAlignment(Qt::AlignCenter);
                } else if ((handle.style & ES_RIGHT) || (handle.exStyle & WS_EX_RIGHT)) {
                    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else {
                    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                }
            }
            break;
        default:
            break;
    }
    w->update();
}

void DeliverMouseMove(WindowHandle& handle, QMouseEvent* event) {
    if (handle.handler != nullptr) {
        handle.handler->OnMouseMove(MouseFlags(event), ToCPoint(event->position()));
    }
}

// Only the left button is passed on; the other buttons show up merely as flags of the messages
// that are delivered.
void DeliverMouseButton(WindowHandle& handle, QMouseEvent* event, bool down) {
    if (handle.handler == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    if (down) {
        handle.handler->OnLButtonDown(MouseFlags(event), ToCPoint(event->position()));
    } else {
        handle.handler->OnLButtonUp(MouseFlags(event), ToCPoint(event->position()));
    }
}

void DeliverLeave(WindowHandle& handle) {
    // One leave notification per request, as the platform's tracking gives.
    if (!handle.trackingLeave) {
        return;
    }
    // Cleared before the call, so that a handler that asks for tracking again inside OnMouseLeave
    // keeps its new request.
    handle.trackingLeave = false;
    if (handle.handler != nullptr) {
        handle.handler->OnMouseLeave(0, 0);
    }
}

void DeliverResize(WindowHandle& handle, int width, int height) {
    if (handle.handler != nullptr) {
        handle.handler->OnSize(SIZE_RESTORED, width, height);
    }
}

// Paints a control through its handler in the platform's order: erase, colour query, DrawItem.
// Because it opens a QPainter on the widget, it has to run inside that widget's paint event.
void PaintOwnerDraw(const std::shared_ptr<WindowHandle>& handle, QWidget* widget) {
    CWnd* self = handle->handler;
    if (self == nullptr) {
        return;
    }
    QPainter painter(widget);
    {
        // The erase step has a CDC of its own, which is gone before the drawing one is made. The
        // result of OnEraseBkgnd is not used.
        CDC erase(&painter);
        erase.SelectObject(handle->font);
        self->OnEraseBkgnd(&erase);
    }
    CDC dc(&painter);
    dc.SelectObject(handle->font);
    // The brush returned is ignored here. The query still matters, because what the parent sets on
    // dc is there when DrawItem gets the same dc.
    if (CWnd* parent = ParentHandler(*handle)) {
        parent->OnCtlColor(&dc, self, CtlColorKind(*handle));
    }
    DRAWITEMSTRUCT dis;
    dis.CtlType = handle->kind == ControlKind::kStatic ? ODT_STATIC : ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(handle->id);
    dis.hwndItem = self;
    // Points at a local object, so a handler may use it during DrawItem but must not keep it.
    dis.hDC = &dc;
    dis.rcItem = CRect(0, 0, widget->width(), widget->height());
    // The pressed state exists only for buttons; a static control fails the cast and is never
    // marked selected.
    if (const auto* button = dynamic_cast<const QAbstractButton*>(widget)) {
        if (button->isDown()) {
            dis.itemState |= ODS_SELECTED;
        }
    }
    if (widget->hasFocus()) {
        dis.itemState |= ODS_FOCUS;
    }
    if (!widget->isEnabled()) {
        dis.itemState |= ODS_DISABLED;
    }
    self->DrawItem(&dis);
}

namespace {

// Writes the parent's answer into the widget's palette: text colours for the active and inactive
// groups, background for all three groups.
void ApplyAnswer(WindowHandle& handle, QWidget* widget, COLORREF textColor, const QColor& back) {
    QPalette palette = widget->palette();
    const QColor text = ToQColor(textColor);
    // Disabled text keeps the toolkit's grey, as disabled controls do on the platform.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, back);
        if (handle.kind != ControlKind::kCheckBox && handle.kind != ControlKind::kPushButton) {
            // A check box keeps its box; only the area around it takes the brush.
            palette.setColor(group, QPalette::Base, back);
            palette.setColor(group, QPalette::Button, back);
        }
    }
    handle.coloured = true;
    // Setting a palette makes Qt send a change event and repaint, so an equal one is not set
    // again; otherwise a query made while painting could keep causing the next paint.
    if (palette != widget->palette()) {
        widget->setPalette(palette);
    }
}

}  // namespace

// Asks the parent how a control should look and keeps the answer in the palette. A non-null
// fillTarget is painted on directly, so the call then belongs inside that widget's paint event.
void ApplyColourQuery(const std::shared_ptr<WindowHandle>& handle, QWidget* widget,
                      QWidget* fillTarget) {
    CWnd* self = handle->handler;
    CWnd* parent = ParentHandler(*handle);
    if (self == nullptr || parent == nullptr) {
        return;
    }
    // This CDC has no painter. It gives the parent something to set a text colour on, which is
    // read back below.
    CDC dc;
    dc.SelectObject(handle->font);
    CBrush* brush = parent->OnCtlColor(&dc, self, CtlColorKind(*handle));
    if (brush == nullptr) {
        // A parent that stops answering gets the widget's default look back, once: the flag is
        // cleared, so later null answers leave the palette alone.
        if (handle->coloured) {
            handle->coloured = false;
            widget->setPalette(QPalette());
        }
        return;
    }
    // A hollow brush, or one without a handle, means the background should show through, so it
    // becomes a transparent colour and no fill is done.
    const bool solid = brush->GetSafeHandle() != nullptr && !brush->IsHollow();
    const QColor back = solid ? ToQColor(brush->GetColor()) : QColor(Qt::transparent);
    // The last answer is kept in the handle and compared field by field. The brush colour counts
    // only for a solid brush; for a hollow one 0 is stored and never compared.
    const bool unchanged = handle->coloured && handle->colouredText == dc.GetTextColor() &&
                           handle->colouredSolid == solid &&
                           (!solid || handle->colouredBack == brush->GetColor());
    if (!unchanged) {
        ApplyAnswer(*handle, widget, dc.GetTextColor(), back);
        handle->colouredText = dc.GetTextColor();
        handle->colouredBack = solid ? brush->GetColor() : 0;
        handle->colouredSolid = solid;
    }
    // Done even when the answer is unchanged: the palette lasts between paints, the painted
    // background does not.
    if (fillTarget != nullptr && solid) {
        QPainter painter(fillTarget);
        painter.fillRect(fillTarget->rect(), back);
    }
}

// Gives the text from wherever the kind keeps it: the Qt widget, or handle.text for group boxes,
// labels and list boxes. Once the widget is gone the result is empty, even if handle.text still
// holds something.
std::u16string WidgetText(const WindowHandle& handle) {
    QWidget* w = handle.widget;
    if (w == nullptr) {
        return {};
    }
    switch (handle.kind) {
        case ControlKind::kDialog:
            return FromQString(w->windowTitle());
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
            // The unchecked casts here and in SetWidgetText depend on the handle's kind matching
            // the class of its widget. A host made with the wrong kind would be undefined
            // behaviour.
            return FromQString(static_cast<QAbstractButton*>(w)->text());
        case ControlKind::kEdit:
            return FromQString(static_cast<QLineEdit*>(w)->text());
        case ControlKind::kComboBox:
            return FromQString(static_cast<QComboBox*>(w)->currentText());
        case ControlKind::kGroupBox:
        case ControlKind::kStatic:
        case ControlKind::kListBox:
            return handle.text;
    }
    return {};
}

void SetWidgetText(WindowHandle& handle, std::u16string_view text) {
    QWidget* w = handle.widget;
    if (w == nullptr) {
        return;
    }
    const QString qtext = ToQString(text);
    switch (handle.kind) {
        case ControlKind::kDialog:
            w->setWindowTitle(qtext);
            break;
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
            static_cast<QAbstractButton*>(w)->setText(qtext);
            break;
        case ControlKind::kEdit:
            static_cast<QLineEdit*>(w)->setText(qtext);
            break;
        case ControlKind::kComboBox:
            // A drop-down box without free text ignores the new text; its text is that of the
            // selected entry.
            if (auto* combo = static_cast<QComboBox*>(w); combo->isEditable()) {
                combo->setEditText(qtext);
            }
            break;
        case ControlKind::kGroupBox:
        case ControlKind::kStatic:
        case ControlKind::kListBox:
            // These kinds have no Qt text that WidgetText reads, so the handle's copy is the text,
            // and the widget has to be told to repaint.
            handle.text = std::u16string(text);
            w->update();
            break;
    }
}

}  // namespace platform::ui

using platform::ui::ControlKind;
using platform::ui::HandleOf;
using platform::ui::HandlerOf;
using platform::ui::ToQString;
using platform::ui::WindowHandle;

struct CursorShape {
    Qt::CursorShape shape;
};

HCURSOR LoadStandardCursor(int id) {
    // Static, because callers keep the returned pointer: SetCursor stores it in the handle. Asking
    // for the same id again gives the same pointer, so cursors can be compared by address.
    static const CursorShape arrow{Qt::ArrowCursor};
    static const CursorShape hand{Qt::PointingHandCursor};
    switch (id) {
        case IDC_ARROW:
            return &arrow;
        case IDC_HAND:
            return &hand;
        default:
            // SetCursor takes this null as a request to drop the widget's own cursor.
            return nullptr;
    }
}

// Arms one leave notification, or disarms it when TME_CANCEL comes with TME_LEAVE. DeliverLeave
// uses the request up, so a handler must ask again after each leave. Without TME_LEAVE nothing
// changes, yet the result is 1.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (request == nullptr || request->hwndTrack == nullptr ||
        request->hwndTrack->widget == nullptr) {
        return 0;
    }
    if (request->dwFlags & TME_LEAVE) {
        request->hwndTrack->trackingLeave = !(request->dwFlags & TME_CANCEL);
    }
    return 1;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (!handle_) {
        return;
    }
    // Steps back only if this object is still the handler. If another has taken over since, its
    // place in the handle is left alone.
    if (handle_->handler == this) {
        // A subclassing object hands the window back to the one it replaced; an attached one
        // leaves it with no handler.
        handle_->handler = subclassed_ ? previousHandler_ : nullptr;
        if (handle_->widget != nullptr) {
            handle_->widget->update();
        }
    }
}

// The pointer is borrowed from the shared handle_ and becomes null as soon as the widget is gone,
// even while handle_ itself lives on.
HWND CWnd::GetSafeHwnd() const {
    return handle_ && handle_->widget != nullptr ? handle_.get() : nullptr;
}

QWidget* CWnd::GetWidget() const {
    return handle_ ? handle_->widget : nullptr;
}

// Takes a share in the handle, which must not be null, and becomes its handler only if it has
// none; an earlier handler keeps receiving the events.
void CWnd::Attach(const std::shared_ptr<WindowHandle>& handle) {
    handle_ = handle;
    if (handle_->handler == nullptr) {
        handle_->handler = this;
    }
}

// Puts this object in front of a control's current handler. It fails if this object already has a
// handle, or if the parent has no live control with that id.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (handle_ || parent == nullptr) {
        return 0;
    }
    CWnd* control = parent->GetDlgItem(static_cast<int>(id));
    if (control == nullptr || !control->handle_) {
        return 0;
    }
    handle_ = control->handle_;
    previousHandler_ = handle_->handler;
    subclassed_ = true;
    // Called when handle_ is already set but events still go to the old handler, so an override
    // can use the window before it receives anything from it.
    PreSubclassWindow();
    handle_->handler = this;
    if (handle_->widget != nullptr) {
        handle_->widget->update();
    }
    return 1;
}

// Undoes SubclassDlgItem and leaves this object free to subclass again. An object that was bound
// through Attach is not affected.
void CWnd::UnsubclassWindow() {
    if (!handle_ || !subclassed_) {
        return;
    }
    // If another object has subclassed the control after this one, the handler stays as it is;
    // this object merely lets go of the handle.
    if (handle_->handler == this) {
        handle_->handler = previousHandler_;
        if (handle_->widget != nullptr) {
            handle_->widget->update();
        }
    }
    handle_.reset();
    previousHandler_ = nullptr;
    subclassed_ = false;
}

int CWnd::GetDlgCtrlID() const {
    return handle_ ? handle_->id : 0;
}

CWnd* CWnd::GetParent() const {
    QWidget* w = GetWidget();
    // A top-level window reports no parent here, even when its widget has one in Qt.
    if (w == nullptr || w->isWindow()) {
        return nullptr;
    }
    return HandlerOf(w->parentWidget());
}

// Returns the control's current handler, so after SubclassDlgItem the same id gives the
// subclassing object.
CWnd* CWnd::GetDlgItem(int id) const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    const auto found = handle_->items.find(id);
    if (found == handle_->items.end()) {
        return nullptr;
    }
    // The table holds weak references: a control whose handle has expired, or whose widget is
    // gone, counts as not found.
    const auto item = found->second.lock();
    return item && item->widget != nullptr ? item->handler : nullptr;
}

void CWnd::SetWindowText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // The text goes to whoever handles the window now, which may keep it.
    if (CWnd* handler = handle_->handler) {
        handler->OnSetText(text);
    }
}

std::u16string CWnd::GetWindowText() const {
    return handle_ ? platform::ui::WidgetText(*handle_) : std::u16string();
}

// Counts UTF-16 units, not characters: one character outside the basic plane counts as 2.
int CWnd::GetWindowTextLength() const {
    return static_cast<int>(GetWindowText().size());
}

void CWnd::SetDlgItemText(int id, std::u16string_view text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

std::u16string CWnd::GetDlgItemText(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : std::u16string();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    // The same bits read in two ways: 4294967295 is written as -1 when signed and as 4294967295
    // when not.
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(id, std::u16string(digits.begin(), digits.end()));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    // Cleared first, so a missing control reports failure. That is the only way to tell it from a
    // field that holds 0.
    if (translated != nullptr) {
        *translated = 0;
    }
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        return 0;
    }
    bool ok = false;
    const UINT value = platform::DialogTextToInt(item->GetWindowText(), isSigned != 0, &ok);
    if (translated != nullptr) {
        *translated = ok ? 1 : 0;
    }
    return value;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) {
        if (auto* box = dynamic_cast<QCheckBox*>(item->GetWidget())) {
            // Anything but BST_CHECKED clears the box, a third state included.
            box->setChecked(check == BST_CHECKED);
        }
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        return BST_UNCHECKED;
    }
    const auto* box = dynamic_cast<const QCheckBox*>(item->GetWidget());
    return box != nullptr && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    // Read before the change, because the result is the earlier state: 1 if the window was
    // disabled, as the platform's call reports it.
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable != 0);
    return wasDisabled ? 1 : 0;
}

BOOL CWnd::IsWindowEnabled() const {
    const QWidget* w = GetWidget();
    return w != nullptr && w->isEnabled() ? 1 : 0;
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    const bool wasVisible = w->isVisible();
    // Every command except SW_HIDE simply shows the widget; no command here minimizes or maximizes
    // it.
    w->setVisible(command != SW_HIDE);
    return wasVisible ? 1 : 0;
}

BOOL CWnd::IsWindowVisible() const {
    const QWidget* w = GetWidget();
    return w != nullptr && w->isVisible() ? 1 : 0;
}

// Only schedules a paint for later, so several calls in a row can end in one. UpdateWindow paints
// before it returns.
void CWnd::Invalidate(BOOL /*erase*/) {
    if (QWidget* w = GetWidget()) {
        w->update();
    }
}

void CWnd::UpdateWindow() {
    if (QWidget* w = GetWidget()) {
        w->repaint();
    }
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    const QWidget* w = GetWidget();
    *rect = w != nullptr ? CRect(0, 0, w->width(), w->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    const QWidget* w = GetWidget();
    if (w == nullptr) {
        *rect = CRect();
        return;
    }
    if (w->isWindow()) {
        // Edges are built from left plus width because QRect::right() is one less: a frame at 100
        // that is 50 wide has right() 149, while a CRect needs 150.
        const QRect frame = w->frameGeometry();
        *rect = CRect(frame.left(), frame.top(), frame.left() + frame.width(),
                      frame.top() + frame.height());
        return;
    }
    // A child has no frame of its own here, so its rectangle is its client area moved to screen
    // coordinates.
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = CRect(origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height());
}

void CWnd::ScreenToClient(CPoint* point) const {
    const QWidget* w = GetWidget();
    if (point == nullptr || w == nullptr) {
        return;
    }
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
}

// Both corners move by the same offset, so the size is kept. Without a widget the point overload
// changes nothing and the rectangle stays as it was.
void CWnd::ScreenToClient(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    CPoint a = rect->TopLeft();
    CPoint b = rect->BottomRight();
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ClientToScreen(CPoint* point) const {
    const QWidget* w = GetWidget();
    if (point == nullptr || w == nullptr) {
        return;
    }
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
}

void CWnd::ClientToScreen(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    CPoint a = rect->TopLeft();
    CPoint b = rect->BottomRight();
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

// Moves and sizes through SetWindowPos, which also raises negative sizes to 0. With repaint 0 no
// extra paint is requested, though Qt may still paint because of the new size.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
    if (repaint) {
        Invalidate();
    }
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// Handles position and size only: insertAfter is unused and the stacking order never changes. A
// child is placed in its parent's coordinates.
BOOL CWnd::SetWindowPos(const CWnd* /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    if (w->isWindow()) {
        // A top-level window is placed by its frame; its size here is the client's.
        if (!(flags & SWP_NOMOVE)) {
            w->move(x, y);
        }
        if (!(flags & SWP_NOSIZE)) {
            // cx and cy include the frame, while resize() takes the inside, so the frame's share
            // comes off: with a frame 416 wide around an inside of 400, cx 316 becomes 300.
            const QRect frame = w->frameGeometry();
            const QRect inner = w->geometry();
            w->resize(std::max(cx - (frame.width() - inner.width()), 0),
                      std::max(cy - (frame.height() - inner.height()), 0));
        }
        return 1;
    }
    if (!(flags & SWP_NOMOVE)) {
        w->move(x, y);
    }
    if (!(flags & SWP_NOSIZE)) {
        w->resize(cx, cy);
    }
    return 1;
}

DWORD CWnd::GetStyle() const {
    const QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    // The stored style never holds WS_DISABLED or WS_VISIBLE after ModifyStyle; both are worked
    // out from the widget, so they cannot drift from it.
    DWORD style = handle_->style;
    if (!w->isEnabled()) {
        style |= WS_DISABLED;
    }
    // isVisible() is false for a child whose parent is hidden, but the child's own bit should
    // still be set. So a child counts as visible unless it was hidden itself.
    if (w->isVisible() || (!w->isWindow() && !w->isHidden())) {
        style |= WS_VISIBLE;
    }
    return style;
}

DWORD CWnd::GetExStyle() const {
    return GetSafeHwnd() != nullptr ? handle_->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return 0;
    }
    const DWORD before = GetStyle();
    // Added bits win over removed ones: a bit named in both arguments ends up set.
    const DWORD after = (before & ~remove) | add;
    // Visibility and the enabled state are taken out before storing and applied to the widget
    // below, since GetStyle reads them back from there.
    handle_->style = after & ~(WS_VISIBLE | WS_DISABLED);
    if ((before ^ after) & WS_DISABLED) {
        w->setEnabled(!(after & WS_DISABLED));
    }
    if ((before ^ after) & WS_VISIBLE) {
        w->setVisible((after & WS_VISIBLE) != 0);
    }
    platform::ui::ApplyStyle(*handle_);
    return before != after ? 1 : 0;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT /*flags*/) {
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    const DWORD before = handle_->exStyle;
    handle_->exStyle = (before & ~remove) | add;
    // The extended bits matter to ApplyStyle as well: WS_EX_RIGHT right-aligns an edit field.
    platform::ui::ApplyStyle(*handle_);
    return before != handle_->exStyle ? 1 : 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    // The pointer is stored for GetFont and for the painting code, which selects it into each CDC,
    // so the CFont must outlive its use here. Qt gets a converted font of its own.
    handle_->font = font;
    w->setFont(platform::ui::ToQFont(font));
    if (redraw) {
        w->update();
    }
}

CFont* CWnd::GetFont() const {
    return GetSafeHwnd() != nullptr ? handle_->font : nullptr;
}

CWnd* CWnd::SetFocus() {
    // Has to come first, since setFocus changes what GetFocus finds.
    CWnd* previous = GetFocus();
    if (QWidget* w = GetWidget()) {
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    // Null when nothing in the application has the focus, and also when the focus is on a widget
    // that is no Host.
    return HandlerOf(QApplication::focusWidget());
}

void CWnd::SetCursor(HCURSOR cursor) {
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    handle_->cursor = cursor;
    if (cursor != nullptr) {
        w->setCursor(QCursor(cursor->shape));
    } else {
        // Without a cursor of its own the widget shows its parent's again.
        w->unsetCursor();
    }
}

HCURSOR CWnd::GetCursor() const {
    return GetSafeHwnd() != nullptr ? handle_->cursor : nullptr;
}

void CWnd::SetIcon(HICON icon, BOOL /*bigIcon*/) {
    QWidget* w = GetWidget();
    if (w == nullptr || icon == nullptr || icon->pixels == nullptr || icon->width <= 0 ||
        icon->height <= 0) {
        return;
    }
    // The image only borrows the caller's pixels, with rows of width * 4 bytes: 128 for a width of
    // 32. copy() gives the icon data of its own, so the caller's may go away later.
    const QImage image(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height,
                       icon->width * 4, QImage::Format_ARGB32);
    // One icon serves as both sizes; the toolkit scales it.
    w->window()->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

// The CDC is made without a painter, so nothing drawn on it reaches the widget. The caller owns it
// and has to give it back to ReleaseDC, or it leaks.
CDC* CWnd::GetDC() {
    auto* dc = new CDC();
    dc->SelectStockObject(SYSTEM_FONT);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return dc != nullptr ? 1 : 0;
}

int CWnd::MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) {
    return platform::ui::CurrentPrompter().MessageBox(this, text, caption, type);
}

// Null means no answer: ApplyColourQuery then leaves the control in its default colours.
CBrush* CWnd::OnCtlColor(CDC* /*dc*/, CWnd* /*wnd*/, UINT /*ctlColor*/) {
    return nullptr;
}
// Notify does not look at this result, so returning true from an override stops nothing there.
bool CWnd::OnCommand(UINT /*id*/, UINT /*code*/) {
    return false;
}
void CWnd::PreSubclassWindow() {}
void CWnd::DrawItem(LPDRAWITEMSTRUCT /*drawItem*/) {}
void CWnd::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
LRESULT CWnd::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}
void CWnd::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {}
void CWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
BOOL CWnd::OnEraseBkgnd(CDC* /*dc*/) {
    return 1;
}
// False lets Notify pass the click on to the parent; an override returns true to keep it.
bool CWnd::OnClicked() {
    return false;
}

// The end of the path from SetWindowText, where the text reaches the widget. An override that
// wants the text shown calls this base method; calling SetWindowText on the same window would lead
// back into the override.
LRESULT CWnd::OnSetText(std::u16string_view text) {
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    platform::ui::SetWidgetText(*handle_, text);
    return 1;
}
