/*
 * Tells what a save file is from its size, loads it through the data manager and returns the
 * outcome with a line ready to print. Probe looks at the file first and gives kUnknown with a
 * reason when it cannot be opened, is not regular or has neither size; otherwise LoadKnownKind
 * loads it and builds the final verdict. LoadAndReport takes either kind, while LoadAs also
 * refuses a file of the other kind before any load is tried.
 */
#include "cli/file_check.h"

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/number_text.h"
#include "savedata/edit_layout.h"
#include "savedata/load_refusal.h"
#include "savedata/ml_layout.h"

namespace cli {
namespace {

// The window's refusals say the same (savedata/load_refusal.h).
std::string WrongSize(std::uint64_t size) {
    return savedata::DescribeWrongSize(size, {savedata::edit::kFileSize, savedata::ml::kFileSize});
}

// Any kind but kEdit is loaded as a Master League save, so callers must rule out kUnknown first,
// as LoadAndReport and LoadAs do. The result is 0 when the load is refused.
int Load(CSaveData& data, Kind kind, const std::u16string& path) {
    if (kind == Kind::kEdit) {
        data.SetEditPath(path);
        return data.LoadEdit();
    }
    data.SetMLPath(path);
    return data.LoadML();
}

std::uint32_t LoadedChecksum(const CSaveData& data, Kind kind) {
    // The buffer's checksum field reads 0 after a load; the load kept the
    // value it computed, which matched the file's.
    return (kind == Kind::kEdit ? data.GetEditChecksum() : data.GetMLChecksum()).value_or(0);
}

// The kind a file's size gives, or a verdict line saying why it has none.
FileVerdict Probe(const std::u16string& path) {
    FileVerdict verdict;
    const std::string prefix = platform::ShownPathUtf8(path) + ": ";
    const auto probe = platform::ProbeFile(path);
    if (!probe.exists) {
        verdict.line = prefix + "cannot open: " + probe.error;
    } else if (!probe.regular) {
        verdict.line = prefix + "cannot open: " + probe.type + ", not a regular file";
    } else {
        verdict.kind = KindBySize(probe.size);
        if (verdict.kind == Kind::kUnknown) {
            verdict.line = prefix + WrongSize(probe.size);
        }
    }
    // For a known kind, line is still empty and ok still false: nothing has been loaded yet.
    return verdict;
}

// How the file is opened is data's own setting (SetLoadForReadingOnly).
FileVerdict LoadKnownKind(CSaveData& data, const std::u16string& path, Kind kind,
                          Access /*access*/) {
    FileVerdict verdict;
    verdict.kind = kind;
    if (Load(data, kind, path) == 0) {
        verdict.line = platform::ShownPathUtf8(path) + ": " +
                       savedata::DescribeLoadRefusal(data.GetLoadRefusal());
        // kind stays set on a refused load, so a caller must test ok, not kind, to learn whether
        // the file was loaded.
        return verdict;
    }
    verdict.ok = true;
    // A file that cannot be saved in place still counts as ok once loaded; this flag and the note
    // in line are what tell the caller.
    verdict.readOnly = !platform::CanSaveInPlace(path);
    verdict.line = platform::ShownPathUtf8(path) + ": ok (" + KindName(kind) + ", crc " +
                   platform::Hex(LoadedChecksum(data, kind)) +
                   (verdict.readOnly ? std::string(", ") + kReadOnlyNote : "") + ")";
    return verdict;
}

std::string KindWithArticle(Kind kind) {
    return kind == Kind::kMasterLeague ? std::string("a ") + KindName(kind) : KindName(kind);
}

}  // namespace

Kind KindBySize(std::uint64_t size) {
    if (size == savedata::edit::kFileSize) {
        return Kind::kEdit;
    }
    if (size == savedata::ml::kFileSize) {
        return Kind::kMasterLeague;
    }
    return Kind::kUnknown;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::kEdit:
            return "EDIT.bin";
        case Kind::kMasterLeague:
            return "Master League save";
        case Kind::kUnknown:
            break;
    }
    return "unknown";
}

FileVerdict LoadAndReport(CSaveData& data, const std::u16string& path, Access access) {
    const FileVerdict probe = Probe(path);
    if (probe.kind == Kind::kUnknown) {
        return probe;
    }
    return LoadKnownKind(data, path, probe.kind, access);
}

FileVerdict LoadAs(CSaveData& data, const std::u16string& path, Kind kind, Access access) {
    FileVerdict probe = Probe(path);
    if (probe.kind == Kind::kUnknown) {
        return probe;
    }
    if (probe.kind != kind) {
        // Built before kind is reset below, or the message would call the file unknown. An
        // EDIT.bin given as the league save reads "is EDIT.bin, not a Master League save".
        probe.line = platform::ShownPathUtf8(path) + ": is " + KindWithArticle(probe.kind) +
                     ", not " + KindWithArticle(kind);
        probe.kind = Kind::kUnknown;
        return probe;
    }
    return LoadKnownKind(data, path, kind, access);
}

}  // namespace cli
