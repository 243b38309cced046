// write_icon FILE: writes the application's icon as a .ico file, for the
// resources of the Windows programs. The build runs it (under its emulator
// when cross-building).

#include <cstdio>

#include "resources/dialog129.h"
#include "resources/icon_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_icon FILE\n", stderr);
        return 2;
    }
    const auto bytes = resources::IcoFile(resources::AppIcon());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
