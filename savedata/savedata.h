#pragma once
// The data manager: both loaded files and everything derived from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "savedata/bytes.h"
#include "savedata/crc32.h"
#include "savedata/filestore.h"

class CSaveData {
  public:
    CSaveData();
    virtual ~CSaveData();
    CSaveData(const CSaveData&) = delete;
    CSaveData& operator=(const CSaveData&) = delete;

    int Init();

    // ---- Files ------------------------------------------------------------
    // A path is set before the matching load or save.
    void SetEditPath(std::u16string path) { edit_.path = std::move(path); }
    void SetMLPath(std::u16string path) { ml_.path = std::move(path); }
    // Moves the default folder to the folder of a chosen file path: 1, or 0
    // when the path holds no separator; an empty path changes nothing.
    int SetDefaultFolder(const std::u16string& path);
    const std::u16string& GetDefaultFolder() const { return defaultFolder_; }

    int LoadEdit();
    int LoadML();
    int SaveEdit();
    int SaveML();

    // The path when that file kind is loaded, else none.
    const std::u16string* GetEditPath() const;
    const std::u16string* GetMLPath() const;
    std::optional<std::u16string> GetMLTitle() const;

    bool IsEditLoaded() const;
    bool IsMLLoaded() const;
    // The loaded image of each kind; empty when not loaded.
    savedata::Bytes EditBuffer() const;
    savedata::Bytes MLBuffer() const;

  private:
    struct LoadedFile {
        std::u16string path;
        std::uint32_t size = 0;
        std::uint8_t* buffer = nullptr;
        bool IsLoaded() const { return buffer != nullptr && size != 0 && !path.empty(); }
    };
    int Load(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize);
    int Save(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize);
    void ReleaseFiles();

    LoadedFile ml_;
    LoadedFile edit_;
    std::u16string defaultFolder_;
    std::unique_ptr<CCrc32> crc_;
    std::unique_ptr<CFileStore> mlStore_;
    std::unique_ptr<CFileStore> editStore_;
};
