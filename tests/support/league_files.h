#pragma once
// Writes a builder's pair of images into a test folder and loads them into a
// data manager with its index built, as the file commands do.

#include <memory>

#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

inline constexpr const char* kEditFileName = "EDIT.bin";
inline constexpr const char* kMLFileName = "ML_TEST.bin";

void WriteLeague(const savedata::LeagueBuilder& league, const TempDir& dir);

// Initialised, both files loaded from dir, index rebuilt. Fails the calling
// test (and returns null) when a load is refused.
std::unique_ptr<CSaveData> LoadLeague(const savedata::LeagueBuilder& league, const TempDir& dir);
std::unique_ptr<CSaveData> LoadWrittenLeague(const TempDir& dir);

}  // namespace testsupport
