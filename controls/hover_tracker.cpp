/*
 * Latches hovering on the first move and clears it on leave; later moves return early, so one
 * entry makes one request.
 */
#include "controls/hover_tracker.h"

bool CHoverTracker::OnMouseMove(CWnd& control) {
    if (hovered_) {
        return false;
    }
    hovered_ = true;
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = control.GetSafeHwnd();
    TrackMouseEvent(&request);
    return true;
}

bool CHoverTracker::OnMouseLeave() {
    if (!hovered_) {
        return false;
    }
    hovered_ = false;
    return true;
}
