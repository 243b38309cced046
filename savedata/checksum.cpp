#include "savedata/checksum.h"

#include <vector>

#include "savedata/checksum_layout.h"
#include "savedata/crc32.h"

namespace savedata {
namespace {

const CCrc32& Table() {
    static const CCrc32 crc;
    return crc;
}

}  // namespace

std::uint32_t StoredChecksum(ConstBytes image) {
    return image.size() < kChecksumOffset + kChecksumSize ? 0 : LoadU32(image, kChecksumOffset);
}

std::uint32_t ComputeChecksum(ConstBytes image) {
    if (image.size() < kChecksumOffset + kChecksumSize)
        return 0;
    // A copy of the range, so the caller's image is never modified.
    std::vector<std::uint8_t> range(image.begin() + kChecksumRangeStart, image.end());
    StoreU32(range, kChecksumOffset - kChecksumRangeStart, 0);
    return Table().Compute(range.data(), range.size(), 0);
}

bool TestChecksum(ConstBytes image) {
    return ComputeChecksum(image) == StoredChecksum(image);
}

void FixChecksum(Bytes image) {
    if (image.size() < kChecksumOffset + kChecksumSize)
        return;
    StoreU32(image, kChecksumOffset, ComputeChecksum(image));
}

}  // namespace savedata
