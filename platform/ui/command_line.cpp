// The program's command line, read by rules of the layer's own on every
// backend, the ones the Qt toolkit's parser follows, so that a line means the
// same and a mistake is said in the same words wherever the program runs:
// options anywhere among the files, "--" before files that begin with a dash,
// a lone "-" as a file, letters after one dash each an option of their own
// ("-ab" is -a -b; "-sVALUE" and "-s=VALUE" give s its value), every unknown
// option named, the last fault in a value said alone.

#include "platform/ui/command_line.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_path.h"
#include "platform/text.h"

namespace platform::ui {
namespace {

const ParsedCommandLine::Given* Find(const std::vector<ParsedCommandLine::Given>& options,
                                     std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(), [name](const auto& option) {
        return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
    });
    return found == options.end() ? nullptr : &*found;
}

std::string Utf8(std::u16string_view text) {
    return platform::Utf16ToUtf8(text);
}

class Parser {
  public:
    Parser(std::span<const CommandLineOption> options, std::vector<std::u16string> line)
        : options_(options), line_(std::move(line)) {
        for (const CommandLineOption& option : options) {
            ParsedCommandLine::Given given;
            given.names = option.names;
            parsed_.options.push_back(std::move(given));
        }
    }

    ParsedCommandLine Parse() {
        bool ok = true;
        bool onlyFiles = false;
        for (next_ = 0; next_ < line_.size(); ++next_) {
            const std::u16string& argument = line_[next_];
            if (onlyFiles || argument.size() < 2 || argument[0] != u'-') {
                parsed_.positional.push_back(argument);
            } else if (argument == u"--") {
                onlyFiles = true;
            } else if (argument[1] == u'-') {
                ok = LongOption(argument) && ok;
            } else {
                ok = ShortOptions(argument) && ok;
            }
        }
        parsed_.ok = ok;
        if (!ok) {
            parsed_.error = ErrorText();
            parsed_.options.clear();
            parsed_.positional.clear();
        }
        return std::move(parsed_);
    }

  private:
    // The option of that name, noted as given; none (and noted as unknown)
    // when there is no such option.
    std::optional<std::size_t> Register(const std::u16string& name) {
        const std::string utf8 = Utf8(name);
        for (std::size_t i = 0; i < options_.size(); ++i) {
            const auto& names = options_[i].names;
            if (std::find(names.begin(), names.end(), utf8) != names.end()) {
                parsed_.options[i].set = true;
                return i;
            }
        }
        unknown_.push_back(utf8);
        return std::nullopt;
    }

    bool TakesValue(std::size_t option) const { return !options_[option].valueName.empty(); }

    // "--name", "--name=VALUE", "--name VALUE".
    bool LongOption(const std::u16string& argument) {
        const std::size_t assign = argument.find(u'=');
        const std::u16string name =
            argument.substr(2, assign == std::u16string::npos ? std::u16string::npos : assign - 2);
        const std::optional<std::size_t> option = Register(name);
        return option && TakeValue(*option, argument);
    }

    // "-abc": each letter an option, until one that takes a value, which
    // takes the rest of the argument (after an '=') or the next argument.
    bool ShortOptions(const std::u16string& argument) {
        bool ok = true;
        std::optional<std::size_t> last;
        for (std::size_t at = 1; at < argument.size(); ++at) {
            last = Register(argument.substr(at, 1));
            if (!last) {
                ok = false;
                continue;
            }
            if (TakesValue(*last)) {
                if (at + 1 < argument.size()) {
                    const std::size_t from = argument[at + 1] == u'=' ? at + 2 : at + 1;
                    parsed_.options[*last].values.push_back(argument.substr(from));
                    return ok;
                }
                break;
            }
            if (at + 1 < argument.size() && argument[at + 1] == u'=') {
                break;
            }
        }
        return (!last || TakeValue(*last, argument)) && ok;
    }

    // The value of an option written as argument: after its '=' or the next
    // argument; a switch takes none.
    bool TakeValue(std::size_t option, const std::u16string& argument) {
        const std::size_t assign = argument.find(u'=');
        if (!TakesValue(option)) {
            if (assign == std::u16string::npos) {
                return true;
            }
            fault_ = "Unexpected value after '" + Utf8(argument.substr(0, assign)) + "'.";
            return false;
        }
        if (assign != std::u16string::npos) {
            parsed_.options[option].values.push_back(argument.substr(assign + 1));
            return true;
        }
        if (next_ + 1 >= line_.size()) {
            fault_ = "Missing value after '" + Utf8(argument) + "'.";
            return false;
        }
        parsed_.options[option].values.push_back(line_[++next_]);
        return true;
    }

    std::string ErrorText() const {
        if (!fault_.empty()) {
            return fault_;
        }
        if (unknown_.size() == 1) {
            return "Unknown option '" + unknown_.front() + "'.";
        }
        std::string names;
        for (std::size_t i = 0; i < unknown_.size(); ++i) {
            names += (i == 0 ? "" : ", ") + unknown_[i];
        }
        return "Unknown options: " + names + ".";
    }

    std::span<const CommandLineOption> options_;
    std::vector<std::u16string> line_;
    std::size_t next_ = 0;
    ParsedCommandLine parsed_;
    std::vector<std::string> unknown_;
    std::string fault_;
};

}  // namespace

bool ParsedCommandLine::IsSet(std::string_view name) const {
    const Given* option = Find(options, name);
    return option != nullptr && option->set;
}

std::vector<std::u16string> ParsedCommandLine::Values(std::string_view name) const {
    const Given* option = Find(options, name);
    return option != nullptr ? option->values : std::vector<std::u16string>();
}

ParsedCommandLine ParseCommandLine(std::span<const CommandLineOption> options,
                                   std::span<const char* const> arguments) {
    // File names among the arguments are paths (bytes that need not be
    // UTF-8 on Linux, UTF-8 in the program's code page on Windows): each
    // reaches the open as the system spelled it.
    std::vector<std::u16string> line;
    line.reserve(arguments.size());
    for (const char* argument : arguments) {
        line.push_back(platform::PathFromNative(argument));
    }
    return Parser(options, std::move(line)).Parse();
}

}  // namespace platform::ui
