#include "platform/ui/win32/capture.h"
// capture.h first: it brings the platform's headers.
#include <memory>

// The picture is painted, not copied from the screen: a copy of the screen
// holds only what is on it and uncovered, and a window about to be saved
// may be neither (hidden, behind another, larger than the screen).
//
// PrintWindow would be the one call, but under Wine it is WM_PRINT, whose
// default handling paints the window's own client area and leaves out its
// children and every non-client part. So the window is painted the way the
// system composes it: the window's client area first, then each visible
// child from the bottom of the z-order up, each into a bitmap of its own
// that starts as what lies beneath it (a control that paints no background
// shows its parent through) and whose origin is the child's own corner, as
// the controls' painting assumes. The children's frames and scroll bars,
// which WM_PRINT does not paint there, are drawn with the system's own edge
// and frame-control drawing in the system's colours.

namespace platform::ui {

namespace {

// A 32-bit top-down DIB section selected into a memory DC.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = ::CreateCompatibleDC(nullptr);
        if (dc_ == nullptr) {
            return;
        }
        bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_ != nullptr) {
            previous_ = ::SelectObject(dc_, bitmap_);
        }
    }
    ~Canvas() {
        if (previous_ != nullptr) {
            ::SelectObject(dc_, previous_);
        }
        if (bitmap_ != nullptr) {
            ::DeleteObject(bitmap_);
        }
        if (dc_ != nullptr) {
            ::DeleteDC(dc_);
        }
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const { return bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(bits_); }

    // Copies what lies at `at` of `from` into this canvas, as its background.
    void TakeFrom(const Canvas& from, POINT at) {
        ::BitBlt(dc_, 0, 0, width_, height_, from.Dc(), at.x, at.y, SRCCOPY);
    }
    // Puts this canvas at `at` of `into`, only inside clip (into's coordinates).
    void PutInto(const Canvas& into, POINT at, const RECT& clip) const {
        const int saved = ::SaveDC(into.Dc());
        ::IntersectClipRect(into.Dc(), clip.left, clip.top, clip.right, clip.bottom);
        ::BitBlt(into.Dc(), at.x, at.y, width_, height_, dc_, 0, 0, SRCCOPY);
        ::RestoreDC(into.Dc(), saved);
    }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

RECT Intersection(const RECT& a, const RECT& b) {
    RECT out{};
    if (::IntersectRect(&out, &a, &b) == 0) {
        return RECT{};
    }
    return out;
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// A child's window rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND child, HWND parent) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// One standard scroll bar of a child, drawn as the system draws it: arrow
// buttons at the ends, the track between them, the thumb on the track.
void DrawScrollBar(HWND hwnd, HDC dc, POINT windowCorner, LONG object, bool vertical) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (::GetScrollBarInfo(hwnd, object, &info) == 0 ||
        (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) != 0) {
        return;
    }
    RECT bar = info.rcScrollBar;
    ::OffsetRect(&bar, -windowCorner.x, -windowCorner.y);
    if (IsEmpty(bar)) {
        return;
    }
    const bool disabled = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
    const UINT inactive = disabled ? DFCS_INACTIVE : 0u;
    const int button = info.dxyLineButton;
    RECT first = bar;
    RECT last = bar;
    RECT track = bar;
    if (vertical) {
        first.bottom = first.top + button;
        last.top = last.bottom - button;
        track.top = first.bottom;
        track.bottom = last.top;
    } else {
        first.right = first.left + button;
        last.left = last.right - button;
        track.left = first.right;
        track.right = last.left;
    }
    ::FillRect(dc, &track, ::GetSysColorBrush(COLOR_SCROLLBAR));
    ::DrawFrameControl(dc, &first, DFC_SCROLL,
                       (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    ::DrawFrameControl(dc, &last, DFC_SCROLL,
                       (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    if (disabled || info.xyThumbBottom <= info.xyThumbTop) {
        return;
    }
    RECT thumb = bar;
    if (vertical) {
        thumb.top = bar.top + info.xyThumbTop;
        thumb.bottom = bar.top + info.xyThumbBottom;
    } else {
        thumb.left = bar.left + info.xyThumbTop;
        thumb.right = bar.left + info.xyThumbBottom;
    }
    ::DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// A child's non-client part: its edge or border, then its scroll bars.
void DrawFrame(HWND hwnd, HDC dc, int width, int height) {
    const auto style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE));
    RECT r{0, 0, width, height};
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        ::DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else if ((exStyle & WS_EX_STATICEDGE) != 0) {
        ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else if ((style & WS_BORDER) != 0) {
        ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const POINT corner{window.left, window.top};
    if ((style & WS_VSCROLL) != 0) {
        DrawScrollBar(hwnd, dc, corner, OBJID_VSCROLL, true);
    }
    if ((style & WS_HSCROLL) != 0) {
        DrawScrollBar(hwnd, dc, corner, OBJID_HSCROLL, false);
    }
}

// Paints hwnd's client area, whose corner lies at `at` of the picture,
// inside clip, then its children over it.
void PaintClient(HWND hwnd, const Canvas& picture, POINT at, const RECT& clip) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (IsEmpty(client) || IsEmpty(clip)) {
        return;
    }
    Canvas layer(client.right, client.bottom);
    if (!layer.Ready()) {
        return;
    }
    layer.TakeFrom(picture, at);
    ::SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(layer.Dc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    layer.PutInto(picture, at, clip);

    const RECT inside =
        Intersection(clip, RECT{at.x, at.y, at.x + client.right, at.y + client.bottom});
    // GW_HWNDLAST is the bottom of the z-order, painted first.
    for (HWND child = ::GetWindow(::GetWindow(hwnd, GW_CHILD), GW_HWNDLAST); child != nullptr;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        // The style bit, not IsWindowVisible: a window not shown yet is
        // painted as it will show.
        if ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        const RECT place = PlaceInParent(child, hwnd);
        const POINT corner{at.x + place.left, at.y + place.top};
        const RECT shown =
            Intersection(inside, RECT{corner.x, corner.y, corner.x + place.right - place.left,
                                      corner.y + place.bottom - place.top});
        if (IsEmpty(shown)) {
            continue;
        }
        Canvas frame(place.right - place.left, place.bottom - place.top);
        if (frame.Ready()) {
            frame.TakeFrom(picture, corner);
            DrawFrame(child, frame.Dc(), frame.Width(), frame.Height());
            frame.PutInto(picture, corner, shown);
        }
        POINT clientCorner{0, 0};
        ::MapWindowPoints(child, hwnd, &clientCorner, 1);
        PaintClient(child, picture, POINT{at.x + clientCorner.x, at.y + clientCorner.y}, shown);
    }
}

}  // namespace

std::optional<CapturedImage> CaptureClient(HWND hwnd) {
    RECT client{};
    if (hwnd == nullptr || ::IsWindow(hwnd) == 0 || ::GetClientRect(hwnd, &client) == 0 ||
        IsEmpty(client)) {
        return std::nullopt;
    }
    const auto picture = std::make_unique<Canvas>(client.right, client.bottom);
    if (!picture->Ready()) {
        return std::nullopt;
    }
    PaintClient(hwnd, *picture, POINT{0, 0}, client);
    ::GdiFlush();

    CapturedImage image;
    image.width = client.right;
    image.height = client.bottom;
    const std::size_t count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.argb.assign(picture->Bits(), picture->Bits() + count);
    // The DIB's bytes are blue, green, red and an unused byte: 0x00RRGGBB.
    for (std::uint32_t& pixel : image.argb) {
        pixel |= 0xFF000000u;
    }
    return image;
}

}  // namespace platform::ui
