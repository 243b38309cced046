#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "savedata/checksum.h"
#include "savedata/checksum_layout.h"
#include "savedata/image_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using savedata::FileKind;

// The tests need two calls with the same kind to give equal bytes: the expected CRC of good.bin is
// taken from a second image, not from the one written.
std::vector<std::uint8_t> Image(FileKind kind) {
    savedata::ImageWriter writer(kind);
    writer.FillNoise(21);
    return writer.Finish();
}

// Padded to eight digits, so 0x1A2B reads 0x00001A2B. The ten characters and the terminator fit
// the buffer of 16.
std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

class VerifyTest : public ::testing::Test {
  protected:
    int Run(const std::vector<std::string>& names) {
        std::vector<std::u16string> paths;
        for (const auto& n : names) {
            paths.push_back(dir.Wide(n));
        }
        out.str("");
        return cli::RunVerify(paths, out, err);
    }
    std::string Line(const std::string& name, const std::string& rest) {
        return dir.File(name).string() + ": " + rest + "\n";
    }

    testsupport::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(VerifyTest, GoodFilesOfBothKinds) {
    const auto edit = Image(FileKind::kEdit);
    const auto ml = Image(FileKind::kMasterLeague);
    testsupport::WriteBytes(dir.File("EDIT.bin"), edit);
    testsupport::WriteBytes(dir.File("ML.bin"), ml);
    EXPECT_EQ(Run({"EDIT.bin", "ML.bin"}), cli::kExitOk);
    EXPECT_EQ(out.str(),
              Line("EDIT.bin", "ok (EDIT.bin, crc " + Hex(savedata::StoredChecksum(edit)) + ")") +
                  Line("ML.bin",
                       "ok (Master League save, crc " + Hex(savedata::StoredChecksum(ml)) + ")"));
}

TEST_F(VerifyTest, EveryRefusalHasItsLineAndFailsTheRun) {
    auto shorter = Image(FileKind::kEdit);
    shorter.pop_back();
    auto longer = Image(FileKind::kEdit);
    longer.push_back(7);
    auto changed = Image(FileKind::kMasterLeague);
    const std::uint32_t stored = savedata::StoredChecksum(changed);
    // One flipped bit leaves the size right, so the file gets as far as the checksum comparison.
    // The stored value was read before the flip and the computed one is taken after it.
    changed[savedata::kChecksumRangeStart + 1234] ^= 0x10;
    const std::uint32_t computed = savedata::ComputeChecksum(changed);
    testsupport::WriteBytes(dir.File("short.bin"), shorter);
    testsupport::WriteBytes(dir.File("long.bin"), longer);
    testsupport::WriteBytes(dir.File("changed.bin"), changed);
    testsupport::WriteBytes(dir.File("good.bin"), Image(FileKind::kEdit));

    // The good file comes last to show that four refusals do not stop the run, and that a later
    // success does not turn the exit code back.
    EXPECT_EQ(Run({"short.bin", "long.bin", "changed.bin", "missing.bin", "good.bin"}),
              cli::kExitFailed);
    const std::string sizes = "(EDIT.bin has 6902664, a Master League save 7415072)";
    EXPECT_EQ(out.str(), Line("short.bin", "wrong size, 6902663 bytes " + sizes) +
                             Line("long.bin", "wrong size, 6902665 bytes " + sizes) +
                             Line("changed.bin", "checksum mismatch (stored " + Hex(stored) +
                                                     ", computed " + Hex(computed) + ")") +
                             Line("missing.bin", "cannot open: No such file or directory") +
                             Line("good.bin",
                                  "ok (EDIT.bin, crc " +
                                      Hex(savedata::StoredChecksum(Image(FileKind::kEdit))) + ")"));
}

TEST_F(VerifyTest, ChangesOutsideTheChecksumRangeAreNotNoticed) {
    auto image = Image(FileKind::kEdit);
    // The size is unchanged, so nothing but the checksum could object to this byte.
    image[100] ^= 0xFF;
    testsupport::WriteBytes(dir.File("EDIT.bin"), image);
    EXPECT_EQ(Run({"EDIT.bin"}), cli::kExitOk);
}

}  // namespace
