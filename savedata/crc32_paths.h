#pragma once
// The paths of the CRC-32 computation, each advancing the register over
// size bytes. The folding paths take any size: what is left after their
// last whole block goes through the slicing path.

#include <cstddef>
#include <cstdint>

namespace savedata::crc32 {

std::uint32_t UpdateSliced(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

bool CanFold();
bool CanFoldWide();
// Only where CanFold (or CanFoldWide) answers true.
std::uint32_t UpdateFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
std::uint32_t UpdateWideFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

}  // namespace savedata::crc32
