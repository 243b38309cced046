#pragma once
// Where the file dialogs start. DocumentsFolder itself is declared with the
// other file services in platform/files.h.

#include <optional>
#include <string>

namespace platform {

// preferred when it is a folder; otherwise the documents folder's KONAMI
// (the game's own folder) when it exists, else the documents folder, else
// the home folder: never the folder the program was started from. None when
// not even the home folder exists.
std::optional<std::u16string> DialogStartFolder(const std::u16string& preferred);

}  // namespace platform
