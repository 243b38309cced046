// The prompter seam: the scripted prompter tests install, and the toolkit's own.

#include "platform/ui/prompter.h"

#include <gtest/gtest.h>

#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/scripted_prompter.h"

namespace {

using platform::ui::FileDialogRequest;
using platform::ui::ScriptedPrompter;

// No controls are needed: the dialog only has to exist as a window, so that calls can be made with
// an owner.
constexpr platform::ui::DialogTemplate kTemplate{
    703, u"Owner", 50, 20, platform::ui::kStandardDialogFont, 9, WS_POPUP, 0, {},
};

// Each queue gets one entry, so the second call of a kind shows what an empty queue answers: IDOK
// for a message box, no path for a file dialog, true for an address.
TEST(ScriptedPrompter, AnswersFromItsQueuesAndRecordsEveryCall) {
    ScriptedPrompter script;
    // Declared after the script, so it is destroyed first and the script is never left installed
    // once it is gone.
    platform::ui::ScopedPrompter installed(script);
    CDialog owner(kTemplate);
    ASSERT_EQ(owner.Create(), 1);

    script.QueueAnswer(IDCANCEL);
    script.QueueFile(u"/data/KONAMI/EDIT.bin");
    script.QueueOpenResult(false);

    EXPECT_EQ(owner.MessageBox(u"first", u"Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(owner.MessageBox(u"second"), IDOK);  // queue empty: OK
    FileDialogRequest request{true, u"Open PES2011 Edit Bin File", u"/data/KONAMI/EDIT.bin", u"bin",
                              u"*.bin|*.bin||"};
    EXPECT_EQ(platform::ui::CurrentPrompter().ChooseFile(&owner, request),
              std::optional<std::u16string>(u"/data/KONAMI/EDIT.bin"));
    // The same request now asks to save. The one queued path is already spent, so the answer is
    // nullopt, as if the user had cancelled.
    request.open = false;
    EXPECT_EQ(platform::ui::CurrentPrompter().ChooseFile(&owner, request), std::nullopt);
    EXPECT_FALSE(platform::ui::OpenAddress(&owner, u"https://example.org/gaffer"));
    EXPECT_TRUE(platform::ui::OpenAddress(nullptr, u"https://example.org/other"));

    const auto& calls = script.Calls();
    // Two message boxes, two file choices and two addresses, recorded in call order. The assert
    // stops the test before the indexes below could run past the end.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, ScriptedPrompter::Kind::kMessageBox);
    EXPECT_EQ(calls[0].text, u"first");
    EXPECT_EQ(calls[0].caption, u"Caption");
    EXPECT_EQ(calls[0].type, UINT{MB_OKCANCEL});
    EXPECT_TRUE(calls[0].hadOwner);
    EXPECT_EQ(calls[2].kind, ScriptedPrompter::Kind::kOpenFile);
    EXPECT_EQ(calls[2].caption, u"Open PES2011 Edit Bin File");
    EXPECT_EQ(calls[2].file.filter, u"*.bin|*.bin||");
    EXPECT_EQ(calls[2].file.defaultExtension, u"bin");
    // The folder is the initial path without its last part: /data/KONAMI/EDIT.bin gives
    // /data/KONAMI.
    EXPECT_EQ(calls[2].initialFolder, u"/data/KONAMI");
    EXPECT_EQ(calls[3].kind, ScriptedPrompter::Kind::kSaveFile);
    EXPECT_EQ(calls[4].kind, ScriptedPrompter::Kind::kOpenAddress);
    EXPECT_EQ(calls[4].text, u"https://example.org/gaffer");
    EXPECT_FALSE(calls[5].hadOwner);
}

TEST(ScriptedPrompter, ScopesNestAndRestoreTheToolkitsOwn) {
    // Taken before anything is installed, so the last line can compare addresses and prove the
    // same object is back.
    platform::ui::Prompter& toolkit = platform::ui::CurrentPrompter();
    ScriptedPrompter outer;
    {
        platform::ui::ScopedPrompter a(outer);
        ScriptedPrompter inner;
        {
            platform::ui::ScopedPrompter b(inner);
            AfxMessageBox(u"inner");
        }
        // With b gone the box must reach outer, not the toolkit's own prompter: a scope restores
        // what it replaced.
        AfxMessageBox(u"outer");
        ASSERT_EQ(inner.Calls().size(), 1u);
        // The application's name, as every message box of the program carries.
        EXPECT_EQ(inner.Calls()[0].caption, u"platform_ui_prompter_test");
        EXPECT_EQ(AfxGetAppName(), u"platform_ui_prompter_test");
    }
    ASSERT_EQ(outer.Calls().size(), 1u);
    EXPECT_EQ(outer.Calls()[0].text, u"outer");
    EXPECT_EQ(&platform::ui::CurrentPrompter(), &toolkit);
}

// A display text without a pattern gives no entry, and whatever follows the first double bar is
// ignored: "A|*.a||B|*.b||" yields only A.
TEST(FileFilter, PairsOfDisplayAndPatternEndAtTheDoubleBar) {
    struct Case {
        std::u16string filter;
        std::vector<std::pair<std::u16string, std::u16string>> entries;
    };
    const Case cases[] = {
        {u"*.bin|*.bin||", {{u"*.bin", u"*.bin"}}},
        {u"Saves|ML*.bin|All|*.*||", {{u"Saves", u"ML*.bin"}, {u"All", u"*.*"}}},
        {u"A|*.a||B|*.b||", {{u"A", u"*.a"}}},
        {u"", {}},
        {u"lonely|", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = platform::ui::ParseFileFilter(c.filter);
        ASSERT_EQ(parsed.size(), c.entries.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].display, c.entries[i].first);
            EXPECT_EQ(parsed[i].pattern, c.entries[i].second);
        }
    }
}

TEST(ToolkitPrompter, HandsOnlyWebAddressesToTheDesktop) {
    // None of these reach the desktop's "open", which would run or open them.
    for (const char16_t* text : {u"", u"about:blank", u"notepad.exe", u"/bin/sh",
                                 u"file:///etc/passwd", u"javascript:alert(1)", u"http://"}) {
        EXPECT_FALSE(platform::ui::CurrentPrompter().OpenAddress(nullptr, text))
            << std::u16string(text).size();
    }
}

}  // namespace
