#pragma once
// A prompter for tests: answers from queues of replies and records every call.
// With an empty queue a message box answers IDOK, a file dialog is cancelled
// and an address is accepted.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/prompter.h"

namespace platform::ui {

class ScriptedPrompter : public Prompter {
  public:
    enum class Kind { kMessageBox, kOpenFile, kSaveFile, kOpenAddress };

    struct Call {
        Kind kind = Kind::kMessageBox;
        int ownerId = 0;  // the owner's control id, 0 for a top-level window or none
        bool hadOwner = false;
        std::u16string text;     // message text, or the address
        std::u16string caption;  // message caption, or the file dialog's title
        UINT type = 0;
        FileDialogRequest file;
        std::u16string initialFolder;  // of a file dialog: initialPath up to its last separator
    };

    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void QueueFile(std::optional<std::u16string> path) { files_.push_back(std::move(path)); }
    void QueueOpenResult(bool accepted) { opens_.push_back(accepted); }

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                   UINT type) override;
    std::optional<std::u16string> ChooseFile(CWnd* owner,
                                             const FileDialogRequest& request) override;
    bool OpenAddress(CWnd* owner, std::u16string_view address) override;

  private:
    Call& Record(Kind kind, CWnd* owner);

    std::deque<int> answers_;
    std::deque<std::optional<std::u16string>> files_;
    std::deque<bool> opens_;
    std::vector<Call> calls_;
};

}  // namespace platform::ui
