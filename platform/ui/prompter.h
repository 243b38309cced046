#pragma once
// The one seam for everything modal that asks the user or hands off to the
// desktop: message boxes, the open and save file dialogs and the shell's
// "open" of an address. The toolkit's implementation shows real dialogs;
// tests install their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/ui/types.h"

class CWnd;

namespace platform::ui {

// The request the save model makes through platform::FileChooser; the
// window layer answers it through the installed prompter.
using platform::FileDialogRequest;

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                           UINT type) = 0;
    // The chosen file's full path, or none when cancelled.
    virtual std::optional<std::u16string> ChooseFile(CWnd* owner,
                                                     const FileDialogRequest& request) = 0;
    // True when the desktop accepted the address.
    virtual bool OpenAddress(CWnd* owner, std::u16string_view address) = 0;
};

// The installed prompter; the toolkit's own until another is installed. Once
// the toolkit has started, the save model's file requests come here too
// (platform::CurrentFileChooser), owned by the application's main window.
Prompter& CurrentPrompter();
// Installs prompter (not owned; null reinstalls the toolkit's own) and
// returns the one installed before.
Prompter* InstallPrompter(Prompter* prompter);
// The backend's own prompter, with the platform's real dialogs (the layer's
// own use: CurrentPrompter falls back to it).
Prompter& ToolkitPrompter();

// Installs a prompter for one scope.
class ScopedPrompter {
  public:
    explicit ScopedPrompter(Prompter& prompter) : previous_(InstallPrompter(&prompter)) {}
    ~ScopedPrompter() { InstallPrompter(previous_); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

  private:
    Prompter* previous_;
};

// The filter text's entries as (display, pattern) pairs.
struct FileFilter {
    std::u16string display;
    std::u16string pattern;
};
std::vector<FileFilter> ParseFileFilter(std::u16string_view filter);

}  // namespace platform::ui
