// The application object and the program's start, on every backend: the
// toolkit's start is the backend's (app_native.h).

#include "platform/ui/app.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/app_native.h"
#include "platform/ui/ending.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wnd.h"

namespace {

CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

CWinApp::CWinApp() {
    TheApp() = this;
}

CWinApp::~CWinApp() {
    if (TheApp() == this) {
        TheApp() = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return 0;
}

int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::Run(int argc, char** argv) {
    platform::ui::native::StartApplication(argc, argv);
    platform::ui::WatchEndings();
    InitInstance();
    const int status = ExitInstance();
    platform::ui::StopWatchingEndings();
    platform::ui::FinishEnding();
    return status;
}

CWinApp* AfxGetApp() {
    return TheApp();
}

int AfxMessageBox(std::u16string_view text, UINT type) {
    CWinApp* app = AfxGetApp();
    CWnd* owner = app != nullptr ? app->m_pMainWnd : nullptr;
    return platform::ui::CurrentPrompter().MessageBox(owner, text, AfxGetAppName(), type);
}

namespace platform::ui {

bool OpenAddress(CWnd* owner, std::u16string_view address) {
    return CurrentPrompter().OpenAddress(owner, address);
}

// The windows are left standing: the system frees them with the process
// faster than their destructors would, and nothing of them is still needed.
void EndProgram(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace platform::ui
