// The commands on Win32: a message filter hook sees each key message the
// dialog manager is handed (IsDialogMessage asks it first, in the modal
// loop as everywhere) and runs the command of a chord held over the
// dialog; a subclass of the dialog's window opens the context menu on the
// WM_CONTEXTMENU that a right click sends (controls without a menu of their
// own pass it to their parent) and runs the entries of the system menu.

#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"

namespace platform::ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x67616666;  // "gaff"

// What one dialog has installed: made by InstallCommands, found again by window handle, and
// dropped by Uninstall when that window is destroyed.
struct Installed {
    HWND hwnd = nullptr;
    CDialog* dialog = nullptr;
    // A view, not a copy: the array behind it must outlive the dialog's window, since the hook,
    // the menus and the subclass all read it.
    std::span<const MenuCommand> commands;
    std::function<bool(UINT)> enabled;

    // An empty function means that every command is enabled. The answer is asked for anew at each
    // use, not stored, so it follows the dialog's current state.
    bool Allows(UINT id) const { return !enabled || enabled(id); }
};

// The entries are held by pointer so that an Installed keeps its address while the vector grows or
// shrinks; Find hands that address out. There is no lock, so this belongs to the one thread that
// runs the dialogs.
std::vector<std::unique_ptr<Installed>>& Registry() {
    static std::vector<std::unique_ptr<Installed>> installed;
    return installed;
}

// One hook serves all the dialogs: the first InstallCommands sets it and the last Uninstall takes
// it away. Null means that none is set.
HHOOK& Hook() {
    static HHOOK hook = nullptr;
    return hook;
}

Installed* Find(HWND root) {
    for (const auto& entry : Registry()) {
        if (entry->hwnd == root) {
            return entry.get();
        }
    }
    return nullptr;
}

// GetKeyState is negative while a key is down. It gives the state as of the message being handled,
// not of this instant, so a chord typed quickly is still read as it was pressed.
unsigned HeldModifiers() {
    unsigned held = 0;
    if (::GetKeyState(VK_CONTROL) < 0) {
        held |= kChordControl;
    }
    if (::GetKeyState(VK_SHIFT) < 0) {
        held |= kChordShift;
    }
    if (::GetKeyState(VK_MENU) < 0) {
        held |= kChordAlt;
    }
    return held;
}

// An edit field that takes typing keeps its own chords (Ctrl+Z undoes its
// typing), as on the other backend.
bool KeepsOwnChords(HWND focus) {
    // A longer class name is cut to 15 characters, which still cannot equal "Edit"; if the call
    // fails, the name stays empty and the window counts as no edit field.
    wchar_t name[16] = {};
    ::GetClassNameW(focus, name, static_cast<int>(std::size(name)));
    return ::lstrcmpiW(name, L"Edit") == 0 &&
           (::GetWindowLongPtrW(focus, GWL_STYLE) & ES_READONLY) == 0;
}

// The modifiers must match exactly: with a chord of Ctrl+Z, holding Ctrl+Shift and pressing Z
// finds nothing. If two commands share a chord, the earlier one in the list wins.
const MenuCommand* CommandOfChord(const Installed& installed, WPARAM key, unsigned held) {
    for (const MenuCommand& command : installed.commands) {
        for (const KeyChord& chord : command.chords) {
            if (static_cast<WPARAM>(chord.key) == key && chord.modifiers == held) {
                return &command;
            }
        }
    }
    return nullptr;
}

// Returning 1 tells IsDialogMessage that the message is dealt with, so the control never sees the
// key; everything else goes on to the next hook.
LRESULT CALLBACK FilterKeys(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // WM_SYSKEYDOWN is what a key sends while Alt is held, so chords with Alt need it as well as
    // WM_KEYDOWN.
    if (code == MSGF_DIALOGBOX && msg != nullptr &&
        (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
        // The message is addressed to the control with the focus; the commands are registered
        // under the top-level window above it.
        Installed* installed = Find(::GetAncestor(msg->hwnd, GA_ROOT));
        if (installed != nullptr && !KeepsOwnChords(msg->hwnd)) {
            if (const MenuCommand* command =
                    CommandOfChord(*installed, msg->wParam, HeldModifiers())) {
                // The key is swallowed even when its command is disabled, so it does not fall
                // through to the control with another meaning. Nothing of installed is touched
                // after OnCommand: the command may destroy the window, and its entry goes with it.
                if (installed->Allows(command->id)) {
                    installed->dialog->OnCommand(command->id, BN_CLICKED);
                }
                return 1;
            }
        }
    }
    return ::CallNextHookEx(Hook(), code, wParam, lParam);
}

// Unit by unit, with no conversion: wchar_t is a UTF-16 unit on Windows, as char16_t is.
std::wstring Wide(const std::u16string& text) {
    return {text.begin(), text.end()};
}

UINT EntryFlags(UINT flags, bool enabled) {
    return flags | static_cast<UINT>(enabled ? MF_ENABLED : MF_GRAYED);
}

// Used for both the context menu and the system menu, so the two show the same entries in the same
// order. Whether an entry is grayed is settled here, once; the system menu, which lives on, is
// brought up to date at WM_INITMENUPOPUP.
void AppendEntries(HMENU menu, const Installed& installed) {
    for (const MenuCommand& command : installed.commands) {
        if (command.separatorBefore) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        ::AppendMenuW(menu, EntryFlags(MF_STRING, installed.Allows(command.id)), command.id,
                      Wide(MenuEntryText(command)).c_str());
    }
}

std::vector<testing::ShownMenuEntry> Entries(HMENU menu) {
    std::vector<testing::ShownMenuEntry> entries;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Filled in afresh for each entry, because GetMenuItemInfoW overwrites cch with the length
        // it found. Texts beyond 127 characters are cut.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        wchar_t text[128] = {};
        info.dwTypeData = text;
        info.cch = static_cast<UINT>(std::size(text));
        if (::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) == 0 ||
            (info.fType & MFT_SEPARATOR) != 0) {
            continue;
        }
        entries.push_back(
            {std::u16string(text, text + ::lstrlenW(text)), (info.fState & MFS_GRAYED) == 0});
    }
    return entries;
}

// The command id of the index-th entry that is not a separator, or 0.
UINT EntryId(HMENU menu, int index) {
    // Separators are passed over without being counted, as in Entries, so an index into that list
    // leads to the same entry here. In a menu of A, a separator and B, index 1 is reached at
    // position 2 and gives B's id. A grayed entry gives 0, as does an index that matches nothing,
    // such as -1.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0, seen = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1)) {
            continue;
        }
        if (seen++ == index) {
            return (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0
                       ? 0
                       : id;
        }
    }
    return 0;
}

void ShowContextMenu(HWND hwnd, const Installed& installed, LPARAM at) {
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    AppendEntries(menu, installed);
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {
        // From the keyboard: at the window's top left corner.
        RECT r{};
        ::GetWindowRect(::GetFocus() != nullptr ? ::GetFocus() : hwnd, &r);
        point = {r.left, r.top};
    }
    UINT id = 0;
    // With a chooser installed by a test no menu is shown, since TrackPopupMenu would wait for a
    // user; the chooser's index is turned into an id instead.
    if (testing::HasMenuChooser()) {
        id = EntryId(menu, testing::ChooseFromMenu(Entries(menu)));
    } else {
        // With TPM_RETURNCMD the chosen id comes back as the result, 0 if the menu was dismissed,
        // and no WM_COMMAND is sent; the command is run below.
        id = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x,
                                                point.y, 0, hwnd, nullptr));
    }
    ::DestroyMenu(menu);
    if (id != 0 && installed.Allows(id)) {
        installed.dialog->OnCommand(id, BN_CLICKED);
    }
}

const MenuCommand* CommandOfId(const Installed& installed, UINT id) {
    const auto it = std::find_if(installed.commands.begin(), installed.commands.end(),
                                 [id](const MenuCommand& c) { return c.id == id; });
    return it != installed.commands.end() ? &*it : nullptr;
}

// Runs from WM_NCDESTROY. Any Installed pointer for this window is dead afterwards.
void Uninstall(HWND hwnd) {
    auto& registry = Registry();
    std::erase_if(registry, [hwnd](const auto& entry) { return entry->hwnd == hwnd; });
    if (registry.empty() && Hook() != nullptr) {
        ::UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
}

LRESULT CALLBACK DialogSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    Installed* installed = Find(hwnd);
    if (installed != nullptr) {
        switch (message) {
            // Returning here keeps the message from the default handling, which could pass it on
            // to a parent.
            case WM_CONTEXTMENU:
                ShowContextMenu(hwnd, *installed, lParam);
                return 0;
            case WM_INITMENUPOPUP:
                // The entries were added once, at installation, so their grayed state is refreshed
                // each time the system menu is about to open.
                if (HIWORD(lParam) != 0) {  // the system menu
                    for (const MenuCommand& command : installed->commands) {
                        ::EnableMenuItem(reinterpret_cast<HMENU>(wParam), command.id,
                                         EntryFlags(MF_BYCOMMAND, installed->Allows(command.id)));
                    }
                }
                break;
            // The system uses the low four bits of wParam itself, so they are masked off before
            // the lookup. A command in the system menu therefore needs an id with those bits
            // clear: 0x0120 is found, while 0x0123 would be looked up as 0x0120. Ids that are no
            // command of ours, such as SC_CLOSE, go on to the default handling.
            case WM_SYSCOMMAND:
                if (const MenuCommand* command =
                        CommandOfId(*installed, static_cast<UINT>(wParam & 0xFFF0))) {
                    if (installed->Allows(command->id)) {
                        installed->dialog->OnCommand(command->id, BN_CLICKED);
                    }
                    return 0;
                }
                break;
            // The last message a window gets. It is still passed on below, which uses only the
            // handle and not the entry just erased.
            case WM_NCDESTROY:
                ::RemoveWindowSubclass(hwnd, &DialogSubclass, kSubclassId);
                Uninstall(hwnd);
                break;
            default:
                break;
        }
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

// The dialog's window must exist already, and the call must come from the thread that owns it, as
// both the hook and the subclass are tied to that thread. A second call for the same window
// changes nothing: the first commands stay.
void InstallCommands(CDialog& dialog, std::span<const MenuCommand> commands,
                     std::function<bool(UINT id)> enabled) {
    HWND hwnd = HwndOf(&dialog);
    if (hwnd == nullptr || Find(hwnd) != nullptr) {
        return;
    }
    auto installed = std::make_unique<Installed>();
    installed->hwnd = hwnd;
    installed->dialog = &dialog;
    installed->commands = commands;
    installed->enabled = std::move(enabled);
    if (Hook() == nullptr) {
        Hook() = ::SetWindowsHookExW(WH_MSGFILTER, &FilterKeys, nullptr, ::GetCurrentThreadId());
    }
    // FALSE asks for the window's own copy of the system menu, which may be changed without
    // touching other windows.
    if (HMENU system = ::GetSystemMenu(hwnd, FALSE)) {
        ::AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendEntries(system, *installed);
    }
    // Registered before the subclass is set, so the subclass finds the entry from its first
    // message on. installed is empty from here.
    Registry().push_back(std::move(installed));
    ::SetWindowSubclass(hwnd, &DialogSubclass, kSubclassId, 0);
}

}  // namespace platform::ui

namespace platform::ui::testing {

// Sends the message that precedes the menu's opening, with the high word that marks the system
// menu, so that the grayed states are current. Then it keeps the last entries, one per command:
// with 7 entries and 2 commands, the last 2.
std::vector<ShownMenuEntry> SystemMenuEntries(CWnd& dialog) {
    HWND hwnd = HwndOf(&dialog);
    const Installed* installed = hwnd != nullptr ? Find(hwnd) : nullptr;
    HMENU system = installed != nullptr ? ::GetSystemMenu(hwnd, FALSE) : nullptr;
    if (system == nullptr) {
        return {};
    }
    ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system), MAKELPARAM(0, 1));
    std::vector<ShownMenuEntry> all = Entries(system);
    // The platform's own entries come first; the commands' close the menu.
    const std::size_t ours = installed->commands.size();
    return all.size() < ours
               ? std::vector<ShownMenuEntry>()
               : std::vector<ShownMenuEntry>(all.end() - static_cast<long>(ours), all.end());
}

// The index counts commands, without separators. True says that the message was sent, not that the
// command ran: a disabled one is ignored by the subclass.
bool ChooseSystemMenuEntry(CWnd& dialog, int index) {
    HWND hwnd = HwndOf(&dialog);
    const Installed* installed = hwnd != nullptr ? Find(hwnd) : nullptr;
    if (installed == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= installed->commands.size()) {
        return false;
    }
    ::SendMessageW(hwnd, WM_SYSCOMMAND, installed->commands[static_cast<std::size_t>(index)].id, 0);
    return true;
}

}  // namespace platform::ui::testing
