#pragma once
// The application object: starts the toolkit, runs InitInstance (which shows
// the main dialog modally) and ends the program when it returns.

#include <string>
#include <string_view>

#include "platform/ui/types.h"

class CWnd;

class CWinApp {
  public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The program's work; the base does nothing and returns 0.
    virtual BOOL InitInstance();
    // Runs the toolkit and InitInstance; returns the process exit status.
    int Run(int argc, char** argv);

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
// The executable's file name without its extension.
std::u16string AfxGetAppName();
// A message box with the application's name as caption, owned by the main window.
int AfxMessageBox(std::u16string_view text, UINT type = MB_OK);

namespace platform::ui {
// The shell's "open" of an address, through the prompter.
bool OpenAddress(CWnd* owner, std::u16string_view address);
}  // namespace platform::ui
