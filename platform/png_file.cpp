/*
 * Builds a PNG in a byte vector from 32-bit ARGB pixels. EncodePng checks the dimensions, writes
 * the signature and appends the header, data and end chunks through PutChunk, in the order the
 * format demands. The pixels pass through Scanlines, which lays them out as filtered RGBA rows,
 * and then Deflate, which packs all rows into one zlib stream. Wrong dimensions and a zlib failure
 * are thrown as exceptions, so a caller never receives a partial image.
 */
#include "platform/png_file.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

// Most significant byte first, as PNG stores integers: 258 is appended as 00 00 01 02.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC leaves the length out. An offset stays
    // valid when the inserts below reallocate the vector; a pointer would not.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Each row is its filter byte (0, none) and then red, green, blue, alpha.
std::vector<std::uint8_t> Scanlines(int width, int height, std::span<const std::uint32_t> argb) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
            // The shifts pick red, green, blue and alpha out of 0xAARRGGBB: 0x80112233 becomes 11
            // 22 33 80.
            for (const int shift : {16, 8, 0, 24}) {
                raw.push_back(static_cast<std::uint8_t>(p >> shift));
            }
        }
    }
    return raw;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
    // The worst-case packed size. compress2 takes it as the room available and overwrites it with
    // the length used, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> argb) {
    // The sign is tested before the casts, which would turn a negative side into a huge count.
    // Scanlines indexes argb without checks and relies on this equality.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("the pixels do not fill the image");
    }
    constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), deflate, no filter choice, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Deflate(Scanlines(width, height, argb)));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace platform
