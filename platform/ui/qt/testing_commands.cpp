/*
 * Plays a user's input on a window by sending Qt events straight to a widget, without going
 * through the desktop. Keys and composed text go to the focus widget of the top-level window,
 * while pointer-like input goes to the child found under a point on the client surface. A window
 * without a widget makes these calls do nothing.
 */
#include "platform/ui/testing_commands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/testing.h"

namespace platform::ui::testing {
namespace {

// A dialog's events land on its client surface, where its controls stand.
QWidget* Surface(CWnd& wnd) {
    QWidget* widget = WidgetOf(&wnd);
    return widget != nullptr ? ClientWidget(widget) : nullptr;
}

// Without a point the centre is used: a 100 by 40 widget gives (49, 19), as QRect::center rounds
// down from the last pixel.
QPoint PointIn(QWidget* widget, std::optional<CPoint> at) {
    return at ? QPoint(at->x, at->y) : widget->rect().center();
}

}  // namespace

void PressChord(CWnd& window, const KeyChord& chord) {
    QWidget* widget = WidgetOf(&window);
    if (widget == nullptr) {
        return;
    }
    QWidget* focus = widget->window()->focusWidget();
    Qt::KeyboardModifiers modifiers;
    if (chord.modifiers & kChordControl) {
        modifiers |= Qt::ControlModifier;
    }
    if (chord.modifiers & kChordShift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (chord.modifiers & kChordAlt) {
        modifiers |= Qt::AltModifier;
    }
    // The key code is cast, not translated, so the chord must already carry a Qt::Key value.
    QTest::keyClick(focus != nullptr ? focus : widget, static_cast<Qt::Key>(chord.key), modifiers);
}

void SendContextMenuRequest(CWnd& control, std::optional<CPoint> at) {
    QWidget* surface = Surface(control);
    if (surface == nullptr) {
        return;
    }
    const QPoint point = PointIn(surface, at);
    QWidget* target = surface->childAt(point);
    if (target == nullptr) {
        target = surface;
    }
    // The event's position must be in the target's own coordinates, while the point was given in
    // the surface's.
    const QPoint local = target->mapFrom(surface, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
}

std::vector<ShownMenuEntry> SystemMenuEntries(CWnd& /*dialog*/) {
    return {};
}

// False for any index, matching the empty list from SystemMenuEntries.
bool ChooseSystemMenuEntry(CWnd& /*dialog*/, int /*index*/) {
    return false;
}

// Commits the whole text in one input method event, so no key events come with it.
void TypeComposed(CWnd& window, std::u16string_view text) {
    QWidget* widget = WidgetOf(&window);
    if (widget == nullptr) {
        return;
    }
    QWidget* focus = widget->window()->focusWidget();
    QInputMethodEvent event;
    event.setCommitString(ToQString(text));
    QApplication::sendEvent(focus != nullptr ? focus : widget, &event);
}

bool DropFiles(CWnd& window, const std::vector<std::u16string>& paths, std::optional<CPoint> at) {
    QWidget* surface = Surface(window);
    if (surface == nullptr) {
        return false;
    }
    const QPoint point = PointIn(surface, at);
    QWidget* target = surface->childAt(point);
    if (target == nullptr) {
        target = surface;
    }
    // The platform hands the drag to the nearest window that takes drops.
    while (target != nullptr && !target->acceptDrops()) {
        target = target->parentWidget();
    }
    if (target == nullptr) {
        return false;
    }
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::u16string& path : paths) {
        urls.append(QUrl::fromLocalFile(ToQString(path)));
    }
    mime.setUrls(urls);
    // The climb may have gone above the surface, and mapFrom accepts only an ancestor to map from,
    // so the point goes through global coordinates.
    const QPointF local = target->mapFromGlobal(surface->mapToGlobal(point));
    QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter gets no drop.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(local, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    ProcessEvents();
    return drop.isAccepted();
}

}  // namespace platform::ui::testing
