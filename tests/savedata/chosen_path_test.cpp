// How a path the file dialogs give back is kept: in one spelling where file
// names ignore case (Windows), exactly as chosen where they do not.

#include "savedata/chosen_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/files.h"
#include "platform/text.h"
#include "savedata/savedata.h"
#include "tests/support/scoped_home.h"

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

class OneAnswer : public platform::FileChooser {
  public:
    std::optional<std::u16string> ChooseFile(const platform::FileDialogRequest& request) override {
        asked.push_back(request.initialPath);
        return answer;
    }
    std::optional<std::u16string> answer;
    std::vector<std::u16string> asked;
};

// The save dialogs start on the path as kept.
TEST(ChosenPath, TheDataManagerKeepsTheChosenPathFoldedOnlyWhereNamesIgnoreCase) {
    const testsupport::ScopedHome home;
    std::filesystem::create_directories(home.Konami());
    OneAnswer chooser;
    platform::FileChooser* previous = platform::InstallFileChooser(&chooser);
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    chooser.answer = u"D:\\Games\\Save\\Edit.BIN";
    ASSERT_EQ(data.ChooseEditFile(1), 1);
    chooser.answer = u"D:\\MLsaves\\Ml2.bin";
    ASSERT_EQ(data.ChooseMLFile(1), 1);
    chooser.answer = std::nullopt;
    data.ChooseEditFile(0);
    data.ChooseMLFile(0);
    platform::InstallFileChooser(previous);
    ASSERT_EQ(chooser.asked.size(), 4u);
    if (platform::kNamesIgnoreCase) {
        EXPECT_EQ(chooser.asked[2], u"d:\\games\\save\\EDIT.bin");
        EXPECT_EQ(chooser.asked[3], u"d:\\MLsaves\\ML2.bin");
        // The default folder is taken before the folding, as chosen.
        EXPECT_EQ(data.GetDefaultFolder(), u"D:\\Games\\Save");
    } else {
        EXPECT_EQ(chooser.asked[2], u"D:\\Games\\Save\\Edit.BIN");
        EXPECT_EQ(chooser.asked[3], u"D:\\MLsaves\\Ml2.bin");
    }
}

}  // namespace
