/*
 * Checks a static label turned into a clickable web link: how it sizes and places itself, how it
 * paints at rest and under the mouse, and which addresses a click passes on. The label lives in a
 * small dialog built from a template, and the link object is attached to it afterwards. Attaching
 * is when the address is read from the label's text, so a test that needs another address sets the
 * text first. Painting is judged by counting colours in grabbed pixels. Clicks are judged by the
 * calls recorded in a scripted prompter that stands in for a scope.
 */
#include "controls/hyperlink.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/controls/dark_dialog.h"

namespace {

using controlstest::CountColor;
using controlstest::GrabInDialog;
using controlstest::kWhite;
using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
using platform::ui::DialogTemplate;
using platform::ui::ScriptedPrompter;
namespace uit = platform::ui::testing;

constexpr int kLinkId = 1001;
// The colours the link takes by itself: red while hovered, blue at rest. Attach replaces the blue
// with white and leaves the red alone.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Not the dialog's colour, so that the link's own background shows.
constexpr COLORREF kLinkBackground = RGB(20, 40, 60);

// Position and size are in dialog units, so the tests run them through MapDialogRect before
// comparing them with pixels.
constexpr ControlTemplate kControls[] = {
    platform::ui::ControlRow(ControlKind::kStatic, kLinkId, u"https://example.org/gaffer", 40, 30,
                             117, 12, WS_CHILD | WS_VISIBLE | SS_LEFT),
};
constexpr DialogTemplate kTemplate{
    901, u"Link",  220, 90, u"MS Shell Dlg", 9, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,   kControls};

class HyperLinkTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }

    // As the main window makes and colours it: no address, fitting on,
    // both edges left where they are.
    void Attach(int horizontal = 0, int vertical = 4) {
        link = std::make_unique<CHyperLink>(std::nullopt, 1, horizontal, vertical);
        ASSERT_TRUE(link->SubclassDlgItem(kLinkId, &dialog));
        link->SetBackgroundColor(kLinkBackground);
        link->SetLinkColor(kWhite);
        uit::Show(dialog);
    }

    // No font is selected into the DC, so this measures in the DC's default font, which is also
    // what the fitted size follows. The painted text uses the control's own font and can have
    // another width.
    CSize TextExtent(const std::u16string& text) {
        CDC* dc = link->GetDC();
        const CSize extent = dc->GetTextExtent(text);
        link->ReleaseDC(dc);
        return extent;
    }

    // Declared before the link, so it is destroyed after it: the link goes while the dialog it is
    // attached to still exists.
    controlstest::DarkDialog dialog{kTemplate};
    std::unique_ptr<CHyperLink> link;
};

// The longest unbroken run of one colour in any row.
int LongestRun(const uit::Image& image, COLORREF color) {
    int longest = 0;
    for (int y = 0; y < image.height; ++y) {
        int run = 0;
        for (int x = 0; x < image.width; ++x) {
            // Any other colour ends the run, and each row starts again at 0, so a run cannot
            // continue from one row into the next. A row white, white, blue, white counts 1, 2, 0,
            // 1 and gives 2.
            run = image.At(x, y) == color ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST_F(HyperLinkTest, FitsItselfToItsTextAndKeepsItsCorner) {
    CRect placed(40, 30, 40 + 117, 30 + 12);
    dialog.MapDialogRect(&placed);
    Attach();
    EXPECT_EQ(link->GetURL(), u"https://example.org/gaffer");
    const CRect r = controlstest::PlaceInDialog(dialog, *link);
    EXPECT_EQ(r.TopLeft(), placed.TopLeft());
    const CSize extent = TextExtent(u"https://example.org/gaffer");
    EXPECT_EQ(r.Size(), extent);
    // Guards the check above: if the template's size happened to equal the text's, a link that
    // never fitted itself would pass too.
    EXPECT_NE(r.Size(), placed.Size());
}

// Each case moves one axis and holds the other at its neutral value, 0 or 4, so a wrong edge
// points to one placement. The dialog is new for each case because the previous link has already
// moved its label.
TEST_F(HyperLinkTest, PlacementsMoveTheEdgesAgainstTheParentsOuterBounds) {
    struct Case {
        int horizontal;
        int vertical;
    };
    for (const Case c : {Case{1, 4}, Case{2, 4}, Case{3, 4}, Case{0, 5}, Case{0, 6}, Case{0, 7}}) {
        SCOPED_TRACE(testing::Message() << "placement " << c.horizontal << "/" << c.vertical);
        controlstest::DarkDialog fresh(kTemplate);
        ASSERT_TRUE(fresh.Create());
        CRect start(40, 30, 40 + 117, 30 + 12);
        fresh.MapDialogRect(&start);
        CRect p;
        fresh.GetWindowRect(&p);
        // The outer rectangle, caption and frame included, in client coordinates. Its left and top
        // can be negative, as the client area starts inside the frame.
        fresh.ScreenToClient(&p);

        CHyperLink placed(std::nullopt, 1, c.horizontal, c.vertical);
        ASSERT_TRUE(placed.SubclassDlgItem(kLinkId, &fresh));
        CDC* dc = placed.GetDC();
        const CSize t = dc->GetTextExtent(u"https://example.org/gaffer");
        placed.ReleaseDC(dc);

        CRect expected(start.TopLeft(), t);
        // With p from -3 to 303 across and a text 100 wide, 2 gives 303 - 100 = 203 and 3 gives -3
        // + 206 / 2 - 1 = 99.
        switch (c.horizontal) {
            case 1:
                expected.left = p.left;
                break;
            case 2:
                expected.left = p.right - t.cx;
                break;
            case 3:
                expected.left = p.left + (p.right - p.left - t.cx) / 2 - 1;
                break;
        }
        // With p from -25 to 175 down and a text 16 high, 5 gives -5, 6 gives 175 - 16 - 5 = 154
        // and 7 gives -25 + 184 / 2 = 67.
        switch (c.vertical) {
            case 5:
                expected.top = p.top + 20;
                break;
            case 6:
                expected.top = p.bottom - t.cy - 5;
                break;
            case 7:
                expected.top = p.top + (p.bottom - p.top - t.cy) / 2;
                break;
        }
        // The switches changed single edges and so stretched the rectangle; rebuilding it from its
        // corner restores the text's size.
        expected = CRect(expected.TopLeft(), t);
        EXPECT_EQ(controlstest::PlaceInDialog(fresh, placed), expected);
    }
}

TEST_F(HyperLinkTest, WithoutFittingTheLabelKeepsItsPlaceAndSize) {
    // Where the dialog puts the control: its corner and its size each mapped.
    CRect units(40, 30, 117, 12);
    // The rectangle holds width and height in place of right and bottom, so that each is rounded
    // by itself. At 13 pixels to 8 units, a height of 12 maps to 20, while mapping the edges 30
    // and 42 gives 49 and 68, only 19 apart.
    dialog.MapDialogRect(&units);
    const CRect placed(units.left, units.top, units.left + units.right, units.top + units.bottom);
    // Placements 1 and 5 would move a fitted link; with fitting off they must have no effect
    // either.
    CHyperLink unfitted(std::nullopt, 0, 1, 5);
    ASSERT_TRUE(unfitted.SubclassDlgItem(kLinkId, &dialog));
    EXPECT_EQ(unfitted.FitToText(), 0);
    EXPECT_EQ(controlstest::PlaceInDialog(dialog, unfitted), placed);
}

TEST_F(HyperLinkTest, HoverUnderlinesTheTextInRedWithAHandCursor) {
    Attach();
    const uit::Image idle = GrabInDialog(dialog, *link);
    EXPECT_GT(CountColor(idle, kWhite), 20);
    EXPECT_EQ(CountColor(idle, kRed), 0);
    // Text and background together cover the whole picture, so there is no blended edge pixel,
    // frame or third colour.
    EXPECT_EQ(CountColor(idle, kWhite) + CountColor(idle, kLinkBackground),
              idle.width * idle.height);
    // At rest no underline may show; one would be a run about as long as the text.
    EXPECT_LT(LongestRun(idle, kWhite), idle.width / 3);

    uit::MouseMove(*link, CPoint(2, 2));
    EXPECT_EQ(link->GetCursor(), LoadStandardCursor(IDC_HAND));
    const uit::Image hovered = GrabInDialog(dialog, *link);
    EXPECT_GT(CountColor(hovered, kRed), 20);
    EXPECT_EQ(CountColor(hovered, kWhite), 0);
    EXPECT_EQ(CountColor(hovered, kRed) + CountColor(hovered, kLinkBackground),
              hovered.width * hovered.height);
    // The underline runs under the whole text, drawn in the control's font
    // (the control's size comes from the system font's extent).
    CDC measure;
    measure.SelectObject(link->GetFont());
    const LONG textWidth = measure.GetTextExtent(link->GetWindowText()).cx;
    // The run may fall a little short of the text: at 130 pixels wide it must be longer than 117.
    EXPECT_GT(LongestRun(hovered, kRed), textWidth * 9 / 10);

    uit::MouseLeave(*link);
    EXPECT_EQ(GrabInDialog(dialog, *link).pixels, idle.pixels);
}

TEST_F(HyperLinkTest, ColoursDefaultToBlueLinkAndRedHover) {
    // Attached by hand, because Attach would set both colours that are under test here.
    link = std::make_unique<CHyperLink>(std::nullopt, 1, 0, 4);
    ASSERT_TRUE(link->SubclassDlgItem(kLinkId, &dialog));
    uit::Show(dialog);
    const uit::Image idle = GrabInDialog(dialog, *link);
    EXPECT_GT(CountColor(idle, kBlue), 20);
    // Until coloured, the background is the system's button face.
    EXPECT_EQ(CountColor(idle, kBlue) + CountColor(idle, GetSysColor(COLOR_BTNFACE)),
              idle.width * idle.height);
}

TEST_F(HyperLinkTest, ClickOpensOnlyWebAddressesThroughThePrompter) {
    struct Case {
        std::u16string text;
        bool opened;
    };
    // Only http and https open, in either case, and only with something after the slashes. A
    // leading blank is not trimmed away, so that address is refused.
    const Case cases[] = {
        {u"https://example.org/gaffer", true},
        {u"http://example.org/", true},
        {u"HTTPS://EXAMPLE.ORG/", true},
        {u"calc.exe", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"about:blank", false},
        {u" https://example.org/", false},
        {u"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        // The text reaches the label before it is attached, as a language file's line does.
        controlstest::DarkDialog fresh(kTemplate);
        ASSERT_TRUE(fresh.Create());
        fresh.SetDlgItemText(kLinkId, c.text);
        CHyperLink clicked(std::nullopt, 1, 0, 4);
        ASSERT_TRUE(clicked.SubclassDlgItem(kLinkId, &fresh));
        // Attaching takes any text as the address; the refusal comes only at the click.
        EXPECT_EQ(clicked.GetURL(), c.text);
        uit::Show(fresh);

        ScriptedPrompter prompter;
        platform::ui::ScopedPrompter scope(prompter);
        uit::Click(clicked);
        if (c.opened) {
            // Must stop the test on failure, since the lines below index the first call.
            ASSERT_EQ(prompter.Calls().size(), 1u);
            EXPECT_EQ(prompter.Calls()[0].kind, ScriptedPrompter::Kind::kOpenAddress);
            EXPECT_EQ(prompter.Calls()[0].text, c.text);
            EXPECT_EQ(prompter.Calls()[0].ownerId, kLinkId);
        } else {
            EXPECT_TRUE(prompter.Calls().empty());
        }
    }
}

TEST_F(HyperLinkTest, ADoubleClickOpensTheAddressOnce) {
    // Set before Attach, which is when the address is read.
    dialog.SetDlgItemText(kLinkId, u"https://example.org/gaffer");
    Attach();
    ScriptedPrompter prompter;
    platform::ui::ScopedPrompter scope(prompter);
    uit::DoubleClick(*link);
    EXPECT_EQ(prompter.Calls().size(), 1u);
}

TEST_F(HyperLinkTest, EmptyLabelShrinksToNothingAndOpensNothing) {
    dialog.SetDlgItemText(kLinkId, u"");
    Attach();
    EXPECT_EQ(link->GetURL(), u"");
    EXPECT_EQ(controlstest::PlaceInDialog(dialog, *link).Width(), 0);
    ScriptedPrompter prompter;
    platform::ui::ScopedPrompter scope(prompter);
    // Called directly, since a label of no width leaves no point to click.
    link->OnClicked();
    EXPECT_TRUE(prompter.Calls().empty());
}

// Later changes to the label's text reach neither the address nor the picture, so what is shown
// and what is opened stay the same.
TEST_F(HyperLinkTest, AddressIsTakenOnceWhenAttaching) {
    Attach();
    const uit::Image before = GrabInDialog(dialog, *link);
    link->SetWindowText(u"calc.exe");
    EXPECT_EQ(link->GetURL(), u"https://example.org/gaffer");
    EXPECT_EQ(GrabInDialog(dialog, *link).pixels, before.pixels);

    ScriptedPrompter prompter;
    platform::ui::ScopedPrompter scope(prompter);
    uit::Click(*link);
    ASSERT_EQ(prompter.Calls().size(), 1u);
    EXPECT_EQ(prompter.Calls()[0].text, u"https://example.org/gaffer");
}

// Without a label, a missing or empty address becomes about:blank. An attached empty label
// differs: its address is the empty string.
TEST(HyperLinkUrlTest, EmptyAddressBecomesAboutBlank) {
    EXPECT_EQ(CHyperLink(std::nullopt, 1, 0, 4).GetURL(), u"about:blank");
    EXPECT_EQ(CHyperLink(u"", 1, 0, 4).GetURL(), u"about:blank");
    CHyperLink link(u"https://example.org/", 1, 0, 4);
    EXPECT_EQ(link.GetURL(), u"https://example.org/");
    // A missing address leaves the present one in place here, unlike in the constructor.
    link.SetURL(std::nullopt);
    EXPECT_EQ(link.GetURL(), u"https://example.org/");
}

}  // namespace
