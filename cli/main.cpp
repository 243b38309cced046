// gaffer-cli: the command-line companion of the editor.

#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    return cli::RunCommandLine(argc, argv, std::cout, std::cerr);
}
