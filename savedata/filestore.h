#pragma once
// Loads and writes whole files under a mutex and owns the loaded buffers;
// also reads and writes integer keys of a settings file.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "savedata/load_refusal.h"

class CFileStore {
  public:
    static constexpr std::uint8_t kDefaultMaxBuffers = 10;
    static constexpr std::uint32_t kDefaultMaxFileSize = 104'857'600;  // a file must be smaller

    // An empty settings path means the store has no settings file.
    CFileStore(std::u16string settingsPath, std::uint8_t maxBuffers, std::uint32_t maxFileSize);
    virtual ~CFileStore();
    CFileStore(const CFileStore&) = delete;
    CFileStore& operator=(const CFileStore&) = delete;

    int Init();
    int Release();

    // On success the store owns *buffer until FreeBuffer or Release.
    int LoadFile(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
                 std::uint32_t expectedSize);
    // LoadFile for commands that only read: the file is opened for reading
    // only, so a read-only file loads too.
    int LoadFileForReading(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
                           std::uint32_t expectedSize);
    // LoadFile for bytes already in memory: the same limits, the bytes copied
    // into a buffer the store owns.
    int LoadFromMemory(std::span<const std::uint8_t> bytes, std::uint8_t*& buffer,
                       std::uint32_t& size, std::uint32_t expectedSize);
    // Whether a file of this length passes the store's size limits.
    bool AcceptsLength(std::uint64_t length, std::uint32_t expectedSize) const;
    // Why the last load of this store failed (path and all); reason kNone
    // after a load that succeeded.
    const savedata::LoadRefusal& GetLoadRefusal() const { return loadRefusal_; }
    int SaveFile(const std::u16string& path, const std::uint8_t* buffer, std::uint32_t size);
    // Why the last SaveFile failed, or a warning about a save that succeeded.
    const std::string& GetSaveMessage() const { return saveMessage_; }

    // The store's mutex, for a save of files of two stores as one unit.
    std::mutex* Mutex() const { return mutex_.get(); }
    int FreeBuffer(const std::uint8_t* buffer);

    // An empty section or key counts as missing.
    int ReadProfileInt(std::u16string_view section, std::u16string_view key) const;
    int WriteProfileUInt(std::u16string_view section, std::u16string_view key,
                         std::uint32_t value) const;

    std::size_t BufferCount() const { return buffers_ ? buffers_->size() : 0; }

    // The desktop's file dialog (platform::FileChooser): an open dialog when
    // open is 1, else a save dialog. A confirmed, non-empty choice replaces
    // path. 1 when confirmed; 0 when cancelled or no dialog can be shown.
    // Uses nothing of the store's own state.
    int BrowseForFile(std::u16string& path, int open, std::u16string_view defaultExtension,
                      std::u16string_view initialFileName, std::u16string_view filter,
                      std::u16string_view title) const;

  private:
    bool CanTakeBuffer() const;
    int Load(const std::u16string& path, std::uint8_t*& buffer, std::uint32_t& size,
             std::uint32_t expectedSize, bool forWriting);
    // Takes a buffer for an image that passed the limits, or records why not.
    std::unique_ptr<std::uint8_t[]> NewBuffer(std::uint32_t size);
    int Refuse(savedata::LoadRefusal::Reason reason, std::string detail = {});

    std::uint8_t maxBuffers_;
    std::uint32_t maxFileSize_;
    std::unique_ptr<std::mutex> mutex_;
    std::u16string settingsPath_;
    std::optional<std::list<std::unique_ptr<std::uint8_t[]>>> buffers_;
    std::string saveMessage_;
    savedata::LoadRefusal loadRefusal_;
};
