#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }
    // The file's path in the form the model and the platform calls take.
    std::u16string Wide(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

// A path a test holds in the system's form (std::filesystem's string()) in
// the form the model, the platform calls and gaffer-cli's commands take.
std::u16string Wide(const std::string& native);
std::optional<std::u16string> Wide(const std::optional<std::string>& native);

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace testsupport
