#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/app.h"
#include "platform/ui/app_native.h"
#include "platform/ui/prompter.h"
#include "platform/ui/win32/app_start.h"
#include "platform/ui/win32/wnd_host.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

namespace {

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// A dialog is owned by the top-level window of the control that asks.
HWND OwnerWindow(CWnd* owner) {
    HWND hwnd = HwndOf(owner);
    return hwnd != nullptr ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
}

// The answer that commits to nothing, for a box the system could not show.
int DeclinedAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        default:
            return IDOK;
    }
}

// The filter as the dialog takes it: display and pattern, each ended by a
// NUL, and one more NUL after the last pair.
std::u16string FilterList(const std::vector<FileFilter>& filters) {
    std::u16string list;
    for (const FileFilter& f : filters) {
        list += f.display;
        list += u'\0';
        list += f.pattern;
        list += u'\0';
    }
    list += u'\0';
    return list;
}

// A web address the shell may be handed: http or https with a host, and
// nothing in it a browser would not take as typed (spaces, controls).
bool IsWebAddress(std::u16string_view address) {
    std::u16string_view rest;
    for (const std::u16string_view scheme : {u"http://", u"https://"}) {
        if (address.size() < scheme.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            const char16_t c = address[i];
            same = same && (c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c) == scheme[i];
        }
        if (same) {
            rest = address.substr(scheme.size());
            break;
        }
    }
    if (rest.empty()) {
        return false;
    }
    for (const char16_t c : address) {
        if (c <= u' ' || c == u'\x7F') {
            return false;
        }
    }
    std::u16string_view authority = rest.substr(0, rest.find_first_of(u"/?#"));
    if (const std::size_t at = authority.rfind(u'@'); at != std::u16string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    const std::u16string_view host = authority.substr(0, authority.find(u':'));
    return !host.empty();
}

class Win32Prompter : public Prompter {
  public:
    int MessageBox(CWnd* owner, std::u16string_view text, std::u16string_view caption,
                   UINT type) override {
        EnsureApplication();
        const std::u16string body(text);
        const std::u16string title(caption);
        const int answer = ::MessageBoxW(OwnerWindow(owner), Wide(body), Wide(title), type);
        return answer == 0 ? DeclinedAnswer(type) : answer;
    }

    std::optional<std::u16string> ChooseFile(CWnd* owner,
                                             const FileDialogRequest& request) override {
        EnsureApplication();
        const std::vector<FileFilter> filters = ParseFileFilter(request.filter);
        const std::size_t cut = request.initialPath.find_last_of(u"\\/");
        const std::u16string folder =
            cut == std::u16string::npos ? std::u16string() : request.initialPath.substr(0, cut);
        // A pattern for a name ("ML*.bin") stays in the name field, where
        // the dialog takes it to list only the files it matches.
        const std::u16string name =
            cut == std::u16string::npos ? request.initialPath : request.initialPath.substr(cut + 1);
        const std::u16string filterList = FilterList(filters);
        const std::u16string title = request.title;
        const std::u16string extension = request.defaultExtension;

        // Room for the longest path the system takes.
        std::u16string file(32768, u'\0');
        name.copy(file.data(), std::min(name.size(), file.size() - 1));

        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = OwnerWindow(owner);
        dialog.lpstrFilter = filters.empty() ? nullptr : Wide(filterList);
        dialog.nFilterIndex = 1;
        dialog.lpstrFile = reinterpret_cast<wchar_t*>(file.data());
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrInitialDir = folder.empty() ? nullptr : Wide(folder);
        dialog.lpstrTitle = title.empty() ? nullptr : Wide(title);
        dialog.lpstrDefExt = extension.empty() ? nullptr : Wide(extension);
        // The working folder stays where the program was started: the
        // settings file and the language files are looked for there.
        dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
        dialog.Flags |= request.open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
        const BOOL chosen =
            request.open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
        if (chosen == 0) {
            return std::nullopt;
        }
        file.resize(file.find(u'\0'));
        if (file.empty()) {
            return std::nullopt;
        }
        return file;
    }

    bool OpenAddress(CWnd* owner, std::u16string_view address) override {
        EnsureApplication();
        // The shell's "open" runs whatever a text names; only web addresses
        // are handed on.
        if (!IsWebAddress(address)) {
            return false;
        }
        const std::u16string target(address);
        // The control that asks owns the shell's messages, as the link's
        // own call does.
        const HINSTANCE done =
            ::ShellExecuteW(HwndOf(owner), L"open", Wide(target), nullptr, nullptr, SW_SHOW);
        // Values above 32 are success; below are error codes.
        return reinterpret_cast<INT_PTR>(done) > 32;
    }
};

}  // namespace

Prompter& ToolkitPrompter() {
    static Win32Prompter win32Prompter;
    return win32Prompter;
}

namespace native {

CWnd* ActiveWindow() {
    return HandlerOf(::GetActiveWindow());
}

}  // namespace native

}  // namespace platform::ui
