// The file dialogs of the data manager. A confirmed dialog stores its path at
// once, before the caller loads or saves; a load that then fails leaves the
// new path with the old buffer, and a later save writes that buffer there.
//
// Paths are kept exactly as chosen. File names here are case-sensitive, so
// folding a path's letters (as a case-blind file system would allow) could
// name another file or none.

#include "platform/files.h"
#include "savedata/savedata.h"

namespace {

constexpr std::u16string_view kExtension = u"bin";
constexpr std::u16string_view kFilter = u"*.bin|*.bin||";

std::u16string InFolder(const std::u16string& folder, std::u16string_view name) {
    std::u16string path = folder;
    path += platform::kPathSeparator;
    path += name;
    return path;
}

}  // namespace

int CSaveData::ChooseEditFile(int open) {
    if (!editStore_)
        return 0;
    const std::u16string initial = open ? InFolder(defaultFolder_, u"EDIT.bin") : edit_.path;
    const std::u16string_view title =
        open ? u"Open PES2011 Edit Bin File" : u"Save PES2011 Edit Bin File";
    if (editStore_->BrowseForFile(edit_.path, open, kExtension, initial, kFilter, title) == 0)
        return 0;
    SetDefaultFolder(edit_.path);
    return 1;
}

int CSaveData::ChooseMLFile(int open) {
    if (!mlStore_)
        return 0;
    // A pattern for a name: the dialog lists only the saves in the folder.
    const std::u16string initial = open ? InFolder(defaultFolder_, u"ML*.bin") : ml_.path;
    const std::u16string_view title =
        open ? u"Open PES2011 Master League Bin File" : u"Save PES2011 Master League Bin File";
    return mlStore_->BrowseForFile(ml_.path, open, kExtension, initial, kFilter, title);
}
