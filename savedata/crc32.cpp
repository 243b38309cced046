/*
 * Computes a reflected CRC-32 by table lookups or one of two folding routines, picked by what
 * CanFoldWide and CanFold report. Update takes and returns the raw register, so one CRC can run
 * over several spans in turn; its caller starts with all ones and inverts at the end, as
 * CCrc32::Compute does for a single range.
 */
#include "savedata/crc32.h"

#include <array>

#include "savedata/crc32_paths.h"

namespace savedata::crc32 {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

// Table k gives the register change of a byte followed by k zero bytes, so
// eight lookups advance the register over eight bytes at once. Table 0 is
// the CRC's own table.
using SliceTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr SliceTables MakeSliceTables() {
    SliceTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ kPolynomial : crc >> 1;
        }
        tables[0][n] = crc;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t n = 0; n < 256; ++n) {
            // Appends one more zero byte to table k - 1's result: shift out the low byte, then
            // fold it back in through table 0.
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
        }
    }
    return tables;
}

constexpr SliceTables kSlices = MakeSliceTables();

std::uint32_t Load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::uint32_t UpdateSliced(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    for (; size >= 8; data += 8, size -= 8) {
        // The register is four bytes wide, so it mixes only with the first four. The block's first
        // byte has seven bytes after it and uses table 7; the last has none and uses table 0.
        const std::uint32_t low = crc ^ Load32(data);
        const std::uint32_t high = Load32(data + 4);
        crc = kSlices[7][low & 0xFFu] ^ kSlices[6][(low >> 8) & 0xFFu] ^
              kSlices[5][(low >> 16) & 0xFFu] ^ kSlices[4][low >> 24] ^ kSlices[3][high & 0xFFu] ^
              kSlices[2][(high >> 8) & 0xFFu] ^ kSlices[1][(high >> 16) & 0xFFu] ^
              kSlices[0][high >> 24];
    }
    // Takes the up to seven bytes left: 13 bytes make one block and five single steps.
    for (; size > 0; ++data, --size) {
        crc = (crc >> 8) ^ kSlices[0][(crc ^ *data) & 0xFFu];
    }
    return crc;
}

bool CanRun(Path path) {
    switch (path) {
        case Path::kSliced:
            return true;
        case Path::kFolded:
            return CanFold();
        case Path::kWideFolded:
            break;
    }
    return CanFoldWide();
}

Path FastestPath() {
    // Tried widest first, and settled once on the first call.
    static const Path fastest = CanFoldWide() ? Path::kWideFolded
                                : CanFold()   ? Path::kFolded
                                              : Path::kSliced;
    return fastest;
}

std::uint32_t Update(Path path, std::uint32_t crc, std::span<const std::uint8_t> data) {
    // Nothing here asks CanRun, so a caller naming a path itself must do so first.
    switch (path) {
        case Path::kSliced:
            break;
        case Path::kFolded:
            return UpdateFolded(crc, data.data(), data.size());
        case Path::kWideFolded:
            return UpdateWideFolded(crc, data.data(), data.size());
    }
    return UpdateSliced(crc, data.data(), data.size());
}

}  // namespace savedata::crc32

std::uint32_t CCrc32::Compute(const std::uint8_t* buffer, std::size_t end,
                              std::size_t start) const {
    // Also keeps end - start from wrapping. Zero is what the CRC of no bytes comes to anyway, all
    // ones inverted.
    if (end <= start) {
        return 0;
    }
    namespace crc32 = savedata::crc32;
    return ~crc32::Update(crc32::FastestPath(), 0xFFFFFFFFu,
                          std::span(buffer + start, end - start));
}
