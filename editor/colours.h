#pragma once
// The main window's colour set (0x00BBGGRR, red in the lowest byte): a dark
// grey theme with white text, four bands that rate a value, and one colour
// per position group for the position labels.

#include "platform/ui/color.h"

namespace editor {

inline constexpr COLORREF kBackgroundColor = 0x004B4B4B;  // 75, 75, 75
inline constexpr COLORREF kWhiteColor = 0x00FFFFFF;
inline constexpr COLORREF kTopColor = 0x000707FF;   // red: the best band
inline constexpr COLORREF kHighColor = 0x000385FF;  // orange
inline constexpr COLORREF kGoodColor = 0x0002D4FF;  // yellow
inline constexpr COLORREF kFairColor = 0x003AFFC8;  // light green, abilities only

inline constexpr COLORREF kGoalkeeperColor = 0x0002A3FF;
inline constexpr COLORREF kDefenderColor = 0x00E6BB02;
inline constexpr COLORREF kMidfielderColor = 0x0002D893;
inline constexpr COLORREF kForwardColor = 0x000707FF;

static_assert(kBackgroundColor == RGB(75, 75, 75) && kTopColor == RGB(255, 7, 7) &&
              kHighColor == RGB(255, 133, 3) && kGoodColor == RGB(255, 212, 2) &&
              kFairColor == RGB(200, 255, 58));

}  // namespace editor
