/*
 * Stands in for the user in message boxes, file choices and address openings. Each request is
 * first added to the call list through Record, then answered from the front of the queue for its
 * kind, or with a fixed default when that queue is empty. The queues are independent, so replies
 * need to be in order only within one kind.
 */
#include "platform/ui/scripted_prompter.h"

#include "platform/ui/wnd.h"

namespace platform::ui {

// The reference points into the vector, so it is valid only until the next Record or ClearCalls.
ScriptedPrompter::Call& ScriptedPrompter::Record(Kind kind, CWnd* owner) {
    Call& call = calls_.emplace_back();
    call.kind = kind;
    call.hadOwner = owner != nullptr;
    call.ownerId = owner != nullptr ? owner->GetDlgCtrlID() : 0;
    return call;
}

int ScriptedPrompter::MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                                 UINT type) {
    Call& call = Record(Kind::kMessageBox, owner);
    call.text = text;
    call.caption = caption;
    call.type = type;
    if (answers_.empty()) {
        return IDOK;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::u16string> ScriptedPrompter::ChooseFile(CWnd* owner,
                                                           const FileDialogRequest& request) {
    Call& call = Record(request.open ? Kind::kOpenFile : Kind::kSaveFile, owner);
    call.caption = request.title;
    call.file = request;
    // Either slash counts: "maps/a.cfg" gives "maps", while "a.cfg" and "/a.cfg" both give an
    // empty folder.
    const std::size_t cut = request.initialPath.find_last_of(u"/\\");
    call.initialFolder =
        cut == std::u16string::npos ? std::u16string() : request.initialPath.substr(0, cut);
    if (files_.empty()) {
        return std::nullopt;
    }
    // A queued entry may itself be empty, which scripts a cancelled dialog.
    std::optional<std::u16string> file = std::move(files_.front());
    files_.pop_front();
    return file;
}

bool ScriptedPrompter::OpenAddress(CWnd* owner, std::u16string_view address) {
    Call& call = Record(Kind::kOpenAddress, owner);
    call.text = address;
    if (opens_.empty()) {
        return true;
    }
    const bool accepted = opens_.front();
    opens_.pop_front();
    return accepted;
}

}  // namespace platform::ui
