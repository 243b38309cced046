// How a chosen path shows on the status lines: in one spelling where file
// names ignore case (Windows), exactly as chosen where they do not.

#include "savedata/chosen_path.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/files.h"
#include "platform/text.h"

namespace {

TEST(ChosenPath, FoldingLowersAsciiCapitalsAndPutsTheKindsSpellingBack) {
    struct Case {
        std::u16string_view path;
        std::u16string_view edit;
        std::u16string_view ml;
    };
    const Case cases[] = {
        {u"D:\\Games\\Save\\Edit.BIN", u"d:\\games\\save\\EDIT.bin", u"d:\\games\\save\\edit.bin"},
        {u"D:\\Games\\Save\\ML_01.BIN", u"d:\\games\\save\\ml_01.bin",
         u"d:\\games\\save\\ML_01.bin"},
        // Every occurrence, folders too.
        {u"D:\\MLsaves\\Ml2.bin", u"d:\\mlsaves\\ml2.bin", u"d:\\MLsaves\\ML2.bin"},
        {u"C:\\EDIT.BIN\\edit.bin", u"c:\\EDIT.bin\\EDIT.bin", u"c:\\edit.bin\\edit.bin"},
        // Only ASCII letters change.
        {u"C:\\\u00C9quipe\\\u0130ML.bin", u"c:\\\u00C9quipe\\\u0130ml.bin",
         u"c:\\\u00C9quipe\\\u0130ml.bin"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.path));
        EXPECT_EQ(savedata::FoldedEditPath(c.path), c.edit);
        EXPECT_EQ(savedata::FoldedMLPath(c.path), c.ml);
    }
}

TEST(ChosenPath, TheStatusLinesFoldOnlyWhereNamesIgnoreCase) {
    const std::u16string_view edit = u"D:\\Games\\Save\\Edit.BIN";
    const std::u16string_view ml = u"D:\\MLsaves\\Ml2.bin";
    if (platform::kNamesIgnoreCase) {
        EXPECT_EQ(savedata::ShownEditPath(edit), u"d:\\games\\save\\EDIT.bin");
        EXPECT_EQ(savedata::ShownMLPath(ml), u"d:\\MLsaves\\ML2.bin");
    } else {
        EXPECT_EQ(savedata::ShownEditPath(edit), edit);
        EXPECT_EQ(savedata::ShownMLPath(ml), ml);
    }
}

}  // namespace
