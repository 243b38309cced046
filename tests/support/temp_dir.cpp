#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/native_path.h"

namespace testsupport {

TempDir::TempDir() {
    std::random_device random;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? info->name() : "gaffer";
    for (char& c : name) {
        if (c == '/') {
            c = '-';  // parameterised tests are named "Case/3"
        }
    }
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("gaffer-" + name + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) {
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // A folder without owner write permission cannot be emptied, so the bits are added back first.
    // Passing ec keeps filesystem errors from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::u16string TempDir::Wide(const std::string& name) const {
    return testsupport::Wide(File(name).string());
}

std::u16string Wide(const std::string& native) {
    return platform::PathFromNative(native);
}

std::optional<std::u16string> Wide(const std::optional<std::string>& native) {
    if (!native) {
        return std::nullopt;
    }
    return Wide(*native);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    // One block read: a byte-wise iterator costs seconds per image under the sanitizers.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace testsupport
