#include "cli/subcommands.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "savedata/nearest_name.h"

namespace cli {

// CLI11 takes an unknown word for a stray argument and asks for a
// subcommand; a user who typed one deserves to hear which ones there are.
bool ReportUnknownSubcommand(const CLI::App& app, const std::string& word, std::ostream& err) {
    std::vector<std::string> names;
    for (const auto* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (sub->get_name() == word)
            return false;
        names.push_back(sub->get_name());
    }
    err << kProgram << ": unknown subcommand '" << word << "'";
    if (const auto nearest = savedata::NearestName(word, names))
        err << " (did you mean '" << *nearest << "'?)";
    err << "\nSubcommands: " << CLI::detail::join(names, ", ") << ".\nRun '" << kProgram
        << " help' for what each does.\n";
    return true;
}

}  // namespace cli
