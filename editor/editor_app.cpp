#include "editor/editor_app.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "editor/editor_dlg.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/text.h"
#include "platform/ui/command_line.h"
#include "platform/ui/prompter.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

#ifndef GAFFER_VERSION
#define GAFFER_VERSION "unknown"
#endif

namespace editor {

namespace {

using platform::ui::FileDialogRequest;
using platform::ui::Prompter;

// Nobody is there to answer while a screenshot is taken: messages are
// written to the error stream and answered OK, dialogs count as cancelled.
class UnattendedPrompter : public Prompter {
  public:
    int MessageBox(CWnd* /*owner*/, std::u16string_view text, std::u16string_view /*caption*/,
                   UINT /*type*/) override {
        // One prefixed line per line of the message: a refusal's reason
        // stands on its own line below the message's first.
        const std::string all = platform::Utf16ToUtf8(text);
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            std::fprintf(stderr, "gaffer: %s\n", all.substr(start, end - start).c_str());
            start = end + 1;
        }
        return IDOK;
    }
    std::optional<std::u16string> ChooseFile(CWnd* /*owner*/,
                                             const FileDialogRequest& /*request*/) override {
        return std::nullopt;
    }
    bool OpenAddress(CWnd* /*owner*/, std::u16string_view /*address*/) override { return false; }
};

}  // namespace

const char kUsage[] =
    "usage: gaffer [EDIT.bin [ML.bin]]\n"
    "       gaffer ML.bin\n"
    "       gaffer --screenshot FILE.png [EDIT.bin [ML.bin]]\n"
    "       gaffer --help | --version\n"
    "\n"
    "Opens the editor window; files named are opened at start-up as if chosen\n"
    "in the open dialogs, in either order (told apart by their sizes). A save\n"
    "named alone is opened with the EDIT.bin of its folder, an EDIT.bin alone\n"
    "with the one Master League save of its folder.\n"
    "--screenshot renders the window after start-up and the loads into FILE.png\n"
    "and exits (no display needed): status 0, or 1 when a file named is refused\n"
    "(the reason on standard error) or the picture cannot be written.\n";

const char kVersion[] = "gaffer " GAFFER_VERSION;

ParsedArguments ParseArguments(std::span<const char* const> arguments) {
    const platform::ui::CommandLineOption kOptions[] = {
        {{"h", "help"}, ""},
        {{"version"}, ""},
        {{"screenshot"}, "FILE.png"},
    };
    const platform::ui::ParsedCommandLine line =
        platform::ui::ParseCommandLine(kOptions, arguments);
    ParsedArguments parsed;
    auto fail = [&parsed](std::string error) {
        parsed.action = ParsedArguments::Action::kUsageError;
        parsed.error = std::move(error);
        return parsed;
    };
    if (!line.ok) {
        return fail(line.error);
    }
    if (line.IsSet("help")) {
        parsed.action = ParsedArguments::Action::kHelp;
        return parsed;
    }
    if (line.IsSet("version")) {
        parsed.action = ParsedArguments::Action::kVersion;
        return parsed;
    }
    const std::vector<std::u16string> screenshot = line.Values("screenshot");
    if (screenshot.size() > 1) {
        return fail("--screenshot takes one file name");
    }
    if (!screenshot.empty()) {
        parsed.options.screenshot = screenshot.front();
    }
    parsed.options.files = line.positional;
    return parsed;
}

bool OpenStartupFiles(CEditorDlg& dialog, const std::vector<std::u16string>& files) {
    return dialog.OpenFiles(files, true);
}

}  // namespace editor

CEditorApp::CEditorApp(editor::EditorOptions options) : options_(std::move(options)) {}

BOOL CEditorApp::InitInstance() {
    CEditorDlg dialog;
    m_pMainWnd = &dialog;
    if (options_.screenshot) {
        // Nothing is left to do once the picture is written (no edit can be
        // made, so none waits to be kept): taking the window's controls down
        // one by one would cost a tenth of the run.
        platform::ui::EndProgram(RunScreenshot(dialog));
    } else {
        // Once the window is up, so that a failed load's message stands over it.
        const std::vector<std::u16string> files = options_.files;
        platform::ui::PostTask([&dialog, files] {
            // Kept commits the user opens again take the place of the files named.
            if (const auto kept = editor::TellOfUnsavedEdits(dialog)) {
                dialog.ReopenKept(*kept);
                return;
            }
            editor::OpenStartupFiles(dialog, files);
        });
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
    const std::string path = platform::ShownPathUtf8(*options_.screenshot);
    dialog.Create();
    if (dialog.GetEndResult()) {
        std::fprintf(stderr, "gaffer: the window could not start; no screenshot written\n");
        return 1;
    }
    dialog.CenterWindow();
    dialog.ShowWindow(SW_SHOW);
    // The picture is written either way: it shows the window as a refusal left it.
    const bool opened = editor::OpenStartupFiles(dialog, options_.files);
    if (!platform::ui::SaveWindowImage(dialog, *options_.screenshot)) {
        std::fprintf(stderr, "gaffer: cannot write the screenshot to %s\n", path.c_str());
        return 1;
    }
    return opened ? 0 : 1;
}
