#include "cli/subcommands.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <ostream>
#include <string_view>

#include "cli/terminal_text.h"
#include "savedata/nearest_name.h"

namespace cli {
namespace {

std::vector<const CLI::App*> Subcommands(const CLI::App& app) {
    return app.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* FindSubcommand(const CLI::App& app, std::string_view name) {
    for (const auto* sub : Subcommands(app)) {
        if (sub->get_name() == name) {
            return sub;
        }
    }
    return nullptr;
}

// "--output=x.csv" is the option --output, "-ox.csv" the option -o.
std::string OptionName(std::string_view word) {
    if (word.starts_with("--")) {
        return std::string(word.substr(0, word.find('=')));
    }
    return std::string(word.substr(0, 2));
}

// Every one-letter option is one edit from every other, so a short option
// is answered only by the same letter in the other case or by the one long
// option that begins with it ("-V": "--version").
std::optional<std::string> NearestShort(const CLI::App& command, char letter) {
    const auto folded = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    std::optional<std::string> startingWith;
    int starting = 0;
    for (const auto* option : command.get_options()) {
        for (const auto& name : option->get_snames()) {
            if (name.size() == 1 && folded(name[0]) == folded(letter)) {
                return "-" + name;
            }
        }
        for (const auto& name : option->get_lnames()) {
            if (!name.empty() && folded(name[0]) == folded(letter)) {
                startingWith = "--" + name;
                ++starting;
            }
        }
    }
    return starting == 1 ? startingWith : std::nullopt;
}

std::optional<std::string> NearestLong(const CLI::App& command, const std::string& name) {
    std::vector<std::string> names;
    for (const auto* option : command.get_options()) {
        for (const auto& lname : option->get_lnames()) {
            names.push_back("--" + lname);
        }
    }
    return savedata::NearestName(name, names);
}

std::string UnknownOptionText(const CLI::App& command, bool isSubcommand, std::string_view word) {
    const std::string name = OptionName(word);
    const auto nearest =
        word.starts_with("--") ? NearestLong(command, name) : NearestShort(command, name[1]);
    std::string text = "unknown option '" + EchoText(word) + "'";
    if (nearest) {
        text += " (did you mean '" + *nearest + "'?)";
    } else if (isSubcommand) {
        text += " (a file whose name begins with '-' is given after '--')";
    }
    return text;
}

}  // namespace

// CLI11 takes an unknown word for a stray argument and asks for a
// subcommand; a user who typed one deserves to hear which ones there are.
bool ReportUnknownSubcommand(const CLI::App& app, const std::string& word, std::ostream& err) {
    if (FindSubcommand(app, word) != nullptr) {
        return false;
    }
    std::vector<std::string> names;
    for (const auto* sub : Subcommands(app)) {
        names.push_back(sub->get_name());
    }
    err << kProgram << ": unknown subcommand '" << EchoText(word) << "'";
    if (const auto nearest = savedata::NearestName(word, names)) {
        err << " (did you mean '" << *nearest << "'?)";
    }
    err << "\nSubcommands: " << CLI::detail::join(names, ", ") << ".\nRun '" << kProgram
        << " help' for what each does.\n";
    return true;
}

// CLI11 reports an unknown option only once everything else about the line
// is right, and then as a stray argument ("A subcommand is required", "FILE
// is required"): the option the user mistyped is the thing to name.
std::optional<UnknownOption> FindUnknownOption(const CLI::App& app, int argc,
                                               const char* const* argv) {
    const CLI::App* command = &app;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            break;
        }
        if (word.size() < 2 || word[0] != '-') {
            if (command == &app) {
                command = FindSubcommand(app, word);
                if (command == nullptr) {
                    return std::nullopt;
                }
            }
            continue;
        }
        if (command->get_option_no_throw(OptionName(word)) == nullptr) {
            return UnknownOption{command, UnknownOptionText(*command, command != &app, word)};
        }
    }
    return std::nullopt;
}

}  // namespace cli
