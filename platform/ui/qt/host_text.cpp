// A window's text where each kind of widget keeps it: the toolkit's own text
// for the widgets that have one, the handle's for those the layer paints.

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

// The casts below are unchecked and rest on the handle's kind matching the class of its widget. A
// handle whose widget is gone gives an empty text.
std::u16string WidgetText(const WidgetHandle& handle) {
    QWidget* w = handle.widget;
    if (w == nullptr) {
        return {};
    }
    switch (handle.kind) {
        case ControlKind::kDialog:
            return FromQString(w->windowTitle());
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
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

// Mirrors WidgetText, so what is set here is read back from the same place. Once the widget is
// gone the text is dropped, even for the kinds that keep it in the handle.
void SetWidgetText(WidgetHandle& handle, std::u16string_view text) {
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
            // QLineEdit's setText emits textChanged but not textEdited, and clears the undo
            // history.
            static_cast<QLineEdit*>(w)->setText(qtext);
            break;
        case ControlKind::kComboBox:
            // A combo box without an edit field shows its current item, so a text for it is
            // ignored and the selection stays.
            if (auto* combo = static_cast<QComboBox*>(w); combo->isEditable()) {
                combo->setEditText(qtext);
            }
            break;
        case ControlKind::kGroupBox:
        case ControlKind::kStatic:
        case ControlKind::kListBox:
            // The handle takes its own copy, as the view's characters may not outlive the call;
            // the repaint then shows it.
            handle.text = std::u16string(text);
            w->update();
            break;
    }
}

}  // namespace platform::ui
