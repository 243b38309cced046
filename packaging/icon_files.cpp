// Writes the application icon for the hicolor theme from its description:
//   gaffer_icon_files DIR NAME SIZE...
// makes DIR/scalable/apps/NAME.svg and DIR/SIZExSIZE/apps/NAME.png for each
// size, the layout the theme installs.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "packaging/icon_svg.h"
#include "platform/png_file.h"
#include "resources/app_icon.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure that shows only then, such as a full
    // disk, is caught by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "gaffer_icon_files: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePng(const fs::path& dir, const std::string& name, int size) {
    const auto png = platform::EncodePng(size, size, resources::DrawAppIcon(size));
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // The view borrows the bytes of png, which outlives the call.
    return Write(dir / folder / "apps" / (name + ".png"),
                 std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // The program's name, DIR, NAME and at least one size make four. Exit status 2 means a bad
    // command line, 1 a file that could not be written.
    if (argc < 4) {
        std::fprintf(stderr, "usage: gaffer_icon_files DIR NAME SIZE...\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const std::string name = argv[2];
    // Written before any size is parsed, so a bad size further on leaves this file and the earlier
    // PNGs in place.
    if (!Write(dir / "scalable" / "apps" / (name + ".svg"),
               packaging::IconSvg(resources::AppIconShapes(), resources::kIconGrid))) {
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        // from_chars stops at the first character that is no part of a number, so the whole
        // argument must have been used: "48px" parses as 48 but ends at the p and is refused. A
        // number too large for an int sets error, and 1024 itself is accepted.
        if (error != std::errc() || end != arg.data() + arg.size() || size <= 0 || size > 1024) {
            std::fprintf(stderr, "gaffer_icon_files: not a size: %s\n", argv[i]);
            return 2;
        }
        if (!WritePng(dir, name, size)) {
            return 1;
        }
    }
    return 0;
}
