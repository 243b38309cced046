// The parts of files.h that are the same on every system, written on the
// primitives each half supplies (platform/posix, platform/win32).

#include "platform/files.h"

#include <cstdio>
#include <future>
#include <vector>

#include "platform/system_half.h"

namespace platform {

ReadWriteFile::~ReadWriteFile() {
    Close();
}

bool ReadWriteFile::Open(const std::u16string& path) {
    return OpenRegular(path, "r+b");
}

bool ReadWriteFile::OpenForReading(const std::u16string& path) {
    return OpenRegular(path, "rb");
}

bool ReadWriteFile::OpenRegular(const std::u16string& path, const char* mode) {
    Close();
    // Only regular files are save files; a folder opens on some systems.
    if (!ProbeFile(path).regular) {
        return false;
    }
    file_ = sys::OpenStream(path, mode);
    return file_ != nullptr;
}

std::optional<std::uint64_t> ReadWriteFile::Length() {
    if (file_ == nullptr) {
        return std::nullopt;
    }
    const auto length = sys::SizeOf(sys::DescriptorOf(file_));
    if (!length || std::fseek(file_, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    return length;
}

std::size_t ReadWriteFile::Read(std::span<std::uint8_t> into) {
    if (file_ == nullptr) {
        return 0;
    }
    return std::fread(into.data(), 1, into.size(), file_);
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
