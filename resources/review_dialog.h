#pragma once
// Template 131, the Review dialog: every difference a save would write,
// one line each, a button that copies them and a line that says whether the
// copy was made.

#include "platform/ui/dialog_template.h"

namespace resources {

namespace review {
inline constexpr int kDialogId = 131;
inline constexpr int kLines = 1001;
inline constexpr int kCopy = 1002;
inline constexpr int kStatus = 1003;
}  // namespace review

const platform::ui::DialogTemplate& ReviewDialog();

}  // namespace resources
