// The edit filter on Qt: the line edit tells the user's own changes apart
// (textEdited, never sent for text the program sets); a refused one puts
// back the text before it.

#include "platform/ui/edit_filter.h"

#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "platform/ui/edit.h"
#include "platform/ui/qt/qt_convert.h"

namespace platform::ui {

void FilterEditText(CEdit& edit, std::function<bool(std::u16string_view)> accepts,
                    std::function<void()> refused) {
    auto* line = qobject_cast<QLineEdit*>(edit.GetWidget());
    if (line == nullptr)
        return;
    // The text before the latest change, and the latest: textChanged comes
    // before textEdited.
    struct Texts {
        QString before;
        QString now;
    };
    auto texts = std::make_shared<Texts>(Texts{line->text(), line->text()});
    QObject::connect(line, &QLineEdit::textChanged, line, [texts](const QString& text) {
        texts->before = texts->now;
        texts->now = text;
    });
    QObject::connect(
        line, &QLineEdit::textEdited, line, [line, texts, accepts, refused](const QString& text) {
            if (accepts(FromQString(text)))
                return;
            const QString before = texts->before;
            const int grown = static_cast<int>(text.size() - before.size());
            const int caret = line->cursorPosition() - std::max(grown, 0);
            line->setText(before);
            line->setCursorPosition(std::clamp(caret, 0, static_cast<int>(before.size())));
            refused();
        });
}

}  // namespace platform::ui
