// What every backend shares of the prompter: which one is installed, the
// filter text the file dialogs are given, and the save model's file requests
// answered through it. The prompter with the platform's own dialogs is the
// backend's (ToolkitPrompter).

#include "platform/ui/prompter.h"

#include "platform/ui/app.h"
#include "platform/ui/app_native.h"

namespace platform::ui {

std::vector<FileFilter> ParseFileFilter(std::u16string_view filter) {
    std::vector<FileFilter> out;
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find(u'|', start);
        if (bar == start || bar == std::u16string_view::npos) {
            // "||" (an empty part) or a missing bar ends the list.
            if (bar == std::u16string_view::npos) {
                parts.emplace_back(filter.substr(start));
            }
            break;
        }
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        out.push_back({parts[i], parts[i + 1]});
    }
    return out;
}

namespace {

Prompter*& Installed() {
    static Prompter* installed = nullptr;
    return installed;
}

}  // namespace

Prompter& CurrentPrompter() {
    Prompter* p = Installed();
    return p != nullptr ? *p : ToolkitPrompter();
}

Prompter* InstallPrompter(Prompter* prompter) {
    Prompter* previous = Installed();
    Installed() = prompter;
    return previous;
}

namespace {

// The save model's side of the file dialogs: its requests go to whichever
// prompter is installed at the time, owned by the program's main window (or,
// without an application object, the active window).
class PrompterFileChooser : public platform::FileChooser {
  public:
    std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) override {
        CWnd* owner = nullptr;
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd != nullptr) {
            owner = app->m_pMainWnd;
        } else {
            owner = native::ActiveWindow();
        }
        return CurrentPrompter().ChooseFile(owner, request);
    }
};

}  // namespace

void InstallFileChooserBridge() {
    static PrompterFileChooser bridge;
    platform::InstallFileChooser(&bridge);
}

}  // namespace platform::ui
