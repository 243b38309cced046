// Writes the benchmark league as a pair of files, for timing gaffer-cli and
// for comparing its output across changes:
//   gaffer_bench_write_league DIR [PLAYERS] [--zero]
// makes DIR/EDIT.bin and DIR/ML_BENCH.bin (7,500 players and noise in every
// byte the league does not place, unless told otherwise).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/full_league.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s DIR [PLAYERS] [--zero]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::size_t players = 7'500;
    bool noise = true;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--zero")
            noise = false;
        else
            players = std::strtoul(arg.c_str(), nullptr, 10);
    }
    try {
        const auto league = benchleague::MakeLeague(players, noise);
        std::filesystem::create_directories(folder);
        if (!WriteFile(folder / "EDIT.bin", league.FinishEdit()) ||
            !WriteFile(folder / "ML_BENCH.bin", league.FinishML())) {
            std::fprintf(stderr, "%s: cannot write the league files\n", argv[0]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
