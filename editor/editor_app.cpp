#include "editor/editor_app.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "editor/editor_dlg.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui/prompter.h"

namespace editor {

namespace {

using platform::ui::FileDialogRequest;
using platform::ui::Prompter;

const char* Text(const std::u16string& text, std::string& storage) {
    storage = platform::Utf16ToUtf8(text);
    return storage.c_str();
}

// Stands in for the user at one open dialog: it confirms the given file.
// Everything else goes to the prompter it replaces.
class PresetFilePrompter : public Prompter {
  public:
    PresetFilePrompter(Prompter& next, std::u16string file) : next_(next), file_(std::move(file)) {}

    int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                   UINT type) override {
        return next_.MessageBox(owner, text, caption, type);
    }
    std::optional<std::u16string> ChooseFile(CWnd* owner,
                                             const FileDialogRequest& request) override {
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

// Nobody is there to answer while a screenshot is taken: messages are
// written to the error stream and answered OK, dialogs count as cancelled.
class UnattendedPrompter : public Prompter {
  public:
    int MessageBox(CWnd* /*owner*/, std::u16string_view text, std::u16string_view /*caption*/,
                   UINT /*type*/) override {
        std::string line;
        std::fprintf(stderr, "gaffer: %s\n", Text(std::u16string(text), line));
        return IDOK;
    }
    std::optional<std::u16string> ChooseFile(CWnd* /*owner*/,
                                             const FileDialogRequest& /*request*/) override {
        return std::nullopt;
    }
    bool OpenAddress(CWnd* /*owner*/, std::u16string_view /*address*/) override { return false; }
};

std::u16string FullPath(const std::u16string& file) {
    if (!file.empty() && file.front() == platform::kPathSeparator) {
        return file;
    }
    const auto folder = platform::WorkingDirectory();
    if (!folder) {
        return file;
    }
    return *folder + platform::kPathSeparator + file;
}

}  // namespace

const char kUsage[] =
    "usage: gaffer [EDIT.bin [ML.bin]]\n"
    "       gaffer --screenshot FILE.png [EDIT.bin [ML.bin]]\n"
    "       gaffer --help\n"
    "\n"
    "Opens the editor window; files named are opened at start-up as if chosen\n"
    "in the open dialogs (EDIT.bin first, then a Master League save).\n"
    "--screenshot renders the window after start-up and the loads into FILE.png\n"
    "and exits (no display needed): status 0, or 1 when the file cannot be written.\n";

ParsedArguments ParseArguments(std::span<const char* const> arguments) {
    ParsedArguments parsed;
    auto fail = [&parsed](std::string error) {
        parsed.action = ParsedArguments::Action::kUsageError;
        parsed.error = std::move(error);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            parsed.action = ParsedArguments::Action::kHelp;
            return parsed;
        }
        if (argument == "--screenshot") {
            if (parsed.options.screenshot || i + 1 >= arguments.size())
                return fail("--screenshot takes one file name");
            parsed.options.screenshot = platform::Utf8ToUtf16(arguments[++i]);
            continue;
        }
        if (argument.size() > 1 && argument.front() == '-')
            return fail("unknown option " + std::string(argument));
        if (parsed.options.files.size() == 2)
            return fail("at most two files: EDIT.bin and a Master League save");
        parsed.options.files.push_back(platform::Utf8ToUtf16(argument));
    }
    return parsed;
}

void OpenStartupFiles(CEditorDlg& dialog, const std::vector<std::u16string>& files) {
    using Command = void (CEditorDlg::*)();
    constexpr Command kCommands[] = {&CEditorDlg::OnOpenEdit, &CEditorDlg::OnOpenML};
    for (std::size_t i = 0; i < files.size() && i < std::size(kCommands); ++i) {
        PresetFilePrompter answer(platform::ui::CurrentPrompter(), FullPath(files[i]));
        platform::ui::ScopedPrompter scope(answer);
        (dialog.*kCommands[i])();
    }
}

}  // namespace editor

CEditorApp::CEditorApp(editor::EditorOptions options) : options_(std::move(options)) {}

BOOL CEditorApp::InitInstance() {
    CEditorDlg dialog;
    m_pMainWnd = &dialog;
    if (options_.screenshot) {
        exitCode_ = RunScreenshot(dialog);
    } else {
        // Once the window is up, so that a failed load's message stands over it.
        const std::vector<std::u16string> files = options_.files;
        platform::ui::PostTask([&dialog] { editor::TellOfUnsavedEdits(dialog); });
        platform::ui::PostTask([&dialog, files] { editor::OpenStartupFiles(dialog, files); });
        dialog.DoModal();
    }
    m_pMainWnd = nullptr;
    return 0;
}

int CEditorApp::ExitInstance() {
    return exitCode_;
}

int CEditorApp::RunScreenshot(CEditorDlg& dialog) {
    editor::UnattendedPrompter unattended;
    platform::ui::ScopedPrompter scope(unattended);
    std::string path;
    editor::Text(*options_.screenshot, path);
    dialog.Create();
    if (dialog.GetEndResult()) {
        std::fprintf(stderr, "gaffer: the window could not start; no screenshot written\n");
        return 1;
    }
    dialog.CenterWindow();
    dialog.ShowWindow(SW_SHOW);
    editor::OpenStartupFiles(dialog, options_.files);
    if (!platform::ui::SaveWindowImage(dialog, *options_.screenshot)) {
        std::fprintf(stderr, "gaffer: cannot write the screenshot to %s\n", path.c_str());
        return 1;
    }
    return 0;
}
