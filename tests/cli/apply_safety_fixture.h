#pragma once
// gaffer-cli's save tests' fixture: a small league on disk, an edits file
// beside it, and apply run on them in this process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/files_fault.h"
#include "savedata/league_builder.h"
#include "tests/support/league_files.h"

namespace testsupport {

// Players 0 and 2 share the name record of id 12.
inline const savedata::LeagueBuilder& SmallLeague() {
    static const savedata::LeagueBuilder league = [] {
        savedata::LeagueBuilder l;
        l.SetTitle(u"Small").SetClubId(10).SetGroupSizes({1}).SetGroupOrder({0});
        l.PutSlot(0, 10, 1).PutTeamRecord(0, 1, "Caskerry Town");
        l.PutEditPlayer(0, 900, "Fallback").PutEditPlayer(1, 12, "D. Pefiork");
        l.PutEditPlayer(2, 13, "Aled Ashdown");
        savedata::PlayerValues v;
        v.stats.fill(50);
        v.basics = {25, 1, 3, 4, 5, 1, 0};
        l.PutPlayer(0, 12, 10, v).PutPlayer(1, 13, 10, v).PutPlayer(2, 12, 10, v);
        return l;
    }();
    return league;
}

class ApplySafety : public ::testing::Test, protected LeagueOnDisk {
  protected:
    void SetUp() override {
        // Open to the unprivileged child of the POSIX tests.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
        Write(SmallLeague());
        editsPath = dir.File("edits.json").string();
        WriteEdits(R"([{"players": [0], "set": {"stats": {"0": 80}}}])");
    }
    void TearDown() override { platform::SetReplaceSeam({}); }

    void WriteEdits(const std::string& text) const { std::ofstream(editsPath) << text; }
    int Apply(std::optional<std::string> outEdit = {}, std::optional<std::string> outML = {}) {
        out.str("");
        err.str("");
        return cli::RunApply({Wide(edit), Wide(ml), Wide(editsPath), Wide(outEdit), Wide(outML)},
                             out, err);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<CSaveData> Reload() const { return LoadWrittenLeague(dir); }

    std::string editsPath;
    std::ostringstream out, err;
};

// gaffer-cli's whole command line, run in this process.
inline int RunLine(std::vector<const char*> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "gaffer-cli");
    std::ostringstream o, e;
    const int status = cli::RunCommandLine(static_cast<int>(args.size()), args.data(), o, e);
    out = o.str();
    err = e.str();
    return status;
}

// A row's test name: the letters and digits of what it says.
inline std::string RowName(std::string_view what) {
    std::string name;
    for (const char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
}

}  // namespace testsupport
