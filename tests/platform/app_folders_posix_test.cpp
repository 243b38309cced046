// Where the settings live on a POSIX system: the XDG configuration folder.
// Windows' rule (beside the program, else %APPDATA%) is tested in
// win32/win32_app_folders_test.cpp.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app_folders.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

// Turns a missing folder into "(none)", so that it fails a comparison readably instead of being
// dereferenced.
std::string Text(const std::optional<std::u16string>& folder) {
    return folder ? platform::Utf16ToUtf8(*folder) : "(none)";
}

// Restores an environment variable when the test ends.
class SavedVariable {
  public:
    // The value is copied because a later setenv may invalidate what getenv returned. A variable
    // that is not set leaves value_ empty, which differs from one set to "", and the destructor
    // then unsets it. The name is kept as a pointer, so it must outlive the object; literals do.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~SavedVariable() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(AppFolders, ConfigFolderFollowsXdgConfigHomeOnlyWhenItIsAbsolute) {
    // Both variables are saved before the first setenv below, and they are restored last, after
    // the temporary folder is gone.
    const SavedVariable home("HOME"), config("XDG_CONFIG_HOME");
    const testsupport::TempDir dir;
    setenv("HOME", dir.Path().c_str(), 1);
    const std::string inHome = (dir.Path() / ".config/gaffer").string();
    const std::string elsewhere = (dir.Path() / "cfg").string();
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, inHome},
        {"", inHome},
        {"relative/cfg", inHome},
        {elsewhere.c_str(), elsewhere + "/gaffer"},
    };
    // ConfigFolder is asked again after every change of the variable, so it must not keep an
    // earlier answer. "relative/cfg" is passed over for .config/gaffer under HOME, while an
    // absolute folder gets "/gaffer" appended.
    for (const auto& [value, expected] : cases) {
        if (value) {
            setenv("XDG_CONFIG_HOME", value, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(Text(platform::ConfigFolder()), expected) << (value ? value : "(unset)");
    }
}

}  // namespace
