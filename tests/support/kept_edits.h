#pragma once
// The folder where the window keeps the commits not saved, made the test's
// own for its lifetime: on Linux through XDG_STATE_HOME inside the test's
// folder; on Windows it is the profile's local folder (the test prefix's
// under Wine), emptied before and after.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ScopedKeptEdits {
  public:
    explicit ScopedKeptEdits(const TempDir& dir);
    ~ScopedKeptEdits();
    ScopedKeptEdits(const ScopedKeptEdits&) = delete;
    ScopedKeptEdits& operator=(const ScopedKeptEdits&) = delete;

    std::filesystem::path Folder() const;
    // The edits files kept so far, oldest first.
    std::vector<std::filesystem::path> EditsFiles() const;

  private:
    std::optional<std::string> previous_;
};

}  // namespace testsupport
