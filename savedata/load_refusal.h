#pragma once
// Why a load refused a file, as the load itself found it, and the one line
// that says so. The window's messages and gaffer-cli's verdicts both use it,
// so a file is described the same way wherever it is refused.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace savedata {

struct LoadRefusal {
    enum class Reason {
        kNone,        // the last load succeeded (or none ran)
        kNotReady,    // the data manager has no store
        kNoPath,      // no file was named
        kCannotOpen,  // detail: the system's reason, or what the path names
        kCannotOpenForWriting,
        kTooManyBuffers,  // the store holds as many files as it may
        kWrongSize,       // foundSize and expectedSize
        kNoMemory,
        kShortRead,         // foundSize bytes read of expectedSize
        kChecksumMismatch,  // stored and computed
    };
    Reason reason = Reason::kNone;
    std::u16string path;  // the file the load tried; empty for an image in memory
    std::string detail;
    std::uint64_t foundSize = 0;
    std::uint64_t expectedSize = 0;
    std::uint32_t stored = 0;
    std::uint32_t computed = 0;
};

// The reason without the path: "checksum mismatch (stored 0x1234ABCD,
// computed 0x0BADF00D)", "wrong size, 3 bytes (EDIT.bin has 6902664)".
std::string DescribeLoadRefusal(const LoadRefusal& refusal);

// A file of the wrong size, against the sizes of the kinds it might have
// been: "wrong size, 3 bytes (EDIT.bin has 6902664, a Master League save
// 7415072)".
std::string DescribeWrongSize(std::uint64_t found, std::initializer_list<std::uint64_t> expected);

}  // namespace savedata
