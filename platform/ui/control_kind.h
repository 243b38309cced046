#pragma once
// The kinds of window the layer builds: the dialog itself and the control
// kinds a template names. Templates, the widget side and code above the layer
// (tables that say which kind of control an id must be) speak this one enum.

namespace platform::ui {

enum class ControlKind {
    kDialog,
    kPushButton,
    kCheckBox,
    kGroupBox,
    kStatic,
    kEdit,
    kComboBox,
    kListBox,
};

}  // namespace platform::ui
