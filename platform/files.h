#pragma once
// Files and folders. Paths are wide text (UTF-16), as everywhere in the model;
// they are converted to the native encoding only here.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The separator paths are joined with, and every character that separates
// a path's parts (Windows takes '/' as well as '\\').
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
inline constexpr char16_t kPathSeparators[] = u"\\/";
#else
inline constexpr char16_t kPathSeparator = u'/';
inline constexpr char16_t kPathSeparators[] = u"/";
#endif

constexpr bool IsPathSeparator(char16_t c) {
    return std::u16string_view(kPathSeparators).find(c) != std::u16string_view::npos;
}

// Whether a path names its place without the working folder: from the root
// ("/..."; on Windows also "\\server\...", "C:\..." and a drive's root "\...").
constexpr bool IsAbsolutePath(std::u16string_view path) {
    if (!path.empty() && IsPathSeparator(path.front())) {
        return true;
    }
#ifdef _WIN32
    const bool letter = path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') ||
                                             (path[0] >= u'a' && path[0] <= u'z'));
    return letter && path[1] == u':' && IsPathSeparator(path[2]);
#else
    return false;
#endif
}

bool FileExists(const std::u16string& path);
// Whether anything at all has that name, a link to nothing included.
bool NameTaken(const std::u16string& path);

// What tells one state of a file from another without reading it: a write
// changes the size or the change time, a replacement the inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the regular file at path (after following links); none
// when there is none.
std::optional<FileIdentity> IdentityOf(const std::u16string& path);

// What a path names, for messages that say why a file cannot be used.
struct FileProbe {
    bool exists = false;
    bool regular = false;  // a regular file (after following links)
    std::uint64_t size = 0;
    std::string error;  // why it could not be examined, when !exists
    std::string type;   // "a folder", "a device", "a FIFO", "a socket" when not regular
};
FileProbe ProbeFile(const std::u16string& path);

// Whether two paths name the same file: after following links, the same
// device and inode when both exist, else the same resolved path.
bool SameFile(const std::u16string& a, const std::u16string& b);

// The absolute path a file has or would have, after following links: two
// spellings of one file give one text.
std::u16string AbsolutePath(const std::u16string& path);

// Whether the file could be replaced where it is: it may be written, and
// its folder may take a new file.
bool CanSaveInPlace(const std::u16string& path);

// The whole of a regular file of at most maxBytes; a FIFO, device or folder
// is refused without being read, so it can neither hang nor flood memory.
// On failure error says why ("is a FIFO, not a regular file").
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::u16string& path,
                                                         std::size_t maxBytes, std::string& error);
// Standard input up to its end, refused when it holds more than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadStandardInput(std::size_t maxBytes,
                                                           std::string& error);

// Makes the folder and any missing folders above it; false with the reason
// in error when it cannot (a file stands in the way, no permission).
bool CreateFolders(const std::u16string& path, std::string& error);

// True when no file is left at path afterwards (a missing file is no error).
bool RemoveFile(const std::u16string& path);
// Removes every file of paths, several at once: where the file system gives
// freed blocks back to the disk (discard) each removal waits for the disk,
// and those of several files then wait together.
void RemoveFilesTogether(std::span<const std::u16string> paths);

// What a folder holds, without "." and "..", in no particular order.
struct FolderEntry {
    std::u16string name;
    bool regular = false;  // a regular file (after following links)
    std::uint64_t size = 0;
};
// None, with the reason in error, when the folder cannot be read; a missing
// folder is not an error here when missingIsEmpty.
std::optional<std::vector<FolderEntry>> ListFolder(const std::u16string& folder, std::string& error,
                                                   bool missingIsEmpty);

// A name in a folder as it is, a link not followed.
struct EntryFacts {
    bool regular = false;  // a regular file, not a link
    bool ours = false;     // owned by the user this program runs as
    std::uint64_t size = 0;
    // When it was made, as far as can be told: the later of its birth time
    // (else its last modification) and its last status change, so a file
    // given a second name counts from that link, not from when the file
    // was first written.
    std::int64_t madeNs = 0;
};
std::optional<EntryFacts> ExamineEntry(const std::u16string& path);

// A file opened for reading and writing of bytes ("r+b"); closed on destruction.
class ReadWriteFile {
  public:
    ReadWriteFile() = default;
    ~ReadWriteFile();
    ReadWriteFile(const ReadWriteFile&) = delete;
    ReadWriteFile& operator=(const ReadWriteFile&) = delete;

    bool Open(const std::u16string& path);
    // For commands that only read: a read-only file opens too.
    bool OpenForReading(const std::u16string& path);
    bool IsOpen() const { return file_ != nullptr; }
    std::optional<std::uint64_t> Length();
    // Reads from the current position; returns the number of bytes read.
    std::size_t Read(std::span<std::uint8_t> into);
    void Close();

  private:
    bool OpenRegular(const std::u16string& path, const char* mode);
    std::FILE* file_ = nullptr;
};

// The whole file, read into a buffer sized once from the file's length.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::u16string& path);

// Replaces the file at path with data, or leaves it untouched on any failure
// (see platform/replacement.h). A symbolic link at path is followed: its
// target is replaced. On failure, message (when given) says why.
bool ReplaceFileAtomically(const std::u16string& path, std::span<const std::uint8_t> data,
                           std::string* message = nullptr);

std::optional<std::u16string> WorkingDirectory();

// The user's documents folder: a Wine prefix's documents folder when it holds
// the game's folder, otherwise the XDG documents directory.
std::optional<std::u16string> DocumentsFolder();

// Where programs keep the user's data: $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::u16string> DataHomeFolder();

}  // namespace platform
