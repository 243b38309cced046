#pragma once
// CRC-32/ISO-HDLC (zlib, PNG, Ethernet): reflected polynomial 0xEDB88320,
// initial value 0xFFFFFFFF, final complement.
//
// The 256-entry table (one step per byte) is the definition; it is made at
// compile time. The computation runs at memory speed instead of one step
// per byte: carry-less multiplication folds the data 256 or 128 bytes at a
// time where the processor has it, else eight table lookups take eight
// bytes at a time. Every path gives the table's result.

#include <cstddef>
#include <cstdint>
#include <span>

class CCrc32 {
  public:
    // CRC-32 of buffer[start, end).
    std::uint32_t Compute(const std::uint8_t* buffer, std::size_t end, std::size_t start) const;
};

namespace savedata::crc32 {

// The ways of computing it, slowest first.
enum class Path {
    kSliced,      // eight tables, any processor
    kFolded,      // PCLMULQDQ on 128-bit lanes
    kWideFolded,  // VPCLMULQDQ on 512-bit lanes (AVX-512)
};
inline constexpr Path kPaths[] = {Path::kSliced, Path::kFolded, Path::kWideFolded};

bool CanRun(Path path);
// The fastest path this processor runs; what CCrc32::Compute uses.
Path FastestPath();
// Advances the CRC register (0xFFFFFFFF at the start, complemented at the
// end) over data, on a path that CanRun.
std::uint32_t Update(Path path, std::uint32_t crc, std::span<const std::uint8_t> data);

}  // namespace savedata::crc32
