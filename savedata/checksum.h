#pragma once
// The checksum of a whole image, for tools and tests that hold an image
// outside the data manager. Verifying and repairing are separate calls.

#include <cstdint>

#include "savedata/bytes.h"

namespace savedata {

std::uint32_t StoredChecksum(ConstBytes image);
// CRC-32 of the checksum range with the checksum field counted as zeros.
std::uint32_t ComputeChecksum(ConstBytes image);
bool TestChecksum(ConstBytes image);
void FixChecksum(Bytes image);

}  // namespace savedata
