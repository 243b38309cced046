/*
 * Drives the layer's windows from tests: it sends mouse and key input, runs pending events, and
 * reads back pixels, text sizes and scroll positions. A call finds the Qt widget behind a window,
 * making the toolkit application first where needed, and mostly does nothing when there is no
 * widget. Input is delivered straight to the widget, so its handlers have run by the time the call
 * returns, while work they post waits for ProcessEvents. The mouse calls share Qt's under-mouse
 * mark on the widget, and the available area set for a test stays in force until it is reset.
 */
#include "platform/ui/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/wnd.h"

using platform::ui::WidgetOf;

namespace platform::ui::testing {

namespace {

// The pointer argument picks the layer's own WidgetOf, so this does not call itself. Creating the
// application here spares the callers from doing it.
QWidget* WidgetOf(const CWnd& wnd) {
    EnsureApplication();
    return WidgetOf(&wnd);
}

Qt::KeyboardModifiers ToQt(unsigned modifiers) {
    Qt::KeyboardModifiers out;
    if (modifiers & kShift) {
        out |= Qt::ShiftModifier;
    }
    if (modifiers & kControl) {
        out |= Qt::ControlModifier;
    }
    return out;
}

QPoint ToQPoint(CPoint p) {
    return QPoint(p.x, p.y);
}

// sendEvent handles the event before it returns, so the event can live on the stack. The position
// is given both in the widget and on the screen.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// The pointer arriving over a widget, as the window system reports it.
void Enter(QWidget* w, QPoint at) {
    // A pointer already over the widget does not arrive again, so repeated moves give a single
    // enter event until MouseLeave clears the mark.
    if (w->testAttribute(Qt::WA_UnderMouse)) {
        return;
    }
    w->setAttribute(Qt::WA_UnderMouse, true);
    const QPointF local(at);
    QEnterEvent event(local, local, QPointF(w->mapToGlobal(at)));
    QApplication::sendEvent(w, &event);
}

}  // namespace

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are rebuilt
// rather than copied: 0x0000FF, pure red, becomes 0xFFFF0000. The result is false when the file
// cannot be written.
bool Image::SavePng(const std::string& path) const {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = At(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    return image.save(QString::fromStdString(path), "PNG");
}

// A top-level window gets up to two seconds to appear and as long again to become active. Neither
// outcome is checked, so on a desktop that never activates windows the test goes on after the
// wait. Child controls are only shown.
void Show(CWnd& wnd) {
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return;
    }
    w->show();
    if (w->isWindow()) {
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(w, 2000);
        w->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(w, 2000);
    }
    ProcessEvents();
}

void ProcessEvents() {
    EnsureApplication();
    QApplication::processEvents();
    // Delivers what is still posted after the first pass, such as events posted by the handlers
    // that pass ran.
    QApplication::sendPostedEvents();
}

// The work waits for the next run of the event loop. A test can therefore queue it and then open a
// modal dialog, whose own loop will run it.
void RunSoon(std::function<void()> work) {
    EnsureApplication();
    QTimer::singleShot(0, QApplication::instance(), std::move(work));
}

// Draws the client part of a window into an image of the layer's kind; without a widget the image
// comes back as constructed. On a scaled screen the size is in device pixels, so it can exceed the
// widget's own width and height.
Image Grab(CWnd& wnd) {
    Image out;
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return out;
    }
    const QImage image = ClientWidget(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    out.width = image.width();
    out.height = image.height();
    // Widened before multiplying so that the product is not computed in int.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const QRgb p = image.pixel(x, y);
            // Rows follow one another from the top: in an image 10 wide, the pixel at x 3, y 2 has
            // index 23.
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)] =
                RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
                    static_cast<BYTE>(qBlue(p)));
        }
    }
    return out;
}

// Sends the pixels through a real label window and saves what that window draws, not the input
// directly. The window is gone when the call returns.
bool ShowPixelsAndSave(const Image& image, const std::u16string& pngPath) {
    EnsureApplication();
    QImage pixels(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        // A pixel in Format_RGB32 is one QRgb, so a row can be written as an array of them.
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const COLORREF c = image.At(x, y);
            row[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    QLabel window;
    window.setPixmap(QPixmap::fromImage(pixels));
    window.setFixedSize(image.width, image.height);
    window.show();
    QApplication::processEvents();
    return window.grab().save(ToQString(pngPath), "PNG");
}

// The override is shared by the whole layer, so a test that sets an area should pass no value
// afterwards.
void SetAvailableArea(std::optional<CRect> area) {
    if (area) {
        AvailableAreaOverride() = ToQRect(*area);
    } else {
        AvailableAreaOverride().reset();
    }
}

namespace {

// A scroll area holds its content inside a viewport, so the area is the client widget's
// grandparent. A client that is the dialog itself means there is no scroll area, and the result is
// null.
QScrollArea* ScrollerOf(const CWnd& dialog) {
    QWidget* w = WidgetOf(dialog);
    QWidget* client = w != nullptr ? ClientWidget(w) : nullptr;
    if (client == nullptr || client == w) {
        return nullptr;
    }
    return qobject_cast<QScrollArea*>(client->parentWidget()->parentWidget());
}

}  // namespace

CRect ViewArea(const CWnd& dialog) {
    if (QScrollArea* scroller = ScrollerOf(dialog)) {
        const QRect view = scroller->viewport()->geometry();
        // QRect's right() and bottom() name the last pixel inside, while CRect's edges lie one
        // past it: a view 300 wide from 0 has right() 299 and gives 300.
        return CRect(view.left(), view.top(), view.right() + 1, view.bottom() + 1);
    }
    return {};
}

// The scroll bars clamp values outside their range, so a large number scrolls to the end. Events
// are run so that the content has moved on return.
void ScrollDialog(CWnd& dialog, CPoint to) {
    if (QScrollArea* scroller = ScrollerOf(dialog)) {
        scroller->horizontalScrollBar()->setValue(to.x);
        scroller->verticalScrollBar()->setValue(to.y);
        ProcessEvents();
    }
}

// The furthest position for each direction; zero means that the content fits that way.
CSize ScrollRange(const CWnd& dialog) {
    if (QScrollArea* scroller = ScrollerOf(dialog)) {
        return {scroller->horizontalScrollBar()->maximum(),
                scroller->verticalScrollBar()->maximum()};
    }
    return {};
}

TextFit MeasureText(const CWnd& control) {
    TextFit out;
    if (control.GetSafeHwnd() == nullptr) {
        return out;
    }
    const TextRoom room = MeasureTextRoom(*Native(control.GetSafeHwnd()));
    out.needed = CSize(room.needed.width(), room.needed.height());
    out.available = CSize(room.available.width(), room.available.height());
    return out;
}

std::string DialogFaceName() {
    // DialogFace settles its answer on the first call and keeps it, so the application, with its
    // fonts and screen scale, has to exist by then.
    EnsureApplication();
    return DialogFace().toStdString();
}

void Click(CWnd& wnd) {
    QWidget* w = WidgetOf(wnd);
    if (w != nullptr) {
        Click(wnd, CPoint(w->width() / 2, w->height() / 2));
    }
}

// The enter event goes first, as a real pointer has to arrive before it can press.
void Click(CWnd& wnd, CPoint at, unsigned modifiers) {
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return;
    }
    Enter(w, ToQPoint(at));
    QTest::mouseClick(w, Qt::LeftButton, ToQt(modifiers), ToQPoint(at));
}

void DoubleClick(CWnd& wnd) {
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return;
    }
    const QPoint at(w->width() / 2, w->height() / 2);
    Enter(w, at);
    // A user's double click begins with an ordinary click, so handlers of both see them in that
    // order.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// Leaves the button down; Release ends the press, and moves may come between them.
void Press(CWnd& wnd, CPoint at) {
    if (QWidget* w = WidgetOf(wnd)) {
        Enter(w, ToQPoint(at));
        QTest::mousePress(w, Qt::LeftButton, {}, ToQPoint(at));
    }
}

void Release(CWnd& wnd, CPoint at) {
    if (QWidget* w = WidgetOf(wnd)) {
        QTest::mouseRelease(w, Qt::LeftButton, {}, ToQPoint(at));
    }
}

void MouseMove(CWnd& wnd, CPoint at) {
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return;
    }
    Enter(w, ToQPoint(at));
    // No button causes a move, hence NoButton; the ones held down are those the application
    // currently reports.
    SendMouse(w, QEvent::MouseMove, ToQPoint(at), Qt::NoButton, QApplication::mouseButtons(),
              Qt::NoModifier);
}

void MouseLeave(CWnd& wnd) {
    QWidget* w = WidgetOf(wnd);
    if (w == nullptr) {
        return;
    }
    // Clearing the mark lets the next mouse call send an enter event again.
    w->setAttribute(Qt::WA_UnderMouse, false);
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

namespace {

// Enter is the main Return key, not the keypad's, which Qt keeps apart as Key_Enter.
Qt::Key ToQtKey(Key key) {
    switch (key) {
        case Key::kEnter:
            return Qt::Key_Return;
        case Key::kEscape:
            return Qt::Key_Escape;
        case Key::kSpace:
            return Qt::Key_Space;
        case Key::kTab:
            return Qt::Key_Tab;
        case Key::kBackspace:
            return Qt::Key_Backspace;
        case Key::kUp:
            return Qt::Key_Up;
        case Key::kDown:
            return Qt::Key_Down;
        case Key::kHome:
            return Qt::Key_Home;
        case Key::kEnd:
            return Qt::Key_End;
    }
    return Qt::Key_unknown;
}

// Keys go where the user's keys go: to the focused control of a window.
QWidget* KeyTarget(const CWnd& wnd) {
    QWidget* w = WidgetOf(wnd);
    // focusWidget() also answers for a window that is not active, so keys arrive even if
    // activation failed in Show. A control passed directly gets the keys itself, focused or not.
    if (w != nullptr && w->isWindow() && w->focusWidget() != nullptr) {
        return w->focusWidget();
    }
    return w;
}

}  // namespace

void KeyClick(CWnd& wnd, Key key, unsigned modifiers) {
    if (QWidget* w = KeyTarget(wnd)) {
        QTest::keyClick(w, ToQtKey(key), ToQt(modifiers));
    }
}

// The scale cannot be changed here; false tells the caller that nothing happened.
bool SetDpi(CWnd& /*dialog*/, UINT /*dpi*/) {
    return false;
}

void PressMnemonic(CWnd& wnd, char letter) {
    if (QWidget* w = KeyTarget(wnd)) {
        QTest::keyClick(w, letter, Qt::AltModifier);
        ProcessEvents();
    }
}

// Each character becomes a key press and release of its own, so handlers see the text grow step by
// step.
void TypeText(CWnd& wnd, std::string_view ascii) {
    if (QWidget* w = KeyTarget(wnd)) {
        QTest::keyClicks(w,
                         QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())));
    }
}

void CloseWindow(CWnd& wnd) {
    if (QWidget* w = WidgetOf(wnd)) {
        // The widget gets a close event first and may refuse it, in which case the window stays
        // open.
        w->close();
    }
}

// An index outside the list is ignored. The list is not scrolled, so the item has to be in view.
void ClickItem(CListBox& list, int index, unsigned modifiers) {
    auto* view = dynamic_cast<QListWidget*>(WidgetOf(list));
    if (view == nullptr || index < 0 || index >= view->count()) {
        return;
    }
    const QPoint at = view->visualItemRect(view->item(index)).center();
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, ToQt(modifiers), at);
}

void DoubleClickItem(CListBox& list, int index) {
    auto* view = dynamic_cast<QListWidget*>(WidgetOf(list));
    if (view == nullptr || index < 0 || index >= view->count()) {
        return;
    }
    // Scrolling comes before the position is taken, because it moves the item's rectangle.
    view->scrollToItem(view->item(index));
    const QPoint at = view->visualItemRect(view->item(index)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void ChooseItem(CComboBox& combo, int index) {
    auto* box = dynamic_cast<QComboBox*>(WidgetOf(combo));
    if (box == nullptr || index < 0 || index >= box->count()) {
        return;
    }
    // Setting the index from code does not emit activated, so that signal has to be sent
    // separately.
    box->setCurrentIndex(index);
    // What the toolkit announces when the user picks an item from the list.
    Q_EMIT box->activated(index);
}

// A class that does not declare Q_OBJECT reports the name of its nearest base that does. Without a
// widget the name is empty.
std::string ToolkitClassName(const CWnd& wnd) {
    const QWidget* w = WidgetOf(wnd);
    return w != nullptr ? std::string(w->metaObject()->className()) : std::string();
}

}  // namespace platform::ui::testing
