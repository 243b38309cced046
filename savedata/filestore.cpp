/*
 * Loads a whole file or a block of memory into a heap buffer that stays in an owned list, and
 * writes buffers back to disk. Init has to run before a load, because it creates the mutex and the
 * list that CanTakeBuffer looks for. Both file loaders share Load, which differs for them only in
 * how the file is opened. Loads pass the size limits, fill a fresh buffer and hand out a raw
 * pointer to it, while a failed load leaves its reason in loadRefusal_. The methods with an int
 * status return 1 or 0.
 */
#include "savedata/filestore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <span>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/settings_file.h"

CFileStore::CFileStore(std::u16string settingsPath, std::uint8_t maxBuffers,
                       std::uint32_t maxFileSize)
    : maxBuffers_(maxBuffers), maxFileSize_(maxFileSize), settingsPath_(std::move(settingsPath)) {}

CFileStore::~CFileStore() {
    Release();
}

// A second Init replaces the list, which frees every buffer still held and leaves the pointers
// handed out for them dangling.
int CFileStore::Init() {
    mutex_ = std::make_unique<std::mutex>();
    buffers_.emplace();
    return 1;
}

// Pointers from earlier loads are invalid afterwards, and loads are refused until Init runs again.
// Calling it twice does no harm, as the second call finds no list.
int CFileStore::Release() {
    mutex_.reset();
    if (buffers_) {
        // Last loaded first.
        while (!buffers_->empty()) {
            buffers_->pop_back();
        }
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

// False before Init and after Release as well as when the list is full, so a load then reports
// kTooManyBuffers too.
bool CFileStore::CanTakeBuffer() const {
    return buffers_ && mutex_ && buffers_->size() < maxBuffers_;
}

// The limit itself is excluded: with the default 104,857,600, a file of 104,857,599 bytes can pass
// and one of 104,857,600 can't. An expectedSize of 0 refuses every length, even an empty file's.
bool CFileStore::AcceptsLength(std::uint64_t length, std::uint32_t expectedSize) const {
    return length < maxFileSize_ && expectedSize != 0 && length == expectedSize;
}

// Sets only the reason and detail, so the path and sizes a load recorded earlier survive. The
// constant 0 lets a caller refuse and return in one statement.
int CFileStore::Refuse(savedata::LoadRefusal::Reason reason, std::string detail) {
    loadRefusal_.reason = reason;
    loadRefusal_.detail = std::move(detail);
    return 0;
}

// The nothrow form gives null instead of an exception, and the refusal is recorded here, so
// callers just return 0.
std::unique_ptr<std::uint8_t[]> CFileStore::NewBuffer(std::uint32_t size) {
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    if (!data) {
        Refuse(savedata::LoadRefusal::Reason::kNoMemory);
    }
    return data;
}

// Leaves buffer and size untouched unless the load succeeds. The refusal is filled in step by
// step, so each early return reports what was known by then.
int CFileStore::Load(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
                     std::uint32_t expectedSize, bool forWriting) {
    using Reason = savedata::LoadRefusal::Reason;
    loadRefusal_ = savedata::LoadRefusal{};
    loadRefusal_.path = path;
    loadRefusal_.expectedSize = expectedSize;
    if (path.empty()) {
        return Refuse(Reason::kNoPath);
    }
    // Probing first tells a missing path or a directory apart from a file that exists but can't be
    // opened.
    if (const auto probe = platform::ProbeFile(path); !probe.exists) {
        return Refuse(Reason::kCannotOpen, probe.error);
    } else if (!probe.regular) {
        return Refuse(Reason::kCannotOpen, probe.type + ", not a regular file");
    }
    // Must come before the lock, since mutex_ is null without Init.
    if (!CanTakeBuffer()) {
        return Refuse(Reason::kTooManyBuffers);
    }
    std::lock_guard lock(*mutex_);

    // Opened for writing too: a file the user may not write is not edited.
    platform::ReadWriteFile file;
    if (!(forWriting ? file.Open(path) : file.OpenForReading(path))) {
        // The file was there a moment ago: a failed open is the system's refusal.
        return Refuse(forWriting ? Reason::kCannotOpenForWriting : Reason::kCannotOpen,
                      std::strerror(errno));
    }
    const auto length = file.Length();
    if (!length) {
        return Refuse(Reason::kShortRead);
    }
    loadRefusal_.foundSize = *length;
    if (!AcceptsLength(*length, expectedSize)) {
        return Refuse(Reason::kWrongSize);
    }
    // Not zero-filled first: a short read is a failure, so no byte of the
    // buffer is ever seen that the read did not deliver, and a truncated
    // file is never taken for a save.
    std::unique_ptr<std::uint8_t[]> data = NewBuffer(expectedSize);
    if (!data) {
        return 0;
    }
    if (const std::size_t read = file.Read(std::span(data.get(), expectedSize));
        read != expectedSize) {
        // Replaces the file's length with the bytes actually delivered.
        loadRefusal_.foundSize = read;
        return Refuse(Reason::kShortRead);
    }
    // The raw pointer is taken before the move, which empties data.
    buffer = data.get();
    size = expectedSize;
    buffers_->push_back(std::move(data));
    loadRefusal_ = savedata::LoadRefusal{};
    return 1;
}

int CFileStore::LoadFromMemory(std::span<const std::uint8_t> bytes, std::uint8_t*& buffer,
                               std::uint32_t& size, std::uint32_t expectedSize) {
    using Reason = savedata::LoadRefusal::Reason;
    loadRefusal_ = savedata::LoadRefusal{};
    loadRefusal_.expectedSize = expectedSize;
    loadRefusal_.foundSize = bytes.size();
    if (!CanTakeBuffer()) {
        return Refuse(Reason::kTooManyBuffers);
    }
    if (!AcceptsLength(bytes.size(), expectedSize)) {
        return Refuse(Reason::kWrongSize);
    }
    std::lock_guard lock(*mutex_);
    std::unique_ptr<std::uint8_t[]> data = NewBuffer(expectedSize);
    if (!data) {
        return 0;
    }
    // Fills the buffer exactly, because AcceptsLength has required bytes.size() to equal
    // expectedSize.
    std::copy(bytes.begin(), bytes.end(), data.get());
    buffer = data.get();
    size = expectedSize;
    buffers_->push_back(std::move(data));
    loadRefusal_ = savedata::LoadRefusal{};
    return 1;
}

int CFileStore::SaveFile(const std::u16string& path, const std::uint8_t* buffer,
                         std::uint32_t size) {
    if (path.empty() || buffer == nullptr || size == 0) {
        return 0;
    }
    // Without Init there is no mutex, and the save goes ahead with this empty lock. The mutex
    // isn't recursive, so a thread already holding Mutex() must not call this.
    std::unique_lock<std::mutex> lock;
    if (mutex_) {
        lock = std::unique_lock(*mutex_);
    }
    // Written beside the target and renamed over it, so a failed write never
    // destroys the user's only save file.
    return platform::ReplaceFileAtomically(path, std::span(buffer, size), &saveMessage_) ? 1 : 0;
}

// Matches by address, so it needs the very pointer a load returned. An unknown pointer frees
// nothing but still yields 1 if the list isn't empty.
int CFileStore::FreeBuffer(const std::uint8_t* buffer) {
    if (!buffers_ || buffer == nullptr || buffers_->empty()) {
        return 0;
    }
    for (auto it = buffers_->begin(); it != buffers_->end(); ++it) {
        if (it->get() == buffer) {
            buffers_->erase(it);
            break;
        }
    }
    return 1;
}

int CFileStore::ReadProfileInt(std::u16string_view section, std::u16string_view key) const {
    if (section.empty() || key.empty()) {
        return 0;
    }
    return platform::ReadProfileInt(settingsPath_, section, key, 0);
}

int CFileStore::WriteProfileUInt(std::u16string_view section, std::u16string_view key,
                                 std::uint32_t value) const {
    return platform::WriteProfileString(settingsPath_, section, key, platform::DecimalText(value))
               ? 1
               : 0;
}
