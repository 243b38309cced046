// The Win32 backend's application side against the platform's own dialogs:
// work posted for the loop runs inside a message box's and a file dialog's
// loops (which are not ours), the message box shows the text and gives the
// button's answer, the file dialogs take the request's title, folder, name
// and extension.

#include "platform/ui/win32/win32.h"
// win32.h first: the layer's headers take the platform's names from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::PostTask;
using platform::ui::ToolkitPrompter;

std::u16string Wide(const fs::path& path) {
    const std::wstring text = path.wstring();
    return {text.begin(), text.end()};
}

const wchar_t* W(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Runs act on the dialog titled title once it is made, from the loop that
// shows it; gives up after a few hundred turns (the test then fails on the
// dialog's answer, not by hanging: the active window is cancelled).
void WhenShown(const std::u16string& title, std::function<void(HWND)> act, int turns = 400) {
    PostTask([title, act, turns] {
        HWND dialog = ::FindWindowW(L"#32770", W(title));
        if (dialog != nullptr) {
            act(dialog);
        } else if (turns > 0) {
            ::Sleep(5);
            WhenShown(title, act, turns - 1);
        } else {
            ADD_FAILURE() << "no dialog came up";
            HWND any = ::GetActiveWindow();
            if (any != nullptr) {
                ::PostMessageW(any, WM_COMMAND, IDCANCEL, 0);
            }
        }
    });
}

std::u16string TextOf(HWND dialog, int id) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return reinterpret_cast<const char16_t*>(text);
}

TEST(Win32App, MessageBoxShowsTheTextAndAnswersWithTheButtonPressed) {
    // The message box keeps its text in the static control 0xFFFF.
    constexpr int kTextId = 0xFFFF;
    const std::u16string text = u"Spieler \u00FC, \u7403\u961F: line one\nline two";
    const struct {
        UINT type;
        int pressed;
    } cases[] = {
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_ICONINFORMATION, IDNO},
    };
    for (const auto& c : cases) {
        std::u16string shown;
        std::vector<int> order;
        PostTask([&order] { order.push_back(1); });
        WhenShown(u"Gaffer test box", [&](HWND box) {
            order.push_back(2);
            shown = TextOf(box, kTextId);
            ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(c.pressed), 0);
        });
        const int answer = ToolkitPrompter().MessageBox(nullptr, text, u"Gaffer test box", c.type);
        EXPECT_EQ(answer, c.pressed) << c.type;
        EXPECT_EQ(shown, text) << c.type;
        EXPECT_EQ(order, (std::vector<int>{1, 2})) << "posted work runs in order";
    }
}

// A pattern for the name ("ML*.bin") stands in the name field, and the
// filter list holds only the request's filter.
TEST(Win32App, AnOpenDialogKeepsItsPatternInTheNameField) {
    constexpr int kFileNameBox = 0x47C;  // cmb13
    constexpr int kFilterBox = 0x470;    // cmb1
    const testsupport::TempDir dir;
    platform::ui::FileDialogRequest request;
    request.open = true;
    request.title = u"Open Gaffer pattern";
    request.initialPath = Wide(dir.File("ML*.bin"));
    request.defaultExtension = u"bin";
    request.filter = u"*.bin|*.bin||";
    std::u16string name;
    LRESULT filters = -1;
    WhenShown(request.title, [&](HWND dialog) {
        name = TextOf(dialog, kFileNameBox);
        filters = ::SendDlgItemMessageW(dialog, kFilterBox, CB_GETCOUNT, 0, 0);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(ToolkitPrompter().ChooseFile(nullptr, request).has_value());
    EXPECT_EQ(name, u"ML*.bin");
    EXPECT_EQ(filters, 1);
}

TEST(Win32App, FileDialogsTakeTheRequestAndGiveTheChosenPath) {
    // The file name box of the platform's file dialogs.
    constexpr int kFileNameBox = 0x47C;  // cmb13
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("EDIT.bin"), {1, 2, 3});
    const struct {
        bool open;
        std::u16string typed;
        std::u16string expected;
    } cases[] = {
        {true, u"EDIT.bin", Wide(dir.File("EDIT.bin"))},
        // The default extension is added to a name typed without one.
        {false, u"ML_02", Wide(dir.File("ML_02.bin"))},
    };
    for (const auto& c : cases) {
        platform::ui::FileDialogRequest request;
        request.open = c.open;
        request.title = c.open ? u"Open Gaffer test" : u"Save Gaffer test";
        request.initialPath = Wide(dir.File("*.bin"));
        request.defaultExtension = u"bin";
        request.filter = u"Master League (*.bin)|*.bin|All Files (*.*)|*.*||";
        WhenShown(request.title, [&](HWND dialog) {
            ::SetDlgItemTextW(dialog, kFileNameBox, W(c.typed));
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        const auto chosen = ToolkitPrompter().ChooseFile(nullptr, request);
        ASSERT_TRUE(chosen.has_value()) << c.open;
        EXPECT_EQ(fs::path(std::wstring(W(*chosen))), fs::path(std::wstring(W(c.expected))));
    }
    // The working folder stays where it was.
    EXPECT_NE(fs::current_path(), dir.Path());
}

TEST(Win32App, TheApplicationsNameIsTheExecutablesWithoutItsExtension) {
    EXPECT_EQ(AfxGetAppName(), u"platform_ui_win32_app_test");
}

}  // namespace
