#pragma once
// The one way code without a window reaches the desktop's open and save file
// dialogs: the save model asks an installed chooser, and the window layer
// installs one that shows the real dialogs (or, in tests, answers from a
// script). Without a window layer, as in the command-line tool, no chooser is
// installed and every request counts as cancelled.

#include <optional>
#include <string>

namespace platform {

struct FileDialogRequest {
    bool open = true;  // open dialog, else save dialog
    std::u16string title;
    // A full path: the dialog starts in its folder with its last component as
    // the name; a name with '*' or '?' is a pattern listing matching files.
    std::u16string initialPath;
    std::u16string defaultExtension;  // without the dot; added to a typed name without one
    // "display|pattern|display|pattern||"
    std::u16string filter;
};

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The chosen file's full path, or none when the user cancelled or no
    // dialog could be shown.
    virtual std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) = 0;
};

// The installed chooser, or null.
FileChooser* CurrentFileChooser();
// Installs chooser (not owned; null removes it) and returns the one before.
FileChooser* InstallFileChooser(FileChooser* chooser);

}  // namespace platform
