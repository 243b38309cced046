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

std::u16string FullPath(const std::u16string& file) {
    if (platform::IsAbsolutePath(file)) {
        return file;
    }
    const auto folder = platform::WorkingDirectory();
    if (!folder) {
        return file;
    }
    return *folder + platform::kPathSeparator + file;
}

using Command = void (CEditorDlg::*)();

struct StartupOpen {
    Command command;
    std::u16string file;
};

bool IsMasterLeagueSave(const std::u16string& file) {
    const platform::FileProbe probe = platform::ProbeFile(file);
    return probe.exists && probe.regular && probe.size == savedata::ml::kFileSize;
}

std::optional<std::u16string> EditBinBeside(const std::u16string& save) {
    const auto cut = save.find_last_of(platform::kPathSeparators);
    const std::u16string edit =
        save.substr(0, cut == std::u16string::npos ? 0 : cut + 1) + u"EDIT.bin";
    const platform::FileProbe probe = platform::ProbeFile(edit);
    return probe.exists && probe.regular ? std::optional(edit) : std::nullopt;
}

// Which open command gets which file. A save alone goes to the save's own
// command, which asks for EDIT.bin first when its folder has none.
std::vector<StartupOpen> StartupOpens(const std::vector<std::u16string>& files) {
    std::vector<StartupOpen> opens;
    if (files.size() == 1 && IsMasterLeagueSave(FullPath(files[0]))) {
        const std::u16string save = FullPath(files[0]);
        if (const auto edit = EditBinBeside(save))
            opens.push_back({&CEditorDlg::OnOpenEdit, *edit});
        opens.push_back({&CEditorDlg::OnOpenML, save});
        return opens;
    }
    constexpr Command kCommands[] = {&CEditorDlg::OnOpenEdit, &CEditorDlg::OnOpenML};
    for (std::size_t i = 0; i < files.size() && i < std::size(kCommands); ++i)
        opens.push_back({kCommands[i], FullPath(files[i])});
    return opens;
}

bool Loaded(const CEditorDlg& dialog, const StartupOpen& open) {
    const CSaveData* data = dialog.GetSaveData();
    if (data == nullptr)
        return false;
    const std::u16string* path =
        open.command == &CEditorDlg::OnOpenEdit ? data->GetEditPath() : data->GetMLPath();
    return path != nullptr && *path == open.file;
}

}  // namespace

const char kUsage[] =
    "usage: gaffer [EDIT.bin [ML.bin]]\n"
    "       gaffer ML.bin\n"
    "       gaffer --screenshot FILE.png [EDIT.bin [ML.bin]]\n"
    "       gaffer --help | --version\n"
    "\n"
    "Opens the editor window; files named are opened at start-up as if chosen\n"
    "in the open dialogs (EDIT.bin first, then a Master League save). A save\n"
    "named alone is opened with the EDIT.bin of its folder.\n"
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
    if (!line.ok)
        return fail(line.error);
    if (line.IsSet("help")) {
        parsed.action = ParsedArguments::Action::kHelp;
        return parsed;
    }
    if (line.IsSet("version")) {
        parsed.action = ParsedArguments::Action::kVersion;
        return parsed;
    }
    const std::vector<std::u16string> screenshot = line.Values("screenshot");
    if (screenshot.size() > 1)
        return fail("--screenshot takes one file name");
    if (!screenshot.empty())
        parsed.options.screenshot = screenshot.front();
    if (line.positional.size() > 2)
        return fail("at most two files: EDIT.bin and a Master League save");
    parsed.options.files = line.positional;
    return parsed;
}

bool OpenStartupFiles(CEditorDlg& dialog, const std::vector<std::u16string>& files) {
    bool all = true;
    for (const StartupOpen& open : StartupOpens(files)) {
        PresetFilePrompter answer(platform::ui::CurrentPrompter(), open.file);
        platform::ui::ScopedPrompter scope(answer);
        (dialog.*open.command)();
        all = Loaded(dialog, open) && all;
    }
    return all;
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
