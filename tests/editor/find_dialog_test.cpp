// The Find dialog over the known league: typing filters as it goes, a query
// not understood says why and lists nothing, Enter and a double click select
// the player as the user's clicks would, Escape and edit mode change nothing.

#include "resources/find_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/find_dlg.h"
#include "platform/text.h"
#include "platform/ui/testing_commands.h"
#include "resources/control_ids.h"
#include "tests/support/editor_window.h"
#include "tests/support/modal_dialog.h"

namespace {

using editortest::EditorWindowTest;
namespace ids = resources::ids;
namespace find = resources::find;
namespace uit = platform::ui::testing;

// The known league with one more player, whose team id no team has.
savedata::LeagueBuilder LeagueWithALoner() {
    savedata::LeagueBuilder league = editortest::KnownLeague();
    league.PutPlayer(9, 1009, 999, {}).PutEditPlayer(9, 1009, "Zed Dale");
    return league;
}

std::vector<std::string> Lines(const CListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.push_back(platform::Utf16ToUtf8(list.GetText(i)));
    }
    return lines;
}

// What the main window shows of the browsing column.
struct Browsing {
    int group = -1;
    int team = -1;
    std::vector<int> selected;
    int caret = -1;
    std::u16string shown;
    bool playerListFocused = false;
    bool operator==(const Browsing&) const = default;
};

void PrintTo(const Browsing& b, std::ostream* os) {
    *os << "group " << b.group << ", team " << b.team << ", selected {";
    for (const int item : b.selected) {
        *os << ' ' << item;
    }
    *os << " }, caret " << b.caret << ", shown " << platform::Utf16ToUtf8(b.shown)
        << (b.playerListFocused ? ", player list focused" : ", focus elsewhere");
}

class FindTest : public EditorWindowTest {
  protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        OpenLeague(LeagueWithALoner());
    }

    CListBox& Players() const { return ItemAs<CListBox>(ids::kPlayerList); }

    Browsing Now() const {
        Browsing b;
        b.group = ItemAs<CComboBox>(ids::kGroupList).GetCurSel();
        b.team = ItemAs<CListBox>(ids::kTeamList).GetCurSel();
        std::vector<int> items(32);
        items.resize(static_cast<std::size_t>(Players().GetSelItems(32, items.data())));
        b.selected = items;
        b.caret = Players().GetCaretIndex();
        b.shown = Text(ids::kName);
        b.playerListFocused = CWnd::GetFocus() == &Players();
        return b;
    }

    // Find, with work done in its dialog while it runs; the dialog is closed
    // afterwards if the work left it open.
    void RunFind(const std::function<void(CFindDlg&)>& work) {
        bool ran = false;
        testsupport::WhenActive<CFindDlg>([&](CFindDlg& dlg) {
            ran = true;
            work(dlg);
            if (!dlg.GetEndResult()) {
                dlg.EndDialog(IDCANCEL);
            }
        });
        // Through its chord, as the user opens it.
        uit::PressChord(*dialog, {'F', platform::ui::kChordControl});
        // The desktop activates the main window again once the dialog has
        // gone (the offscreen platform leaves that to the window manager).
        uit::Show(*dialog);
        EXPECT_TRUE(ran);
    }
};

CEdit& TextBox(CFindDlg& dlg) {
    return *dlg.GetDlgItemAs<CEdit>(find::kText);
}
CListBox& Results(CFindDlg& dlg) {
    return *dlg.GetDlgItemAs<CListBox>(find::kResults);
}
std::string Status(CFindDlg& dlg) {
    return platform::Utf16ToUtf8(dlg.GetDlgItemText(find::kStatus));
}

TEST_F(FindTest, TypingFiltersAsItGoesInLeagueOrderWithoutThePlayerInNoTeam) {
    RunFind([](CFindDlg& dlg) {
        // Every player a team lists, before anything is typed; Zed Dale is
        // in no team's list and never shows.
        EXPECT_EQ(Results(dlg).GetCount(), 9);
        EXPECT_EQ(Status(dlg), "9 players found.");
        EXPECT_EQ(Lines(Results(dlg)).front(), "Adam Ash, Ashby Town, Group 1");
        EXPECT_EQ(Lines(Results(dlg)).back(), "Hal Hart, Dunmore City, Group 2");
        struct Step {
            const char* typed;
            std::vector<std::string> lines;
            const char* status;
        };
        const Step steps[] = {
            {"d",
             {"Adam Ash, Ashby Town, Group 1", "Dan Dale, Carrow Rovers, Group 2",
              "Finn Ford, Dunmore City, Group 2"},
             "3 players found."},
            {"A",
             {"Adam Ash, Ashby Town, Group 1", "Dan Dale, Carrow Rovers, Group 2"},
             "2 players found."},
            {"l", {"Dan Dale, Carrow Rovers, Group 2"}, "1 player found."},
            {"x", {}, "No player found."},
        };
        TextBox(dlg).SetFocus();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.typed);
            uit::TypeText(TextBox(dlg), step.typed);
            EXPECT_EQ(Lines(Results(dlg)), step.lines);
            EXPECT_EQ(Status(dlg), step.status);
            EXPECT_EQ(Results(dlg).GetCurSel(), step.lines.empty() ? LB_ERR : 0);
        }
        // Conditions with words, set as a paste would.
        TextBox(dlg).SetWindowText(u"attack>=55 a");
        EXPECT_EQ(Lines(Results(dlg)),
                  (std::vector<std::string>{"Ian Irwin, Carrow Rovers, Group 2",
                                            "Gus Gale, Dunmore City, Group 2",
                                            "Hal Hart, Dunmore City, Group 2"}));
    });
}

TEST_F(FindTest, AQueryNotUnderstoodSaysWhyAndListsNothing) {
    const Browsing before = Now();
    RunFind([](CFindDlg& dlg) {
        TextBox(dlg).SetWindowText(u"atack>=5");
        EXPECT_EQ(Results(dlg).GetCount(), 0);
        EXPECT_NE(Status(dlg).find("attack"), std::string::npos) << Status(dlg);
        // Enter has nobody to select: the dialog stays.
        uit::KeyClick(TextBox(dlg), uit::Key::kEnter);
        EXPECT_FALSE(dlg.GetEndResult());
        uit::KeyClick(TextBox(dlg), uit::Key::kEscape);
        EXPECT_EQ(dlg.GetEndResult(), IDCANCEL);
    });
    EXPECT_EQ(Now(), before);
}

TEST_F(FindTest, EnterOrADoubleClickSelectsThePlayerAsClicksWould) {
    // Ian Irwin by clicks: his group, his team, his name.
    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 1);
    uit::ClickItem(ItemAs<CListBox>(ids::kTeamList), 0);
    uit::ClickItem(Players(), 1);
    const Browsing clicked = Now();
    ASSERT_EQ(clicked.shown, u"Ian Irwin");
    ASSERT_TRUE(clicked.playerListFocused);

    // Back on the first group, where the clicks start, with the focus there.
    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);
    Item(ids::kGroupList).SetFocus();
    ASSERT_NE(Now(), clicked);
    RunFind([](CFindDlg& dlg) {
        TextBox(dlg).SetFocus();
        uit::TypeText(TextBox(dlg), "irw");
        uit::KeyClick(TextBox(dlg), uit::Key::kEnter);
        EXPECT_EQ(dlg.GetEndResult(), IDOK);
    });
    EXPECT_EQ(Now(), clicked);

    uit::ChooseItem(ItemAs<CComboBox>(ids::kGroupList), 0);
    Item(ids::kGroupList).SetFocus();
    RunFind([](CFindDlg& dlg) {
        TextBox(dlg).SetWindowText(u"i");
        ASSERT_EQ(Lines(Results(dlg))[1], "Ian Irwin, Carrow Rovers, Group 2");
        uit::DoubleClickItem(Results(dlg), 1);
        EXPECT_EQ(dlg.GetEndResult(), IDOK);
    });
    EXPECT_EQ(Now(), clicked);
}

TEST_F(FindTest, EscapeAndEditModeChangeNothing) {
    uit::ClickItem(Players(), 2);
    const Browsing before = Now();
    RunFind([](CFindDlg& dlg) {
        TextBox(dlg).SetWindowText(u"adam");
        uit::KeyClick(TextBox(dlg), uit::Key::kEscape);
        EXPECT_EQ(dlg.GetEndResult(), IDCANCEL);
    });
    EXPECT_EQ(Now(), before);

    // While editing the lists are locked: Find opens no dialog, by its
    // chord or by the window's own call.
    Click(ids::kEdit);
    bool opened = false;
    uit::RunSoon([&] {
        if (auto* other = dynamic_cast<CFindDlg*>(uit::ActiveWindow())) {
            opened = true;
            other->EndDialog(IDCANCEL);
        }
    });
    uit::PressChord(*dialog, {'F', platform::ui::kChordControl});
    dialog->OpenFind();
    uit::ProcessEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(Text(ids::kName), before.shown);
}

}  // namespace
