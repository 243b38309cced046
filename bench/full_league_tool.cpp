// gaffer_full_league DIR [PLAYERS] [--zero] [--ten-digit-ids]: writes the
// benchmarks' league (7,500 players unless told, 10 groups of 32 teams,
// noise in every byte it does not place unless --zero, player ids of ten
// digits with --ten-digit-ids) as DIR/EDIT.bin and DIR/ML_FULL.bin, to try
// the tools at the size of a real career and to time gaffer-cli.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/full_league.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/replacement.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr,
                     "usage: gaffer_full_league DIR [PLAYERS] [--zero] [--ten-digit-ids]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::size_t players = 7'500;
    bool noise = true, tenDigitIds = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--zero") {
            noise = false;
            continue;
        }
        if (arg == "--ten-digit-ids") {
            tenDigitIds = true;
            continue;
        }
        char* end = nullptr;
        players = std::strtoul(arg.c_str(), &end, 10);
        if (arg.empty() || *end != '\0' || players < 160 || players > 7'500) {
            std::fprintf(stderr, "gaffer_full_league: PLAYERS is 160 to 7500, not %s\n",
                         arg.c_str());
            return 2;
        }
    }
    std::string error;
    if (!platform::CreateFolders(platform::PathFromNative(folder), error)) {
        std::fprintf(stderr, "%s: cannot make the folder: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    const auto league = benchleague::MakeLeague(players, noise, tenDigitIds);
    const auto edit = league.FinishEdit();
    const auto ml = league.FinishML();
    const std::string paths[] = {folder + "/EDIT.bin", folder + "/ML_FULL.bin"};
    for (const auto& path : paths) {
        if (platform::FileExists(platform::PathFromNative(path))) {
            std::fprintf(stderr, "%s: already exists; nothing was written\n", path.c_str());
            return 1;
        }
    }
    const platform::ReplaceTarget targets[] = {{platform::PathFromNative(paths[0]), edit},
                                               {platform::PathFromNative(paths[1]), ml}};
    const auto outcome = platform::ReplaceTogether(targets);
    if (!outcome.ok) {
        std::fprintf(stderr, "%s\n", outcome.message.c_str());
        return 1;
    }
    std::printf("wrote %s and %s\n", paths[0].c_str(), paths[1].c_str());
    return 0;
}
