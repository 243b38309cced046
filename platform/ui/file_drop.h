#pragma once
// Files dragged from the desktop and dropped on a window, over its
// background or any of its controls, are handed to the window's code: each
// path in the system's own form, in the order the desktop gives them. A
// drag of anything but local files is left as the platform handles it.

#include <functional>
#include <string>
#include <vector>

class CWnd;

namespace platform::ui {

// From the call on, for as long as the window lives; the handler runs from
// the event loop once the drop is over, so it may show message boxes.
void AcceptDroppedFiles(CWnd& window,
                        std::function<void(const std::vector<std::u16string>& files)> dropped);

}  // namespace platform::ui
