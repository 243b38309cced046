// The file side of the data manager: stores, checksum, load, verify, save.

#include <cstdio>
#include <mutex>

#include "platform/files.h"
#include "platform/replacement.h"
#include "savedata/backups.h"
#include "savedata/checksum.h"
#include "savedata/checksum_layout.h"
#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace {

// Holds two save images, the edit file and the ML file, each as a raw pointer and size beside the
// store that allocates its memory. Init must create both stores before a load can succeed. The
// three ways of loading (from disk, from a copied image, in place) all pass through StartLoad and
// end in Adopt, which swaps the new image in only when its checksum matches. Saving goes the other
// way: StampChecksum writes the checksum into the buffer, then SaveTargets hands path and bytes on
// to be written. Groups and player views are not rebuilt here, so RebuildIndex has to follow a
// load before they are used.
constexpr auto kEditSize = static_cast<std::uint32_t>(savedata::edit::kFileSize);
constexpr auto kMLSize = static_cast<std::uint32_t>(savedata::ml::kFileSize);

}  // namespace

CSaveData::~CSaveData() {
    ReleaseFiles();
}

// The raw pointers may point into memory the stores held, so they are nulled along with the
// stores. The paths stay as they were.
void CSaveData::ReleaseFiles() {
    mlStore_.reset();
    editStore_.reset();
    ml_.buffer = nullptr;
    edit_.buffer = nullptr;
    ForgetNames();
}

int CSaveData::Init() {
    mlStore_ = std::make_unique<CFileStore>(std::u16string(), CFileStore::kDefaultMaxBuffers,
                                            CFileStore::kDefaultMaxFileSize);
    editStore_ = std::make_unique<CFileStore>(std::u16string(), CFileStore::kDefaultMaxBuffers,
                                              CFileStore::kDefaultMaxFileSize);
    if (mlStore_->Init() == 0 || editStore_->Init() == 0) {
        ReleaseFiles();
        return 0;
    }
    const auto documents = platform::DocumentsFolder();
    if (!documents) {
        return 0;
    }
    defaultFolder_ = *documents + platform::kPathSeparator + u"KONAMI";
    return 1;
}

// Takes the path of a file and keeps the part before its last separator: "saves/a.bin" gives
// "saves". An empty path counts as success and a bare file name as failure; both leave the folder
// as it was.
int CSaveData::SetDefaultFolder(const std::u16string& path) {
    if (path.empty()) {
        return 1;
    }
    const auto separator = path.find_last_of(platform::kPathSeparators);
    if (separator == std::u16string::npos) {
        return 0;
    }
    defaultFolder_ = path.substr(0, separator);
    return 1;
}

// Before Init the store pointer passed here is null, which StartLoad turns into a kNotReady
// refusal.
int CSaveData::LoadEdit() {
    return Load(edit_, editStore_.get(), kEditSize);
}
int CSaveData::LoadML() {
    return Load(ml_, mlStore_.get(), kMLSize);
}
int CSaveData::LoadEditFrom(savedata::ConstBytes image) {
    return LoadFrom(edit_, editStore_.get(), image, kEditSize);
}
int CSaveData::LoadMLFrom(savedata::ConstBytes image) {
    return LoadFrom(ml_, mlStore_.get(), image, kMLSize);
}
int CSaveData::LoadEditInPlace(savedata::Bytes image) {
    return LoadInPlace(edit_, editStore_.get(), image, kEditSize);
}
int CSaveData::LoadMLInPlace(savedata::Bytes image) {
    return LoadInPlace(ml_, mlStore_.get(), image, kMLSize);
}
int CSaveData::SaveEdit() {
    return Save(edit_, editStore_.get(), kEditSize);
}
int CSaveData::SaveML() {
    return Save(ml_, mlStore_.get(), kMLSize);
}

CSaveData::CSaveData() = default;

// Null until a file is loaded, even if a path is already set. The pointer refers to the member
// itself, so a later change of path shows through it.
const std::u16string* CSaveData::GetEditPath() const {
    return edit_.IsLoaded() ? &edit_.path : nullptr;
}

const std::u16string* CSaveData::GetMLPath() const {
    return ml_.IsLoaded() ? &ml_.path : nullptr;
}

// The checksum as of the last successful load or stamp; edits made in the buffer since then do not
// change it.
std::optional<std::uint32_t> CSaveData::GetEditChecksum() const {
    return edit_.IsLoaded() ? std::optional(edit_.checksum) : std::nullopt;
}
std::optional<std::uint32_t> CSaveData::GetMLChecksum() const {
    return ml_.IsLoaded() ? std::optional(ml_.checksum) : std::nullopt;
}

bool CSaveData::IsEditLoaded() const {
    return edit_.IsLoaded();
}
bool CSaveData::IsMLLoaded() const {
    return ml_.IsLoaded();
}

// A writable view straight into the loaded image, not a copy. A later successful load replaces
// that memory, so fetch the view again afterwards.
savedata::Bytes CSaveData::EditBuffer() const {
    return edit_.IsLoaded() ? savedata::Bytes(edit_.buffer, edit_.size) : savedata::Bytes();
}

savedata::Bytes CSaveData::MLBuffer() const {
    return ml_.IsLoaded() ? savedata::Bytes(ml_.buffer, ml_.size) : savedata::Bytes();
}

std::optional<std::u16string> CSaveData::GetMLTitle() const {
    if (!ml_.IsLoaded()) {
        return std::nullopt;
    }
    // UTF-16LE up to the first zero unit, never past the checksum range.
    const savedata::ConstBytes bytes(ml_.buffer, ml_.size);
    std::u16string title;
    for (std::size_t i = 0; i < savedata::ml::kTitleMaxUnits; ++i) {
        const char16_t unit = savedata::LoadU16(bytes, savedata::ml::kTitleOffset + 2 * i);
        if (unit == 0) {
            break;
        }
        title.push_back(unit);
    }
    return title;
}

int CSaveData::Load(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize) {
    lastCheck_.reset();
    if (!StartLoad(file, store, expectedSize)) {
        return 0;
    }
    std::uint8_t* fresh = nullptr;
    std::uint32_t freshSize = 0;
    // The same identity before and after the read: what was read is that
    // state of the file, which a later save can then recognise unread.
    const auto before = platform::IdentityOf(file.path);
    const int loaded = loadForReadingOnly_
                           ? store->LoadFileForReading(file.path, fresh, freshSize, expectedSize)
                           : store->LoadFile(file.path, fresh, freshSize, expectedSize);
    if (loaded == 0) {
        lastRefusal_ = store->GetLoadRefusal();
        return 0;
    }
    // This has to come before Adopt, which clears the checksum field: here the bytes are still
    // exactly those read from the file. If the identity was unavailable or changed during the
    // read, nothing is remembered.
    if (const auto after = platform::IdentityOf(file.path); before && after == before) {
        savedata::RememberRead(file.path, *before, {fresh, freshSize});
    }
    return Adopt(file, *store, {fresh, freshSize}, true);
}

int CSaveData::LoadFrom(LoadedFile& file, CFileStore* store, savedata::ConstBytes image,
                        std::uint32_t expectedSize) {
    lastCheck_.reset();
    // The bytes come from memory, but a path is still required, because a later save writes to
    // file.path.
    if (!StartLoad(file, store, expectedSize) || file.path.empty()) {
        return 0;
    }
    std::uint8_t* fresh = nullptr;
    std::uint32_t freshSize = 0;
    if (store->LoadFromMemory(image, fresh, freshSize, expectedSize) == 0) {
        lastRefusal_ = store->GetLoadRefusal();
        // The store's refusal replaced the whole struct, including the path StartLoad had filled
        // in, so it is set again.
        lastRefusal_.path = file.path;
        return 0;
    }
    return Adopt(file, *store, {fresh, freshSize}, true);
}

int CSaveData::LoadInPlace(LoadedFile& file, CFileStore* store, savedata::Bytes image,
                           std::uint32_t expectedSize) {
    lastCheck_.reset();
    if (!StartLoad(file, store, expectedSize) || file.path.empty()) {
        return 0;
    }
    // No store copies this image, so its length has to be checked here before Adopt reads a
    // checksum out of it.
    if (!store->AcceptsLength(image.size(), expectedSize)) {
        lastRefusal_.reason = savedata::LoadRefusal::Reason::kWrongSize;
        lastRefusal_.foundSize = image.size();
        return 0;
    }
    // The caller's memory itself becomes the file's buffer, so it must outlive its use here.
    // Passing false keeps a checksum mismatch from freeing it.
    return Adopt(file, *store, image, false);
}

// Every load starts with no refusal but the one it may meet.
bool CSaveData::StartLoad(const LoadedFile& file, const CFileStore* store,
                          std::uint32_t expectedSize) {
    lastRefusal_ = savedata::LoadRefusal{};
    lastRefusal_.path = file.path;
    lastRefusal_.expectedSize = expectedSize;
    if (store == nullptr) {
        lastRefusal_.reason = savedata::LoadRefusal::Reason::kNotReady;
    } else if (file.path.empty()) {
        lastRefusal_.reason = savedata::LoadRefusal::Reason::kNoPath;
    }
    // An empty path sets a reason but does not stop the load here: LoadFrom and LoadInPlace test
    // for it themselves, while Load lets the store answer.
    return store != nullptr;
}

// Checks the checksum of a fresh image and, when it matches, makes it the
// file's buffer, its checksum field cleared until a save stamps it again.
// The checksum is computed once here and kept.
int CSaveData::Adopt(LoadedFile& file, CFileStore& store, savedata::Bytes fresh, bool storeOwnsIt) {
    const std::uint32_t stored = savedata::StoredChecksum(fresh);
    const std::uint32_t computed = savedata::ComputeChecksum(fresh);
    // Kept for a match as well as a mismatch, so both numbers can be reported either way.
    lastCheck_ = ChecksumCheck{stored, computed};
    if (computed != stored) {
        lastRefusal_.reason = savedata::LoadRefusal::Reason::kChecksumMismatch;
        lastRefusal_.stored = stored;
        lastRefusal_.computed = computed;
        // The previous buffer and everything built from it stay.
        if (storeOwnsIt) {
            store.FreeBuffer(fresh.data());
        }
        return 0;
    }
    // Done only after the comparison, so an image that is refused keeps its stored checksum.
    savedata::StoreU32(fresh, savedata::kChecksumOffset, 0);
    // A buffer the store does not own (an image lent in place) is left alone.
    if (file.buffer != nullptr) {
        store.FreeBuffer(file.buffer);
    }
    file.buffer = fresh.data();
    file.size = static_cast<std::uint32_t>(fresh.size());
    file.checksum = computed;
    // The name maps read from the other file stay good.
    if (&file == &edit_) {
        names_.ForgetEdit();
    } else {
        names_.ForgetML();
    }
    return 1;
}

// Refuses a file that is not loaded or not exactly the expected size, so Save and SaveBoth never
// write such an image.
bool CSaveData::StampChecksum(LoadedFile& file, std::uint32_t expectedSize) {
    if (!file.IsLoaded() || file.size != expectedSize) {
        return false;
    }
    const savedata::Bytes bytes(file.buffer, file.size);
    savedata::FixChecksum(bytes);
    file.checksum = savedata::StoredChecksum(bytes);
    return true;
}

int CSaveData::Save(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize) {
    // Cleared before the first check, so a save that stops early cannot show the previous save's
    // message or backups.
    saveMessage_.clear();
    backupsMade_.clear();
    outsideChanges_.clear();
    if (store == nullptr || !StampChecksum(file, expectedSize)) {
        return 0;
    }
    // Declared outside the if so that the lock lasts until SaveTargets has returned. It stays
    // empty when the store has no mutex.
    std::unique_lock<std::mutex> lock;
    if (store->Mutex() != nullptr) {
        lock = std::unique_lock(*store->Mutex());
    }
    const platform::ReplaceTarget target{file.path, {file.buffer, file.size}};
    return SaveTargets(std::span(&target, 1));
}

int CSaveData::SaveBoth() {
    saveMessage_.clear();
    backupsMade_.clear();
    outsideChanges_.clear();
    // Both files must be loaded and stamped before either is written; otherwise nothing reaches
    // the disk.
    if (!mlStore_ || !editStore_ || !StampChecksum(ml_, kMLSize) ||
        !StampChecksum(edit_, kEditSize)) {
        return 0;
    }
    // The ML lock is taken before the edit lock. Code that needs both must keep this order, or two
    // threads could each wait for the other.
    std::unique_lock<std::mutex> mlLock, editLock;
    if (mlStore_->Mutex() != nullptr) {
        mlLock = std::unique_lock(*mlStore_->Mutex());
    }
    if (editStore_->Mutex() != nullptr) {
        editLock = std::unique_lock(*editStore_->Mutex());
    }
    // The save first: when EDIT.bin then fails, the save is the one put back.
    const platform::ReplaceTarget targets[] = {{ml_.path, {ml_.buffer, ml_.size}},
                                               {edit_.path, {edit_.buffer, edit_.size}}};
    return SaveTargets(targets);
}

// Expects stamped buffers and, where the stores have mutexes, locks already held by the caller.
// The message, backups and outside changes are taken over on failure too, so the caller can report
// what happened.
int CSaveData::SaveTargets(std::span<const platform::ReplaceTarget> targets) {
    auto result = savedata::SaveTogether(targets, backUp_, keptBackups_);
    backupsMade_ = std::move(result.made);
    outsideChanges_ = std::move(result.outside);
    saveMessage_ = std::move(result.outcome.message);
    return result.outcome.ok ? 1 : 0;
}
