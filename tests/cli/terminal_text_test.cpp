// Text from files on a terminal: control characters escaped, long echoes cut.

#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, EscapesControlCharactersAndKeepsTheRest) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Ko Lee", "Ko Lee"},
        {"a\x1B[2Jb", "a\\x1B[2Jb"},  // ESC: a terminal command
        {std::string("\0\t\r\n\x7F", 5), "\\x00\\t\\r\\n\\x7F"},
        {"x\xFFy\xC3", "x\\xFFy\\xC3"},   // not UTF-8: each byte as a shell names it
        {"\xE2\x82\n", "\\xE2\\x82\\n"},  // a cut sequence does not swallow the line feed
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},                                    // CSI, a C1 control
        {"S\xC3\xA3o \xC2\xA0x", "S\xC3\xA3o \xC2\xA0x"},  // ã and a no-break space stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::TerminalText(c.text), c.shown) << c.shown;
    }
}

TEST(TerminalText, AnEchoIsCutAtACharacterWithItsSize) {
    EXPECT_EQ(cli::EchoText(std::string(10, 'x'), 10), std::string(10, 'x'));
    EXPECT_EQ(cli::EchoText(std::string(11, 'x'), 10), std::string(10, 'x') + "... (11 bytes)");
    // Cut before a character of two bytes that does not fit whole.
    EXPECT_EQ(cli::EchoText("abcdefghi\xC3\xA3z", 10), "abcdefghi... (12 bytes)");
    EXPECT_EQ(cli::EchoText(std::string(1 << 20, '\x1B'), 2), "\\x1B\\x1B... (1048576 bytes)");
    // Stray continuation bytes are no character to keep whole.
    EXPECT_EQ(cli::EchoText(std::string(8, '\x80'), 4), "\\x80\\x80\\x80\\x80... (8 bytes)");
}

}  // namespace
