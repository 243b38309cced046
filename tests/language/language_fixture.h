#pragma once
// The language tests' fixture: a working folder and a home of the test's
// own, the language object, and a dialog that records what it is given.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "language/language.h"
#include "tests/language/fake_dialog.h"
#include "tests/support/temp_dir.h"

namespace languagetest {

inline constexpr std::uint16_t kMain = 129;

class LanguageTest : public ::testing::Test {
  protected:
    void WriteFile(const std::string& name, std::u16string_view text) {
        testsupport::WriteBytes(dir.File(name), LanguageFile(text));
    }
    void WriteSetting(const std::string& text) {
        testsupport::WriteBytes(dir.File("OPTION.ini"),
                                std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string Setting() const {
        const auto bytes = testsupport::ReadBytes(dir.File("OPTION.ini"));
        return {bytes.begin(), bytes.end()};
    }
    int Init() { return language.Init(languagetest::PlacesIn(ConfigFolder())); }
    std::filesystem::path ConfigFolder() const { return home.File("config") / "gaffer"; }

    testsupport::TempDir dir;
    testsupport::TempDir home;
    languagetest::WorkingDirectory cwd{dir.Path()};
    CLanguage language;
    FakeDialog dialog{{1053, 1055}};
};

}  // namespace languagetest
