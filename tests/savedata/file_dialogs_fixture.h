#pragma once
// The file dialogs' tests' fixture: a scripted file chooser installed for
// the test's lifetime, and a home folder of the test's own with the game's
// folder in its documents folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/scoped_home.h"

namespace testsupport {

class FakeChooser : public platform::FileChooser {
  public:
    std::optional<std::u16string> ChooseFile(const platform::FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<std::u16string> answer;
    std::vector<platform::FileDialogRequest> requests;
};

class FileDialogsTest : public ::testing::Test {
  protected:
    FileDialogsTest() : previous_(platform::InstallFileChooser(&chooser)) {
        std::filesystem::create_directories(home.Konami());
    }
    ~FileDialogsTest() override { platform::InstallFileChooser(previous_); }
    static std::u16string Wide(const std::filesystem::path& path) {
        return platform::Utf8ToUtf16(path.string());
    }
    // A path's text in the folder given, joined as the data manager joins it.
    static std::u16string In(const std::u16string& folder, std::u16string_view name) {
        return folder + platform::kPathSeparator + std::u16string(name);
    }
    testsupport::ScopedHome home;
    FakeChooser chooser;

  private:
    platform::FileChooser* previous_;
};

}  // namespace testsupport
