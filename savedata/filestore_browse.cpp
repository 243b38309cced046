// The store's file dialog: the request goes to whatever chooser the program
// installed (the window layer's prompter); the store itself knows no window.

#include "platform/file_chooser.h"
#include "savedata/filestore.h"

int CFileStore::BrowseForFile(std::u16string& path, int open, std::u16string_view defaultExtension,
                              std::u16string_view initialFileName, std::u16string_view filter,
                              std::u16string_view title) const {
    platform::FileChooser* chooser = platform::CurrentFileChooser();
    if (chooser == nullptr) {
        return 0;
    }
    platform::FileDialogRequest request;
    request.open = open != 0;
    request.title = title;
    request.initialPath = initialFileName;
    request.defaultExtension = defaultExtension;
    request.filter = filter;
    const std::optional<std::u16string> chosen = chooser->ChooseFile(request);
    if (!chosen) {
        return 0;
    }
    if (!chosen->empty()) {
        path = *chosen;
    }
    return 1;
}
