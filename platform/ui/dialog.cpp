/*
 * Builds a dialog and its controls from a template as Qt widgets and runs it modally with the
 * Win32 dialog rules. Create makes the window, derives font and base units, lets BuildControls add
 * the children and then calls OnInitDialog; DoModal creates on demand, shows the window and waits.
 * Key presses and the close box reach OnCommand or PressEnter, and OnOK and OnCancel finish
 * through EndDialog. EndDialog stores its result in endResult_, which DoModal reads to tell
 * whether the dialog has already ended.
 */
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/static.h"
#include "platform/ui/wnd_host.h"

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::Host;
using platform::ui::WindowHandle;

namespace {

// The platform's MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    // The product is widened first so that it cannot overflow an int. Half the divisor is then
    // added away from zero: -3 * 1 / 2 becomes (-3 - 1) / 2 = -2. The divisor must be positive, as
    // the constants passed here are.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The dialog's top-level widget, which passes Qt's events on to the CDialog behind it. It holds a
// plain pointer to that dialog, so it must not outlive it; the destructor of CDialog sees to that
// by deleting the window first.
class DialogWidget : public QDialog, public Host {
  public:
    DialogWidget(const std::shared_ptr<WindowHandle>& handle, CDialog* dialog)
        : QDialog(nullptr), Host(handle), dialog_(dialog) {
        handle->widget = this;
        handle->kind = ControlKind::kDialog;
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the number pad arrives with KeypadModifier set, so that one modifier still
        // counts as plain.
        const bool plain =
            event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
        if (plain && event->key() == Qt::Key_Escape) {
            dialog_->OnCommand(IDCANCEL, BN_CLICKED);
            return;
        }
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            dialog_->PressEnter();
            return;
        }
        // QDialog's own key handling is not called, since it would close the window without going
        // through OnCommand. Other keys are left to whoever else may take them.
        event->ignore();
    }
    void closeEvent(QCloseEvent* event) override {
        // The close box cancels; only EndDialog closes the window.
        event->ignore();
        dialog_->OnCommand(IDCANCEL, BN_CLICKED);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        CDC dc(&painter);
        dc.SelectObject(handle()->font);
        CBrush* brush = dialog_->OnCtlColor(&dc, dialog_, CTLCOLOR_DLG);
        // Without a brush nothing is filled here, and the background stays as Qt prepared it.
        if (brush != nullptr) {
            dc.FillRect(CRect(0, 0, width(), height()), brush);
        }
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
        platform::ui::DeliverResize(*handle(), width(), height());
    }

  private:
    CDialog* dialog_;
};

// Picks the wrapper class by control kind, so that BuildControls can fill a control through the
// same interface the program uses. The three button kinds share CButton.
std::unique_ptr<CWnd> DefaultHandler(ControlKind kind) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kGroupBox:
            return std::make_unique<CButton>();
        case ControlKind::kStatic:
            return std::make_unique<CStatic>();
        case ControlKind::kEdit:
            return std::make_unique<CEdit>();
        case ControlKind::kComboBox:
            return std::make_unique<CComboBox>();
        case ControlKind::kListBox:
            return std::make_unique<CListBox>();
        case ControlKind::kDialog:
            break;
    }
    return std::make_unique<CWnd>();
}

}  // namespace

CDialog::CDialog(const platform::ui::DialogTemplate& dialogTemplate, CWnd* parent)
    : template_(dialogTemplate), parent_(parent) {}

CDialog::~CDialog() {
    // The widgets go first, while the handlers they might still call exist.
    window_.reset();
    controls_.clear();
}

BOOL CDialog::Create() {
    if (created_) {
        return 0;
    }
    // Set before any work, so that a Create called from within OnInitDialog returns 0 instead of
    // building a second window.
    created_ = true;
    platform::ui::EnsureApplication();

    auto handle = std::make_shared<WindowHandle>();
    handle->id = 0;
    handle->style = template_.style & ~(WS_VISIBLE | WS_DISABLED);
    handle->exStyle = template_.exStyle;
    auto* window = new DialogWidget(handle, this);
    window_.reset(window);
    Attach(handle);
    handle->handler = this;

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The minimize and maximize boxes are considered only together with the system menu; without
    // WS_SYSMENU the title bar gets none of the three.
    if (template_.style & WS_SYSMENU) {
        flags |= Qt::WindowCloseButtonHint;
        if (template_.style & WS_MINIMIZEBOX) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (template_.style & WS_MAXIMIZEBOX) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // The owner is the top-level window around the parent's widget, so a parent may itself be a
    // control. Passing the flags along keeps the dialog a window of its own instead of a child
    // embedded in the owner.
    if (parent_ != nullptr && parent_->GetWidget() != nullptr) {
        window->setParent(parent_->GetWidget()->window(), flags);
    } else {
        window->setWindowFlags(flags);
    }
    window->setWindowTitle(platform::ui::ToQString(template_.caption));

    LOGFONT lf;
    lf.lfFaceName = std::u16string(template_.fontName);
    // Points become pixels at 96 to the inch, with 8 points when the template names no size: 8 *
    // 96 / 72 gives 11. The minus sign asks for a character height, not a cell height, as in GDI.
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
    // Dividing by 26 gives twice the average width, and adding 1 before halving rounds it: 338
    // pixels give 13, then 7.
    baseUnits_ = CSize((letters / 26 + 1) / 2, metrics.height());

    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With base units of 6 by 13, a template of 200 by 100 becomes 300 by 163 pixels.
    const int width = MulDiv(template_.cx, baseUnits_.cx, 4);
    const int height = MulDiv(template_.cy, baseUnits_.cy, 8);
    if (template_.style & WS_THICKFRAME) {
        window->resize(width, height);
    } else {
        window->setFixedSize(width, height);
    }

    // The controls must exist before OnInitDialog runs, so that it can look them up and fill them.
    BuildControls();

    // A return of 0 skips this step and leaves the focus where OnInitDialog put it.
    if (OnInitDialog()) {
        // The first control that takes the focus gets it, as on the platform.
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isEnabled() && child->focusPolicy() != Qt::NoFocus) {
                child->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return 1;
}

// Makes a handle, a widget and a handler for each control of the template, in template order. It
// needs the window, dialogFont_ and baseUnits_, so Create calls it only once those are set.
void CDialog::BuildControls() {
    QWidget* window = GetWidget();
    WindowHandle* dialogHandle = Handle().get();
    const QFont font = platform::ui::ToQFont(dialogFont_.get());
    const QFontMetrics metrics(font);
    std::vector<QWidget*> frames;
    for (const ControlTemplate& c : template_.controls) {
        auto handle = std::make_shared<WindowHandle>();
        handle->id = c.id;
        handle->style = c.style & ~(WS_VISIBLE | WS_DISABLED);
        handle->exStyle = c.exStyle;
        handle->font = dialogFont_.get();
        // A limit of 0 means the template sets none, and the handle keeps its default.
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
            // With a template height of 100 pixels and a font height of 13, the closed box takes
            // 19 and the remaining 81 show 6 items. The outer max keeps at least one row, the
            // inner one prevents a division by zero.
            combo->setMaxVisibleItems(std::max(1, (cy - closed) / std::max(1, metrics.height())));
            cy = closed;
        }
        widget->setGeometry(x, y, cx, cy);

        // The first control of an id is the one its id names.
        dialogHandle->items.emplace(c.id, handle);
        // A control whose id repeats an earlier one still gets its own handler here, although the
        // id leads to the first.
        auto handler = DefaultHandler(c.kind);
        handler->Attach(handle);
        if (!c.text.empty()) {
            platform::ui::SetWidgetText(*handle, c.text);
        }
        if (c.kind == ControlKind::kComboBox || c.kind == ControlKind::kListBox) {
            for (std::u16string_view item : c.items) {
                if (auto* combo = dynamic_cast<CComboBox*>(handler.get())) {
                    combo->AddString(item);
                } else if (auto* list = dynamic_cast<CListBox*>(handler.get())) {
                    list->AddString(item);
                }
            }
        }
        // Read from the template, because the style kept in the handle has WS_DISABLED masked out.
        widget->setEnabled(!(c.style & WS_DISABLED));
        if (c.kind == ControlKind::kGroupBox) {
            frames.push_back(widget);
        }
        controls_.push_back(std::move(handler));
    }
    // Frames lie beneath the controls they surround.
    for (QWidget* frame : frames) {
        // Waits until the loop is done, because lower() puts a widget beneath the siblings that
        // exist at that moment. Of several frames, the last one ends up lowest.
        frame->lower();
    }
}

// Shows the dialog and returns the value given to EndDialog. Further calls reuse the same window
// and controls without another OnInitDialog, after dropping the result of the previous run.
int CDialog::DoModal() {
    if (!created_) {
        Create();
    } else if (endResult_) {
        endResult_.reset();
    }
    // OnInitDialog may already have ended the dialog during Create; it is then never shown.
    if (endResult_) {
        return *endResult_;
    }
    auto* window = static_cast<QDialog*>(GetWidget());
    if (window == nullptr) {
        return -1;
    }
    if (template_.style & DS_CENTER) {
        CenterWindow();
    }
    window->setModal(true);
    window->show();
    if (template_.style & DS_SETFOREGROUND) {
        window->raise();
        window->activateWindow();
    }
    // Showing and activating can run handlers that call EndDialog. Entering exec() after that
    // would show the window again and wait for a second end.
    if (!endResult_) {
        window->exec();
    }
    // IDCANCEL stands in when the loop stopped without EndDialog, for instance because Qt closed
    // the window itself.
    return endResult_.value_or(IDCANCEL);
}

BOOL CDialog::OnInitDialog() {
    return 1;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    // Stored before done(), which makes a running exec() return, and kept even when no loop runs
    // yet, so that DoModal finds it.
    endResult_ = result;
    if (auto* window = static_cast<QDialog*>(GetWidget())) {
        window->done(result);
    }
}

void CDialog::SetDefID(UINT id) {
    defId_ = id;
}

// Packs the answer as the platform's DM_GETDEFID does: the marker in the high word and the id in
// the low word, or 0 when no default was set.
DWORD CDialog::GetDefID() const {
    return defId_ != 0 ? (static_cast<DWORD>(DC_HASDEFID) << 16) | (defId_ & 0xFFFF) : 0;
}

void CDialog::MapDialogRect(LPRECT rect) const {
    if (rect == nullptr) {
        return;
    }
    // Each edge is converted by itself, so a width may differ by a pixel from that of a control:
    // with a base width of 6, left 7 and right 14 become 11 and 21, while a control 7 units wide
    // gets 11 pixels.
    rect->left = MulDiv(rect->left, baseUnits_.cx, 4);
    rect->right = MulDiv(rect->right, baseUnits_.cx, 4);
    rect->top = MulDiv(rect->top, baseUnits_.cy, 8);
    rect->bottom = MulDiv(rect->bottom, baseUnits_.cy, 8);
}

void CDialog::CenterWindow() {
    QWidget* window = GetWidget();
    if (window == nullptr) {
        return;
    }
    QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    // Centres the frame, title bar included, within the part of the screen that panels and
    // taskbars leave free.
    window->move(area.left() + (area.width() - frame.width()) / 2,
                 area.top() + (area.height() - frame.height()) / 2);
}

// The default supplies no brush, which makes paintEvent skip its fill.
CBrush* CDialog::OnCtlColor(CDC* /*dc*/, CWnd* /*wnd*/, UINT /*ctlColor*/) {
    return nullptr;
}

// Returns whether the command was handled. IDOK and IDCANCEL work even without buttons of those
// ids, since Escape, Enter and the close box send them directly.
bool CDialog::OnCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) {
        return false;
    }
    if (id == static_cast<UINT>(IDOK)) {
        OnOK();
        return true;
    }
    if (id == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::PressEnter() {
    // A focused plain push button takes Enter itself; owner-drawn buttons do
    // not, as on the platform. Then the default button, then IDOK.
    if (const auto focused = platform::ui::HandleOf(QApplication::focusWidget());
        focused && focused->kind == ControlKind::kPushButton &&
        !platform::ui::IsOwnerDraw(*focused) && focused->widget->window() == GetWidget()) {
        // The cast relies on the kind and owner-draw tests above, and the window test keeps a
        // focused button of another window from being clicked.
        static_cast<QPushButton*>(focused->widget)->click();
        return;
    }
    if (defId_ != 0) {
        if (CWnd* item = GetDlgItem(static_cast<int>(defId_))) {
            // A disabled default button swallows Enter: nothing is sent and IDOK is not tried.
            // Only a default id without a control goes on to IDOK.
            if (item->IsWindowEnabled()) {
                platform::ui::Notify(item->Handle(), BN_CLICKED);
            }
            return;
        }
    }
    OnCommand(IDOK, BN_CLICKED);
}
