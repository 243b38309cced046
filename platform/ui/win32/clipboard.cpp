// The platform's clipboard as CF_UNICODETEXT, with its CR LF line ends. The
// clipboard is one for the whole session: another program may hold it open
// for a moment, so taking it is tried a few times before it fails.

#include "platform/ui/win32/wnd_host.h"
// wnd_host.h (and so win32.h) first: see there.
#include <cstring>

#include "platform/ui/clipboard.h"

namespace platform::ui {

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenPauseMs = 20;

bool OpenFor(CWnd* owner) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (::OpenClipboard(HwndOf(owner)) != 0) {
            return true;
        }
        ::Sleep(kOpenPauseMs);
    }
    return false;
}

std::u16string WithCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            out += u'\r';
        }
        out += text[i];
    }
    return out;
}

std::u16string WithoutCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool SetClipboardText(CWnd* owner, std::u16string_view text) {
    const std::u16string native = WithCrLf(text);
    const std::size_t bytes = (native.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    void* locked = ::GlobalLock(memory);
    if (locked == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(locked, native.c_str(), bytes);
    ::GlobalUnlock(memory);
    if (!OpenFor(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    // Once set, the memory is the clipboard's.
    const bool set = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!set) {
        ::GlobalFree(memory);
    }
    return set;
}

std::optional<std::u16string> GetClipboardText(CWnd* owner) {
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT) == 0 || !OpenFor(owner)) {
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    if (HANDLE memory = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(::GlobalLock(memory))) {
            // The memory may be larger than its text: the text ends at its first null.
            const std::size_t most = ::GlobalSize(memory) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < most && units[length] != u'\0') {
                ++length;
            }
            text = WithoutCrLf(std::u16string_view(units, length));
            ::GlobalUnlock(memory);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace platform::ui
