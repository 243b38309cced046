// The file dialogs of the data manager. A confirmed dialog stores its path at
// once, before the caller loads or saves. The open commands give the path
// back when the load then refuses the file: a save dialog must never start on
// a file that was refused, one Enter from writing the loaded bytes over it.
//
// Paths are kept exactly as chosen: a file is opened and saved by the name
// the user gave it. Only where it is shown is it folded, where file names
// ignore case (chosen_path.h).

#include "platform/documents_folder.h"
#include "platform/files.h"
#include "savedata/savedata.h"

namespace {

constexpr std::u16string_view kExtension = u"bin";
constexpr std::u16string_view kFilter = u"*.bin|*.bin||";

// A dialog given a folder that is gone would start wherever the program
// was started; it starts in the nearest folder that is there instead.
std::u16string InFolder(const std::u16string& folder, std::u16string_view name) {
    std::u16string path = platform::DialogStartFolder(folder).value_or(folder);
    path += platform::kPathSeparator;
    path += name;
    return path;
}

// A save dialog starts on the file of its kind; with none chosen yet, on
// an empty name in the folder an open dialog would start in.
std::u16string SaveDialogStart(const std::u16string& path, const std::u16string& defaultFolder) {
    return path.empty() ? InFolder(defaultFolder, u"") : path;
}

}  // namespace

int CSaveData::ChooseEditFile(int open) {
    if (!editStore_) {
        return 0;
    }
    const std::u16string initial =
        open ? InFolder(defaultFolder_, u"EDIT.bin") : SaveDialogStart(edit_.path, defaultFolder_);
    const std::u16string_view title =
        open ? u"Open PES2011 Edit Bin File" : u"Save PES2011 Edit Bin File";
    if (editStore_->BrowseForFile(edit_.path, open, kExtension, initial, kFilter, title) == 0) {
        return 0;
    }
    SetDefaultFolder(edit_.path);
    return 1;
}

int CSaveData::ChooseMLFile(int open) {
    if (!mlStore_) {
        return 0;
    }
    // A pattern for a name: the dialog lists only the saves in the folder.
    const std::u16string initial =
        open ? InFolder(defaultFolder_, u"ML*.bin") : SaveDialogStart(ml_.path, defaultFolder_);
    const std::u16string_view title =
        open ? u"Open PES2011 Master League Bin File" : u"Save PES2011 Master League Bin File";
    return mlStore_->BrowseForFile(ml_.path, open, kExtension, initial, kFilter, title);
}

CSaveData::OpenOutcome CSaveData::OpenFile(std::u16string& path, int (CSaveData::*choose)(int),
                                           int (CSaveData::*load)()) {
    std::u16string previous = path;
    if ((this->*choose)(1) == 0) {
        return OpenOutcome::kCancelled;
    }
    if ((this->*load)() == 0) {
        path = std::move(previous);
        return OpenOutcome::kRefused;
    }
    return OpenOutcome::kLoaded;
}

CSaveData::OpenOutcome CSaveData::OpenEditFile() {
    return OpenFile(edit_.path, &CSaveData::ChooseEditFile, &CSaveData::LoadEdit);
}

CSaveData::OpenOutcome CSaveData::OpenMLFile() {
    return OpenFile(ml_.path, &CSaveData::ChooseMLFile, &CSaveData::LoadML);
}
