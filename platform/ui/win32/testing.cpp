/*
 * Drives real Win32 windows from tests: it sends them mouse, key and command messages, captures
 * what they paint, and measures whether their text fits. Mouse input is sent straight to the
 * window's procedure, so its handler has returned when the call does, and the real pointer does
 * not move. Key input goes through the dialog manager first, to whichever window has the focus,
 * and the characters it posts are drained at once. Press, Release and MouseMove share one flag for
 * the held left button. What a window posts to itself waits for ProcessEvents, which some of the
 * calls run before they return.
 */
#include "platform/ui/win32/capture.h"
// capture.h first: it brings the platform's headers.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/png_file.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/listbox.h"
#include "platform/ui/testing.h"
#include "platform/ui/win32/app_start.h"
#include "platform/ui/win32/dialog_view.h"
#include "platform/ui/win32/gdi_objects.h"
#include "platform/ui/win32/wnd_host.h"

namespace platform::ui::testing {

namespace {

// Null while the CWnd has no window; the callers test for it and then do nothing or return an
// empty result.
HWND Hwnd(const CWnd& wnd) {
    EnsureApplication();
    return HwndOf(&wnd);
}

// COLORREF keeps red in its lowest byte, ARGB keeps blue there, so the outer two colours change
// places: RGB(0x12, 0x34, 0x56) is 0x00563412 and becomes 0xFF123456. Alpha is set to opaque, as a
// COLORREF carries none.
std::vector<std::uint32_t> ToArgb(const Image& image) {
    std::vector<std::uint32_t> argb;
    argb.reserve(image.pixels.size());
    for (const COLORREF c : image.pixels) {
        argb.push_back(0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) |
                       (std::uint32_t{GetGValue(c)} << 8) | std::uint32_t{GetBValue(c)});
    }
    return argb;
}

bool WritePng(const std::filesystem::path& path, int width, int height,
              std::span<const std::uint32_t> argb) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    std::vector<std::uint8_t> png;
    // Encoded before the file is opened, so that a failure here leaves an existing file as it was
    // instead of emptied.
    try {
        png = platform::EncodePng(width, height, argb);
    } catch (const std::exception&) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed before the state is read: the last bytes may be written out only now, and a full disk
    // would otherwise go unnoticed.
    out.close();
    return static_cast<bool>(out);
}

// Each coordinate goes through a signed 16-bit value, so points left of or above the window
// survive: (-1, 5) packs to 0x0005FFFF, which a handler reading signed words takes as -1 and 5.
LPARAM PointParam(CPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)),
                      static_cast<WORD>(static_cast<short>(p.y)));
}

WPARAM MouseKeys(unsigned modifiers) {
    WPARAM keys = 0;
    if ((modifiers & kShift) != 0) {
        keys |= MK_SHIFT;
    }
    if ((modifiers & kControl) != 0) {
        keys |= MK_CONTROL;
    }
    return keys;
}

// Whether the left button is held by a Press not yet released: the mouse
// moves in between carry it, as the platform's would.
bool& LeftButtonHeld() {
    // One flag for the whole process, not one per window: a press on one window marks the moves
    // sent to another until a button message clears it.
    static bool held = false;
    return held;
}

CPoint CentreOf(HWND hwnd) {
    RECT r{};
    ::GetClientRect(hwnd, &r);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height: 75 by 23
    // gives the point (37, 11).
    return CPoint(r.right / 2, r.bottom / 2);
}

// The system gives a disabled window no mouse input at all.
bool TakesMouse(HWND hwnd) {
    return hwnd != nullptr && ::IsWindowEnabled(hwnd) != 0;
}

void SendButton(HWND hwnd, UINT message, CPoint at, unsigned modifiers) {
    if (!TakesMouse(hwnd)) {
        return;
    }
    WPARAM keys = MouseKeys(modifiers);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        keys |= MK_LBUTTON;
    }
    // On a button-up message the keys lack MK_LBUTTON, so the same line clears the flag. It is set
    // before the send, so that a MouseMove made while the handler still runs carries the new
    // state.
    LeftButtonHeld() = (keys & MK_LBUTTON) != 0;
    ::SendMessageW(hwnd, message, keys, PointParam(at));
}

// The shift and control keys held, as GetKeyState reports them, for as long
// as the object lives.
class HeldModifiers {
  public:
    explicit HeldModifiers(unsigned modifiers) {
        // With no modifier, or if the state cannot be read, active_ stays false and the destructor
        // leaves the keyboard alone.
        if (modifiers == kNoModifier || ::GetKeyboardState(saved_) == 0) {
            return;
        }
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), std::begin(state));
        const auto hold = [&state](std::initializer_list<int> keys) {
            for (const int key : keys) {
                // The high bit of a key's byte means down. Both the general key and its left-hand
                // one are marked, as a real left Shift or Ctrl would mark them.
                state[key] = 0x80;
            }
        };
        if ((modifiers & kShift) != 0) {
            hold({VK_SHIFT, VK_LSHIFT});
        }
        if ((modifiers & kControl) != 0) {
            hold({VK_CONTROL, VK_LCONTROL});
        }
        active_ = ::SetKeyboardState(state) != 0;
    }
    ~HeldModifiers() {
        if (active_) {
            ::SetKeyboardState(saved_);
        }
    }
    // A copy would put the saved keyboard state back a second time, perhaps over a later change.
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

  private:
    BYTE saved_[256] = {};
    bool active_ = false;
};

// A key message as the loop of the window's dialog handles it: the dialog
// manager first (Tab, Enter, Escape, the arrows between buttons), and what
// it leaves is translated and dispatched to the window.
void Deliver(MSG msg) {
    // IsDialogMessageW wants the dialog itself, not the control the key is meant for, hence the
    // root. When it returns nonzero it has handled the message, and dispatching it again would
    // deliver the key twice.
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (root != nullptr && ::IsDialogMessageW(root, &msg) != 0) {
        return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

// The characters a translated key posted, handled as the loop would.
void DeliverPostedKeys() {
    MSG msg;
    // Takes the key messages of any window of this thread, as the focus may have moved since the
    // key went down. Other messages stay queued for ProcessEvents.
    while (::PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) != 0) {
        Deliver(msg);
    }
}

MSG KeyMessage(HWND hwnd, UINT message, WPARAM key, bool extended) {
    const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    // The layout of a key message's lParam: repeat count 1 in the low word, the scan code in bits
    // 16 to 23, the extended-key flag in bit 24.
    LPARAM flags = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (extended) {
        flags |= LPARAM{1} << 24;
    }
    if (message == WM_KEYUP) {
        // A release says that the key was down before (bit 30) and is now going up (bit 31).
        flags |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = flags;
    msg.time = ::GetTickCount();
    return msg;
}

struct KeyCode {
    Key key;
    WPARAM virtualKey;
    bool extended;
};
// The arrows, Home and End are marked extended, as the separate keys are; without the mark they
// would be those of the number pad. A Key without a row here makes KeyClick do nothing.
constexpr KeyCode kKeyCodes[] = {
    {Key::kEnter, VK_RETURN, false},   {Key::kEscape, VK_ESCAPE, false},
    {Key::kSpace, VK_SPACE, false},    {Key::kTab, VK_TAB, false},
    {Key::kBackspace, VK_BACK, false}, {Key::kUp, VK_UP, true},
    {Key::kDown, VK_DOWN, true},       {Key::kHome, VK_HOME, true},
    {Key::kEnd, VK_END, true},
};

// Keys go where the user's keys go: to the focused window of a top-level
// window, else to the window itself.
HWND KeyTarget(HWND hwnd) {
    // GetFocus knows the focus of the calling thread alone. A focus in some other top-level window
    // is passed over, so the keys still reach the window the test named.
    HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == hwnd || ::IsChild(hwnd, focus) != 0)) {
        return focus;
    }
    return hwnd;
}

// What DrawTextW measures of text in the window's font.
CSize TextExtent(HWND hwnd, const std::u16string& text, UINT format, int width) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return {};
    }
    auto font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    // DT_CALCRECT draws nothing and adjusts this rectangle. On one line the width grows to the
    // text, so 0 will do; with word breaks the width given is what the lines wrap at and the
    // height grows, though a word wider than it still widens the rectangle.
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()),
                &r, format | DT_CALCRECT);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return {r.right - r.left, r.bottom - r.top};
}

std::u16string WindowText(HWND hwnd) {
    // Room for the terminator too. The reported length may exceed the real one, so the text is cut
    // to what was copied.
    std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, u'\0');
    const int got = ::GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()),
                                     static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

// The DrawText format a label's style draws its text with.
UINT LabelFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    // The type is a number in the low bits, not a set of flags, so it is masked and compared
    // whole. Types not named here, SS_LEFT among them, are measured as wrapped text.
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            format |= DT_SINGLELINE;
            break;
        default:
            format |= DT_WORDBREAK;
            break;
    }
    // Without SS_NOPREFIX an ampersand marks the mnemonic and takes no room: "A&B" is as wide as
    // "AB".
    if ((style & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    return format;
}

TextFit MeasureCombo(HWND hwnd, CSize client, int lineHeight) {
    int widest = 0;
    const auto count = static_cast<int>(::SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = ::SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // Negative is the error answer and 0 an empty item; neither can widen the result.
        if (length <= 0) {
            continue;
        }
        std::u16string item(static_cast<std::size_t>(length) + 1, u'\0');
        ::SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(length));
        widest = std::max<int>(widest, TextExtent(hwnd, item, DT_SINGLELINE | DT_NOPREFIX, 0).cx);
    }
    // The field the closed list shows its item in.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The whole client area stands in if the combo box will not describe its parts; otherwise the
    // arrow's share is left out.
    CSize field = client;
    if (::GetComboBoxInfo(hwnd, &info) != 0) {
        field = CSize(info.rcItem.right - info.rcItem.left, info.rcItem.bottom - info.rcItem.top);
    }
    // One line high however many items there are, since the closed list shows one at a time. An
    // empty list needs no room at all.
    return {CSize(widest, count > 0 ? lineHeight : 0), field};
}

// The family a font resolves to. A face the platform substitutes (MS Shell
// Dlg) keeps the asked name as its face; the outline's family names the
// face drawn. A raster face has no outline: its face is its family.
std::string ResolvedFaceName(HFONT font) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, font);
    std::u16string name;
    // With no buffer the call answers the size needed, or 0 for a font without outlines. The names
    // follow the structure in the same block, so the size is larger than the structure alone.
    const UINT size = ::GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICW)) {
        std::vector<std::uint8_t> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (::GetOutlineTextMetricsW(dc, size, metrics) != 0) {
            // Typed as a pointer, but it holds the distance in bytes from the start of the
            // structure. It is checked against the buffer before it is used.
            const auto offset = reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName);
            if (offset > 0 && offset < size) {
                name = reinterpret_cast<const char16_t*>(buffer.data() + offset);
            }
        }
    }
    if (name.empty()) {
        wchar_t face[LF_FACESIZE] = {};
        if (::GetTextFaceW(dc, LF_FACESIZE, face) > 0) {
            name = reinterpret_cast<const char16_t*>(face);
        }
    }
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return platform::Utf16ToUtf8(name);
}

}  // namespace

// The path is UTF-8. It is widened first because a narrow string given to a filesystem path on
// Windows is read in the system's code page, which would garble other letters.
bool Image::SavePng(const std::string& path) const {
    return WritePng(std::filesystem::path(platform::Utf8ToUtf16(path)), width, height,
                    ToArgb(*this));
}

void Show(CWnd& wnd) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    wnd.ShowWindow(SW_SHOW);
    // GetParent answers the owner for an owned popup, so a parent alone does not make a child; the
    // style decides. Top-level windows are brought to the front and activated, children merely
    // shown.
    if (::GetParent(hwnd) == nullptr || (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0) {
        ::SetForegroundWindow(hwnd);
        ::SetActiveWindow(hwnd);
    }
    ::UpdateWindow(hwnd);
    ProcessEvents();
}

void ProcessEvents() {
    EnsureApplication();
    // A window that keeps posting to itself cannot hold a test forever.
    constexpr int kMostMessages = 100000;
    MSG msg;
    // The count is tested before the peek, so reaching the limit does not remove a message that
    // would then be lost.
    for (int i = 0; i < kMostMessages && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != 0; ++i) {
        if (msg.message == WM_QUIT) {
            // The loop it was meant for still has to see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // Stops at once: going on would take the quit message just posted off the queue again.
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void RunSoon(std::function<void()> work) {
    EnsureApplication();
    platform::ui::PostTask(std::move(work));
}

// The image stays empty when there is no window or the capture fails, so callers should look at
// its size before its pixels.
Image Grab(CWnd& wnd) {
    Image out;
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return out;
    }
    // Named, so that it lives until the function returns and is in force during the capture below;
    // an unnamed temporary would be gone by the next line.
    const WholeContentShown whole(hwnd);
    const std::optional<CapturedImage> image = CaptureClient(hwnd);
    if (!image) {
        return out;
    }
    out.width = image->width;
    out.height = image->height;
    out.pixels.reserve(image->argb.size());
    for (const std::uint32_t p : image->argb) {
        out.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return out;
}

// Takes the pixels through a real window and saves what the screen side made of them, rather than
// the input. The image must not hold more pixels than width times height, as the copy goes by the
// number of pixels.
bool ShowPixelsAndSave(const Image& image, const std::u16string& pngPath) {
    EnsureApplication();
    if (image.width <= 0 || image.height <= 0) {
        return false;
    }
    // The pixels as a bitmap a plain label shows (SS_BITMAP).
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    // A negative height means rows from the top down, the order the image has them in; a positive
    // one would show it upside down.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row has no padding, so the rows lie end to end and one copy fills the bitmap.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return false;
    }
    const std::vector<std::uint32_t> argb = ToArgb(image);
    std::copy(argb.begin(), argb.end(), static_cast<std::uint32_t*>(bits));

    // The frame is worked out from the image's size, so that the client area, which is what gets
    // captured, can hold the whole of it.
    RECT frame{0, 0, image.width, image.height};
    constexpr DWORD kStyle = WS_POPUP | SS_BITMAP;
    ::AdjustWindowRectEx(&frame, kStyle, 0, 0);
    HWND window = ::CreateWindowExW(0, L"Static", L"", kStyle, 0, 0, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    bool saved = false;
    if (window != nullptr) {
        ::SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        // A label shows its bitmap at the bitmap's size; the window keeps the image's.
        ::SetWindowPos(window, nullptr, 0, 0, image.width, image.height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Lets the label paint before its client area is captured.
        ProcessEvents();
        if (const std::optional<CapturedImage> shot = CaptureClient(window)) {
            saved = WritePng(std::filesystem::path(pngPath), shot->width, shot->height, shot->argb);
        }
        ::DestroyWindow(window);
    }
    ::DeleteObject(bitmap);
    // The label did not take the bitmap over, so it is deleted here, after the window that showed
    // it is gone.
    return saved;
}

void SetAvailableArea(std::optional<CRect> area) {
    AvailableAreaOverride() = area;
}

CRect ViewArea(const CWnd& dialog) {
    return Hwnd(dialog) != nullptr ? DialogViewArea(dialog) : CRect();
}

CSize ScrollRange(const CWnd& dialog) {
    return Hwnd(dialog) != nullptr ? DialogScrollRange(dialog) : CSize();
}

void ScrollDialog(CWnd& dialog, CPoint to) {
    if (Hwnd(dialog) != nullptr) {
        ScrollDialogTo(dialog, to);
        ProcessEvents();
    }
}

// Plays the system's part when a window moves to a monitor of another DPI: it sends WM_DPICHANGED
// with a suggested rectangle. True means that the message was sent, not that the dialog followed
// it.
bool SetDpi(CWnd& dialog, UINT dpi) {
    HWND hwnd = Hwnd(dialog);
    if (hwnd == nullptr || dpi == 0) {
        return false;
    }
    const UINT now = dialog.GetDpiForWindow();
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    // The top left corner stays and the size grows in proportion: 400 by 300 at 96 becomes 600 by
    // 450 at 144.
    const RECT suggested{
        r.left, r.top,
        r.left + ::MulDiv(r.right - r.left, static_cast<int>(dpi), static_cast<int>(now)),
        r.top + ::MulDiv(r.bottom - r.top, static_cast<int>(dpi), static_cast<int>(now))};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ProcessEvents();
    return true;
}

// Pairs the room a control's text needs with the room it has. Where nothing is measured (no text,
// a label with an ellipsis, a group box) the needed size keeps its initial value.
TextFit MeasureText(const CWnd& control) {
    TextFit out;
    HWND hwnd = Hwnd(control);
    if (hwnd == nullptr || control.Handle() == nullptr) {
        return out;
    }
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const CSize size(client.right, client.bottom);
    out.available = size;
    const ControlKind kind = control.Handle()->kind;
    const std::u16string text = WindowText(hwnd);
    // Handled before the test for empty text: the items count, even while none is selected and the
    // box's own text is empty.
    if (kind == ControlKind::kComboBox) {
        const int lineHeight = TextExtent(hwnd, u"X", DT_SINGLELINE, 0).cy;
        return MeasureCombo(hwnd, size, lineHeight);
    }
    if (text.empty()) {
        return out;
    }
    const auto style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    switch (kind) {
        case ControlKind::kStatic:
            // A label that ends its text with an ellipsis fits whatever it holds.
            if ((style & SS_ELLIPSISMASK) == 0) {
                out.needed = TextExtent(hwnd, text, LabelFormat(style), size.cx);
            }
            break;
        case ControlKind::kPushButton:
            out.needed = TextExtent(hwnd, text, DT_SINGLELINE, 0);
            break;
        case ControlKind::kCheckBox: {
            out.needed = TextExtent(hwnd, text, DT_SINGLELINE, 0);
            // The text starts beside the box, half a digit's width from it.
            const int gap = TextExtent(hwnd, u"0", DT_SINGLELINE, 0).cx / 2;
            // What is left beside the box: 100 wide with a box of 13 and a digit 6 wide leaves 100
            // - 13 - 3 = 84.
            out.available.cx =
                size.cx - ::GetSystemMetricsForDpi(SM_CXMENUCHECK, control.GetDpiForWindow()) - gap;
            break;
        }
        case ControlKind::kEdit: {
            // An edit control shows an ampersand as it is, so it is measured as a character,
            // unlike on a button.
            out.needed = TextExtent(hwnd, text, DT_SINGLELINE | DT_NOPREFIX, 0);
            const auto margins = static_cast<DWORD>(::SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
            // The left margin is in the low word and the right one in the high word: 0x00030002
            // takes 2 and 3 off the width.
            out.available.cx = size.cx - LOWORD(margins) - HIWORD(margins);
            break;
        }
        case ControlKind::kGroupBox:
        case ControlKind::kListBox:
        case ControlKind::kComboBox:
        case ControlKind::kDialog:
            break;
    }
    return out;
}

std::string DialogFaceName() {
    EnsureApplication();
    // The font the platform's dialog manager makes of the standard dialog
    // face at the size the project's dialogs ask for.
    static constexpr DialogTemplate kProbe{
        0, u"", 20, 10, kStandardDialogFont, 9, WS_POPUP, 0, {},
    };
    CDialog probe(kProbe);
    if (probe.Create() == 0) {
        return {};
    }
    HWND hwnd = HwndOf(&probe);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
    // No font set on the window: the font the layer describes for the dialog is taken instead.
    if (font == nullptr) {
        font = NativeFont(probe.GetDialogFont());
    }
    // Resolved while the probe still stands, as the font may belong to its window.
    return ResolvedFaceName(font);
}

void Click(CWnd& wnd) {
    if (HWND hwnd = Hwnd(wnd)) {
        Click(wnd, CentreOf(hwnd));
    }
}

void Click(CWnd& wnd, CPoint at, unsigned modifiers) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    SendButton(hwnd, WM_LBUTTONDOWN, at, modifiers);
    // The press may have destroyed the window, and the release would then go to a dead handle.
    if (::IsWindow(hwnd) != 0) {
        SendButton(hwnd, WM_LBUTTONUP, at, modifiers);
    }
}

namespace {

// Only a class that asks for double-clicks gets them; the others see a
// second press.
void DoubleClickAt(HWND hwnd, CPoint at) {
    // The full sequence is down, up, double-click, up. A class without CS_DBLCLKS gets a plain
    // down in third place, as it would from the system.
    const bool wantsDouble = (::GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
    for (const UINT message :
         {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP},
          wantsDouble ? UINT{WM_LBUTTONDBLCLK} : UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}}) {
        if (::IsWindow(hwnd) == 0) {
            return;
        }
        SendButton(hwnd, message, at, kNoModifier);
    }
}

}  // namespace

void DoubleClick(CWnd& wnd) {
    if (HWND hwnd = Hwnd(wnd)) {
        DoubleClickAt(hwnd, CentreOf(hwnd));
    }
}

// Leaves the button marked as held, so MouseMove calls that follow look like a drag; pair it with
// Release.
void Press(CWnd& wnd, CPoint at) {
    if (HWND hwnd = Hwnd(wnd)) {
        SendButton(hwnd, WM_LBUTTONDOWN, at, kNoModifier);
    }
}

void Release(CWnd& wnd, CPoint at) {
    if (HWND hwnd = Hwnd(wnd)) {
        SendButton(hwnd, WM_LBUTTONUP, at, kNoModifier);
    }
}

void MouseMove(CWnd& wnd, CPoint at) {
    if (HWND hwnd = Hwnd(wnd); TakesMouse(hwnd)) {
        ::SendMessageW(hwnd, WM_MOUSEMOVE, LeftButtonHeld() ? MK_LBUTTON : 0, PointParam(at));
    }
}

void MouseLeave(CWnd& wnd) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    // A leave the system itself still watches for is delivered now, once.
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    // TrackMouseEvent describes whichever window is being watched, so the handle is compared:
    // cancelling is right for this window's own request alone. The message below is sent whether
    // or not there was one.
    if (::TrackMouseEvent(&query) != 0 && query.hwndTrack == hwnd &&
        (query.dwFlags & TME_LEAVE) != 0) {
        TRACKMOUSEEVENT cancel{};
        cancel.cbSize = sizeof(cancel);
        cancel.dwFlags = TME_LEAVE | TME_CANCEL;
        cancel.hwndTrack = hwnd;
        ::TrackMouseEvent(&cancel);
    }
    ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

void KeyClick(CWnd& wnd, Key key, unsigned modifiers) {
    HWND hwnd = Hwnd(wnd);
    const auto code = std::find_if(std::begin(kKeyCodes), std::end(kKeyCodes),
                                   [key](const KeyCode& c) { return c.key == key; });
    if (hwnd == nullptr || code == std::end(kKeyCodes)) {
        return;
    }
    // Must outlive the deliveries below: translating the key and the handlers' GetKeyState both
    // read the state it sets.
    const HeldModifiers held(modifiers);
    HWND target = KeyTarget(hwnd);
    Deliver(KeyMessage(target, WM_KEYDOWN, code->virtualKey, code->extended));
    // Translating the key-down posts its character. It is handled before the release, in the order
    // a typing user would cause.
    DeliverPostedKeys();
    // The key may have closed or moved the focus: it is released where the
    // focus is now.
    target = KeyTarget(hwnd);
    // KeyTarget falls back to the window itself, which the key, an Escape for instance, may have
    // destroyed.
    if (::IsWindow(target) != 0) {
        Deliver(KeyMessage(target, WM_KEYUP, code->virtualKey, code->extended));
        DeliverPostedKeys();
    }
}

void PressMnemonic(CWnd& wnd, char letter) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    // What the system makes of Alt and the letter: a system character, with
    // the context bit that says Alt is held.
    MSG msg{};
    msg.hwnd = KeyTarget(hwnd);
    msg.message = WM_SYSCHAR;
    // Through unsigned char, so that a character above 127 does not turn into a huge value by sign
    // extension.
    msg.wParam = static_cast<WPARAM>(static_cast<unsigned char>(letter));
    msg.lParam = 1 | (LPARAM{1} << 29);
    msg.time = ::GetTickCount();
    Deliver(msg);
    ProcessEvents();
}

void TypeText(CWnd& wnd, std::string_view ascii) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    for (const char c : ascii) {
        // Looked up for each character, since handling one may move the focus, as in fields that
        // pass it on when full.
        HWND target = KeyTarget(hwnd);
        MSG msg{};
        msg.hwnd = target;
        // The character alone, without the key going down or up: handlers of WM_KEYDOWN see
        // nothing of this text.
        msg.message = WM_CHAR;
        msg.wParam = static_cast<WPARAM>(static_cast<unsigned char>(c));
        msg.lParam = 1;
        msg.time = ::GetTickCount();
        Deliver(msg);
    }
}

void CloseWindow(CWnd& wnd) {
    // What the close box sends; the window's default handling closes it.
    if (HWND hwnd = Hwnd(wnd)) {
        ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

namespace {

// The middle of a list box's item, scrolled into view first as the user would.
CPoint ItemPoint(HWND hwnd, int index) {
    RECT item{};
    RECT client{};
    ::GetClientRect(hwnd, &client);
    ::SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    CPoint at((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // An item from 160 to 176 in a list 100 high has its middle at 168, out of view. The rectangle
    // is asked for again after scrolling because a list does not scroll past its end, so the item
    // need not land at the top.
    if (!CRect(client.left, client.top, client.right, client.bottom).PtInRect(at)) {
        // Out of view: scrolled to it first, as the user would.
        ::SendMessageW(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        ::SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&item));
        at = CPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    }
    return at;
}

}  // namespace

void ClickItem(CListBox& list, int index, unsigned modifiers) {
    HWND hwnd = Hwnd(list);
    // An index out of range has no rectangle; the point would come out as 0, 0 and the click would
    // hit another item.
    if (hwnd != nullptr && index >= 0 && index < list.GetCount()) {
        Click(list, ItemPoint(hwnd, index), modifiers);
    }
}

void DoubleClickItem(CListBox& list, int index) {
    HWND hwnd = Hwnd(list);
    if (hwnd != nullptr && index >= 0 && index < list.GetCount()) {
        DoubleClickAt(hwnd, ItemPoint(hwnd, index));
    }
}

// CB_SETCURSEL does not notify the parent by itself, so the notification is sent by hand, also
// when the item was already selected. The list is not opened, and an index out of range does
// nothing.
void ChooseItem(CComboBox& combo, int index) {
    HWND hwnd = Hwnd(combo);
    if (hwnd == nullptr || index < 0 || index >= combo.GetCount()) {
        return;
    }
    ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // What the list tells its parent when the user picks an item.
    const auto id = static_cast<WORD>(::GetDlgCtrlID(hwnd));
    ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(hwnd));
}

std::string ToolkitClassName(const CWnd& wnd) {
    HWND hwnd = Hwnd(wnd);
    if (hwnd == nullptr) {
        return {};
    }
    // A class name has at most 256 characters. On failure the length is 0 and the result is empty.
    wchar_t name[256] = {};
    const int length = ::GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    return platform::Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(name),
                                                static_cast<std::size_t>(std::max(length, 0))));
}

}  // namespace platform::ui::testing
