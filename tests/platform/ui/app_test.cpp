// The application object and a modal dialog's loop.

#include "platform/ui/app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/ui/dialog.h"
#include "platform/ui/scripted_prompter.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui_test = platform::ui::testing;

// Runs a program object whose start-up holds a modal dialog, and saves a created window as a PNG.
// In the first test a task queued before DoModal stands in for the user: once the modal loop runs
// it, it raises a message box, which the installed prompter script records, and closes the dialog
// so that DoModal returns. The second test reads the picture's header back and compares its size
// with the client area. Both build their dialog from one template without controls.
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
        // Queued before DoModal, since that call blocks until the dialog ends. Without the closing
        // step at the task's end the loop would have nothing to stop it.
        ui_test::RunSoon([&] {
            shownWhileModal = dialog.IsWindowVisible() != 0;
            AfxMessageBox(u"Init Failed");
            ui_test::CloseWindow(dialog);
        });
        result = dialog.DoModal();
        // The dialog is a local about to be destroyed, so the pointer to it must not outlive this
        // method.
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

// The screenshot is a PNG of the window's client area as it stands; a
// window that is not there, or a file that cannot be written, gives false
// and leaves no file.
TEST(App, SavesTheWindowAsAPngOfItsClientArea) {
    const testsupport::TempDir dir;
    CDialog dialog(kTemplate);
    const std::u16string unmade = dir.Wide("unmade.png");
    EXPECT_FALSE(platform::ui::SaveWindowImage(dialog, unmade));
    EXPECT_FALSE(std::filesystem::exists(dir.File("unmade.png")));

    ASSERT_EQ(dialog.Create(), 1);
    ui_test::Show(dialog);
    CRect client;
    dialog.GetClientRect(&client);
    ASSERT_GT(client.Width(), 0);
    ASSERT_TRUE(platform::ui::SaveWindowImage(dialog, dir.Wide("shot.png")));
    const std::vector<std::uint8_t> png = testsupport::ReadBytes(dir.File("shot.png"));
    ASSERT_GT(png.size(), 24u);
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    auto u32 = [&png](std::size_t at) {
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
               std::uint32_t{png[at + 2]} << 8 | png[at + 3];
    };
    EXPECT_EQ(u32(16), static_cast<std::uint32_t>(client.Width()));
    EXPECT_EQ(u32(20), static_cast<std::uint32_t>(client.Height()));

    EXPECT_FALSE(platform::ui::SaveWindowImage(dialog, dir.Wide("missing/shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

#ifndef _WIN32
// Standard error, written to a file while the capture lasts.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(const std::filesystem::path& file) : file_(file), saved_(dup(2)) {
        std::fflush(stderr);
        std::FILE* into = std::fopen(file.c_str(), "wb");
        dup2(fileno(into), 2);
        std::fclose(into);
    }
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        const std::vector<std::uint8_t> bytes = testsupport::ReadBytes(file_);
        return std::string(bytes.begin(), bytes.end());
    }

  private:
    std::filesystem::path file_;
    int saved_;
};

// A window made to fit a smaller screen is resized as it is shown, which
// the offscreen platform answers with a note that it cannot pass the size
// hints on: known and harmless, and kept off standard error.
TEST(App, KeepsTheToolkitsKnownNoteOffStandardError) {
    const testsupport::TempDir dir;
    CDialog probe(kTemplate);
    ASSERT_EQ(probe.Create(), 1);
    CRect full;
    probe.GetClientRect(&full);
    ui_test::SetAvailableArea(CRect(0, 0, full.Width() / 2, full.Height() / 2));
    StandardErrorCapture capture(dir.File("stderr.txt"));
    {
        CDialog dialog(kTemplate);
        dialog.Create();
        ui_test::Show(dialog);
        std::fputs("the program's own line\n", stderr);
    }
    const std::string written = capture.Finish();
    ui_test::SetAvailableArea(std::nullopt);
    EXPECT_EQ(written.find("propagateSizeHints"), std::string::npos) << written;
    EXPECT_NE(written.find("the program's own line\n"), std::string::npos) << written;
}
#endif

}  // namespace
