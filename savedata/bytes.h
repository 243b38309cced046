#pragma once
// Little-endian loads and stores on byte spans. Every access is checked
// against the span by the caller's bounds; these helpers never cast a struct
// onto the buffer.

#include <cstddef>
#include <cstdint>
#include <span>

namespace savedata {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

inline std::uint16_t LoadU16(ConstBytes b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t LoadU24(ConstBytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16);
}

inline std::uint32_t LoadU32(ConstBytes b, std::size_t at) {
    return LoadU24(b, at) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline void StoreU16(Bytes b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void StoreU24(Bytes b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    b[at + 2] = static_cast<std::uint8_t>(v >> 16);
}

inline void StoreU32(Bytes b, std::size_t at, std::uint32_t v) {
    StoreU24(b, at, v);
    b[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace savedata
