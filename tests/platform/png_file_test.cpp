/*
 * Takes the output of EncodePng apart again and compares it with the pixels that went in.
 * ReadChunks splits the bytes into chunks and checks signature and checksums on the way; the first
 * test then unpacks the IDAT data with zlib and compares the raw rows. The other tests ask for
 * equal bytes from equal input, and for an exception when the pixel count does not match width
 * times height.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// PNG stores its integers high byte first: 0, 0, 0, 3 reads as 3. Four bytes must be there from at
// on.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// The file's chunks, each checked against its CRC-32 as a reader does.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
    const std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = signature.size();
    // A chunk without data still takes 12 bytes: four each for length, type and CRC.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = U32At(png, at);
        const auto typeAt = png.begin() + static_cast<std::ptrdiff_t>(at + 4);
        Chunk chunk{std::string(typeAt, typeAt + 4),
                    std::vector<std::uint8_t>(typeAt + 4, typeAt + 4 + length)};
        // The CRC covers type and data but not the length field, hence the start at + 4 and the
        // four extra bytes.
        const uLong crc = crc32(0L, png.data() + at + 4, length + 4);
        EXPECT_EQ(U32At(png, at + 8 + length), crc) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

TEST(PngFileTest, HoldsThePixelsAsRgbaRows) {
    // Opaque and translucent colours and a clear pixel, in two rows of three.
    const std::vector<std::uint32_t> argb{0xFF102030, 0x80FFFFFF, 0x00000000,
                                          0xFF2E8B3A, 0x01020304, 0xFFF4F4F4};
    const auto chunks = ReadChunks(platform::EncodePng(3, 2, argb));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    const std::vector<std::uint8_t> header{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
    EXPECT_EQ(chunks[0].data, header);

    // Two rows of a filter byte and three four-byte pixels make 26 bytes. The spare one lets a
    // stream that is a byte too long unpack and fail in the comparison.
    std::vector<std::uint8_t> raw(2 * (1 + 3 * 4) + 1);
    uLongf size = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &size, chunks[1].data.data(),
                         static_cast<uLong>(chunks[1].data.size())),
              Z_OK);
    raw.resize(size);
    // Each row starts with filter byte 0, and alpha moves from the front to the end without
    // scaling the colours: 0x01020304 becomes 02 03 04 01.
    const std::vector<std::uint8_t> rows{0,    0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x80,
                                         0,    0,    0,    0,    0,    0x2E, 0x8B, 0x3A, 0xFF,
                                         0x02, 0x03, 0x04, 0x01, 0xF4, 0xF4, 0xF4, 0xFF};
    EXPECT_EQ(raw, rows);
}

TEST(PngFileTest, SamePixelsGiveTheSameBytes) {
    const std::vector<std::uint32_t> argb(16 * 16, 0xFF35A043);
    EXPECT_EQ(platform::EncodePng(16, 16, argb), platform::EncodePng(16, 16, argb));
}

TEST(PngFileTest, RefusesPixelsThatDoNotFillTheImage) {
    // Five pixels are one short of 2 by 3, and 0 by 5 has room for none.
    const std::vector<std::uint32_t> argb(5, 0xFF000000);
    EXPECT_THROW(platform::EncodePng(2, 3, argb), std::invalid_argument);
    EXPECT_THROW(platform::EncodePng(0, 5, argb), std::invalid_argument);
}

}  // namespace
