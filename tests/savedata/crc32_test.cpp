#include "savedata/crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "savedata/checksum.h"
#include "savedata/image_writer.h"

namespace {

namespace crc32 = savedata::crc32;

// The oracle: the CRC's definition, one table step per byte, the table built
// bit by bit from the reflected polynomial.
std::uint32_t ReferenceCrc(std::span<const std::uint8_t> data) {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        table[n] = c;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : data) {
        crc = (crc >> 8) ^ table[(crc ^ b) & 0xFFu];
    }
    return ~crc;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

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

// Every path this processor runs gives the oracle's value at every length
// around the folding paths' block sizes and at every alignment, and
// continues a register handed on from another call.
TEST(Crc32Test, EveryPathMatchesTheTable) {
    const auto bytes = RandomBytes(4096 + 64, 12);
    for (const auto path : crc32::kPaths) {
        if (!crc32::CanRun(path)) {
            continue;
        }
        SCOPED_TRACE(static_cast<int>(path));
        for (std::size_t size = 0; size <= 1100; ++size) {
            const std::size_t offset = size % 64;
            const std::span data(bytes.data() + offset, size);
            ASSERT_EQ(~crc32::Update(path, 0xFFFFFFFFu, data), ReferenceCrc(data))
                << "size " << size << " at offset " << offset;
        }
        const std::span whole(bytes.data(), 4096 + 63);
        for (const std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{255},
                                        std::size_t{256}, std::size_t{1000}, std::size_t{4000}}) {
            const auto first = crc32::Update(path, 0xFFFFFFFFu, whole.first(split));
            EXPECT_EQ(~crc32::Update(path, first, whole.subspan(split)), ReferenceCrc(whole))
                << "split at " << split;
        }
    }
}

// Whole images of both kinds through CCrc32, plus the patterns that would
// expose a lane merged in the wrong order or a missed carry: all zeros, all
// ones, a single bit at either end.
TEST(Crc32Test, WholeImagesMatchTheTable) {
    const CCrc32 crc;
    std::vector<std::vector<std::uint8_t>> inputs;
    for (const std::size_t size : {savedata::FileSizeOf(savedata::FileKind::kEdit),
                                   savedata::FileSizeOf(savedata::FileKind::kMasterLeague)}) {
        inputs.push_back(RandomBytes(size, static_cast<std::uint32_t>(size)));
    }
    inputs.emplace_back(100'000, 0x00);
    inputs.emplace_back(100'000, 0xFF);
    inputs.emplace_back(100'000, 0x00).front() = 0x80;
    inputs.emplace_back(100'000, 0x00).back() = 0x01;
    for (const auto& input : inputs) {
        EXPECT_EQ(crc.Compute(input.data(), input.size(), 384),
                  ReferenceCrc(std::span(input).subspan(384)))
            << input.size() << " bytes";
    }
}

// The range starts at 384 and the stored field (392-395) counts as zeros.
TEST(ChecksumTest, RangeAndStoredField) {
    savedata::ImageWriter image(savedata::FileKind::kEdit);
    image.FillNoise(7);
    const std::uint32_t base = savedata::ComputeChecksum(image.Image());
    std::vector<std::uint8_t> zeroed(image.Image().begin(), image.Image().end());
    std::fill_n(zeroed.begin() + 392, 4, 0);
    EXPECT_EQ(base, ReferenceCrc(std::span(zeroed).subspan(384)));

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
