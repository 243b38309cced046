#pragma once
// What the program's start sets up for the Win32 backend (private to it):
// CWinApp::Run does it, and so does the first use of the layer by code that
// never calls Run (tests).

#include "platform/ui/win32/win32.h"
// win32.h first: see there.

namespace platform::ui {

// The common controls registered and the save model's file requests
// answered by the installed prompter; once, on the first call.
void EnsureApplication();

}  // namespace platform::ui
