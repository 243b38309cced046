#include "cli/terminal_text.h"

#include <ostream>

namespace cli {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string EchoText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return TerminalText(text);
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuation(text[cut]))
        --cut;
    return TerminalText(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool FlushOutput(std::ostream& out, std::string_view command, std::ostream& err) {
    if (out.flush())
        return true;
    err << "gaffer-cli " << command << ": cannot write the output\n";
    return false;
}

}  // namespace cli
