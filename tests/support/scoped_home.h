#pragma once
// A home folder of the test's own: HOME points into a fresh folder for the
// fixture's lifetime, and WINEPREFIX and XDG_CONFIG_HOME are unset, so the
// documents folder is HOME/Documents. All three are put back afterwards.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ScopedHome {
  public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }
    std::filesystem::path Documents() const { return Path() / "Documents"; }
    std::filesystem::path Konami() const { return Documents() / "KONAMI"; }

  private:
    TempDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

}  // namespace testsupport
