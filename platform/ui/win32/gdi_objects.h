#pragma once
// The platform's GDI objects for the layer's descriptions (private to the
// Win32 backend). Each description is made into an object once and kept for
// the program's life: a dialog uses a few dozen, and a handle the colour
// query hands back must outlive the paint that asked.

#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <memory>

#include "platform/ui/dc_native.h"
#include "platform/ui/gdi.h"

namespace platform::ui {

// A brush or pen not created (or deleted) draws nothing: NULL_BRUSH's and
// NULL_PEN's, as for a hollow brush and a PS_NULL pen.
HBRUSH NativeBrush(const CBrush& brush);
HPEN NativePen(const CPen& pen);
// The face name goes to the platform as given (it maps "MS Shell Dlg" itself).
HFONT NativeFont(const FontDescription& font);
// The font a description stands for: the layer's stock fonts are the
// platform's own; null (or a font not created) is the DEFAULT_GUI_FONT.
HFONT NativeFont(const CFont* font);

// A drawing surface on hdc (null: one of its own that only measures), for
// CDC; what a context draws on, from the CDC.
std::unique_ptr<DrawingSurface> SurfaceOn(HDC hdc);
HDC HdcOf(const CDC& dc);

}  // namespace platform::ui
