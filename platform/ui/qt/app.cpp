#include "platform/ui/app.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/app_native.h"
#include "platform/ui/prompter.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/wnd.h"

namespace {

QtMessageHandler& NextHandler() {
    static QtMessageHandler next = nullptr;
    return next;
}

// Qt's platforms without a window manager (offscreen, which the screenshot
// and the tests use) say on every sized window that they cannot pass its
// size hints on: nothing is wrong, and the note would bury the program's
// own messages. Only that exact note is dropped.
void DropKnownNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    if (NextHandler() != nullptr) {
        NextHandler()(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

void StartToolkit(int& argc, char** argv) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    static const bool filtered = [] {
        NextHandler() = qInstallMessageHandler(DropKnownNoise);
        return true;
    }();
    (void)filtered;
    // The application object lives as long as the program, like the platform's.
    auto* app = new QApplication(argc, argv);
    app->setStyle(platform::ui::CreateToolkitStyle());
    platform::ui::InstallFileChooserBridge();
}

}  // namespace

namespace platform::ui {

void EnsureApplication() {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // Made on first use by code that runs without CWinApp::Run (tests): the
    // name is still the executable's, for message box captions.
    static std::string program = [] {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string("gaffer") : exe.string();
    }();
    static char* argv[] = {program.data(), nullptr};
    static int argc = 1;
    StartToolkit(argc, argv);
}

void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

void PostTask(std::function<void()> work) {
    EnsureApplication();
    QTimer::singleShot(0, QApplication::instance(), std::move(work));
}

bool SaveWindowImage(CWnd& wnd, const std::u16string& pngPath) {
    QWidget* widget = WidgetOf(&wnd);
    if (widget == nullptr) {
        return false;
    }
    // Pending events are handled (texts, layouts, selections), but the
    // window is not repainted for them: the grab paints it, once.
    QWidget* window = widget->window();
    window->setUpdatesEnabled(false);
    QApplication::processEvents();
    window->setUpdatesEnabled(true);
    return ClientWidget(widget)->grab().save(ToQString(pngPath), "PNG");
}

}  // namespace platform::ui

namespace platform::ui::native {

void StartApplication(int argc, char** argv) {
    // The toolkit keeps the arguments for its lifetime, which is the program's.
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    static int count = 0;
    if (QApplication::instance() == nullptr) {
        arguments.assign(argv, argv + std::max(argc, 0));
        for (std::string& a : arguments) {
            pointers.push_back(a.data());
        }
        pointers.push_back(nullptr);
        count = static_cast<int>(arguments.size());
        StartToolkit(count, pointers.data());
    }
}

}  // namespace platform::ui::native

std::u16string AfxGetAppName() {
    platform::ui::EnsureApplication();
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdU16String();
}
