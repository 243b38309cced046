#pragma once
// The interface language: the one setting the editor keeps (OPTION.ini) and
// the language files that relabel a dialog's controls. Where each is found
// is language/language_files.h's.

#include <cstdint>
#include <memory>
#include <string>

#include "language/control_host.h"
#include "language/language_files.h"

class CFileStore;

class CLanguage {
  public:
    static constexpr std::uint16_t kEnglish = 0;
    static constexpr std::uint16_t kChinese = 1;

    CLanguage();
    ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // Captures the working directory, makes the settings store and reads the
    // stored language. 0 when the working directory cannot be read.
    int Init();
    // The same with other places than the user's configuration folder and the
    // program's own folders.
    int Init(const language::FilePlaces& places);

    // The value in the settings file, not the one in memory; 0 without a store.
    std::uint16_t ReadLanguageSetting() const;

    int ApplyCurrent(std::uint16_t dialogId, CControlHost& dialog);
    // Records the language as the setting and as the current language, then
    // relabels the dialog from that language's file. 1 when the file was read
    // (also when it has no section for the dialog); 0 without a store, for a
    // language without a file or a file that cannot be read.
    int ApplyLanguage(std::uint16_t language, std::uint16_t dialogId, CControlHost& dialog);

    // The language button: applies English when Chinese is stored and Chinese
    // when English is; any other stored value does nothing (0). Returns what
    // ApplyLanguage returned.
    int ToggleLanguage(std::uint16_t dialogId, CControlHost& dialog);

    std::uint16_t CurrentLanguage() const { return currentLanguage_; }
    const std::u16string& WorkingDirectory() const { return workingDirectory_; }
    // Where the setting is kept; empty when nowhere.
    const std::u16string& SettingsPath() const { return settingsPath_; }

  private:
    void MakeSettingsFolder() const;

    std::uint16_t currentLanguage_ = kEnglish;
    std::u16string workingDirectory_;
    language::FilePlaces places_;
    std::u16string settingsPath_;
    std::unique_ptr<CFileStore> settings_;
};
