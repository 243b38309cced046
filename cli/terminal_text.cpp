/*
 * Prepares untrusted text for a terminal and checks that printed output got through. EchoText cuts
 * the raw text first and escapes afterwards, so its limit counts input bytes and the result can be
 * longer.
 */
#include "cli/terminal_text.h"

#include <cstdio>
#include <ostream>

namespace cli {
namespace {

bool IsC0OrDel(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
bool IsC1At(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char escape[8];
        if (IsC0OrDel(c)) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
        } else if (IsC1At(text, i)) {
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[i + 1]));
            // Steps over the second byte of the pair, which the escape already stands for.
            ++i;
        } else {
            shown.push_back(text[i]);
            continue;
        }
        shown += escape;
    }
    return shown;
}

std::string EchoText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return TerminalText(text);
    // text[cut] is the first byte left out. If it continues a character, the cut moves back to
    // where that character starts: with a limit of 64 and a character in bytes 63 to 65, it ends
    // at 63.
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuation(text[cut]))
        --cut;
    return TerminalText(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool FlushOutput(std::ostream& out, std::string_view command, std::ostream& err) {
    // The stream also tests false when an earlier write failed, so this covers the whole output.
    if (out.flush())
        return true;
    err << "gaffer-cli " << command << ": cannot write the output\n";
    return false;
}

}  // namespace cli
