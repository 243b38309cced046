// What every backend shares of the prompter: which one is installed, and
// the filter text the file dialogs are given.

#include "platform/ui/prompter.h"

namespace platform::ui {

std::vector<FileFilter> ParseFileFilter(std::u16string_view filter) {
    std::vector<FileFilter> out;
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t bar = filter.find(u'|', start);
        if (bar == start || bar == std::u16string_view::npos) {
            // "||" (an empty part) or a missing bar ends the list.
            if (bar == std::u16string_view::npos) {
                parts.emplace_back(filter.substr(start));
            }
            break;
        }
        parts.emplace_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        out.push_back({parts[i], parts[i + 1]});
    }
    return out;
}

namespace {

Prompter*& Installed() {
    static Prompter* installed = nullptr;
    return installed;
}

}  // namespace

Prompter& CurrentPrompter() {
    Prompter* p = Installed();
    return p != nullptr ? *p : ToolkitPrompter();
}

Prompter* InstallPrompter(Prompter* prompter) {
    Prompter* previous = Installed();
    Installed() = prompter;
    return previous;
}

}  // namespace platform::ui
