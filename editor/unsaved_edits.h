#pragma once
// Commits that would be lost without a trace. Closing the window or loading
// over a file asks nothing (the program never asks); instead the commits not
// yet saved are kept as an edits file that `gaffer-cli apply EDIT ML FILE`
// stores, in the state folder's gaffer/unsaved, with a note of the pair of
// files they were made on. The next start tells the user of them once.
//
// A commit has two parts: its values live in the Master League save (and
// every player it lists is encoded there again), its name in EDIT.bin. A
// part is saved once its file has been saved after the commit; a commit is
// unsaved while either of its parts is. The record keeps, for the pair of
// files as they are on disk (the last load or save of each kind), the
// commits whose parts are not there yet, so that applying them to that pair
// gives exactly what the window's saves would write.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "savedata/change_set.h"

class CSaveData;
class CWnd;

namespace editor {

enum class LeagueFile { kEdit, kML };

class UnsavedEdits {
  public:
    // A commit of the window, as it goes to the save model.
    void Record(const savedata::ChangeSet& changes, std::span<const std::uint16_t> views,
                const CSaveData& data);
    // After a successful load of that kind: the commits the load has made
    // lost from memory are kept in a file, and the new file becomes the base.
    void Loaded(LeagueFile kind, const CSaveData& data);
    // After a successful save of that kind: its parts of every commit are
    // on disk, and the saved file becomes the base.
    void Saved(LeagueFile kind, const CSaveData& data);
    // When the window closes: the commits not saved are kept in a file.
    void KeepOnClose();

    // Whether any commit not saved changes something (a commit that changes
    // nothing only encodes its players again, and is kept only beside others).
    bool HasUnsavedWork() const;
    // The commits not saved, as gaffer-cli apply reads them.
    std::string EditsText() const;

  private:
    struct Commit {
        std::vector<std::uint16_t> players;
        std::vector<savedata::Setting> settings;
        std::optional<std::u16string> name;
        bool inSave = true;  // its part in the Master League save is not saved yet
    };
    void Keep(const char* when) const;
    // The EDIT.bin parts are on disk or gone: only the save's parts stay.
    void ForgetNames();

    std::vector<Commit> commits_;
    std::u16string editPath_;
    std::u16string mlPath_;
};

// $XDG_STATE_HOME/gaffer/unsaved, else ~/.local/state/gaffer/unsaved.
std::optional<std::u16string> UnsavedEditsFolder();

inline constexpr std::chrono::hours kUnsavedEditsKept{24 * 30};

// Removes the files of this folder older than kUnsavedEditsKept, only the
// ones made here (by their names).
void RemoveOldUnsavedEdits(const std::u16string& folder, std::chrono::system_clock::time_point now);

// At start-up: removes the old files, then tells the user once, in one
// message box, of the files not told of before: where they are, the pair
// each was made on and that gaffer-cli apply stores them.
void TellOfUnsavedEdits(CWnd& owner);

}  // namespace editor
