/*
 * Turns a LeagueBuilder into the two save files, or into a loaded CSaveData. Both loaders share
 * Load, which sets up the manager and its paths and leaves only the way of loading to the
 * callback; the index is rebuilt once both images are in.
 */
#include "tests/support/league_files.h"

#include <gtest/gtest.h>

namespace testsupport {

void WriteLeague(const savedata::LeagueBuilder& league, const TempDir& dir) {
    WriteBytes(dir.File(kEditFileName), league.FinishEdit());
    WriteBytes(dir.File(kMLFileName), league.FinishML());
}

void LeagueOnDisk::Write(const savedata::LeagueBuilder& league) {
    WriteLeague(league, dir);
    edit = dir.File(kEditFileName).string();
    ml = dir.File(kMLFileName).string();
    // Read back from disk, so later comparisons are against what the files really held before the
    // command.
    editBefore = ReadBytes(edit);
    mlBefore = ReadBytes(ml);
}

void LeagueOnDisk::ExpectFilesUntouched() const {
    EXPECT_EQ(ReadBytes(edit), editBefore);
    EXPECT_EQ(ReadBytes(ml), mlBefore);
}

namespace {

template <typename LoadBoth>
std::unique_ptr<CSaveData> Load(const TempDir& dir, LoadBoth loadBoth) {
    auto data = std::make_unique<CSaveData>();
    EXPECT_EQ(data->Init(), 1);
    data->SetEditPath(dir.Wide(kEditFileName));
    data->SetMLPath(dir.Wide(kMLFileName));
    const bool loaded = loadBoth(*data);
    // EXPECT and a null return, since a fatal ASSERT works only in functions that return void.
    EXPECT_TRUE(loaded) << "the league for " << dir.Path() << " was refused";
    if (!loaded) {
        return nullptr;
    }
    data->RebuildIndex();
    return data;
}

}  // namespace

std::unique_ptr<CSaveData> LoadWrittenLeague(const TempDir& dir) {
    return Load(dir, [](CSaveData& data) { return data.LoadEdit() == 1 && data.LoadML() == 1; });
}

std::unique_ptr<CSaveData> LoadLeague(const savedata::LeagueBuilder& league, const TempDir& dir) {
    return Load(dir, [&league](CSaveData& data) {
        return data.LoadEditFrom(league.FinishEdit()) == 1 &&
               data.LoadMLFrom(league.FinishML()) == 1;
    });
}

}  // namespace testsupport
