/*
 * Settles where the language manager's files are found and reads a language file's bytes.
 * DefaultPlaces gathers the fallback folders, and SettingsPath and FindLanguageFile try the
 * working folder before turning to them. Both return an empty string for no path, so a caller
 * tests for that before using the result.
 */
#include "language/language_files.h"

#include "platform/app_folders.h"
#include "platform/files.h"

namespace language {

FilePlaces DefaultPlaces() {
    FilePlaces places;
    // A missing configuration folder becomes the empty string, which SettingsPath takes as nowhere
    // to keep the setting.
    places.configFolder = platform::ConfigFolder().value_or(u"");
    for (const auto& folder : {platform::ExecutableFolder(), platform::InstalledDataFolder()}) {
        if (folder) {
            places.languageFolders.push_back(*folder);
        }
    }
    return places;
}

std::u16string InFolder(const std::u16string& folder, std::u16string_view name) {
    std::u16string path = folder;
    path += platform::kPathSeparator;
    path += name;
    return path;
}

std::u16string SettingsPath(const std::u16string& workingFolder, const FilePlaces& places) {
    const std::u16string portable = InFolder(workingFolder, kSettingsFileName);
    if (platform::FileExists(portable)) {
        return portable;
    }
    if (places.configFolder.empty()) {
        return {};
    }
    // Returned without testing that the file exists: before the first write there is none.
    return InFolder(places.configFolder, kSettingsFileName);
}

std::u16string FindLanguageFile(const std::u16string& workingFolder, const FilePlaces& places,
                                std::u16string_view name) {
    if (auto path = InFolder(workingFolder, name); platform::FileExists(path)) {
        return path;
    }
    for (const auto& folder : places.languageFolders) {
        if (auto path = InFolder(folder, name); platform::FileExists(path)) {
            return path;
        }
    }
    return {};
}

std::optional<std::vector<std::uint8_t>> ReadLanguageFile(const std::u16string& path) {
    std::string error;
    return platform::ReadRegularFile(path, kMaxLanguageFileBytes, error);
}

}  // namespace language
