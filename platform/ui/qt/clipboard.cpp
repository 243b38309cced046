// The clipboard through the toolkit's: the X selection on a desktop, the
// toolkit's own store in memory on the offscreen platform.

#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

bool SetClipboardText(CWnd* /*owner*/, std::u16string_view text) {
    EnsureApplication();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(ToQString(text));
    return true;
}

std::optional<std::u16string> GetClipboardText(CWnd* /*owner*/) {
    EnsureApplication();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return FromQString(data->text());
}

}  // namespace platform::ui
