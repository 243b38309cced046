/*
 * Gives a test an empty folder of kept edits and clears it again at the end. Off Windows the
 * constructor redirects XDG_STATE_HOME first, and Folder and EditsFiles then follow that variable.
 */
#include "tests/support/kept_edits.h"

#include <algorithm>
#include <cstdlib>

#include "editor/unsaved_edits.h"

namespace testsupport {
namespace fs = std::filesystem;

ScopedKeptEdits::ScopedKeptEdits(const TempDir& dir) {
    const char* was = std::getenv("XDG_STATE_HOME");
    if (was != nullptr) {
        previous_ = was;
    }
#ifndef _WIN32
    setenv("XDG_STATE_HOME", dir.File("state").string().c_str(), 1);
#else
    (void)dir;
#endif
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

ScopedKeptEdits::~ScopedKeptEdits() {
    std::error_code ec;
    // Must come before the variable is restored: off Windows Folder reads XDG_STATE_HOME, and
    // afterwards this would delete the folder in the user's own state.
    fs::remove_all(Folder(), ec);
#ifndef _WIN32
    if (previous_) {
        setenv("XDG_STATE_HOME", previous_->c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
#endif
}

fs::path ScopedKeptEdits::Folder() const {
    const std::u16string folder = editor::UnsavedEditsFolder().value_or(u"");
#ifdef _WIN32
    return fs::path(std::wstring(folder.begin(), folder.end()));
#else
    return fs::path(std::string(std::getenv("XDG_STATE_HOME"))) / "gaffer" / "unsaved";
#endif
}

std::vector<fs::path> ScopedKeptEdits::EditsFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
        // Other files in the folder are passed over; with a folder that does not exist, ec is set
        // and the loop has no turns.
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem() < b.stem(); });
    return files;
}

}  // namespace testsupport
