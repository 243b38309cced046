#pragma once
// The program's command line, read the same way on every backend: -h and
// --help, --name VALUE and --name=VALUE, "--" before file names that begin
// with a dash, and the Qt toolkit's words for a mistake.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct CommandLineOption {
    // One letter for -h, more for --help: {"h", "help"}.
    std::vector<std::string> names;
    // For an option that takes a value, its name in the usage ("FILE.png");
    // empty for a switch.
    std::string valueName;
};

struct ParsedCommandLine {
    struct Given {
        std::vector<std::string> names;
        bool set = false;
        std::vector<std::u16string> values;  // in the order given
    };

    bool ok = false;
    std::string error;           // when !ok ("Unknown option 'x'.")
    std::vector<Given> options;  // in the order the options were declared
    std::vector<std::u16string> positional;

    // By any of the option's names.
    bool IsSet(std::string_view name) const;
    std::vector<std::u16string> Values(std::string_view name) const;
};

// arguments without the program's name. Needs no application object.
ParsedCommandLine ParseCommandLine(std::span<const CommandLineOption> options,
                                   std::span<const char* const> arguments);

}  // namespace platform::ui
