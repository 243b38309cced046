#pragma once
// A backup folder of the test's own: GAFFER_BACKUP_DIR points into a fresh
// folder for the fixture's lifetime, and the run starts as if the program
// had just started (no path backed up yet).

#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class BackupFolder {
  public:
    BackupFolder();
    ~BackupFolder();
    BackupFolder(const BackupFolder&) = delete;
    BackupFolder& operator=(const BackupFolder&) = delete;

    // Points the backups somewhere else (a folder that cannot be made).
    void Redirect(const std::string& path);
    std::filesystem::path Path() const { return dir_.Path() / "backups"; }
    // The file names in the folder, sorted; none when it does not exist.
    std::vector<std::string> Names() const;

  private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

}  // namespace testsupport
