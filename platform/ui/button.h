#pragma once
// Push buttons, check boxes and group frames (all of the platform's button class).

#include "platform/ui/wnd.h"

class CButton : public CWnd {
  public:
    // BST_CHECKED or BST_UNCHECKED; always unchecked for a push button.
    int GetCheck() const;
    void SetCheck(int check);
};
