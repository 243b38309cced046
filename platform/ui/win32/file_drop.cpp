// Dropped files on Win32: the window accepts them (WS_EX_ACCEPTFILES, which
// the shell looks for from the window under the drop up to its top-level
// window) and a subclass of it reads the WM_DROPFILES that is posted.

#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <memory>
#include <vector>

#include "platform/ui/file_drop.h"

namespace platform::ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x64726f70;  // "drop"

using Dropped = std::function<void(const std::vector<std::u16string>&)>;

std::vector<std::u16string> DroppedFiles(HDROP drop) {
    std::vector<std::u16string> files;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        path.resize(::DragQueryFileW(drop, i, path.data(), length + 1));
        files.emplace_back(path.begin(), path.end());
    }
    return files;
}

LRESULT CALLBACK DropSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                              UINT_PTR /*id*/, DWORD_PTR data) {
    auto* dropped = reinterpret_cast<Dropped*>(data);
    switch (message) {
        case WM_DROPFILES: {
            auto* drop = reinterpret_cast<HDROP>(wParam);
            const std::vector<std::u16string> files = DroppedFiles(drop);
            ::DragFinish(drop);
            if (!files.empty()) {
                (*dropped)(files);
            }
            return 0;
        }
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(hwnd, &DropSubclass, kSubclassId);
            delete dropped;
            break;
        default:
            break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void AcceptDroppedFiles(CWnd& window, Dropped dropped) {
    HWND hwnd = HwndOf(&window);
    if (hwnd == nullptr) {
        return;
    }
    auto* handler = new Dropped(std::move(dropped));
    if (::SetWindowSubclass(hwnd, &DropSubclass, kSubclassId,
                            reinterpret_cast<DWORD_PTR>(handler)) == 0) {
        delete handler;
        return;
    }
    ::DragAcceptFiles(hwnd, TRUE);
}

}  // namespace platform::ui
