// The data manager's files: loads and saves byte for byte, the checksum,
// refused loads, failed writes. A file the user may not write, made so
// with permission bits, is in savedata_files_posix_test.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/files.h"
#include "platform/files_fault.h"
#include "platform/text.h"
#include "savedata/checksum.h"
#include "savedata/checksum_layout.h"
#include "savedata/image_writer.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"
#include "tests/savedata/savedata_files_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using savedata::FileKind;
using testsupport::Image;
using testsupport::ReadBytes;
using testsupport::SaveDataFilesTest;
using testsupport::WriteBytes;

// The load zeroes the checksum field in the buffer and the save computes it anew, so equal files
// show that the computed value is the one the original stored. After the save the buffer keeps the
// stamped value instead of zero.
TEST_P(SaveDataFilesTest, LoadClearsTheFieldAndSaveReproducesTheFileByteForByte) {
    const auto original = Image(Ops().kind, 11);
    WriteBytes(dir.File("in.bin"), original);
    ASSERT_EQ(LoadFrom("in.bin"), 1);
    EXPECT_EQ(savedata::LoadU32(Buffer(), savedata::kChecksumOffset), 0u);

    ASSERT_EQ(SaveTo("out.bin"), 1);
    EXPECT_EQ(ReadBytes(dir.File("out.bin")), original);
    EXPECT_EQ(savedata::LoadU32(Buffer(), savedata::kChecksumOffset),
              savedata::StoredChecksum(original));
    // This save starts with the stamped checksum still in the buffer, where the first one started
    // with zero; equal bytes show that the leftover value does not change the result.
    ASSERT_EQ(SaveTo("in.bin"), 1) << "saving over the loaded file";
    EXPECT_EQ(ReadBytes(dir.File("in.bin")), original);
}

TEST_P(SaveDataFilesTest, AnEditedBufferSavesWithAChecksumThatLoadsAgain) {
    WriteBytes(dir.File("in.bin"), Image(Ops().kind, 12));
    ASSERT_EQ(LoadFrom("in.bin"), 1);
    // XOR with 0xFF flips all eight bits, so the byte differs from the loaded one whatever the
    // noise put there. The reload at the end passes only if the save stamped a checksum for the
    // new contents.
    Buffer()[5000] ^= 0xFF;
    ASSERT_EQ(SaveTo("in.bin"), 1);
    const auto written = ReadBytes(dir.File("in.bin"));
    EXPECT_TRUE(savedata::TestChecksum(written));
    EXPECT_EQ(written[5000], Buffer()[5000]);
    EXPECT_EQ(LoadFrom("in.bin"), 1);
}

// A load keeps the checksum it computed for verify's line and the like; a
// save keeps what it stamped. A refusal tells what it compared.
TEST_P(SaveDataFilesTest, TheChecksumIsKeptFromTheLoadAndTheSave) {
    EXPECT_FALSE(Checksum());
    const auto original = Image(Ops().kind, 17);
    WriteBytes(dir.File("in.bin"), original);
    ASSERT_EQ(LoadFrom("in.bin"), 1);
    EXPECT_EQ(Checksum(), savedata::StoredChecksum(original));
    ASSERT_TRUE(data.GetLastChecksumCheck());
    EXPECT_EQ(data.GetLastChecksumCheck()->computed, savedata::StoredChecksum(original));

    // The edit makes the written file differ from the loaded one, so the expected checksum is read
    // from out.bin and not from original.
    Buffer()[6000] ^= 0x10;
    ASSERT_EQ(SaveTo("out.bin"), 1);
    EXPECT_EQ(Checksum(), savedata::StoredChecksum(ReadBytes(dir.File("out.bin"))));

    // The bit is flipped after Finish has written the checksum, so the image is refused; the check
    // that the manager keeps must describe this image and not the earlier load.
    auto corrupted = original;
    corrupted[7000] ^= 1;
    EXPECT_EQ(LoadFromMemory("bad.bin", corrupted), 0);
    ASSERT_TRUE(data.GetLastChecksumCheck());
    EXPECT_EQ(data.GetLastChecksumCheck()->stored, savedata::StoredChecksum(corrupted));
    EXPECT_EQ(data.GetLastChecksumCheck()->computed, savedata::ComputeChecksum(corrupted));
    EXPECT_EQ(LoadFrom("missing.bin"), 0);
    EXPECT_FALSE(data.GetLastChecksumCheck()) << "a load that read nothing compared nothing";
}

// From memory, the model works as on a loaded file: copied into the store,
// or on the caller's own image, which then takes the edits and the save's
// checksum; either saves the file byte for byte.
TEST_P(SaveDataFilesTest, ImagesFromMemoryLoadAndSaveAsFilesDo) {
    const auto original = Image(Ops().kind, 18);
    ASSERT_EQ(LoadFromMemory("copy.bin", original), 1);
    EXPECT_NE(Buffer().data(), original.data());
    EXPECT_EQ(savedata::LoadU32(Buffer(), savedata::kChecksumOffset), 0u);
    ASSERT_EQ(SaveTo("copy.bin"), 1);
    EXPECT_EQ(ReadBytes(dir.File("copy.bin")), original);

    // A copy, so that original stays available to compare with. The manager works on these very
    // bytes, as the equal data pointers show, so the vector must stay alive and keep its size
    // until another load takes its place.
    auto lent = original;
    ASSERT_EQ(LoadInPlace("lent.bin", lent), 1);
    EXPECT_EQ(Buffer().data(), lent.data());
    EXPECT_EQ(savedata::LoadU32(lent, savedata::kChecksumOffset), 0u);
    Buffer()[5000] ^= 0xFF;
    ASSERT_EQ(SaveTo("lent.bin"), 1);
    EXPECT_EQ(ReadBytes(dir.File("lent.bin")), lent);
    EXPECT_TRUE(savedata::TestChecksum(lent));
    EXPECT_EQ(lent[5000], original[5000] ^ 0xFF);

    // The next load leaves the lent image to its owner.
    ASSERT_EQ(LoadFromMemory("copy.bin", original), 1);
    EXPECT_EQ(lent[5000], original[5000] ^ 0xFF);
}

TEST_P(SaveDataFilesTest, RefusedLoadsKeepThePreviousFile) {
    WriteBytes(dir.File("good.bin"), Image(Ops().kind, 13));
    ASSERT_EQ(LoadFrom("good.bin"), 1);
    // Both the address and a copy of the bytes are kept: the address shows that no other buffer
    // was swapped in, the copy that a refused load did not write into the one in use.
    const std::uint8_t* before = Buffer().data();
    const std::vector<std::uint8_t> contents(Buffer().begin(), Buffer().end());

    auto shorter = Image(Ops().kind, 14);
    shorter.pop_back();
    auto longer = Image(Ops().kind, 14);
    longer.push_back(0);
    auto corrupted = Image(Ops().kind, 14);
    corrupted[savedata::kChecksumRangeStart + 100] ^= 1;
    const std::pair<const char*, std::vector<std::uint8_t>> refused[] = {
        {"one byte short", shorter},
        {"one byte long", longer},
        {"checksum mismatch", corrupted},
        {"other kind",
         Image(Ops().kind == FileKind::kEdit ? FileKind::kMasterLeague : FileKind::kEdit, 15)},
    };
    for (const auto& [what, bytes] : refused) {
        WriteBytes(dir.File("bad.bin"), bytes);
        EXPECT_EQ(LoadFrom("bad.bin"), 0) << what;
        EXPECT_EQ(LoadFromMemory("bad.bin", bytes), 0) << what << ", from memory";
        // An accepted image has its checksum field zeroed in place. A refused one must come back
        // with that field intact, hence the comparison with bytes.
        auto lent = bytes;
        EXPECT_EQ(LoadInPlace("bad.bin", lent), 0) << what << ", in place";
        EXPECT_EQ(lent, bytes) << what << ": a refused image is left as it was";
        EXPECT_EQ(Buffer().data(), before) << what;
        EXPECT_TRUE(std::equal(contents.begin(), contents.end(), Buffer().begin())) << what;
    }
    // The image itself is valid, so the empty path is the sole reason for the two refusals that
    // follow.
    auto good = Image(Ops().kind, 16);
    (data.*Ops().setPath)(u"");
    EXPECT_EQ((data.*Ops().loadFrom)(good), 0) << "an image from memory needs a path to name it";
    EXPECT_EQ((data.*Ops().loadInPlace)(good), 0);
    (data.*Ops().setPath)(dir.Wide("good.bin"));
    EXPECT_EQ(Buffer().data(), before);
    EXPECT_EQ(LoadFrom("missing.bin"), 0);
    EXPECT_EQ(Buffer().data(), before);
}

TEST_P(SaveDataFilesTest, ReloadingNeverAccumulatesBuffers) {
    WriteBytes(dir.File("good.bin"), Image(Ops().kind, 16));
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(LoadFrom("good.bin"), 1) << "load " << i;
    }
}

TEST_P(SaveDataFilesTest, AFailedWriteKeepsTheOldFile) {
    const auto original = Image(Ops().kind, 17);
    WriteBytes(dir.File("in.bin"), original);
    ASSERT_EQ(LoadFrom("in.bin"), 1);
    // Without an edit a finished save would write the same bytes as original, and the comparison
    // below could not tell it from a failed one.
    Buffer()[4000] ^= 0xFF;
    platform::InjectReplaceFault(platform::ReplaceStep::kRename);
    EXPECT_EQ(SaveTo("in.bin"), 0);
    EXPECT_EQ(ReadBytes(dir.File("in.bin")), original);
    EXPECT_EQ(SaveTo("no-such-folder/in.bin"), 0);
}

GAFFER_INSTANTIATE_FOR_BOTH_KINDS(SaveDataFilesTest);

TEST(SaveDataTest, NothingLoadedNothingSaved) {
    testsupport::TempDir dir;
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    const std::string folder = platform::Utf16ToUtf8(data.GetDefaultFolder());
    // The last seven characters are the separator, one, and KONAMI, six: 1 + 6 = 7. They are
    // ASCII, so one byte of UTF-8 is one character.
    EXPECT_EQ(platform::Utf8ToUtf16(folder.substr(folder.size() - 7)),
              platform::kPathSeparator + std::u16string(u"KONAMI"));
    data.SetEditPath(dir.Wide("EDIT.bin"));
    data.SetMLPath(dir.Wide("ML.bin"));
    // Paths alone are not enough: with no buffer loaded both saves return 0, EDIT.bin is not
    // created and the edit path still reads as null.
    EXPECT_EQ(data.SaveEdit(), 0);
    EXPECT_EQ(data.SaveML(), 0);
    EXPECT_FALSE(platform::FileExists(dir.Wide("EDIT.bin")));
    EXPECT_EQ(data.GetEditPath(), nullptr);
    EXPECT_EQ(data.GetMLTitle(), std::nullopt);
}

TEST(SaveDataTest, PathsAndTitleOnceLoaded) {
    testsupport::TempDir dir;
    CSaveData data;
    ASSERT_EQ(data.Init(), 1);
    WriteBytes(dir.File("ML.bin"), Image(FileKind::kMasterLeague, 19));
    data.SetMLPath(dir.Wide("ML.bin"));
    ASSERT_EQ(data.LoadML(), 1);
    ASSERT_NE(data.GetMLPath(), nullptr);
    EXPECT_EQ(*data.GetMLPath(), dir.Wide("ML.bin"));
    EXPECT_EQ(data.GetMLTitle(), u"Season 3");
    // A failed load keeps the buffer but the path already names the chosen file.
    data.SetMLPath(dir.Wide("missing.bin"));
    EXPECT_EQ(data.LoadML(), 0);
    EXPECT_EQ(*data.GetMLPath(), dir.Wide("missing.bin"));
}

TEST(SaveDataTest, DefaultFolderFollowsAChosenPath) {
    CSaveData data;
    // The file name is cut off and the folder kept. An empty path succeeds and changes nothing,
    // while a bare name such as EDIT.bin has no folder to take and returns 0, also leaving the old
    // one.
    EXPECT_EQ(data.SetDefaultFolder(u"/home/p/saves/EDIT.bin"), 1);
    EXPECT_EQ(data.GetDefaultFolder(), u"/home/p/saves");
    EXPECT_EQ(data.SetDefaultFolder(u""), 1);
    EXPECT_EQ(data.GetDefaultFolder(), u"/home/p/saves");
    EXPECT_EQ(data.SetDefaultFolder(u"EDIT.bin"), 0);
    EXPECT_EQ(data.GetDefaultFolder(), u"/home/p/saves");
}

}  // namespace
