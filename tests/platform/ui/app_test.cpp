// The application object and a modal dialog's loop.

#include "platform/ui/app.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/scripted_prompter.h"
#include "platform/ui/testing.h"

namespace {

namespace ui_test = platform::ui::testing;

constexpr platform::ui::DialogTemplate kTemplate{
    705,
    u"Main",
    80,
    40,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
    0,
    {},
};

class TestApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        CDialog dialog(kTemplate);
        m_pMainWnd = &dialog;
        ui_test::RunSoon([&] {
            shownWhileModal = dialog.IsWindowVisible() != 0;
            AfxMessageBox(u"Init Failed");
            ui_test::CloseWindow(dialog);
        });
        result = dialog.DoModal();
        m_pMainWnd = nullptr;
        return 0;
    }
    bool shownWhileModal = false;
    int result = 0;
};

TEST(App, RunsInitInstanceWhoseModalDialogEndsTheProgram) {
    platform::ui::ScriptedPrompter script;
    platform::ui::ScopedPrompter installed(script);
    char name[] = "gaffer";
    char* argv[] = {name, nullptr};
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.Run(1, argv), 0);
    EXPECT_TRUE(app.shownWhileModal);
    EXPECT_EQ(app.result, IDCANCEL);
    // The message box came from the main window, with the program's name.
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_TRUE(script.Calls()[0].hadOwner);
    EXPECT_EQ(script.Calls()[0].caption, AfxGetAppName());
    EXPECT_EQ(script.Calls()[0].type, UINT{MB_OK});
}

}  // namespace
