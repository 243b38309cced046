#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog_native.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/static.h"

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::Host;
using platform::ui::WidgetHandle;
using platform::ui::WidgetOf;

namespace {

// The platform's MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    // The product is widened before it can overflow, and c must be positive. For 7 * 6 / 4 this
    // gives (42 + 2) / 4 = 11, and for -7 it gives -11.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// Paints the dialog's background through its colour query.
void PaintDialogBackground(CDialog* dialog, WidgetHandle& handle, QWidget* widget) {
    platform::ui::HostPaint paint(handle, widget);
    CBrush* brush = dialog->OnCtlColor(&paint.dc, dialog, CTLCOLOR_DLG);
    if (brush != nullptr) {
        paint.dc.FillRect(CRect(0, 0, widget->width(), widget->height()), brush);
    }
}

// The surface the controls stand on, as large as the template makes the
// dialog; it shares the dialog's handle, so its children's messages reach
// the dialog.
class DialogClient : public QWidget, public Host {
  public:
    DialogClient(const std::shared_ptr<WidgetHandle>& handle, CDialog* dialog)
        : QWidget(nullptr), Host(handle), dialog_(dialog) {
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        PaintDialogBackground(dialog_, *handle(), this);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QWidget::mouseMoveEvent(event);
        platform::ui::DeliverMouseMove(*handle(), event);
    }
    void leaveEvent(QEvent* event) override {
        QWidget::leaveEvent(event);
        platform::ui::DeliverLeave(*handle());
    }

  private:
    CDialog* dialog_;
};

// The scroller of a window larger than the screen. Its own Tab handling
// shows only an edit field's text cursor (with a margin); the dialog's
// focus hook below shows every control whole, however the focus came.
class DialogScroller : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

class DialogWidget : public QDialog, public Host {
  public:
    DialogWidget(const std::shared_ptr<WidgetHandle>& handle, CDialog* dialog)
        : QDialog(nullptr), Host(handle), dialog_(dialog) {
        handle->widget = this;
        handle->kind = ControlKind::kDialog;
        // A window larger than the screen scrolls its controls; at its
        // template's size there is nothing to scroll and no bar shows.
        scroll_ = new DialogScroller(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->viewport()->setAutoFillBackground(false);
        client_ = new DialogClient(handle, dialog);
        scroll_->setWidget(client_);
        // However the focus comes to a control (Tab, the arrows, a mnemonic,
        // the program), the control that has it shows. A press of the mouse
        // gives the focus too: then the control stays under the mouse, or
        // the click would miss it.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && client_->isAncestorOf(now) &&
                QGuiApplication::mouseButtons() == Qt::NoButton) {
                // The whole control, not only its text cursor (what
                // ensureWidgetVisible shows of an edit field).
                const QRect place(now->mapTo(client_, QPoint(0, 0)), now->size());
                const QSize view = scroll_->viewport()->size();
                QScrollBar* across = scroll_->horizontalScrollBar();
                QScrollBar* down = scroll_->verticalScrollBar();
                across->setValue(platform::ui::RevealSpan(across->value(), view.width(),
                                                          place.left(), place.right() + 1));
                down->setValue(platform::ui::RevealSpan(down->value(), view.height(), place.top(),
                                                        place.bottom() + 1));
            }
        });
    }

    QWidget* client() const { return client_; }

    // The window's fixed size, with the scroller filling it at once (a
    // hidden window gets its resize event only when shown).
    void SetFixedClientSize(QSize size) {
        setFixedSize(size);
        // The old size has to be read before the geometry changes, because the resize event
        // carries both.
        const QSize before = scroll_->size();
        scroll_->setGeometry(0, 0, size.width(), size.height());
        // The scroller lays out its view on its resize event, which a hidden
        // widget would get only when shown: the controls' places count now.
        QResizeEvent resized(size, before);
        QApplication::sendEvent(scroll_, &resized);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the number pad arrives with the keypad modifier and must still count as a plain
        // key.
        const bool plain =
            event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
        // Both keys are handled here and not passed to QDialog, whose own Escape handling would
        // close the window without going through OnCommand.
        if (plain && event->key() == Qt::Key_Escape) {
            dialog_->OnCommand(IDCANCEL, BN_CLICKED);
            return;
        }
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            dialog_->PressEnter();
            return;
        }
        event->ignore();
    }
    void closeEvent(QCloseEvent* event) override {
        // The close box cancels; only EndDialog closes the window.
        event->ignore();
        dialog_->OnCommand(IDCANCEL, BN_CLICKED);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        PaintDialogBackground(dialog_, *handle(), this);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QDialog::mouseMoveEvent(event);
        platform::ui::DeliverMouseMove(*handle(), event);
    }
    void leaveEvent(QEvent* event) override {
        QDialog::leaveEvent(event);
        platform::ui::DeliverLeave(*handle());
    }
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        // The scroller follows sizes set by the user or the window manager as well, not just those
        // from SetFixedClientSize.
        scroll_->setGeometry(rect());
        platform::ui::DeliverResize(*handle(), width(), height());
    }
    void showEvent(QShowEvent* event) override {
        // The size is fitted while the window is about to appear, before the base class handles
        // the event.
        dialog_->FitToScreen();
        QDialog::showEvent(event);
    }
    void moveEvent(QMoveEvent* event) override {
        QDialog::moveEvent(event);
        // The window manager's frame arrives after the window is shown.
        if (isVisible()) {
            dialog_->FitToScreen();
        }
    }

  private:
    CDialog* dialog_;
    QScrollArea* scroll_ = nullptr;
    DialogClient* client_ = nullptr;
};

// The dialog's window, owned by the dialog.
struct OwnedWindow final : platform::ui::NativeDialog {
    std::unique_ptr<QWidget> window;
};

}  // namespace

namespace platform::ui {

QWidget* ClientWidget(QWidget* widget) {
    if (auto* dialog = dynamic_cast<DialogWidget*>(widget)) {
        // Code that looks for a dialog's controls has to start from the inner surface; for other
        // widgets, null included, the argument comes back unchanged.
        return dialog->client();
    }
    return widget;
}

// The reference lets a caller set or clear the area for the whole process. While it is set,
// AvailableArea returns it without asking any screen.
std::optional<QRect>& AvailableAreaOverride() {
    static std::optional<QRect> area;
    return area;
}

QRect AvailableArea(const QWidget* window) {
    if (AvailableAreaOverride()) {
        return *AvailableAreaOverride();
    }
    QScreen* screen = window != nullptr && window->screen() != nullptr
                          ? window->screen()
                          : QGuiApplication::primaryScreen();
    // No screen gives an empty rectangle, which CenterWindow and FitToScreen take as a reason to
    // leave the window alone.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace platform::ui

CDialog::~CDialog() {
    // The widgets go first, while the handlers they might still call exist.
    native_.reset();
    controls_.clear();
}

BOOL CDialog::MakeWindow() {
    platform::ui::EnsureApplication();

    auto handle = std::make_shared<WidgetHandle>();
    handle->id = 0;
    handle->style = template_.style & ~(WS_VISIBLE | WS_DISABLED);
    handle->exStyle = template_.exStyle;
    auto* window = new DialogWidget(handle, this);
    auto owned = std::make_unique<OwnedWindow>();
    owned->window.reset(window);
    native_ = std::move(owned);
    Attach(handle);
    handle->handler = this;

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (template_.style & WS_SYSMENU) {
        flags |= Qt::WindowCloseButtonHint;
        if (template_.style & WS_MINIMIZEBOX) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (template_.style & WS_MAXIMIZEBOX) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (parent_ != nullptr && WidgetOf(parent_) != nullptr) {
        window->setParent(WidgetOf(parent_)->window(), flags);
    } else {
        window->setWindowFlags(flags);
    }
    window->setWindowTitle(platform::ui::ToQString(template_.caption));

    LOGFONT lf;
    lf.lfFaceName = std::u16string(template_.fontName);
    lf.lfHeight = -MulDiv(template_.fontPoints > 0 ? template_.fontPoints : 8, 96, 72);
    dialogFont_ = std::make_unique<CFont>();
    dialogFont_->CreateFontIndirect(&lf);
    handle->font = dialogFont_.get();
    window->setFont(platform::ui::ToQFont(dialogFont_.get()));

    // The platform's dialog base units: the average width of the 52 letters,
    // rounded its own way, and the character cell height.
    const QFontMetrics metrics(platform::ui::ToQFont(dialogFont_.get()));
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseUnits_ = CSize((letters / 26 + 1) / 2, metrics.height());

    const int width = MulDiv(template_.cx, baseUnits_.cx, 4);
    const int height = MulDiv(template_.cy, baseUnits_.cy, 8);
    window->client()->setFixedSize(width, height);
    if (template_.style & WS_THICKFRAME) {
        window->resize(width, height);
    } else {
        window->SetFixedClientSize(QSize(width, height));
    }

    BuildControls();

    if (OnInitDialog()) {
        // The first control that takes the focus gets it, as on the platform.
        for (QWidget* child :
             window->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isEnabled() && child->focusPolicy() != Qt::NoFocus) {
                child->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return 1;
}

void CDialog::BuildControls() {
    QWidget* window = platform::ui::ClientWidget(WidgetOf(this));
    const QFont font = platform::ui::ToQFont(dialogFont_.get());
    const QFontMetrics metrics(font);
    std::vector<QWidget*> frames;
    for (const ControlTemplate& c : template_.controls) {
        auto handle = std::make_shared<WidgetHandle>();
        handle->id = c.id;
        handle->style = c.style & ~(WS_VISIBLE | WS_DISABLED);
        handle->exStyle = c.exStyle;
        handle->font = dialogFont_.get();
        if (c.textLimit > 0) {
            handle->textLimit = c.textLimit;
        }
        QWidget* widget = platform::ui::CreateControlWidget(c.kind, handle, window);
        widget->setFont(font);

        const int x = MulDiv(c.x, baseUnits_.cx, 4);
        const int y = MulDiv(c.y, baseUnits_.cy, 8);
        const int cx = MulDiv(c.cx, baseUnits_.cx, 4);
        int cy = MulDiv(c.cy, baseUnits_.cy, 8);
        if (c.kind == ControlKind::kComboBox) {
            // A combo box's template height includes its dropped-down list;
            // the closed box is as high as the font makes it.
            const int closed = metrics.height() + 6;
            auto* combo = static_cast<QComboBox*>(widget);
            combo->setMaxVisibleItems(std::max(1, (cy - closed) / std::max(1, metrics.height())));
            cy = closed;
        }
        widget->setGeometry(x, y, cx, cy);

        // The template's text first: it is no change to announce.
        if (!c.text.empty()) {
            platform::ui::SetWidgetText(*handle, c.text);
        }
        CWnd& handler = BindControl(c, handle);
        AddTemplateItems(handler, c);
        widget->setEnabled(!(c.style & WS_DISABLED));
        if (c.kind == ControlKind::kGroupBox) {
            frames.push_back(widget);
        }
    }
    // Frames lie beneath the controls they surround.
    for (QWidget* frame : frames) {
        frame->lower();
    }
    platform::ui::WidenCutTexts(window);
}

int CDialog::RunModal() {
    auto* window = static_cast<QDialog*>(WidgetOf(this));
    if (window == nullptr) {
        return -1;
    }
    FitToScreen();
    if (template_.style & DS_CENTER) {
        CenterWindow();
    }
    window->setModal(true);
    window->show();
    if (template_.style & DS_SETFOREGROUND) {
        window->raise();
        window->activateWindow();
    }
    if (!endResult_) {
        window->exec();
    }
    return endResult_.value_or(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    endResult_ = result;
    if (auto* window = static_cast<QDialog*>(WidgetOf(this))) {
        window->done(result);
    }
}

void CDialog::SetDefID(UINT id) {
    defId_ = id;
}

void CDialog::MapDialogRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    // The same scaling as for the controls, so mapped places line up with them. The base units
    // come from Create, which must have run. Each edge is rounded by itself.
    rect->left = MulDiv(rect->left, baseUnits_.cx, 4);
    rect->right = MulDiv(rect->right, baseUnits_.cx, 4);
    rect->top = MulDiv(rect->top, baseUnits_.cy, 8);
    rect->bottom = MulDiv(rect->bottom, baseUnits_.cy, 8);
}

void CDialog::CenterWindow() {
    QWidget* window = WidgetOf(this);
    if (window == nullptr) {
        return;
    }
    const QRect area = platform::ui::AvailableArea(window);
    if (area.isEmpty()) {
        return;
    }
    const QSize frame = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                 area.top() + std::max(0, (area.height() - frame.height()) / 2));
}

void CDialog::FitToScreen() {
    auto* window = dynamic_cast<DialogWidget*>(WidgetOf(this));
    if (window == nullptr || (template_.style & WS_THICKFRAME)) {
        return;
    }
    const QRect area = platform::ui::AvailableArea(window);
    if (area.isEmpty()) {
        return;
    }
    // The frame the window manager adds; until it is known, the style's
    // title bar and borders stand in for it.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isNull() && !window->isVisible() &&
        QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        const int border = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        frame =
            QSize(2 * border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    const QSize content = window->client()->size();
    const QSize room = area.size() - frame;
    // A scroll bar needed one way takes room the other way too.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = content.boundedTo(room);
    for (int pass = 0; pass < 2; ++pass) {
        const bool wide = size.width() < content.width();
        const bool tall = size.height() < content.height();
        size = QSize(content.width() + (tall ? bar : 0), content.height() + (wide ? bar : 0))
                   .boundedTo(room);
    }
    if (size == window->size()) {
        return;
    }
    window->SetFixedClientSize(size);
    if (template_.style & DS_CENTER) {
        CenterWindow();
    }
}

void CDialog::PressEnter() {
    // The dialog manager's order: the push button with the focus takes Enter
    // (owner-drawn or not), then the default button, then IDOK.
    QWidget* window = WidgetOf(this);
    if (const auto focused =
            platform::ui::HandleOf(window != nullptr ? window->focusWidget() : nullptr);
        focused && focused->kind == ControlKind::kPushButton) {
        if (focused->widget->isEnabled()) {
            platform::ui::Notify(focused, BN_CLICKED);
        }
        return;
    }
    if (defId_ != 0) {
        if (CWnd* item = GetDlgItem(static_cast<int>(defId_))) {
            if (item->IsWindowEnabled()) {
                platform::ui::Notify(platform::ui::Native(item->Handle()), BN_CLICKED);
            }
            return;
        }
    }
    OnCommand(IDOK, BN_CLICKED);
}
