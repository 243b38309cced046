#pragma once
// The platform's GDI objects for the layer's descriptions (private to the
// Win32 backend). Each description is made into an object once and kept for
// the program's life: a dialog uses a few dozen, and a handle the colour
// query hands back must outlive the paint that asked.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include "platform/ui/gdi.h"

namespace platform::ui {

HBRUSH NativeBrush(const CBrush& brush);  // NULL_BRUSH's for a hollow brush
HPEN NativePen(const CPen& pen);
HFONT NativeFont(const FontDescription& font);
// The font a description stands for; null is the system font (DEFAULT_GUI_FONT).
HFONT NativeFont(const CFont* font);

}  // namespace platform::ui
