// The edit filter on Win32: a subclass of the edit control compares its
// text before and after each message through which the user changes it,
// and puts a refused change back.

#include "platform/ui/win32/wnd_host.h"
// (win32.h first, through the above: see there.)
#include <string>

#include "platform/ui/edit.h"
#include "platform/ui/edit_filter.h"

namespace platform::ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x66696c74;  // "filt"

// Owned by the subclass: FilterEditText makes it and passes its pointer as the subclass data, and
// FilterSubclass frees it when the window goes. Both functions must be callable.
struct Filter {
    std::function<bool(std::u16string_view)> accepts;
    std::function<void()> refused;
};

// WM_SETTEXT is not among them, so text the program sets passes unasked, and putting the old text
// back does not come round to the filter again.
bool ChangesText(UINT message) {
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR:
        case WM_IME_COMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_KEYDOWN:  // Delete
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
            return true;
        default:
            return false;
    }
}

std::u16string TextOf(HWND hwnd) {
    const int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), length + 1)));
    return {text.begin(), text.end()};
}

LRESULT CALLBACK FilterSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR data) {
    auto* filter = reinterpret_cast<Filter*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, &FilterSubclass, kSubclassId);
        // WM_NCDESTROY is the last message a window gets, so no later call can reach the freed
        // filter.
        delete filter;
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    if (!ChangesText(message)) {
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // Text and selection are read before the control acts: afterwards there would be nothing to go
    // back to.
    const std::u16string before = TextOf(hwnd);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    const std::u16string after = TextOf(hwnd);
    // If digits alone are accepted, typing x after "12" gives "12x", which is refused and "12" put
    // back. An arrow key leaves the text equal, so accepts is not asked.
    if (after != before && !filter->accepts(after)) {
        const std::wstring old(before.begin(), before.end());
        ::SetWindowTextW(hwnd, old.c_str());
        ::SendMessageW(hwnd, EM_SETSEL, start, end);
        filter->refused();
    }
    return result;
}

}  // namespace

void FilterEditText(CEdit& edit, std::function<bool(std::u16string_view)> accepts,
                    std::function<void()> refused) {
    HWND hwnd = HwndOf(&edit);
    if (hwnd == nullptr) {
        return;
    }
    auto* filter = new Filter{std::move(accepts), std::move(refused)};
    if (::SetWindowSubclass(hwnd, &FilterSubclass, kSubclassId,
                            reinterpret_cast<DWORD_PTR>(filter)) == 0) {
        // Without the subclass no WM_NCDESTROY would come to free it.
        delete filter;
    }
}

}  // namespace platform::ui
