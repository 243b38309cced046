// The endings as Linux and Qt bring them: the interrupting signals through a
// pipe the event loop watches (a handler may do next to nothing safely:
// write() is one of the few calls it may make), the display's loss through
// exit(), which Qt's X11 and Wayland plugins call when the connection
// breaks, and the session manager's request to save.

#include "platform/ui/ending.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/ending_steps.h"
#include "platform/ui/qt/wnd_host.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

void EnsureApplication();

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_caught = 0;
bool g_watching = false;
struct sigaction g_previous[std::size(kSignals)];
bool g_ours[std::size(kSignals)] = {};

extern "C" void OnSignal(int signal) {
    const int saved = errno;
    g_caught = signal;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The pipe never blocks; a full one already holds a byte to wake the loop.
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void DrainPipe() {
    unsigned char bytes[64];
    while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void OnPipeReadable() {
    DrainPipe();
    if (g_watching && g_caught != 0) {
        EndThroughClose();
    }
}

extern "C" void OnExit() {
    // Run's own end has stopped the watch: only an exit() from inside the
    // run (the toolkit's, on a broken display connection) gets here with it on.
    if (!g_watching) {
        return;
    }
    g_watching = false;
    EndNow(Ending::kDisplayLost);
}

// Once per process: the pipe, its notifier, the exit hook, the session
// manager's request.
void SetUpOnce() {
    static const bool done = [] {
        if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            g_pipe[0] = g_pipe[1] = -1;
        }
        if (g_pipe[0] >= 0) {
            auto* notifier =
                new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QApplication::instance());
            QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                             [] { OnPipeReadable(); });
        }
        std::atexit(OnExit);
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                         [](QSessionManager& /*manager*/) {
                             if (g_watching) {
                                 AskEndSession();
                             }
                         });
        return true;
    }();
    (void)done;
}

void InstallHandlers() {
    if (g_pipe[1] < 0) {
        return;
    }
    struct sigaction ours {};
    ours.sa_handler = OnSignal;
    sigemptyset(&ours.sa_mask);
    // One signal starts the close; a second of the same kind ends at once.
    ours.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction old {};
        if (g_ours[i]) {
            // Taken once, it went back to its default (SA_RESETHAND).
            if (sigaction(kSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
                sigaction(kSignals[i], &ours, nullptr);
            }
            continue;
        }
        if (sigaction(kSignals[i], nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
            old.sa_handler != SIG_DFL) {
            continue;
        }
        if (sigaction(kSignals[i], &ours, &g_previous[i]) == 0) {
            g_ours[i] = true;
        }
    }
}

void RestoreHandlers() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (g_ours[i]) {
            sigaction(kSignals[i], &g_previous[i], nullptr);
            g_ours[i] = false;
        }
    }
}

}  // namespace

void WatchEndings() {
    EnsureApplication();
    SetUpOnce();
    InstallHandlers();
    g_watching = true;
}

void StopWatchingEndings() {
    g_watching = false;
    // A caught signal keeps its default action, for FinishEnding.
    if (g_caught == 0) {
        RestoreHandlers();
    }
}

void FinishEnding() {
    const int signal = g_caught;
    if (signal == 0) {
        return;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CloseModalWindows() {
    CWinApp* app = AfxGetApp();
    QWidget* widget = app != nullptr ? WidgetOf(app->m_pMainWnd) : nullptr;
    QWidget* main = widget != nullptr ? widget->window() : nullptr;
    // Each one hidden leaves the stack of modal windows; a window that
    // refuses to close cannot hold the loop here.
    for (int i = 0; i < 32; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == main) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

}  // namespace platform::ui

namespace platform::ui::testing {

bool DeliverEnding(Ending ending) {
    switch (ending) {
        case Ending::kSignal:
            std::raise(SIGTERM);
            return true;
        case Ending::kDisplayLost:
            OnExit();
            return true;
        case Ending::kSessionEnd:
            // What the session manager's request runs; Qt gives a program
            // no message of the end itself, only the signal that follows.
            if (g_watching) {
                AskEndSession();
            }
            return true;
        case Ending::kNone:
            break;
    }
    return false;
}

void ResetEndings() {
    DrainPipe();
    g_caught = 0;
    ForgetEnding();
    InstallHandlers();
    g_watching = true;
}

}  // namespace platform::ui::testing
