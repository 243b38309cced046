// Buttons on every backend: the check mark is the backend's (wnd_native.h).

#include "platform/ui/button.h"

#include "platform/ui/wnd_native.h"

int CButton::GetCheck() const {
    return platform::ui::native::GetCheck(*this);
}

void CButton::SetCheck(int check) {
    platform::ui::native::SetCheck(*this, check);
}
