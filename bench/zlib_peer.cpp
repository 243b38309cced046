// The peer that gaffer-cli verify is timed against: what a small program
// that only reads each file whole and runs zlib's crc32 over its checksum
// range does, and nothing more (no size check, no model). Bench-only code.
//   gaffer_bench_zlib_peer FILE...

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kRangeStart = 384;  // the checksum covers bytes 384 to the end
constexpr std::size_t kField = 392;       // the stored value, counted as zeros

bool Check(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(length));
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                bytes.clear();
            }
        }
    }
    std::fclose(file);
    if (bytes.size() < kField + 4) {
        return false;
    }
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        stored |= static_cast<std::uint32_t>(bytes[kField + i]) << (8 * i);
    }
    bytes[kField] = bytes[kField + 1] = bytes[kField + 2] = bytes[kField + 3] = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes.data() + kRangeStart, static_cast<uInt>(bytes.size() - kRangeStart));
    std::printf("%s: %s (crc 0x%08lX)\n", path, crc == stored ? "ok" : "mismatch", crc);
    return crc == stored;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (!Check(argv[i])) {
            status = 1;
        }
    }
    return status;
}
