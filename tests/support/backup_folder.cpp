/*
 * Swaps GAFFER_BACKUP_DIR for the object's lifetime and puts back the earlier value, or its
 * absence. What the run remembers of its backups is dropped at both ends, so it does not pass
 * between tests.
 */
#include "tests/support/backup_folder.h"

#include <algorithm>
#include <cstdlib>

#include "savedata/backups.h"

namespace testsupport {

BackupFolder::BackupFolder() {
    if (const char* old = std::getenv("GAFFER_BACKUP_DIR")) {
        previous_ = old;
    }
    Redirect(Path().string());
    savedata::ForgetBackupsOfThisRun();
}

BackupFolder::~BackupFolder() {
    if (previous_) {
        setenv("GAFFER_BACKUP_DIR", previous_->c_str(), 1);
    } else {
        unsetenv("GAFFER_BACKUP_DIR");
    }
    savedata::ForgetBackupsOfThisRun();
}

void BackupFolder::Redirect(const std::string& path) {
    setenv("GAFFER_BACKUP_DIR", path.c_str(), 1);
}

std::vector<std::string> BackupFolder::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a missing folder ends the loop at once.
    for (std::filesystem::directory_iterator it(Path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
