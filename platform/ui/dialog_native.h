#pragma once
// What a backend keeps of a dialog beyond its window's handle (private to
// the layer): the backend derives from NativeDialog whatever it must own for
// the dialog's lifetime (the Qt backend: the window's widgets); it goes with
// the dialog, before the control handlers. The members of dialog.h that
// reach the toolkit (Create, BuildControls, DoModal, EndDialog, SetDefID,
// MapDialogRect, CenterWindow, FitToScreen, PressEnter, the destructor) are
// each backend's; dialog.cpp holds the rest.

namespace platform::ui {

class NativeDialog {
  public:
    NativeDialog() = default;
    NativeDialog(const NativeDialog&) = delete;
    NativeDialog& operator=(const NativeDialog&) = delete;
    virtual ~NativeDialog();
};

}  // namespace platform::ui
