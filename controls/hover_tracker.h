#pragma once
// Whether the mouse is over an owner-drawn control, as the platform tells it:
// the first move over the control turns hovering on and asks for one leave
// notification, which turns it off again. Each call says whether the state
// changed, so the control repaints on entering and leaving only; moves
// inside it cost nothing.

#include "platform/ui/wnd.h"

class CHoverTracker {
  public:
    // From the control's OnMouseMove.
    bool OnMouseMove(CWnd& control);
    // From the control's OnMouseLeave.
    bool OnMouseLeave();
    bool IsHovered() const { return hovered_; }

  private:
    bool hovered_ = false;
};
