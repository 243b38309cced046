/*
 * Binds command-line words to variables that a command reads once the parse is over. Paths arrive
 * as native strings and pass through platform::PathFromNative inside option callbacks, so a
 * command sees only UTF-16 paths. The callbacks hold references to their targets, which must
 * therefore stay alive and in place until parsing ends.
 */
#include "cli/command_setup.h"

#include "platform/native_path.h"

namespace cli {
namespace {

// Path is std::u16string or std::optional of one.
template <typename Path>
CLI::Option* AddOnePath(CLI::App& command, const std::string& name, Path& path,
                        const std::string& what) {
    // One body serves both path types because a std::u16string assigns to either. The callback
    // runs only when the option is given, so an optional left out stays empty.
    return command.add_option_function<std::string>(
        name, [&path](const std::string& native) { path = platform::PathFromNative(native); },
        what);
}

}  // namespace

CLI::Option* AddPathOption(CLI::App& command, const std::string& name, std::u16string& path,
                           const std::string& what) {
    return AddOnePath(command, name, path, what);
}

CLI::Option* AddPathOption(CLI::App& command, const std::string& name,
                           std::optional<std::u16string>& path, const std::string& what) {
    return AddOnePath(command, name, path, what);
}

CLI::Option* AddPathOption(CLI::App& command, const std::string& name,
                           std::vector<std::u16string>& paths, const std::string& what) {
    return command.add_option_function<std::vector<std::string>>(
        name,
        [&paths](const std::vector<std::string>& natives) {
            // The callback receives the whole list, so it replaces what the vector held instead of
            // adding to it.
            paths.clear();
            for (const auto& native : natives) {
                paths.push_back(platform::PathFromNative(native));
            }
        },
        what);
}

CLI::App* AddPairCommand(CLI::App& app, const char* name, const char* what, std::u16string& edit,
                         std::u16string& ml) {
    auto* command = app.add_subcommand(name, what);
    // Names without dashes are positional and fill in the order added: in "a.bin b.bin", a.bin
    // becomes edit and b.bin ml.
    AddPathOption(*command, "EDIT", edit, "EDIT.bin")->required();
    AddPathOption(*command, "ML", ml, "Master League save (ML*.bin)")->required();
    return command;
}

void SetupPairCommand(CLI::App& app, CommandRun& run, const char* name, const char* what,
                      PairCommand fn) {
    struct Pair {
        std::u16string edit, ml;
    };
    // On the heap, since the parse writes through references to these strings after this function
    // has returned; a local Pair would leave them dangling.
    auto pair = std::make_shared<Pair>();
    auto* command = AddPairCommand(app, name, what, pair->edit, pair->ml);
    RunWhenChosen(*command, run, pair,
                  [fn](const Pair& files, std::ostream& out, std::ostream& err) {
                      return fn(files.edit, files.ml, out, err);
                  });
}

// An empty outEdit or outML after the parse means that file is saved in place.
void AddSaveOptions(CLI::App& command, std::optional<std::u16string>& outEdit,
                    std::optional<std::u16string>& outML, bool& noBackup, bool& dryRun) {
    AddPathOption(command, "--out-edit", outEdit, "write EDIT.bin here instead of in place");
    AddPathOption(command, "--out-ml", outML, "write the save here instead of in place");
    command.add_flag("--no-backup", noBackup, "save without backing up the files replaced");
    command.add_flag("--dry-run", dryRun, "check and list what would be stored, write nothing");
}

}  // namespace cli
