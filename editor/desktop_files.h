#pragma once
// Files the desktop hands the window: named on the command line (a file
// manager's "open with" names them in any order) or dropped on it. Each
// goes through the open command of its kind, as if chosen in its dialog,
// with the same refresh and messages; the kind is told by the file's size,
// and a file of neither size goes where its place in the list puts it, so
// that its refusal says what is wrong with it.

#include <optional>
#include <string>
#include <vector>

#include "editor/unsaved_edits.h"
#include "platform/ui/prompter.h"

namespace editor {

struct FileToOpen {
    LeagueFile kind;
    std::u16string path;
};

struct OpenPlan {
    std::vector<FileToOpen> opens;          // EDIT.bin first
    std::optional<std::u16string> refusal;  // more than two files: nothing opens
};

// beside: a file alone brings the other kind from its folder when one is
// there (the EDIT.bin beside a save; beside an EDIT.bin, the one Master
// League save of its folder). Relative names are the working folder's.
OpenPlan PlanOpens(const std::vector<std::u16string>& files, bool beside);

// Stands in for the user at one open dialog: it confirms the given file.
// Everything else goes to the prompter it replaces.
class PresetFilePrompter : public platform::ui::Prompter {
  public:
    PresetFilePrompter(Prompter& next, std::u16string file) : next_(next), file_(std::move(file)) {}

    int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                   UINT type) override {
        return next_.MessageBox(owner, text, caption, type);
    }
    std::optional<std::u16string> ChooseFile(
        CWnd* owner, const platform::ui::FileDialogRequest& request) override {
        if (used_) {
            return next_.ChooseFile(owner, request);
        }
        used_ = true;
        return file_;
    }
    bool OpenAddress(CWnd* owner, std::u16string_view address) override {
        return next_.OpenAddress(owner, address);
    }

  private:
    Prompter& next_;
    std::u16string file_;
    bool used_ = false;
};

}  // namespace editor
