/*
 * Words a refused load as one line without a line break, choosing the sentence by reason and
 * reading only the fields that belong to it. Wrong sizes go through DescribeWrongSize, so a caller
 * with several candidate sizes gets the same wording as one with a LoadRefusal.
 */
#include "savedata/load_refusal.h"

#include "platform/number_text.h"
#include "savedata/edit_layout.h"
#include "savedata/ml_layout.h"

namespace savedata {
namespace {

// The size alone tells the kind; any other size gets a neutral name that still fits the sentence.
std::string KindOfSize(std::uint64_t size) {
    if (size == edit::kFileSize) {
        return "EDIT.bin";
    }
    if (size == ml::kFileSize) {
        return "a Master League save";
    }
    return "the file";
}

}  // namespace

std::string DescribeWrongSize(std::uint64_t found, std::initializer_list<std::uint64_t> expected) {
    std::string text = "wrong size, " + std::to_string(found) + " bytes";
    bool first = true;
    for (const std::uint64_t size : expected) {
        // The first size opens the bracket and carries the "has", later ones follow a comma: 3
        // against 10 gives "wrong size, 3 bytes (the file has 10)".
        text += first ? " (" + KindOfSize(size) + " has " : ", " + KindOfSize(size) + " ";
        text += std::to_string(size);
        first = false;
    }
    // With no expected sizes no bracket was opened, so none is closed.
    return first ? text : text + ")";
}

std::string DescribeLoadRefusal(const LoadRefusal& refusal) {
    using Reason = LoadRefusal::Reason;
    switch (refusal.reason) {
        case Reason::kNone:
            return "loaded";
        case Reason::kNotReady:
            return "cannot load: the file stores are not set up";
        case Reason::kNoPath:
            return "cannot load: no file named";
        case Reason::kCannotOpen:
            return "cannot open: " + refusal.detail;
        case Reason::kCannotOpenForWriting:
            return "cannot open for writing: " + refusal.detail;
        case Reason::kTooManyBuffers:
            return "cannot load: too many files held at once";
        case Reason::kWrongSize:
            return DescribeWrongSize(refusal.foundSize, {refusal.expectedSize});
        case Reason::kNoMemory:
            return "cannot load: not enough memory for " + std::to_string(refusal.expectedSize) +
                   " bytes";
        case Reason::kShortRead:
            return "cannot read: only " + std::to_string(refusal.foundSize) + " of " +
                   std::to_string(refusal.expectedSize) + " bytes could be read";
        case Reason::kChecksumMismatch:
            return "checksum mismatch (stored " + platform::Hex(refusal.stored) + ", computed " +
                   platform::Hex(refusal.computed) + ")";
    }
    // Each named reason returns above; this line answers for a value outside the enumeration.
    return "cannot load";
}

}  // namespace savedata
