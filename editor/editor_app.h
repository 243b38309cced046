#pragma once
// The application object: runs the main window until it closes. Files named
// on the command line are opened as if chosen in the open dialogs; with a
// screenshot file the window is rendered after the loads, written as a PNG,
// and the program ends without waiting for the user (status 1 when a file
// named was refused or the picture cannot be written).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/app.h"

class CEditorDlg;

namespace editor {

struct EditorOptions {
    // As named: in either order; more than two are refused with a message.
    std::vector<std::u16string> files;
    std::optional<std::u16string> screenshot;
};

struct ParsedArguments {
    enum class Action { kRun, kHelp, kVersion, kUsageError };
    Action action = Action::kRun;
    EditorOptions options;
    std::string error;  // for kUsageError
};

// arguments without the program's name.
ParsedArguments ParseArguments(std::span<const char* const> arguments);
extern const char kUsage[];
extern const char kVersion[];  // "gaffer 0.1"

// Opens files[0] through the EDIT.bin command and files[1] through the Master
// League command, each answering its open dialog with the file: the same
// refresh and the same messages as when the user picks them. A Master League
// save named alone (known by its size) is opened after the EDIT.bin of its
// folder, where the game keeps both, when there is one. A relative name is
// taken from the working directory. True when every file opened was loaded.
bool OpenStartupFiles(CEditorDlg& dialog, const std::vector<std::u16string>& files);

}  // namespace editor

class CEditorApp : public CWinApp {
  public:
    explicit CEditorApp(editor::EditorOptions options);

    BOOL InitInstance() override;
    int ExitInstance() override;

  private:
    int RunScreenshot(CEditorDlg& dialog);

    editor::EditorOptions options_;
    int exitCode_ = 0;
};
