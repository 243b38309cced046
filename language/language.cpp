#include "language/language.h"

#include "language/utf16_lines.h"
#include "platform/files.h"
#include "savedata/filestore.h"

using language::InFolder;

namespace {

constexpr std::u16string_view kSection = u"OPTION";
constexpr std::u16string_view kKey = u"Language";
constexpr std::uint16_t kSectionEnd = 0xFFFF;  // normally written -1

// Empty for a language without a file.
std::u16string_view LanguageFileName(std::uint16_t language) {
    switch (language) {
        case CLanguage::kEnglish:
            return u"english.txt";
        case CLanguage::kChinese:
            return u"chinese.txt";
        default:
            return {};
    }
}

void Relabel(language::CUtf16LineReader& reader, std::uint16_t dialogId, CControlHost& dialog) {
    std::u16string line;
    char16_t byteOrderMark = 0;
    // Whatever the first unit is, it is taken for the mark.
    reader.ReadUnit(byteOrderMark);

    // A header that is also the last line of the file counts as not found:
    // the end test comes before the number test.
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        if (language::LineNumber(line) == dialogId) {
            break;
        }
    }
    if (reader.AtEnd()) {
        return;
    }

    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line)) {
            break;
        }
        // Ids are 16 bits wide, so -1 and 65535 both end the section and an
        // id 65,536 above a control still names it.
        const auto controlId = static_cast<std::uint16_t>(language::LineNumber(line));
        if (controlId == kSectionEnd) {
            break;
        }
        if (dialog.HasControl(controlId)) {
            dialog.SetControlText(controlId, language::LineText(line));
        }
    }
}

}  // namespace

CLanguage::CLanguage() = default;

CLanguage::~CLanguage() = default;

int CLanguage::Init() {
    return Init(language::DefaultPlaces());
}

int CLanguage::Init(const language::FilePlaces& places) {
    // Captured once: the file dialogs may move the current directory later,
    // and the settings and language files must not move with it.
    const auto directory = platform::WorkingDirectory();
    if (!directory) {
        return 0;
    }
    workingDirectory_ = *directory;
    places_ = places;
    settingsPath_ = language::SettingsPath(workingDirectory_, places_);
    settings_ = std::make_unique<CFileStore>(settingsPath_, CFileStore::kDefaultMaxBuffers,
                                             CFileStore::kDefaultMaxFileSize);
    currentLanguage_ = ReadLanguageSetting();
    return 1;
}

std::uint16_t CLanguage::ReadLanguageSetting() const {
    if (!settings_) {
        return 0;
    }
    return static_cast<std::uint16_t>(settings_->ReadProfileInt(kSection, kKey));
}

int CLanguage::ApplyCurrent(std::uint16_t dialogId, CControlHost& dialog) {
    return ApplyLanguage(currentLanguage_, dialogId, dialog);
}

int CLanguage::ApplyLanguage(std::uint16_t language, std::uint16_t dialogId, CControlHost& dialog) {
    if (!settings_) {
        return 0;
    }
    // A setting that cannot be written is not worth telling the user about:
    // the language still changes for this session.
    MakeSettingsFolder();
    settings_->WriteProfileUInt(kSection, kKey, language);
    currentLanguage_ = language;

    const std::u16string_view name = LanguageFileName(language);
    if (name.empty()) {
        return 0;
    }
    const std::u16string path = language::FindLanguageFile(workingDirectory_, places_, name);
    if (path.empty()) {
        return 0;
    }
    // Read, never written: an installed copy's files are not the user's to write.
    const auto bytes = language::ReadLanguageFile(path);
    if (!bytes) {
        return 0;
    }
    language::CUtf16LineReader reader(*bytes);
    Relabel(reader, dialogId, dialog);
    return 1;
}

void CLanguage::MakeSettingsFolder() const {
    // The configuration folder is made on the first write; a working folder
    // holds its OPTION.ini already.
    if (places_.configFolder.empty() ||
        settingsPath_ != InFolder(places_.configFolder, language::kSettingsFileName)) {
        return;
    }
    std::string ignored;
    platform::CreateFolders(places_.configFolder, ignored);
}

int CLanguage::ToggleLanguage(std::uint16_t dialogId, CControlHost& dialog) {
    // The stored value decides, not the one in memory, so a setting that
    // cannot be written makes every press apply the same language again.
    switch (ReadLanguageSetting()) {
        case kChinese:
            return ApplyLanguage(kEnglish, dialogId, dialog);
        case kEnglish:
            return ApplyLanguage(kChinese, dialogId, dialog);
        default:
            return 0;
    }
}
