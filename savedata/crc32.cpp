#include "savedata/crc32.h"

CCrc32::CCrc32() {
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        table_[n] = crc;
    }
}

std::uint32_t CCrc32::Compute(const std::uint8_t* buffer, std::size_t end,
                              std::size_t start) const {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < end; ++i) {
        crc = (crc >> 8) ^ table_[(crc ^ buffer[i]) & 0xFFu];
    }
    return ~crc;
}
