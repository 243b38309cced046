// libFuzzer target: the language file reader. Each input is written as the
// language file and applied to a dialog of known controls, as the window
// applies it; every text set must be one a line of the format can give (at
// most 94 units after the five-unit number column, no NUL, no line end at
// its end) and go to a control the dialog has.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "language/control_host.h"
#include "language/language.h"
#include "language/utf16_lines.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kDialogId = 129;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "language_fuzz: %s\n", what);
        std::abort();
    }
}

// Controls 1000-1199, and the two ids next to the end mark.
class Dialog : public CControlHost {
  public:
    bool HasControl(std::uint16_t id) const override {
        asked_ = id;
        return (id >= 1000 && id < 1200) || id == 0 || id == 0xFFFE;
    }
    void SetControlText(std::uint16_t id, std::u16string_view text) override {
        Check(id == asked_ && HasControl(id), "a text for a control the dialog does not have");
        Check(text.size() <= language::CUtf16LineReader::kMaxLineUnits - 5,
              "a text longer than a line can hold");
        Check(text.find(u'\0') == std::u16string_view::npos, "a text holding a NUL unit");
        const auto lineEnd = [](char16_t c) { return c == u'\r' || c == u'\n'; };
        // Line ends are trimmed from the whole line before the number column
        // is cut off, so only the text's last unit is sure not to be one.
        Check(text.empty() || !lineEnd(text.back()), "a text ending in a line end");
    }

  private:
    mutable std::uint16_t asked_ = 0;
};

// The language manager looks for its files, and OPTION.ini, first in the
// working directory of the moment it starts: a scratch folder (in memory
// where the system has one) is made current for that moment only, so
// libFuzzer's own relative paths keep their meaning.
class Scratch {
  public:
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "gaffer-language-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        folder_ = pattern;
        // A settings file of its own makes this folder the portable kind:
        // nothing is written anywhere else, and no other folder is searched.
        std::ofstream(folder_ / "OPTION.ini").flush();
        const fs::path was = fs::current_path();
        fs::current_path(folder_);
        Check(language_.Init(language::FilePlaces{}) == 1, "the language manager could not start");
        fs::current_path(was);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    CLanguage& Language() { return language_; }
    fs::path File() const { return folder_ / "english.txt"; }

  private:
    fs::path folder_;
    CLanguage language_;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& scratch = TheScratch();
    CLanguage& language = scratch.Language();
    {
        std::ofstream out(scratch.File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Dialog dialog;
    Check(language.ApplyLanguage(CLanguage::kEnglish, kDialogId, dialog) == 1,
          "an existing language file was not applied");
    return 0;
}
