#pragma once
// The system's colour scheme, where the backend's platform has one (private
// to the layer): the Win32 backend answers with the platform's GetSysColor,
// which follows the user's scheme; the Qt backend has none, and the layer's
// fixed classic values stand (color.cpp).

#include <optional>

#include "platform/ui/color.h"

namespace platform::ui::native {

std::optional<COLORREF> SystemColor(int index);

}  // namespace platform::ui::native
