#pragma once
// Where the language manager finds its files. The working folder comes
// first, so a copy kept together with its settings and language files (a
// portable copy) works as it always did; otherwise the setting lives in the
// user's configuration folder and the language files where the program was
// built or installed, so starting the program from any folder shows the same
// window and writes nothing into that folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace language {

inline constexpr std::u16string_view kSettingsFileName = u"OPTION.ini";
// A language file sets some hundred short lines; a larger file is not read.
inline constexpr std::size_t kMaxLanguageFileBytes = 1024 * 1024;

struct FilePlaces {
    // Where OPTION.ini is kept when the working folder has none; empty when
    // there is no such folder (the setting then lasts for the session only).
    std::u16string configFolder;
    // Looked in for the language files after the working folder, in order.
    std::vector<std::u16string> languageFolders;
};

// The configuration folder, then the executable's folder and the installed
// data folder.
FilePlaces DefaultPlaces();

std::u16string InFolder(const std::u16string& folder, std::u16string_view name);

// OPTION.ini in the working folder when a file of that name is there, else
// in the configuration folder; empty when there is neither.
std::u16string SettingsPath(const std::u16string& workingFolder, const FilePlaces& places);

// The first of the working folder and the language folders that holds a
// file of this name; empty when none does.
std::u16string FindLanguageFile(const std::u16string& workingFolder, const FilePlaces& places,
                                std::u16string_view name);

// The bytes of a language file: a regular file (links followed) of at most
// kMaxLanguageFileBytes. A FIFO is not waited on and a device not read.
std::optional<std::vector<std::uint8_t>> ReadLanguageFile(const std::u16string& path);

}  // namespace language
