#pragma once
// The settings file's tests' fixture: OPTION.ini in a fresh folder, written
// and read back as bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/settings_file.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class SettingsFileTest : public ::testing::Test {
  protected:
    void Write(const std::string& text) {
        std::ofstream(dir.File("OPTION.ini"), std::ios::binary) << text;
    }
    std::string Read() const {
        std::ifstream in(dir.File("OPTION.ini"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int ReadInt(std::u16string_view section, std::u16string_view key) const {
        return platform::ReadProfileInt(path, section, key, -99);
    }

    TempDir dir;
    std::u16string path = dir.Wide("OPTION.ini");
};

}  // namespace testsupport
