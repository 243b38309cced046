// The parts of files.h that are the same on every system, written on the
// primitives each half supplies (platform/posix, platform/win32).

#include "platform/files.h"

#include <cstdio>
#include <future>
#include <vector>

#include "platform/system_half.h"

namespace platform {

// The halves open, measure and read (OpenRegular, Length, Read); the rest
// of a stream's life is the same everywhere.
ReadWriteFile::~ReadWriteFile() {
    Close();
}

bool ReadWriteFile::Open(const std::u16string& path) {
    return OpenRegular(path, "r+b");
}

bool ReadWriteFile::OpenForReading(const std::u16string& path) {
    return OpenRegular(path, "rb");
}

void ReadWriteFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RemoveFilesTogether(std::span<const std::u16string> paths) {
    std::vector<std::future<bool>> others;
    for (std::size_t i = 1; i < paths.size(); ++i) {
        // Removed in turn instead when no thread can be had.
        others.push_back(std::async(std::launch::async | std::launch::deferred,
                                    [&paths, i] { return RemoveFile(paths[i]); }));
    }
    if (!paths.empty()) {
        RemoveFile(paths.front());
    }
    for (auto& removed : others) {
        removed.get();
    }
}

}  // namespace platform
