#pragma once
// Labels. A label reports clicks and mouse moves only with SS_NOTIFY; without
// it the mouse goes to whatever lies beneath.

#include "platform/ui/wnd.h"

class CStatic : public CWnd {};
