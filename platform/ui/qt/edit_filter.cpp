// The edit filter on Qt: a validator on the line edit, which takes back a
// user's change it finds invalid (typed, pasted or composed, the caret with
// it). The line edit also validates the text the program sets, and on
// leaving the field (up to its destruction), where nothing is checked: the
// user's input is known by an event filter that runs the line edit's own
// handling of each event that brings input (keys, input methods, its
// context menu's paste, a drop), and the refusal is told after that
// handling, when the text is back as it was.

#include "platform/ui/edit_filter.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include "platform/ui/edit.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {
namespace {

bool BringsInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::ContextMenu ||
           type == QEvent::Drop;
}

class TextFilter : public QValidator {
  public:
    TextFilter(QLineEdit* line, std::function<bool(std::u16string_view)> accepts,
               std::function<void()> refused)
        : QValidator(line),
          line_(line),
          limit_(line->validator()),
          accepts_(std::move(accepts)),
          refused_(std::move(refused)) {
        line->installEventFilter(this);
    }

    State validate(QString& input, int& pos) const override {
        // The field's own limit and digits rule first.
        if (limit_ != nullptr && limit_->validate(input, pos) == Invalid) {
            return Invalid;
        }
        if (!inInput_ || accepts_(FromQString(input))) {
            return Acceptable;
        }
        if (inInput_) {
            refusedInInput_ = true;
        }
        return Invalid;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != line_ || inInput_ || !BringsInput(event->type())) {
            return QValidator::eventFilter(watched, event);
        }
        inInput_ = true;
        refusedInInput_ = false;
        line_->event(event);
        inInput_ = false;
        if (refusedInInput_) {
            refused_();
        }
        return true;
    }

  private:
    QLineEdit* line_;
    QPointer<const QValidator> limit_;
    std::function<bool(std::u16string_view)> accepts_;
    std::function<void()> refused_;
    bool inInput_ = false;
    mutable bool refusedInInput_ = false;
};

}  // namespace

void FilterEditText(CEdit& edit, std::function<bool(std::u16string_view)> accepts,
                    std::function<void()> refused) {
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(&edit));
    if (line == nullptr) {
        return;
    }
    line->setValidator(new TextFilter(line, std::move(accepts), std::move(refused)));
}

}  // namespace platform::ui
