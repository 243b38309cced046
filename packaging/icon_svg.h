#pragma once
// The application icon's description written as SVG, for the scalable icon
// of the hicolor theme.

#include <span>
#include <string>

#include "resources/app_icon.h"

namespace packaging {

// One element per shape, in painting order, on a viewBox of grid × grid.
std::string IconSvg(std::span<const resources::IconShape> shapes, int grid);

}  // namespace packaging
