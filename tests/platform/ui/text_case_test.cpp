// Letter case beyond ASCII: a rename that only changes case is none, for
// accented and other scripts' names as much as for plain ones.

#include "platform/ui/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaseTest, EqualIgnoringCaseFoldsUnicodeLettersOnly) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    };
    const Case cases[] = {
        {u"Gus Gale", u"GUS GALE", true},
        {u"Jürgen Dvořák", u"JÜRGEN DVOŘÁK", true},
        {u"Ελένη", u"ΕΛΈΝΗ", true},
        {u"林明", u"林明", true},
        {u"Gus Gale", u"Gus Gales", false},
        {u"Rene", u"René", false},  // an accent is more than case
        {u"", u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ui::EqualIgnoringCase(c.a, c.b), c.equal) << static_cast<int>(c.a[0]);
    }
}

}  // namespace
