#pragma once
// A builder's pair of images in a data manager with its index built, as the
// file commands leave it: loaded from memory where the test needs only the
// model, or written into a test folder and loaded from there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "savedata/league_builder.h"
#include "savedata/savedata.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

inline constexpr const char* kEditFileName = "EDIT.bin";
inline constexpr const char* kMLFileName = "ML_TEST.bin";

void WriteLeague(const savedata::LeagueBuilder& league, const TempDir& dir);

// A league written into a folder of its own, with the bytes as written, for
// the tests of commands that must leave both files as they were.
struct LeagueOnDisk {
    void Write(const savedata::LeagueBuilder& league);
    void ExpectFilesUntouched() const;

    TempDir dir;
    std::string edit, ml;
    std::vector<std::uint8_t> editBefore, mlBefore;
};

// Initialised, both images loaded from memory under paths in dir (where a
// save would write; nothing is written there), index rebuilt. Fails the
// calling test (and returns null) when a load is refused.
std::unique_ptr<CSaveData> LoadLeague(const savedata::LeagueBuilder& league, const TempDir& dir);
// Likewise from the files written into dir.
std::unique_ptr<CSaveData> LoadWrittenLeague(const TempDir& dir);

}  // namespace testsupport
