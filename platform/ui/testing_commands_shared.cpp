/*
 * Opens a control's context menu under a temporary chooser that copies the entries it is shown and
 * answers with the given pick.
 */
#include "platform/ui/testing_commands.h"

namespace platform::ui::testing {

std::optional<std::vector<ShownMenuEntry>> OpenContextMenu(CWnd& control, int pick,
                                                           std::optional<CPoint> at) {
    std::optional<std::vector<ShownMenuEntry>> shown;
    InstallMenuChooser([&shown, pick](const std::vector<ShownMenuEntry>& entries) {
        shown = entries;
        return pick;
    });
    SendContextMenuRequest(control, at);
    // The chooser refers to the local result, so it must be gone before returning.
    InstallMenuChooser(nullptr);
    return shown;
}

}  // namespace platform::ui::testing
