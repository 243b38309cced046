#pragma once
// CRC-32/ISO-HDLC (zlib, PNG, Ethernet): reflected polynomial 0xEDB88320,
// initial value 0xFFFFFFFF, final complement; one table step per byte.

#include <array>
#include <cstddef>
#include <cstdint>

class CCrc32 {
  public:
    CCrc32();

    // CRC-32 of buffer[start, end).
    std::uint32_t Compute(const std::uint8_t* buffer, std::size_t end, std::size_t start) const;

  private:
    std::array<std::uint32_t, 256> table_{};
};
