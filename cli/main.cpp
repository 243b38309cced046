// gaffer-cli: the command-line companion of the editor.

#include <iostream>

#include "cli/command_line.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "platform/native_path.h"

// Windows holds a program's command line in UTF-16; the narrow argv is that
// line through the code page, which has no form for a name that is not
// valid UTF-16 (an unpaired surrogate, which the file system allows). So the
// wide arguments are taken, each in the narrow form a path is read back
// from exactly (platform/native_path.h).
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::u16string wide;
        for (const wchar_t* c = argv[i]; *c != L'\0'; ++c) {
            wide.push_back(static_cast<char16_t>(*c));
        }
        arguments.push_back(platform::NativePath(wide));
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    return cli::RunCommandLine(argc, pointers.data(), std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    return cli::RunCommandLine(argc, argv, std::cout, std::cerr);
}
#endif
