#pragma once
// A writer of fresh file images: either kind at its exact size, zero-filled,
// with raw little-endian puts at named offsets and a correct checksum on
// Finish. Tests and the demo league build their files with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/bytes.h"

namespace savedata {

enum class FileKind { kEdit, kMasterLeague };

std::size_t FileSizeOf(FileKind kind);

class ImageWriter {
  public:
    explicit ImageWriter(FileKind kind);

    FileKind Kind() const { return kind_; }
    Bytes Image() { return image_; }
    ConstBytes Image() const { return image_; }

    ImageWriter& PutU8(std::size_t at, std::uint8_t value);
    ImageWriter& PutU16(std::size_t at, std::uint16_t value);
    ImageWriter& PutU32(std::size_t at, std::uint32_t value);
    ImageWriter& PutBytes(std::size_t at, ConstBytes bytes);
    // UTF-8 bytes as they stand, without terminator.
    ImageWriter& PutText(std::size_t at, std::string_view utf8);
    // UTF-16LE units followed by a zero unit.
    ImageWriter& PutUtf16(std::size_t at, std::u16string_view text);
    // Every byte of the image from a seeded generator: noise that a model
    // which touches only its own bytes must carry through unchanged.
    ImageWriter& FillNoise(std::uint32_t seed);

    // The image with its checksum field set, ready to be written and loaded.
    std::vector<std::uint8_t> Finish() const;

  private:
    FileKind kind_;
    std::vector<std::uint8_t> image_;
};

}  // namespace savedata
