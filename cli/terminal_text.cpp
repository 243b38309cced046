#include "cli/terminal_text.h"

#include <ostream>

#include "platform/text.h"

namespace cli {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    return platform::ShownText(text);
}

std::string EchoText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return TerminalText(text);
    }
    // Back to the start of a character the cut would split; stray
    // continuation bytes are no character and are cut where they fall.
    std::size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 && IsContinuation(text[start])) {
        --start;
    }
    const platform::Utf8Step step = platform::DecodeUtf8Step(text.substr(start));
    const std::size_t cut = step.valid && start + step.length > maxBytes ? start : maxBytes;
    return TerminalText(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool FlushOutput(std::ostream& out, std::string_view command, std::ostream& err) {
    if (out.flush()) {
        return true;
    }
    err << "gaffer-cli " << command << ": cannot write the output\n";
    return false;
}

}  // namespace cli
