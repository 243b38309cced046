// The floor of a safe save of a pair, in plain system calls: read both
// files (a save must have the bytes), check each one's checksum (zlib's
// crc32 over the range the files' checksum covers), write each beside
// itself, fsync each, rename both, then sync the folder. Nothing a careful
// save can skip.
//
//   gaffer_bench_save_floor EDIT.bin ML.bin

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kRangeStart = 384;  // the checksum covers bytes 384 to the end
constexpr std::size_t kField = 392;       // the stored value, counted as zeros

bool ChecksumHolds(const std::vector<char>& data) {
    if (data.size() < kField + 4) {
        return false;
    }
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[kField + i]))
                  << (8 * i);
    }
    const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
    const Bytef zeros[4] = {};
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes + kRangeStart, static_cast<uInt>(kField - kRangeStart));
    crc = crc32(crc, zeros, 4);
    crc = crc32(crc, bytes + kField + 4, static_cast<uInt>(data.size() - kField - 4));
    return crc == stored;
}

bool ReadAll(const char* path, std::vector<char>& data) {
    const int fd = open(path, O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        return false;
    }
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = read(fd, data.data() + done, data.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0;
}

bool WriteSynced(const std::string& path, const std::vector<char>& data) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0 && close(fd) == 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gaffer_bench_save_floor EDIT.bin ML.bin\n");
        return 2;
    }
    std::vector<char> files[2];
    for (int i = 0; i < 2; ++i) {
        if (!ReadAll(argv[1 + i], files[i]) || !ChecksumHolds(files[i])) {
            return 1;
        }
    }
    const std::string temps[] = {std::string(argv[1]) + ".floor", std::string(argv[2]) + ".floor"};
    for (int i = 0; i < 2; ++i) {
        if (!WriteSynced(temps[i], files[i])) {
            return 1;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (rename(temps[i].c_str(), argv[1 + i]) != 0) {
            return 1;
        }
    }
    const int folder = open(FolderOf(argv[1]).c_str(), O_RDONLY | O_DIRECTORY);
    return folder >= 0 && fsync(folder) == 0 && close(folder) == 0 ? 0 : 1;
}
