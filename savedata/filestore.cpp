#include "savedata/filestore.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <span>

#include "platform/files.h"
#include "platform/settings_file.h"
#include "platform/text.h"

CFileStore::CFileStore(std::u16string settingsPath, std::uint8_t maxBuffers,
                       std::uint32_t maxFileSize)
    : maxBuffers_(maxBuffers), maxFileSize_(maxFileSize), settingsPath_(std::move(settingsPath)) {}

CFileStore::~CFileStore() {
    Release();
}

int CFileStore::Init() {
    mutex_ = std::make_unique<std::mutex>();
    buffers_.emplace();
    return 1;
}

int CFileStore::Release() {
    mutex_.reset();
    if (buffers_) {
        // Last loaded first.
        while (!buffers_->empty())
            buffers_->pop_back();
        buffers_.reset();
    }
    return 1;
}

int CFileStore::LoadFile(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
                         std::uint32_t expectedSize) {
    return Load(path, buffer, size, expectedSize, true);
}

int CFileStore::LoadFileForReading(const std::u16string& path, std::uint8_t*& buffer,
                                   std::uint32_t& size, std::uint32_t expectedSize) {
    return Load(path, buffer, size, expectedSize, false);
}

bool CFileStore::CanTakeBuffer() const {
    return buffers_ && mutex_ && buffers_->size() < maxBuffers_;
}

bool CFileStore::AcceptsLength(std::uint64_t length, std::uint32_t expectedSize) const {
    return length < maxFileSize_ && expectedSize != 0 && length == expectedSize;
}

int CFileStore::Load(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
                     std::uint32_t expectedSize, bool forWriting) {
    if (!platform::FileExists(path))
        return 0;
    if (!CanTakeBuffer())
        return 0;
    std::lock_guard lock(*mutex_);

    // Opened for writing too: a file the user may not write is not edited.
    platform::ReadWriteFile file;
    if (!(forWriting ? file.Open(path) : file.OpenForReading(path)))
        return 0;
    const auto length = file.Length();
    if (!length || !AcceptsLength(*length, expectedSize))
        return 0;
    // Not zero-filled first: a short read is a failure, so no byte of the
    // buffer is ever seen that the read did not deliver, and a truncated
    // file is never taken for a save.
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[expectedSize]);
    if (!data)
        return 0;
    if (file.Read(std::span(data.get(), expectedSize)) != expectedSize)
        return 0;
    buffer = data.get();
    size = expectedSize;
    buffers_->push_back(std::move(data));
    return 1;
}

int CFileStore::LoadFromMemory(std::span<const std::uint8_t> bytes, std::uint8_t*& buffer,
                               std::uint32_t& size, std::uint32_t expectedSize) {
    if (!CanTakeBuffer() || !AcceptsLength(bytes.size(), expectedSize))
        return 0;
    std::lock_guard lock(*mutex_);
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[expectedSize]);
    if (!data)
        return 0;
    std::copy(bytes.begin(), bytes.end(), data.get());
    buffer = data.get();
    size = expectedSize;
    buffers_->push_back(std::move(data));
    return 1;
}

int CFileStore::SaveFile(const std::u16string& path, const std::uint8_t* buffer,
                         std::uint32_t size) {
    if (path.empty() || buffer == nullptr || size == 0)
        return 0;
    std::unique_lock<std::mutex> lock;
    if (mutex_)
        lock = std::unique_lock(*mutex_);
    // Written beside the target and renamed over it, so a failed write never
    // destroys the user's only save file.
    return platform::ReplaceFileAtomically(path, std::span(buffer, size), &saveMessage_) ? 1 : 0;
}

int CFileStore::FreeBuffer(const std::uint8_t* buffer) {
    if (!buffers_ || buffer == nullptr || buffers_->empty())
        return 0;
    for (auto it = buffers_->begin(); it != buffers_->end(); ++it) {
        if (it->get() == buffer) {
            buffers_->erase(it);
            break;
        }
    }
    return 1;
}

int CFileStore::ReadProfileInt(std::u16string_view section, std::u16string_view key) const {
    if (section.empty() || key.empty())
        return 0;
    return platform::ReadProfileInt(settingsPath_, section, key, 0);
}

int CFileStore::WriteProfileUInt(std::u16string_view section, std::u16string_view key,
                                 std::uint32_t value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return platform::WriteProfileString(settingsPath_, section, key, platform::Utf8ToUtf16(text))
               ? 1
               : 0;
}
