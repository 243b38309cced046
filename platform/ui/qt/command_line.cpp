/*
 * Turns a table of option declarations and the raw argument strings into a plain result: one Given
 * per declared option, in table order, plus the positional arguments. ParseCommandLine lets Qt do
 * the parsing and copies the answers out, so no Qt type is left in the result. IsSet and Values
 * then search it by any of an option's names. On a parse error only the message is filled in, and
 * the lookups find nothing.
 */
#include "platform/ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

#include "platform/native_path.h"
#include "platform/text.h"
#include "platform/ui/qt/qt_convert.h"

namespace platform::ui {
namespace {

QString FromUtf8(std::string_view text) {
    return ToQString(platform::Utf8ToUtf16(text));
}

const ParsedCommandLine::Given* Find(const std::vector<ParsedCommandLine::Given>& options,
                                     std::string_view name) {
    // Aliases share one entry, so an option declared as both "v" and "verbose" is found under
    // either name.
    const auto found = std::find_if(options.begin(), options.end(), [name](const auto& option) {
        return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
    });
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

bool ParsedCommandLine::IsSet(std::string_view name) const {
    const Given* option = Find(options, name);
    return option != nullptr && option->set;
}

std::vector<std::u16string> ParsedCommandLine::Values(std::string_view name) const {
    const Given* option = Find(options, name);
    // An undeclared name and an option without values both give an empty list; IsSet tells whether
    // an option was given.
    return option != nullptr ? option->values : std::vector<std::u16string>();
}

ParsedCommandLine ParseCommandLine(std::span<const CommandLineOption> options,
                                   std::span<const char* const> arguments) {
    QCommandLineParser parser;
    std::vector<QCommandLineOption> declared;
    declared.reserve(options.size());
    for (const CommandLineOption& option : options) {
        QStringList names;
        for (const std::string& name : option.names)
            names << FromUtf8(name);
        declared.emplace_back(names);
        // Without a value name Qt treats the option as a plain switch that takes no value.
        if (!option.valueName.empty())
            declared.back().setValueName(FromUtf8(option.valueName));
        parser.addOption(declared.back());
    }
    // The parser skips its first argument, the program's name.
    QStringList line{QStringLiteral("gaffer")};
    // File names are bytes that need not be UTF-8; they are taken as paths
    // (which any UTF-8 text also is) so that each byte reaches the open.
    for (const char* argument : arguments)
        line << ToQString(platform::PathFromNative(argument));

    ParsedCommandLine parsed;
    // parse() only reports failure, whereas process() would show the message and end the program.
    parsed.ok = parser.parse(line);
    if (!parsed.ok) {
        parsed.error = platform::Utf16ToUtf8(FromQString(parser.errorText()));
        return parsed;
    }
    // declared was filled in the order of options, so index i means the same option in both.
    for (std::size_t i = 0; i < options.size(); ++i) {
        ParsedCommandLine::Given given;
        given.names = options[i].names;
        given.set = parser.isSet(declared[i]);
        for (const QString& value : parser.values(declared[i]))
            given.values.push_back(FromQString(value));
        parsed.options.push_back(std::move(given));
    }
    for (const QString& argument : parser.positionalArguments())
        parsed.positional.push_back(FromQString(argument));
    return parsed;
}

}  // namespace platform::ui
