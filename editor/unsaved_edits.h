#pragma once
// Commits that would be lost without a trace. Closing the window or loading
// over a file asks nothing (the program never asks); instead the commits not
// yet saved are kept as an edits file that `gaffer-cli apply EDIT ML FILE`
// stores, in the state folder's gaffer/unsaved. The file is written as soon
// as each commit is made and replaced by the next commit or save, so that a
// program killed outright loses at most the commit it was making. The next
// start tells the user of the files once.
//
// A commit has two parts: its values live in the Master League save (and
// every player it lists is encoded there again), its name in EDIT.bin. A
// part is saved once its file has been saved after the commit; a commit is
// unsaved while either of its parts is. A journal keeps, for the pair of
// files as they are on disk (the last load or save of each kind), the
// commits whose parts are not there yet, so that applying it to that pair
// gives exactly what the window's saves would write. A load drops from
// memory the parts of its kind: those stay in their journal's file for
// good, while the journal's other parts still count as saved once their
// file is saved. A journal whose parts are all saved is removed with its
// files. With the undo history (editor/history.h) they are the commits
// after the saved mark that are not undone: an undo takes its commit out of
// the journal (a part already saved stays saved), a redo puts it back as a
// new commit, unsaved in both files.
//
// Each journal's files share one stem, "<UTC time>-<save name>":
//   STEM.json  the edits file, as gaffer-cli apply reads it
//   STEM.txt   for a person: the pair and the command that stores them,
//              quoted for the system's own command line
//   STEM.new   until the user has been told of it: the pair as JSON,
//              {"edit": P, "save": P, "editFile": F, "saveFile": F}, each
//              path P as the hexadecimal digits of its UTF-16 code units
//              (four a unit), so that any name holds: a newline, or on
//              Linux the bytes of a name that are not UTF-8, which the
//              program holds as U+DC80..U+DCFF; each F the file as the
//              commits apply to it, {"size": bytes, "crc": CRC-32 of the
//              whole file}, replaced with the edits, so that the next start
//              can tell whether the pair is still the one they were made
//              on (a note of an older version has no F)
//   STEM.told  made when the user was told; its age is the age the clean-up
//              goes by
// A journal's pair changes only by a save to another file; its files then
// move to a new stem, each made new, never over another file.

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

// A file as the kept commits apply to it: its size and the CRC-32 of all of it.
struct FilePrint {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool operator==(const FilePrint&) const = default;
};
FilePrint PrintOf(std::span<const std::uint8_t> bytes);

class UnsavedEdits {
  public:
    // A commit of the window, as it goes to the save model; kept at once.
    // serial: the history's name for it (0 for a commit it does not hold).
    void Record(const savedata::ChangeSet& changes, std::span<const std::uint16_t> views,
                const CSaveData& data, std::uint64_t serial = 0);
    // The history undid that commit: what is left of it unsaved is no longer
    // kept (a redo records it again).
    void Undone(std::uint64_t serial);
    // After a successful load of that kind: the parts the load has made lost
    // from memory stay kept in their files, and the new file becomes the
    // base of what comes next. False, with the reason in error, when some
    // that the load dropped could not be kept.
    bool Loaded(LeagueFile kind, const CSaveData& data, std::string& error);
    // After a successful save of that kind: its parts of every commit still
    // in memory are on disk, and the saved file becomes their base.
    void Saved(LeagueFile kind, const CSaveData& data);
    // When the window closes: each kept file is named on standard error and
    // left for the next start. False, with the reason in error, when some
    // commits not saved could not be kept.
    bool KeepOnClose(std::string& error);
    // The program ends without closing (its end is told in platform/ui/
    // ending.h): what is not on disk yet is written now.
    void KeepNow();

    // Whether any commit not saved changes something (a commit that changes
    // nothing only encodes its players again, and is kept only beside others).
    bool HasUnsavedWork() const;
    // Whether every journal's files hold its commits.
    bool AllKept() const;

  private:
    struct Commit {
        std::vector<std::uint16_t> players;
        std::vector<savedata::Setting> settings;
        std::optional<std::u16string> name;
        bool inSave = true;  // its part in the Master League save is not saved yet
        std::uint64_t serial = 0;
    };
    struct Journal {
        std::vector<Commit> commits;
        // The pair as on disk that the commits apply to.
        std::u16string editPath;
        std::u16string mlPath;
        FilePrint editPrint;
        FilePrint mlPrint;
        // That file was loaded over: its parts are kept only in the file.
        bool editDropped = false;
        bool mlDropped = false;
        // Its files, once made, and the pair they name.
        std::optional<std::u16string> stem;
        std::u16string stemEditPath;
        std::u16string stemMLPath;
        bool written = true;  // the files hold the commits
        std::string error;    // why they do not
    };

    // Removes the commits' parts in that file; a commit with no part left goes.
    static void ForgetParts(std::vector<Commit>& commits, LeagueFile kind);
    // Where new commits go: the journal whose both files are still in memory.
    Journal& Current();
    static bool HasWork(const Journal& journal);
    static std::string EditsText(const Journal& journal);
    // Makes the journal's files hold it (or removes them when nothing in it
    // is unsaved); false, with its error set, when they could not.
    static bool Write(Journal& journal);
    static void Announce(const Journal& journal);

    std::vector<Journal> journals_;
    std::u16string editPath_;
    std::u16string mlPath_;
    FilePrint editPrint_;
    FilePrint mlPrint_;
};

// $XDG_STATE_HOME/gaffer/unsaved, else ~/.local/state/gaffer/unsaved.
std::optional<std::u16string> UnsavedEditsFolder();

inline constexpr std::chrono::hours kUnsavedEditsKept{24 * 30};

// Removes the files of this folder that the user was told of more than
// kUnsavedEditsKept ago, only the ones made here (by their names); a file
// not told of yet stays, however old.
void RemoveOldUnsavedEdits(const std::u16string& folder, std::chrono::system_clock::time_point now);

// A journal the user chose to open again: its pair and its commits.
struct KeptCommit {
    std::vector<std::uint16_t> players;
    savedata::ChangeSet changes;
};
struct KeptJournal {
    std::u16string stem;
    std::u16string edit;
    std::u16string ml;
    std::vector<KeptCommit> commits;
};

// At start-up: tells the user once, in one message box, of the files not
// told of before: where they are, the pair each was made on and that
// gaffer-cli apply stores them; then removes the old ones. Of the newest,
// when both files of its pair are still as its note says, the box asks
// (Yes / No) whether to open the pair and replay the commits: the journal
// when the user says yes. When one of them has changed or is gone, the box
// says which, and offers nothing.
std::optional<KeptJournal> TellOfUnsavedEdits(CWnd& owner);
// Removes a journal's files once its commits are replayed: this run keeps
// them again, in a journal of its own.
void RemoveKeptJournal(const std::u16string& stem);

}  // namespace editor
