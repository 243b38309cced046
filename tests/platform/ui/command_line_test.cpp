// The command line as both backends read it: the options, files and words
// for a mistake of the Qt toolkit's parser.

#include "platform/ui/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ui::CommandLineOption;
using platform::ui::ParseCommandLine;

const CommandLineOption kOptions[] = {
    {{"h", "help"}, ""},
    {{"version"}, ""},
    {{"s", "screenshot"}, "FILE.png"},
};

TEST(CommandLine, OptionsValuesAndFiles) {
    struct Case {
        std::vector<const char*> arguments;
        bool help;
        std::vector<std::u16string> screenshots;
        std::vector<std::u16string> files;
    };
    const Case cases[] = {
        {{}, false, {}, {}},
        // Letters after one dash are options each; the last one's value follows.
        {{"-hs", "a.png", "x.bin"}, true, {u"a.png"}, {u"x.bin"}},
        {{"-sa.png"}, false, {u"a.png"}, {}},
        {{"-s=a.png"}, false, {u"a.png"}, {}},
        {{"--screenshot=", "f.bin"}, false, {u""}, {u"f.bin"}},
        // A long form of a one-letter name.
        {{"--s", "v.png"}, false, {u"v.png"}, {}},
        // The value is the next argument, whatever it looks like.
        {{"--screenshot", "--help"}, false, {u"--help"}, {}},
        // Values in the order given, under any of the option's names.
        {{"-s", "a.png", "E.bin", "--screenshot=b.png"}, false, {u"a.png", u"b.png"}, {u"E.bin"}},
        // "-" is a file; after "--" everything is.
        {{"-", "--", "--help", "-h", "--"}, false, {}, {u"-", u"--help", u"-h", u"--"}},
        {{""}, false, {}, {u""}},
        {{"--screenshot=bild-\xC3\xBC.png", "\xE7\x90\x83.bin"},
         false,
         {u"bild-\u00FC.png"},
         {u"\u7403.bin"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* argument : c.arguments) {
            line += std::string("[") + argument + "] ";
        }
        SCOPED_TRACE(line);
        const auto parsed = ParseCommandLine(kOptions, c.arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.IsSet("help"), c.help);
        EXPECT_EQ(parsed.IsSet("h"), c.help);
        EXPECT_FALSE(parsed.IsSet("version"));
        EXPECT_EQ(parsed.IsSet("screenshot"), !c.screenshots.empty());
        EXPECT_EQ(parsed.Values("screenshot"), c.screenshots);
        EXPECT_EQ(parsed.Values("s"), c.screenshots);
        EXPECT_EQ(parsed.positional, c.files);
    }
}

TEST(CommandLine, TheWordsForAMistake) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"--shot"}, "Unknown option 'shot'."},
        {{"-hx", "E.bin"}, "Unknown option 'x'."},
        {{"-xy", "--zed"}, "Unknown options: x, y, zed."},
        {{"--=v"}, "Unknown option ''."},
        {{"--=v", "-x"}, "Unknown options: , x."},
        {{"--screenshot"}, "Missing value after '--screenshot'."},
        {{"E.bin", "-s"}, "Missing value after '-s'."},
        {{"--help=1"}, "Unexpected value after '--help'."},
        {{"-h=1"}, "Unexpected value after '-h'."},
        // A fault in a value is said in place of the unknown names.
        {{"--zed", "--screenshot"}, "Missing value after '--screenshot'."},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(kOptions, c.arguments);
        EXPECT_FALSE(parsed.ok) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
