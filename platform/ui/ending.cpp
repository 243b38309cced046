#include "platform/ui/ending.h"

#include "platform/ui/app.h"
#include "platform/ui/ending_steps.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
namespace {

Ending g_ending = Ending::kNone;

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

}  // namespace

Ending CurrentEnding() {
    return g_ending;
}

void EndThroughClose() {
    if (g_ending != Ending::kNone) {
        return;
    }
    g_ending = Ending::kSignal;
    CloseModalWindows();
    if (CWnd* main = MainWindow()) {
        main->OnCommand(IDCANCEL, BN_CLICKED);
    }
}

bool AskEndSession() {
    CWnd* main = MainWindow();
    return main == nullptr || main->OnQueryEndSession() != 0;
}

void EndNow(Ending why) {
    g_ending = why;
    if (CWnd* main = MainWindow()) {
        main->OnEndSession(1);
    }
}

void ForgetEnding() {
    g_ending = Ending::kNone;
}

}  // namespace platform::ui
