#pragma once
// PNG encoding of an image in memory: the icons the build installs and the
// window's screenshot.
// zlib does the compression and the chunk checksums; this file only lays out
// the PNG container (8-bit RGBA, no filtering, no interlace).

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// argb: width × height pixels of 0xAARRGGBB, not premultiplied, rows from the
// top. The same pixels always give the same bytes.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> argb);

}  // namespace platform
