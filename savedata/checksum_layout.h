#pragma once
// The checksum scheme both file kinds share.

#include <cstddef>

namespace savedata {

inline constexpr std::size_t kChecksumRangeStart = 0x180;  // 384: bytes 0-383 are not covered
inline constexpr std::size_t kChecksumOffset = 0x188;      // 392: u32, counts as zero bytes
inline constexpr std::size_t kChecksumSize = 4;

}  // namespace savedata
