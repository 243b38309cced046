#include "savedata/crc32.h"

#include <gtest/gtest.h>

#include <string_view>

#include "savedata/checksum.h"
#include "savedata/image_writer.h"

namespace {

const std::uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(Crc32Test, StandardCheckValues) {
    // source: the CRC catalogue's CRC-32/ISO-HDLC entry ("check" and the empty input).
    const CCrc32 crc;
    EXPECT_EQ(crc.Compute(Bytes("123456789"), 9, 0), 0xCBF43926u);
    EXPECT_EQ(crc.Compute(Bytes(""), 0, 0), 0x00000000u);
    // source: zlib crc32() of "The quick brown fox jumps over the lazy dog".
    constexpr std::string_view fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(crc.Compute(Bytes(fox), fox.size(), 0), 0x414FA339u);
}

TEST(Crc32Test, CoversOnlyStartToEnd) {
    const CCrc32 crc;
    EXPECT_EQ(crc.Compute(Bytes("xx123456789yy"), 11, 2), 0xCBF43926u);
}

// The range starts at 384 and the stored field (392-395) counts as zeros.
TEST(ChecksumTest, RangeAndStoredField) {
    savedata::ImageWriter image(savedata::FileKind::kEdit);
    image.FillNoise(7);
    const std::uint32_t base = savedata::ComputeChecksum(image.Image());

    struct Poke {
        std::size_t at;
        bool changes;
    };
    const Poke pokes[] = {
        {0, false},   {383, false}, {384, true}, {391, true},
        {392, false}, {395, false}, {396, true}, {image.Image().size() - 1, true}};
    for (const Poke& poke : pokes) {
        savedata::ImageWriter copy = image;
        copy.PutU8(poke.at, static_cast<std::uint8_t>(copy.Image()[poke.at] ^ 0x5A));
        EXPECT_EQ(savedata::ComputeChecksum(copy.Image()) != base, poke.changes)
            << "byte " << poke.at;
    }
}

TEST(ChecksumTest, FinishedImagesVerify) {
    for (auto kind : {savedata::FileKind::kEdit, savedata::FileKind::kMasterLeague}) {
        savedata::ImageWriter image(kind);
        image.FillNoise(3);
        EXPECT_FALSE(savedata::TestChecksum(image.Image()));
        const auto finished = image.Finish();
        EXPECT_EQ(finished.size(), savedata::FileSizeOf(kind));
        EXPECT_TRUE(savedata::TestChecksum(finished));
    }
}

}  // namespace
