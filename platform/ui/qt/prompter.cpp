/*
 * Asks the user things through Qt: message boxes, file dialogs and the opening of web addresses,
 * with the platform's flags and result codes translated on the way in and out. Each request first
 * makes sure that a toolkit application exists, since widgets cannot be made without one. The two
 * dialogs run modally, so their calls return only once the user has answered, and events go on
 * being handled meanwhile. One prompter without state of its own serves the whole program.
 */
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/native_path.h"
#include "platform/ui/app.h"
#include "platform/ui/app_native.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

namespace {

// The owner may be a control inside a window; window() climbs to the top-level one, so the dialog
// belongs to that. Without an owner or its widget the dialog has no parent.
QWidget* OwnerWidget(CWnd* owner) {
    QWidget* w = owner != nullptr ? WidgetOf(owner) : nullptr;
    return w != nullptr ? w->window() : nullptr;
}

class QtPrompter : public Prompter {
  public:
    int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                   UINT type) override {
        EnsureApplication();
        QMessageBox box(OwnerWidget(owner));
        box.setWindowTitle(ToQString(caption));
        box.setText(ToQString(text));
        // Plain text keeps Qt from taking a message that looks like markup for rich text.
        box.setTextFormat(Qt::PlainText);
        // The icon and the buttons sit in separate four-bit groups of the type: 0x34 splits into
        // 0x30 here and 0x04 for the buttons below. An unlisted icon value shows none.
        switch (type & 0xF0) {
            case MB_ICONERROR:
                box.setIcon(QMessageBox::Critical);
                break;
            case MB_ICONWARNING:
                box.setIcon(QMessageBox::Warning);
                break;
            case MB_ICONINFORMATION:
                box.setIcon(QMessageBox::Information);
                break;
            default:
                box.setIcon(QMessageBox::NoIcon);
                break;
        }
        // Any button set not listed falls back to a single OK.
        switch (type & 0x0F) {
            case MB_OKCANCEL:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case MB_YESNO:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            default:
                box.setStandardButtons(QMessageBox::Ok);
                break;
        }
        switch (box.exec()) {
            case QMessageBox::Cancel:
                return IDCANCEL;
            case QMessageBox::Yes:
                return IDYES;
            case QMessageBox::No:
                return IDNO;
            default:
                // Closing an OK/Cancel box without a button counts as cancelling; otherwise what
                // remains is OK.
                return (type & 0x0F) == MB_OKCANCEL && box.clickedButton() == nullptr ? IDCANCEL
                                                                                      : IDOK;
        }
    }

    // Gives no value when the user cancels. The initial path may hold a folder, a name, a name
    // pattern or a mix of these.
    std::optional<std::u16string> ChooseFile(CWnd* owner,
                                             const FileDialogRequest& request) override {
        EnsureApplication();
        QFileDialog dialog(OwnerWidget(owner), ToQString(request.title));
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Neither dialog insists that a typed name exists, nor asks before
        // replacing a file: the caller decides.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // Added by Qt to a chosen name that has no suffix.
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));

        QStringList filters;
        for (const FileFilter& f : ParseFileFilter(request.filter)) {
            filters << QStringLiteral("%1 (%2)").arg(ToQString(f.display), ToQString(f.pattern));
        }
        const QString initial =
            QFile::decodeName(QByteArray::fromStdString(NativePath(request.initialPath)));
        // Either kind of slash may end the folder part. For maps/a.txt the cut is 4, giving folder
        // maps and name a.txt; with no slash the whole path is the name.
        const qsizetype cut = std::max(initial.lastIndexOf(u'/'), initial.lastIndexOf(u'\\'));
        const QString folder = cut >= 0 ? initial.left(cut) : QString();
        const QString name = cut >= 0 ? initial.mid(cut + 1) : initial;
        if (name.contains(u'*') || name.contains(u'?')) {
            // A pattern for a name lists the matching files instead.
            filters.prepend(QStringLiteral("%1 (%1)").arg(name));
        } else if (!name.isEmpty()) {
            dialog.selectFile(name);
        }
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
        }
        if (!folder.isEmpty()) {
            dialog.setDirectory(folder);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        // The reverse of the conversion made for the initial path: Qt's string to the native
        // encoding, then to the layer's own path form.
        return PathFromNative(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
    }

    // False means that nothing was opened, either because the address was refused here or because
    // the desktop could not take it.
    bool OpenAddress(CWnd* /*owner*/, std::u16string_view address) override {
        EnsureApplication();
        // The desktop's "open" runs whatever a text names; only web
        // addresses are handed on.
        const QUrl url(ToQString(address), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
            return false;
        }
        return QDesktopServices::openUrl(url);
    }
};

}  // namespace

Prompter& ToolkitPrompter() {
    static QtPrompter qtPrompter;
    return qtPrompter;
}

namespace native {

// Null when none of the program's windows is active, or when the active one is not a widget of the
// layer.
CWnd* ActiveWindow() {
    return HandlerOf(QApplication::activeWindow());
}

}  // namespace native

}  // namespace platform::ui
