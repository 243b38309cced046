#pragma once
// The system's clipboard, for text. Lines end in '\n' on this side; where
// the platform's convention is CR LF (Windows), the backend writes and reads
// that.

#include <optional>
#include <string>
#include <string_view>

class CWnd;

namespace platform::ui {

// Puts text on the clipboard in place of what it held, owned by owner's
// window (null: by none); false when the clipboard could not be taken.
bool SetClipboardText(CWnd* owner, std::u16string_view text);
// The clipboard's text; none when it holds none or could not be read.
std::optional<std::u16string> GetClipboardText(CWnd* owner);

}  // namespace platform::ui
