// The toolkit widgets behind each kind of control. Each forwards its messages
// to the handler bound to its handle and paints through the colour query or,
// when owner-drawn, through the handler's DrawItem.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>
#include <vector>

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"

namespace platform::ui {

namespace {

template <class Base>
class HostWidget : public Base, public Host {
  public:
    HostWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : Base(parent), Host(handle) {
        handle->widget = this;
        // The platform sends mouse moves whether or not a button is held.
        this->setMouseTracking(true);
    }

  protected:
    // How each paint of a control that may be owner-drawn opens: an
    // owner-drawn one is painted by its handler alone. True when it was.
    bool PaintAsOwnerDraw() {
        if (!IsOwnerDraw(*handle())) {
            return false;
        }
        PaintOwnerDraw(handle(), this);
        return true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        Base::mouseMoveEvent(event);
        DeliverMouseMove(*handle(), event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        Base::mousePressEvent(event);
        DeliverMouseButton(*handle(), event, true);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        Base::mouseReleaseEvent(event);
        DeliverMouseButton(*handle(), event, false);
    }
    void leaveEvent(QEvent* event) override {
        Base::leaveEvent(event);
        DeliverLeave(*handle());
    }
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        DeliverResize(*handle(), this->width(), this->height());
    }
};

// Click notifications reach the handler through the handle, never the widget,
// so that a handler bound later receives them too.
void ConnectClicked(QAbstractButton* button, const std::shared_ptr<WidgetHandle>& handle) {
    std::weak_ptr<WidgetHandle> weak = handle;
    QObject::connect(button, &QAbstractButton::clicked, button, [weak] {
        if (auto h = weak.lock()) {
            Notify(h, BN_CLICKED);
        }
    });
}

class ButtonWidget : public HostWidget<QPushButton> {
  public:
    ButtonWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : HostWidget(handle, parent) {
        // Enter is the dialog's to handle (the default button), not the focused button's.
        setAutoDefault(false);
        setDefault(false);
        ConnectClicked(this, handle);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (PaintAsOwnerDraw()) {
            return;
        }
        ApplyColourQuery(handle(), this, nullptr);
        QPushButton::paintEvent(event);
    }
};

class CheckWidget : public HostWidget<QCheckBox> {
  public:
    CheckWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : HostWidget(handle, parent) {
        ConnectClicked(this, handle);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (PaintAsOwnerDraw()) {
            return;
        }
        ApplyColourQuery(handle(), this, this);
        // The colour query colours the text and what lies around the box; the
        // box and its tick keep the platform's own colours, a white box with
        // a black tick and, disabled, a grey box with a dark grey tick, so the
        // tick stays plain on any dialog colours and disabled boxes look apart.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const bool enabled = (option.state & QStyle::State_Enabled) != 0;
        option.palette.setColor(QPalette::Base,
                                ToQColor(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE)));
        option.palette.setColor(
            QPalette::Text, ToQColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_3DDKSHADOW)));
        painter.drawControl(QStyle::CE_CheckBox, option);
    }
    // The whole control takes the click, not only its box and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class StaticWidget : public HostWidget<QWidget> {
  public:
    using HostWidget::HostWidget;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (!PaintAsOwnerDraw()) {
            PaintStatic(handle(), this);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        HostWidget::mousePressEvent(event);
        // The platform's label reports its click as the button goes down.
        if (event->button() == Qt::LeftButton && (handle()->style & SS_NOTIFY)) {
            Notify(handle(), STN_CLICKED);
        }
    }
    // The second press of a double-click is a double-click of its own, not a
    // second click (Qt's default would press again): one double-click on the
    // link label opens its address once.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && (handle()->style & SS_NOTIFY)) {
            Notify(handle(), STN_DBLCLK);
        }
    }
};

class GroupWidget : public HostWidget<QWidget> {
  public:
    using HostWidget::HostWidget;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override { PaintGroupBox(handle(), this); }
};

// What the user may type into an edit field: at most the text limit, digits
// only with ES_NUMBER. Text the program sets passes unchecked, as on the
// platform, so the check compares with the text before the user's change.
class EditValidator : public QValidator {
  public:
    EditValidator(QLineEdit* edit, WidgetHandle* handle) : QValidator(edit), handle_(handle) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { accepted_ = text; });
    }

    State validate(QString& input, int& /*pos*/) const override {
        if (handle_->style & ES_NUMBER) {
            auto nonDigits = [](const QString& s) {
                return std::count_if(s.begin(), s.end(),
                                     [](QChar c) { return !c.isDigit() || c.unicode() > u'9'; });
            };
            if (nonDigits(input) > nonDigits(accepted_)) {
                return Invalid;
            }
        }
        if (input.size() > handle_->textLimit && input.size() > accepted_.size()) {
            return Invalid;
        }
        return Acceptable;
    }

  private:
    WidgetHandle* handle_;
    QString accepted_;
};

class EditWidget : public HostWidget<QLineEdit> {
  public:
    EditWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : HostWidget(handle, parent) {
        setValidator(new EditValidator(this, handle.get()));
        // The text a template gives the field arrives before it has a
        // handler and announces nothing, as the platform's does not.
        std::weak_ptr<WidgetHandle> weak = handle;
        connect(this, &QLineEdit::textChanged, this, [weak] {
            if (auto h = weak.lock(); h && h->handler != nullptr) {
                Notify(h, EN_CHANGE);
            }
        });
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        ApplyColourQuery(handle(), this, nullptr);
        QLineEdit::paintEvent(event);
    }
};

class ComboWidget : public HostWidget<QComboBox> {
  public:
    ComboWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : HostWidget(handle, parent) {
        std::weak_ptr<WidgetHandle> weak = handle;
        // Only the user's choice is announced; the program's SetCurSel is not.
        connect(this, qOverload<int>(&QComboBox::activated), this, [weak](int) {
            if (auto h = weak.lock()) {
                Notify(h, CBN_SELCHANGE);
            }
        });
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        ApplyColourQuery(handle(), this, nullptr);
        QComboBox::paintEvent(event);
    }
};

class ListWidget : public HostWidget<QListWidget> {
  public:
    ListWidget(const std::shared_ptr<WidgetHandle>& handle, QWidget* parent)
        : HostWidget(handle, parent) {}

  protected:
    // The frame paints before the items: the colour query's answer must be in
    // the palette by then, or the first frame shows the toolkit's.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ApplyColourQuery(handle(), this, nullptr);
        }
        return QListWidget::event(event);
    }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ApplyColourQuery(handle(), this, viewport());
        }
        return QListWidget::viewportEvent(event);
    }
    // The user's input is what may announce a change: compare the selection
    // and the caret before and after each mouse or key input.
    void mousePressEvent(QMouseEvent* event) override {
        const State before = Snapshot();
        HostWidget::mousePressEvent(event);
        Announce(before);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const State before = Snapshot();
        HostWidget::mouseMoveEvent(event);
        Announce(before);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const State before = Snapshot();
        HostWidget::mouseReleaseEvent(event);
        Announce(before);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const State before = Snapshot();
        QListWidget::keyPressEvent(event);
        Announce(before);
    }
    // A double click on an item announces itself after the selection it made.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const State before = Snapshot();
        HostWidget::mouseDoubleClickEvent(event);
        Announce(before);
        if (event->button() == Qt::LeftButton && (handle()->style & LBS_NOTIFY) &&
            itemAt(event->position().toPoint()) != nullptr) {
            Notify(handle(), LBN_DBLCLK);
        }
    }

  private:
    struct State {
        std::vector<int> selected;
        int caret = -1;
        bool operator==(const State&) const = default;
    };

    State Snapshot() const {
        State s;
        for (int i = 0; i < count(); ++i) {
            if (item(i)->isSelected()) {
                s.selected.push_back(i);
            }
        }
        s.caret = currentRow();
        return s;
    }

    void Announce(const State& before) {
        if ((handle()->style & LBS_NOTIFY) && !(Snapshot() == before)) {
            Notify(handle(), LBN_SELCHANGE);
        }
    }
};

}  // namespace

QWidget* CreateControlWidget(ControlKind kind, const std::shared_ptr<WidgetHandle>& handle,
                             QWidget* parent) {
    handle->kind = kind;
    QWidget* widget = nullptr;
    switch (kind) {
        case ControlKind::kPushButton:
            widget = new ButtonWidget(handle, parent);
            break;
        case ControlKind::kCheckBox:
            widget = new CheckWidget(handle, parent);
            break;
        case ControlKind::kGroupBox:
            widget = new GroupWidget(handle, parent);
            widget->setFocusPolicy(Qt::NoFocus);
            break;
        case ControlKind::kStatic:
            widget = new StaticWidget(handle, parent);
            widget->setFocusPolicy(Qt::NoFocus);
            break;
        case ControlKind::kEdit:
            widget = new EditWidget(handle, parent);
            break;
        case ControlKind::kComboBox: {
            auto* combo = new ComboWidget(handle, parent);
            combo->setEditable((handle->style & CBS_TYPEMASK) == CBS_DROPDOWN);
            widget = combo;
            break;
        }
        case ControlKind::kListBox: {
            auto* list = new ListWidget(handle, parent);
            list->setSelectionMode((handle->style & LBS_EXTENDEDSEL)
                                       ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
            Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
            if (handle->style & WS_VSCROLL) {
                vertical = (handle->style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAsNeeded;
            }
            list->setVerticalScrollBarPolicy(vertical);
            list->setHorizontalScrollBarPolicy(
                (handle->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            list->setSortingEnabled(false);
            // The platform's list box gives every item one height, and
            // without a horizontal bar it measures no widths: thousands of
            // items lay out at once.
            list->setUniformItemSizes(!(handle->style & WS_HSCROLL));
            widget = list;
            break;
        }
        case ControlKind::kDialog:
            return nullptr;
    }
    ApplyStyle(*handle);
    return widget;
}

}  // namespace platform::ui
