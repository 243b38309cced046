// gaffer: the editor window.

#include <cstdio>
#include <span>

#include "editor/editor_app.h"

int main(int argc, char** argv) {
    // An argc of 0 gives an empty span here; argc - 1 would be -1 and turn into a huge size_t.
    const std::span<const char* const> arguments(argv + 1,
                                                 argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
    const editor::ParsedArguments parsed = editor::ParseArguments(arguments);
    switch (parsed.action) {
        case editor::ParsedArguments::Action::kHelp:
            std::fputs(editor::kUsage, stdout);
            return 0;
        case editor::ParsedArguments::Action::kVersion:
            std::printf("%s\n", editor::kVersion);
            return 0;
        // Usage errors go to stderr with status 2, so a script can tell them from help and
        // version, which print to stdout and return 0.
        case editor::ParsedArguments::Action::kUsageError:
            std::fprintf(stderr, "gaffer: %s\n%s", parsed.error.c_str(), editor::kUsage);
            return 2;
        case editor::ParsedArguments::Action::kRun:
            break;
    }
    // This runs before the CEditorApp object is constructed; keep that order.
    if (parsed.options.screenshot) {
        platform::ui::UseOffscreenPlatform();
    }
    CEditorApp app(parsed.options);
    // The toolkit sees only the program's name: file names are ours, never its options.
    return app.Run(1, argv);
}
