/*
 * Builds a save image of one file kind in memory, starting from zeros at that kind's full size.
 * The Put methods overwrite bytes at absolute offsets and return the writer, so calls chain and
 * later ones win where they overlap. Finish then hands out a copy with its checksum fixed.
 */
#include "savedata/image_writer.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "savedata/checksum.h"
#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace savedata {

std::size_t FileSizeOf(FileKind kind) {
    return kind == FileKind::kEdit ? edit::kFileSize : ml::kFileSize;
}

ImageWriter::ImageWriter(FileKind kind) : kind_(kind), image_(FileSizeOf(kind), 0) {}

ImageWriter& ImageWriter::PutU8(std::size_t at, std::uint8_t value) {
    image_.at(at) = value;
    return *this;
}

ImageWriter& ImageWriter::PutU16(std::size_t at, std::uint16_t value) {
    StoreU16(Bytes(image_).subspan(at, 2), 0, value);
    return *this;
}

ImageWriter& ImageWriter::PutU32(std::size_t at, std::uint32_t value) {
    StoreU32(Bytes(image_).subspan(at, 4), 0, value);
    return *this;
}

// Comparing with the space left avoids a wrapping at + size. In a 6,902,664-byte image, 5 bytes at
// 6,902,660 exceed the 4 left and throw.
ImageWriter& ImageWriter::PutBytes(std::size_t at, ConstBytes bytes) {
    if (at > image_.size() || bytes.size() > image_.size() - at) {
        throw std::out_of_range("ImageWriter::PutBytes past the end of the image");
    }
    std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
}

ImageWriter& ImageWriter::PutText(std::size_t at, std::string_view utf8) {
    return PutBytes(at,
                    ConstBytes(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

// Adds a zero unit after the text: 3 units at offset 100 fill 100 to 105, and the terminator takes
// 106 and 107.
ImageWriter& ImageWriter::PutUtf16(std::size_t at, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        PutU16(at + 2 * i, text[i]);
    }
    return PutU16(at + 2 * text.size(), 0);
}

// Overwrites the whole image, so it belongs before any Put. The same seed repeats the same bytes.
ImageWriter& ImageWriter::FillNoise(std::uint32_t seed) {
    std::mt19937 random(seed);
    for (auto& b : image_) {
        b = static_cast<std::uint8_t>(random());
    }
    return *this;
}

std::vector<std::uint8_t> ImageWriter::Finish() const {
    std::vector<std::uint8_t> out = image_;
    FixChecksum(out);
    return out;
}

}  // namespace savedata
