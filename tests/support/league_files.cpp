#include "tests/support/league_files.h"

#include <gtest/gtest.h>

namespace testsupport {

void WriteLeague(const savedata::LeagueBuilder& league, const TempDir& dir) {
    WriteBytes(dir.File(kEditFileName), league.FinishEdit());
    WriteBytes(dir.File(kMLFileName), league.FinishML());
}

std::unique_ptr<CSaveData> LoadWrittenLeague(const TempDir& dir) {
    auto data = std::make_unique<CSaveData>();
    EXPECT_EQ(data->Init(), 1);
    data->SetEditPath(dir.Wide(kEditFileName));
    data->SetMLPath(dir.Wide(kMLFileName));
    const bool loaded = data->LoadEdit() == 1 && data->LoadML() == 1;
    EXPECT_TRUE(loaded) << "the league written into " << dir.Path() << " was refused";
    if (!loaded)
        return nullptr;
    data->RebuildIndex();
    return data;
}

std::unique_ptr<CSaveData> LoadLeague(const savedata::LeagueBuilder& league, const TempDir& dir) {
    WriteLeague(league, dir);
    return LoadWrittenLeague(dir);
}

}  // namespace testsupport
