#pragma once
// Template 130, the Find dialog: a text box for a player's name words and
// conditions, a line that says how many players were found or what of the
// text was not understood, and the list of the players found.

#include "platform/ui/dialog_template.h"

namespace resources {

namespace find {
inline constexpr int kDialogId = 130;
inline constexpr int kText = 1001;
inline constexpr int kStatus = 1002;
inline constexpr int kResults = 1003;
// The most characters the text box takes: far more than any query needs.
inline constexpr int kTextLimit = 200;
}  // namespace find

const platform::ui::DialogTemplate& FindDialog();

}  // namespace resources
