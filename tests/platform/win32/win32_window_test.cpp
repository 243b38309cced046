// The Win32 backend's window where the platform has ways of its own: the
// system's colour scheme, and a minimised window's icon.

#include "platform/ui/win32/win32.h"
// win32.h first: the layer's headers take the platform's names from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/testing.h"

namespace {

namespace ui_test = platform::ui::testing;

TEST(Win32Window, TheControlsReadTheSystemsColourScheme) {
    for (const int index : {COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_INACTIVECAPTIONTEXT,
                            COLOR_BTNFACE, COLOR_GRAYTEXT}) {
        EXPECT_EQ(GetSysColor(index), ::GetSysColor(index)) << index;
    }
}

constexpr platform::ui::DialogTemplate kIconic{
    702,
    u"Iconic",
    80,
    60,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    0,
    {},
};

TEST(Win32Window, AMinimisedDialogShowsItsIconAndDragsIt) {
    // A 32-pixel icon of one opaque colour.
    static std::uint32_t pixels[32 * 32];
    std::fill(std::begin(pixels), std::end(pixels), 0xFF10C040u);
    static const platform::ui::IconImage image{32, 32, pixels};
    CDialog dialog(kIconic);
    ASSERT_EQ(dialog.Create(), 1);
    dialog.SetIcon(&image, 1);
    ui_test::Show(dialog);
    HWND hwnd = ::FindWindowW(L"#32770", L"Iconic");
    ASSERT_NE(hwnd, nullptr);
    const auto icon = ::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0);
    ASSERT_NE(icon, 0);
    ::ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    ui_test::ProcessEvents();
    ASSERT_NE(::IsIconic(hwnd), 0);
    EXPECT_EQ(::SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0), icon);

    // Painted into a picture of its own.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 64, 64);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 64, 64};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // Where the paint puts the icon, whatever the client of a minimised window is
    // (none at all on systems of today): the icon's middle.
    const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2 + 16;
    const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2 + 16;
    ASSERT_TRUE(x >= 0 && x < 64 && y >= 0 && y < 64) << x << "," << y;
    EXPECT_EQ(::GetPixel(dc, x, y), RGB(0x10, 0xC0, 0x40));
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace
