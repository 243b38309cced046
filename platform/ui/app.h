#pragma once
// The application object: starts the toolkit, runs InitInstance (which shows
// the main dialog modally) and ends the program when it returns.

#include <functional>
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
    // After InitInstance: the process exit status; the base returns 0.
    virtual int ExitInstance();
    // Runs the toolkit, InitInstance and ExitInstance; returns ExitInstance's status.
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
// Before the toolkit starts: draw into memory only (the offscreen platform),
// so that a window can be rendered and saved without a display.
void UseOffscreenPlatform();
// Runs work as soon as the event loop next turns, e.g. once a modal dialog
// is shown and its loop runs.
void PostTask(std::function<void()> work);
// Renders the window as it stands and writes it as a PNG file; false when
// the window has none or the file cannot be written.
bool SaveWindowImage(CWnd& wnd, const std::u16string& pngPath);
// Ends the program at once with status, its output flushed, without taking
// down what stands: for a run whose windows are of no more use, whose
// hundreds of widgets the system frees faster than their destructors.
[[noreturn]] void EndProgram(int status);
}  // namespace platform::ui
