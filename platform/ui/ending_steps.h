#pragma once
// Between the window layer's middle and its backends (the layer's own use):
// what a backend calls when it sees an ending, and what it supplies.

#include "platform/ui/ending.h"

namespace platform::ui {

// Middle: a signal came and the event loop has turned: every modal loop is
// ended and the main window closed as its close box would.
void EndThroughClose();
// Middle: the session asks whether it may end; the main window keeps now.
// True lets it end.
bool AskEndSession();
// Middle: the program ends once this returns: the main window keeps now.
void EndNow(Ending why);
// Middle: forgets the ending (tests).
void ForgetEnding();

// Backend: ends the loops of the modal windows standing over the main
// window (message boxes, file dialogs), as cancelling them would.
void CloseModalWindows();

}  // namespace platform::ui
