#pragma once
// An icon as the bytes of a Windows .ico file, for the resources linked
// into the Windows programs.

#include <cstdint>
#include <vector>

#include "platform/ui/icon.h"

namespace resources {

// One image, 32 bits a pixel with its alpha, its AND mask empty: the form
// every Windows since XP draws.
std::vector<std::uint8_t> IcoFile(const platform::ui::IconImage& icon);

}  // namespace resources
