/*
 * Checks and repairs an image's CRC through one shared computation: TestChecksum compares its
 * result with the stored little-endian field, FixChecksum writes it there. Because the field
 * counts as zeros, its old content never changes the result, and repairing twice leaves the same
 * bytes.
 */
#include "savedata/checksum.h"

#include <array>

#include "savedata/checksum_layout.h"
#include "savedata/crc32.h"

namespace savedata {

std::uint32_t StoredChecksum(ConstBytes image) {
    return image.size() < kChecksumOffset + kChecksumSize ? 0 : LoadU32(image, kChecksumOffset);
}

std::uint32_t ComputeChecksum(ConstBytes image) {
    // Below 396 bytes (392 + 4) the field is not whole; at exactly 396 the last run is empty.
    if (image.size() < kChecksumOffset + kChecksumSize) {
        return 0;
    }
    // In three runs, the field's four zeros between them: the caller's image
    // is never modified and never copied.
    const auto path = crc32::FastestPath();
    constexpr std::array<std::uint8_t, kChecksumSize> kZeros{};
    std::uint32_t crc =
        crc32::Update(path, 0xFFFFFFFFu,
                      image.subspan(kChecksumRangeStart, kChecksumOffset - kChecksumRangeStart));
    crc = crc32::Update(path, crc, kZeros);
    crc = crc32::Update(path, crc, image.subspan(kChecksumOffset + kChecksumSize));
    return ~crc;
}

bool TestChecksum(ConstBytes image) {
    return ComputeChecksum(image) == StoredChecksum(image);
}

void FixChecksum(Bytes image) {
    if (image.size() < kChecksumOffset + kChecksumSize) {
        return;
    }
    StoreU32(image, kChecksumOffset, ComputeChecksum(image));
}

}  // namespace savedata
