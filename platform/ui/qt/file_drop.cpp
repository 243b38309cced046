// Dropped files on Qt: the window takes drops, and an event filter on it
// and on every control that takes drops of its own (an edit field would
// insert the files' addresses as text) takes the drags of local files.

#include "platform/ui/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {
namespace {

std::vector<std::u16string> LocalFiles(const QMimeData* mime) {
    std::vector<std::u16string> files;
    if (mime == nullptr || !mime->hasUrls()) {
        return files;
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            files.push_back(FromQString(url.toLocalFile()));
        }
    }
    return files;
}

class FileDrop : public QObject {
  public:
    FileDrop(QWidget* window, std::function<void(const std::vector<std::u16string>&)> dropped)
        : QObject(window), dropped_(std::move(dropped)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                if (LocalFiles(drag->mimeData()).empty()) {
                    return false;
                }
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                std::vector<std::u16string> files = LocalFiles(drop->mimeData());
                if (files.empty()) {
                    return false;
                }
                drop->acceptProposedAction();
                // The drag's source waits for the drop to end; what the
                // files start (a load, its messages) runs after it.
                QTimer::singleShot(0, this, [this, files = std::move(files)] { dropped_(files); });
                return true;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }

  private:
    std::function<void(const std::vector<std::u16string>&)> dropped_;
};

}  // namespace

void AcceptDroppedFiles(CWnd& window,
                        std::function<void(const std::vector<std::u16string>&)> dropped) {
    QWidget* widget = WidgetOf(&window);
    if (widget == nullptr) {
        return;
    }
    auto* filter = new FileDrop(widget, std::move(dropped));
    widget->setAcceptDrops(true);
    widget->installEventFilter(filter);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (child->acceptDrops()) {
            child->installEventFilter(filter);
        }
    }
}

}  // namespace platform::ui
