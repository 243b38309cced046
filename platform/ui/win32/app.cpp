#include "platform/ui/win32/win32.h"
// win32.h first: see there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_file.h"
#include "platform/ui/app.h"
#include "platform/ui/app_native.h"
#include "platform/ui/prompter.h"
#include "platform/ui/win32/app_start.h"
#include "platform/ui/win32/capture.h"
#include "platform/ui/win32/dialog_view.h"
#include "platform/ui/win32/wnd_host.h"
#include "platform/ui/wnd.h"

namespace {

// Work posted for the message loop. A thread message would be lost in the
// loops that are not ours (a message box's, a file dialog's, a menu's): they
// dispatch only what is addressed to a window. So each task is a message to
// a message-only window of the backend's own, which every loop of the thread
// dispatches; the work itself waits in a queue, in the order posted.
class TaskWindow {
  public:
    static TaskWindow& Instance() {
        static TaskWindow window;
        return window;
    }

    void Post(std::function<void()> work) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(work));
        }
        if (hwnd_ == nullptr || ::PostMessageW(hwnd_, kRunTask, 0, 0) == 0) {
            // Without the window nothing would ever run the work: drop it
            // rather than run it now, in the middle of the caller's step.
            const std::lock_guard<std::mutex> lock(mutex_);
            tasks_.pop_back();
        }
    }

  private:
    static constexpr UINT kRunTask = WM_APP + 1;

    TaskWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TaskWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassExW(&windowClass);
        hwnd_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    }

    // One task a message: a task that runs a modal loop lets the ones after
    // it run inside that loop, as they would in the main one.
    void RunNext() {
        std::function<void()> work;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (tasks_.empty()) {
                return;
            }
            work = std::move(tasks_.front());
            tasks_.pop_front();
        }
        work();
    }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kRunTask) {
            Instance().RunNext();
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static constexpr const wchar_t* kClassName = L"GafferTaskWindow";
    HWND hwnd_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

// What is waiting for the windows is handled (texts, layouts, selections,
// posted work) before the picture is taken, as a turn of the loop would. A
// window that keeps posting to itself cannot hold the picture back forever.
void HandlePendingMessages() {
    constexpr int kMostMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMostMessages &&
                    ::PeekMessageW(&msg, nullptr, 0, 0,
                                   PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE) != 0;
         ++i) {
        if (msg.message == WM_QUIT) {
            // The loop it was meant for still has to see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool WriteBytes(const std::u16string& path, const std::vector<std::uint8_t>& bytes) {
    const auto* name = reinterpret_cast<const wchar_t*>(path.c_str());
    HANDLE file = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
        written == bytes.size();
    const bool closed = ::CloseHandle(file) != 0;
    if (!ok || !closed) {
        // Half a picture is no picture.
        ::DeleteFileW(name);
        return false;
    }
    return true;
}

}  // namespace

namespace platform::ui {

void EnsureApplication() {
    static const bool started = [] {
        // The controls of today (the manifest asks for version 6) for every
        // class the dialogs use.
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
        ::InitCommonControlsEx(&controls);
        InstallFileChooserBridge();
        return true;
    }();
    (void)started;
}

// Nothing to switch on Windows: every program has a desktop to make its
// windows on, and the picture is painted into memory whether or not the
// window is seen, so a screenshot needs no display of its own.
void UseOffscreenPlatform() {}

void PostTask(std::function<void()> work) {
    EnsureApplication();
    TaskWindow::Instance().Post(std::move(work));
}

bool SaveWindowImage(CWnd& wnd, const std::u16string& pngPath) {
    HWND hwnd = HwndOf(&wnd);
    if (hwnd == nullptr) {
        return false;
    }
    HandlePendingMessages();
    const WholeContentShown whole(hwnd);
    HandlePendingMessages();
    const std::optional<CapturedImage> image = CaptureClient(hwnd);
    if (!image || image->width <= 0 || image->height <= 0) {
        return false;
    }
    std::vector<std::uint8_t> png;
    try {
        png = platform::EncodePng(image->width, image->height, image->argb);
    } catch (const std::exception&) {
        return false;
    }
    return WriteBytes(pngPath, png);
}

}  // namespace platform::ui

// The arguments are the program's own to read (the system keeps its command
// line); nothing of the platform takes options from them.
void platform::ui::native::StartApplication(int /*argc*/, char** /*argv*/) {
    EnsureApplication();
}

std::u16string AfxGetAppName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) {
            return u"gaffer";
        }
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return std::u16string(reinterpret_cast<const char16_t*>(name.data()), name.size());
}
