#pragma once
// Test helpers: a dialog that records the texts it is given, language files
// written as UTF-16 little-endian, and a working directory for one test.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/control_host.h"
#include "language/language_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace languagetest {

class FakeDialog : public CControlHost {
  public:
    // With no ids, every id names a control.
    explicit FakeDialog(std::set<std::uint16_t> ids = {}) : ids_(std::move(ids)) {}

    bool HasControl(std::uint16_t controlId) const override {
        return ids_.empty() || ids_.count(controlId) > 0;
    }
    void SetControlText(std::uint16_t controlId, std::u16string_view text) override {
        texts[controlId] = std::u16string(text);
        ++setCount;
    }

    std::map<std::uint16_t, std::u16string> texts;
    int setCount = 0;

  private:
    std::set<std::uint16_t> ids_;
};

inline std::vector<std::uint8_t> Utf16Le(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// A language file as the format wants it: the byte-order mark, then the text.
inline std::vector<std::uint8_t> LanguageFile(std::u16string_view text, bool byteOrderMark = true) {
    std::vector<std::uint8_t> bytes;
    if (byteOrderMark) {
        bytes = {0xFF, 0xFE};
    }
    const auto body = Utf16Le(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Makes a folder the working directory for the lifetime of the object.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

// Places for one test: the setting in a configuration folder of its own
// (made on the first write), the language files only where the test puts them.
inline language::FilePlaces PlacesIn(const std::filesystem::path& configFolder,
                                     std::vector<std::filesystem::path> languageFolders = {}) {
    language::FilePlaces places{configFolder.u16string(), {}};
    for (const auto& folder : languageFolders) {
        places.languageFolders.push_back(folder.u16string());
    }
    return places;
}

using testsupport::RunUnprivileged;

}  // namespace languagetest
