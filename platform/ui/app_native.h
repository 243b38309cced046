#pragma once
// What a backend supplies for the application object and the program's
// start (private to the layer); app.cpp and prompter.cpp build the rest of
// app.h and prompter.h on it once.

class CWnd;

namespace platform::ui {

// Makes the installed prompter answer the save model's file requests
// (platform::FileChooser), owned by the application's main window. The
// middle's (prompter.cpp); a backend calls it once as its toolkit starts.
void InstallFileChooserBridge();

namespace native {
// Starts the toolkit for CWinApp::Run with the program's arguments; nothing
// when it runs already.
void StartApplication(int argc, char** argv);
// The window of the layer the user works in now, or null.
CWnd* ActiveWindow();
}  // namespace native

}  // namespace platform::ui
