#pragma once
// Text from files shown to a person: names come from saves and rosters that
// people pass around, and an ESC in one would be run by a terminal as a
// command (and shows as nothing in a window). Control characters are shown
// as escapes instead, wherever a name is printed or listed.

#include <string>
#include <string_view>

namespace savedata {

// The text with every C0 and C1 control character and DEL written as \xHH
// (\u0085 and the like for C1, which are two bytes of UTF-8).
std::string EscapeControls(std::string_view text);

}  // namespace savedata
