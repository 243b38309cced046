// The Wine prefix the Windows tests run in draws Chinese in the dialog face
// (scripts/wine-common.sh links a CJK face in for it): two different
// Chinese words come out as different pictures, neither of them the box of
// a letter no face has. Without the fallback all three are rows of boxes.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The text drawn black on white in the 8-point dialog face, as pixels.
std::vector<std::uint32_t> Drawn(const std::wstring& text) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 20;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontW(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0,
                             0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + kWidth * kHeight);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST(CjkFallback, ChineseIsDrawnInTheDialogFace) {
    const auto switchTo = Drawn(L"\u5207\u6362");  // 切换, of "To Chinese"
    const auto english = Drawn(L"\u82F1\u6587");   // 英文
    const auto missing = Drawn(L"\uE000\uE001");   // letters no face has: boxes
    const auto blank = Drawn(L"");
    EXPECT_NE(switchTo, blank) << "nothing drawn";
    EXPECT_NE(switchTo, english) << "two Chinese words look the same: boxes";
    EXPECT_NE(switchTo, missing) << "Chinese is drawn as the box of a missing letter";
    EXPECT_NE(english, missing) << "Chinese is drawn as the box of a missing letter";
}

}  // namespace
