/*
 * Keeps commits that are not yet stored in the pair of files, so that they outlive the process.
 * Record, Undone, Loaded and Saved change journals in memory, and Write then makes the files in
 * the unsaved folder match: a journal with work has its files made or replaced, one without has
 * them removed. TellOfUnsavedEdits later reads the folder, shows a notice, may hand the newest
 * journal back for reopening, and marks what it told; RemoveOldUnsavedEdits deletes by age what
 * was told. The suffixes of a stem's files carry that state from one run to the next.
 */
#include "editor/unsaved_edits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/files.h"
#include "platform/native_path.h"
#include "platform/number_text.h"
#include "platform/replacement.h"
#include "platform/shell_text.h"
#include "platform/state_folder.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "platform/ui/wnd.h"
#include "savedata/attributes.h"
#include "savedata/bytes.h"
#include "savedata/checksum_layout.h"
#include "savedata/crc32.h"
#include "savedata/savedata.h"

namespace editor {
namespace {

using nlohmann::ordered_json;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;
using savedata::AttributeGroup;

// One journal is a stem with up to four suffixes: the edits as JSON, the text for a person, the
// pair note while nobody has been told, and an empty marker once somebody has. The marker's own
// date is when the telling took place.
constexpr std::u16string_view kEditsSuffix = u".json";
constexpr std::u16string_view kPersonSuffix = u".txt";
constexpr std::u16string_view kUntoldSuffix = u".new";
constexpr std::u16string_view kToldSuffix = u".told";
// The order a journal's files are removed in: unannounced first, so that a
// removal cut short never leaves a notice without its edits.
constexpr std::u16string_view kSuffixes[] = {kUntoldSuffix, kEditsSuffix, kPersonSuffix,
                                             kToldSuffix};
// Names of one second are told apart by a counter.
constexpr int kMaxCounter = 100;
// The save's name in a stem is cut to this many units: the stem stays far
// within any system's limit on a name.
constexpr std::size_t kMaxNameInStem = 64;
// A pair note is a few paths long.
constexpr std::size_t kMaxNoteBytes = 1 << 16;
// An edits file of a run's commits: far below this.
constexpr std::size_t kMaxEditsBytes = std::size_t{64} << 20;
// A longer list is cut in the message box; the folder holds them all.
constexpr std::size_t kMaxListed = 8;

bool IsTraining(const savedata::Setting& s) {
    return s.group == AttributeGroup::kTraining;
}

std::u16string Join(const std::u16string& folder, const std::u16string& name) {
    return folder + platform::kPathSeparator + name;
}

std::u16string Name(const std::u16string& stem, std::u16string_view suffix) {
    return stem + std::u16string(suffix);
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The person's note, the notice and the line on stderr all take their command from here, so they
// cannot differ in the order or the quoting of the paths.
std::string ApplyCommand(const std::u16string& edit, const std::u16string& ml,
                         const std::u16string& file) {
    return "gaffer-cli apply " + platform::QuotedForShell(edit) + " " +
           platform::QuotedForShell(ml) + " " + platform::QuotedForShell(file);
}

// The save's name without ".bin", cut short without splitting a character.
std::u16string FileStem(const std::u16string& path) {
    const auto separator = path.find_last_of(platform::kPathSeparators);
    std::u16string name = separator == std::u16string::npos ? path : path.substr(separator + 1);
    // The size test leaves a file named just ".bin" its name, where cutting would give an empty
    // one. "league.bin" becomes "league".
    if (name.size() > 4 && name.ends_with(u".bin")) {
        name.resize(name.size() - 4);
    }
    if (name.size() > kMaxNameInStem) {
        std::size_t cut = kMaxNameInStem;
        // A cut at 64 would part a surrogate pair whose high half is unit 63 and whose low half is
        // unit 64; then the cut moves to 63 and drops both. Reading name[cut] is within bounds
        // because the name is longer than 64 here.
        if (name[cut] >= 0xDC00 && name[cut] <= 0xDFFF && name[cut - 1] >= 0xD800 &&
            name[cut - 1] <= 0xDBFF) {
            --cut;
        }
        name.resize(cut);
    }
    return name;
}

// The fields have a fixed width and run from year to second, so stems sort by time as plain text;
// TellOfUnsavedEdits relies on that to find the newest. A time of 0 gives "19700101T000000Z", the
// 16 characters that ParseOurName expects before the dash.
std::string UtcStamp(std::time_t now) {
    // The civil calendar of the standard library: gmtime_r is POSIX's alone.
    using namespace std::chrono;
    const auto time = sys_seconds(seconds(now));
    // Rounding down to whole days leaves a remainder from 0 up to less than 24 hours, which
    // hh_mm_ss splits into the clock's fields.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// "20261226T001500Z-…" and one of the suffixes: the names of this folder's
// files, split into stem and suffix. Nothing else in the folder is ever
// read or removed.
struct OurName {
    std::u16string stem;
    std::u16string_view suffix;
};
// Checks the shape only, not whether the date exists. The suffix returned is a view of a constant
// in kSuffixes, so it stays valid after the name passed in is gone.
std::optional<OurName> ParseOurName(const std::u16string& name) {
    const auto digits = [&name](std::size_t from, std::size_t count) {
        return std::all_of(name.begin() + static_cast<long>(from),
                           name.begin() + static_cast<long>(from + count),
                           [](char16_t c) { return c >= u'0' && c <= u'9'; });
    };
    // The size comes first, since the tests after it index without a check of their own: 8 digits,
    // "T", 6 digits, "Z" and "-" make 17 characters.
    if (name.size() < 17 || !digits(0, 8) || name[8] != u'T' || !digits(9, 6) || name[15] != u'Z' ||
        name[16] != u'-') {
        return std::nullopt;
    }
    // No suffix is the ending of another, so the order of the table, which is meant for removal,
    // makes no difference to the match.
    for (const std::u16string_view suffix : kSuffixes) {
        if (name.ends_with(suffix)) {
            return OurName{name.substr(0, name.size() - suffix.size()), suffix};
        }
    }
    return std::nullopt;
}

// The pair note: a path as the hexadecimal digits of its UTF-16 units,
// which hold any name the program can open.
std::string Hex(const std::u16string& path) {
    // Each unit becomes four digits, highest first: "A" is 0x0041 and gives "0041". Even half a
    // surrogate pair, which has no UTF-8 form and so no place in a JSON string, survives the trip.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char16_t unit : path) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            hex += kDigits[(unit >> shift) & 0xF];
        }
    }
    return hex;
}

// The inverse of Hex, and as strict: capitals are refused because Hex writes none. An empty string
// gives an empty path, which ParsePairNote turns away itself.
std::optional<std::u16string> FromHex(const std::string& hex) {
    if (hex.size() % 4 != 0) {
        return std::nullopt;
    }
    std::u16string path;
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        unsigned unit = 0;
        for (std::size_t j = i; j < i + 4; ++j) {
            const char c = hex[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // "0041" builds up as 0, 0, 4 and 4 * 16 + 1 = 65.
            unit = unit << 4 | static_cast<unsigned>(digit);
        }
        path += static_cast<char16_t>(unit);
    }
    return path;
}

ordered_json PrintJson(const FilePrint& print) {
    return ordered_json{{"size", print.size}, {"crc", print.crc}};
}

// ParsePairNote accepts by the number of keys as well as by their names, so a key added here makes
// the note unreadable until it is added there too.
std::string PairNote(const std::u16string& edit, const std::u16string& ml,
                     const FilePrint& editPrint, const FilePrint& mlPrint) {
    return ordered_json{{"edit", Hex(edit)},
                        {"save", Hex(ml)},
                        {"editFile", PrintJson(editPrint)},
                        {"saveFile", PrintJson(mlPrint)}}
               .dump() +
           "\n";
}

// The two files a journal's commits were made on, as read back from a pair note.
struct Pair {
    std::u16string edit;
    std::u16string ml;
    // None in a note of a version that did not write them.
    std::optional<FilePrint> editPrint;
    std::optional<FilePrint> mlPrint;
};

// The parser gives whole numbers from zero up the unsigned type, so a negative or fractional value
// fails the test. The checksum's range is tested at 64 bits, before get narrows it to 32.
std::optional<FilePrint> ParsePrint(const ordered_json& print) {
    if (!print.is_object() || print.size() != 2) {
        return std::nullopt;
    }
    const auto size = print.find("size");
    const auto crc = print.find("crc");
    if (size == print.end() || crc == print.end() || !size->is_number_unsigned() ||
        !crc->is_number_unsigned() || crc->get<std::uint64_t>() > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return FilePrint{size->get<std::uint64_t>(), crc->get<std::uint32_t>()};
}

// None for a note that is not exactly what PairNote writes (or, without
// the files' prints, what an older version wrote).
std::optional<Pair> ParsePairNote(const std::vector<std::uint8_t>& bytes) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next line refuses.
    const auto note = ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (note.is_discarded() || !note.is_object() || (note.size() != 2 && note.size() != 4)) {
        return std::nullopt;
    }
    const auto field = [&note](const char* key) -> std::optional<std::u16string> {
        const auto it = note.find(key);
        if (it == note.end() || !it->is_string()) {
            return std::nullopt;
        }
        auto path = FromHex(it->get<std::string>());
        return path && !path->empty() ? path : std::nullopt;
    };
    const auto edit = field("edit");
    const auto ml = field("save");
    if (!edit || !ml) {
        return std::nullopt;
    }
    Pair pair{*edit, *ml, std::nullopt, std::nullopt};
    // With four keys both prints must be there and valid; one bad print spoils the whole note.
    // With two keys the prints stay empty: the pair can still be shown in the notice, but
    // Reopenable will not offer it.
    if (note.size() == 4) {
        const auto editFile = note.find("editFile");
        const auto saveFile = note.find("saveFile");
        if (editFile == note.end() || saveFile == note.end()) {
            return std::nullopt;
        }
        pair.editPrint = ParsePrint(*editFile);
        pair.mlPrint = ParsePrint(*saveFile);
        if (!pair.editPrint || !pair.mlPrint) {
            return std::nullopt;
        }
    }
    return pair;
}

// For a person who finds the folder.
std::string PersonNote(const std::u16string& edit, const std::u16string& ml,
                       const std::u16string& edits) {
    return "Commits made in the editor and not saved, on the pair of files\n" + std::string("  ") +
           platform::ShownPathUtf8(edit) + "\n  " + platform::ShownPathUtf8(ml) +
           "\nThis command stores them in that pair:\n" + ApplyCommand(edit, ml, edits) + "\n";
}

// Names that are not there are passed over, since a journal seldom has all four files. A file that
// cannot be removed is reported on stderr only, and the loop goes on to the others.
void RemoveStem(const std::u16string& folder, const std::u16string& stem) {
    for (const std::u16string_view suffix : kSuffixes) {
        const std::u16string path = Join(folder, Name(stem, suffix));
        if (platform::NameTaken(path) && !platform::RemoveFile(path)) {
            std::fprintf(stderr, "gaffer: cannot remove %s\n",
                         platform::ShownPathUtf8(path).c_str());
        }
    }
}

// The result goes out beside the bool so that a caller can tell a name already taken, which may be
// no failure at all, from a file that could not be made.
bool CreateFile(const std::u16string& folder, const std::u16string& name, const std::string& text,
                platform::NewFileResult& result, std::string& error) {
    result = platform::CreateNewPrivateFile(folder, name, Bytes(text), error);
    return result == platform::NewFileResult::kCreated;
}

// Makes a journal's three files under the first free stem of this second:
// the untold note first, which claims the stem; then the edits and the
// person's note. What this made is removed again when one cannot be made.
std::optional<std::u16string> MakeStem(const std::u16string& folder, const std::u16string& edit,
                                       const std::u16string& ml, const std::string& note,
                                       const std::string& edits, std::string& error) {
    // A save "league.bin" gives "20261226T001500Z-league", then "…-league-1" and so on to
    // "…-league-99": 100 tries in all.
    const std::u16string base = Utf8ToUtf16(UtcStamp(std::time(nullptr))) + u"-" + FileStem(ml);
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::u16string stem =
            counter == 0 ? base : base + u"-" + platform::DecimalText(counter);
        // A stem of this second whose notice is gone still holds its files.
        if (std::any_of(std::begin(kSuffixes), std::end(kSuffixes), [&](std::u16string_view s) {
                return platform::NameTaken(Join(folder, Name(stem, s)));
            })) {
            continue;
        }
        platform::NewFileResult result{};
        if (!CreateFile(folder, Name(stem, kUntoldSuffix), note, result, error)) {
            // The name was free a moment ago, so another process has claimed it since. Creating
            // the untold note is what decides who owns a stem; the loser tries the next counter.
            if (result == platform::NewFileResult::kExists) {
                continue;
            }
            return std::nullopt;
        }
        const std::u16string editsPath = Join(folder, Name(stem, kEditsSuffix));
        // Holds just the suffixes created by this call, so that the cleanup below never touches a
        // file somebody else made under the same stem.
        std::vector<std::u16string_view> made{kUntoldSuffix};
        for (const auto& [suffix, text] :
             {std::pair{kEditsSuffix, edits},
              std::pair{kPersonSuffix, PersonNote(edit, ml, editsPath)}}) {
            if (!CreateFile(folder, Name(stem, suffix), text, result, error)) {
                // The stem is already claimed by now, so a taken name ends the attempt instead of
                // moving on to the next counter, and it is given its message here.
                if (result == platform::NewFileResult::kExists) {
                    error = platform::ShownPathUtf8(Join(folder, Name(stem, suffix))) +
                            ": cannot create: the name is taken";
                }
                for (const std::u16string_view ours : made) {
                    platform::RemoveFile(Join(folder, Name(stem, ours)));
                }
                return std::nullopt;
            }
            made.push_back(suffix);
        }
        return stem;
    }
    error =
        platform::ShownPathUtf8(folder) + ": cannot create: every name for this second is taken";
    return std::nullopt;
}

// A file of a stem made before: replaced whole, as a save is.
bool ReplaceFile(const std::u16string& folder, const std::u16string& stem,
                 std::u16string_view suffix, const std::string& text, std::string& error) {
    const std::vector<std::uint8_t> bytes = Bytes(text);
    platform::PreparedReplacement file;
    if (!file.Prepare(Join(folder, Name(stem, suffix)), bytes, false) || !file.Commit()) {
        error = file.Error().Message();
        return false;
    }
    file.SyncFolder();
    return true;
}

}  // namespace

// The size and CRC-32 by which a file is later recognised as unchanged. No bytes give 0 without a
// call, so the pointer of an empty span is never handed on.
FilePrint PrintOf(std::span<const std::uint8_t> bytes) {
    return {bytes.size(), bytes.empty() ? 0u : CCrc32().Compute(bytes.data(), bytes.size(), 0)};
}

namespace {

// The file as on disk: the loaded image holds zero where the file holds its
// checksum (the save stamps it).
FilePrint PrintOfLoaded(const CSaveData& data, LeagueFile kind) {
    const savedata::ConstBytes image =
        kind == LeagueFile::kML ? data.MLBuffer() : data.EditBuffer();
    const auto checksum = kind == LeagueFile::kML ? data.GetMLChecksum() : data.GetEditChecksum();
    // With no checksum to put back, or an image too short to hold the field, the bytes are printed
    // as they stand in memory.
    if (!checksum || image.size() < savedata::kChecksumOffset + 4) {
        return PrintOf(image);
    }
    std::uint8_t stored[4];
    savedata::StoreU32(stored, 0, *checksum);
    namespace crc32 = savedata::crc32;
    const crc32::Path path = crc32::FastestPath();
    // Runs one CRC over three pieces: the bytes before the field, the four stored bytes, and the
    // bytes after it. Starting from all ones and inverting at the end is the usual CRC-32 form, so
    // the value has to equal PrintOf over the file read from disk, which is what Unchanged
    // compares it with.
    std::uint32_t crc = crc32::Update(path, 0xFFFFFFFFu, image.first(savedata::kChecksumOffset));
    crc = crc32::Update(path, crc, stored);
    crc = crc32::Update(path, crc, image.subspan(savedata::kChecksumOffset + 4));
    return {image.size(), ~crc};
}

}  // namespace

void UnsavedEdits::Record(const savedata::ChangeSet& changes, std::span<const std::uint16_t> views,
                          const CSaveData& data, std::uint64_t serial) {
    // gaffer-cli apply refuses a training level for a player without a
    // training record, where the window passes it over: such players get
    // the other values as a commit of their own, which stores the same.
    Commit trained{{}, changes.settings, changes.name, true, serial};
    // Both halves carry the same serial, so Undone takes them out together. With a training value
    // and one other value set for players 7 and 9, of whom only 7 has a training record, the first
    // commit holds both values for 7 and the second just the other value for 9.
    Commit untrained{{}, {}, changes.name, true, serial};
    std::copy_if(changes.settings.begin(), changes.settings.end(),
                 std::back_inserter(untrained.settings),
                 [](const savedata::Setting& s) { return !IsTraining(s); });
    // The sizes differ exactly when the filter dropped a training value. Without one there is no
    // reason to split, and every player found goes into the first commit.
    const bool training = untrained.settings.size() != changes.settings.size();
    for (const std::uint16_t view : views) {
        // A view index for which the data has no player is left out of both commits.
        const CPlayerView* player = data.GetPlayerView(view);
        if (player != nullptr) {
            (!training || player->HasTrainingRecord() ? trained : untrained)
                .players.push_back(view);
        }
    }
    Journal& journal = Current();
    const std::size_t before = journal.commits.size();
    for (Commit* commit : {&trained, &untrained}) {
        // A half without players is not kept. If neither half has any, the journal is unchanged
        // and the write below is skipped.
        if (!commit->players.empty()) {
            journal.commits.push_back(std::move(*commit));
        }
    }
    if (journal.commits.size() != before) {
        Write(journal);
    }
}

// Serial 0 matches nothing by rule, so commits recorded under it are not removed this way.
void UnsavedEdits::Undone(std::uint64_t serial) {
    if (serial == 0) {
        return;
    }
    for (Journal& journal : journals_) {
        // Such a journal has lost one of its files from memory. Its commits belong to what was
        // loaded before and must not change with the history of what is loaded now.
        if (journal.editDropped || journal.mlDropped) {
            continue;
        }
        if (std::erase_if(journal.commits,
                          [serial](const Commit& c) { return c.serial == serial; }) != 0) {
            Write(journal);
        }
    }
    // Write has already removed the files of a journal that the undo left without work, so only
    // its entry in memory remains to be dropped.
    std::erase_if(journals_, [](const Journal& j) { return !HasWork(j) && j.written; });
}

// New commits go to the last journal as long as both its files are still in memory. After a load
// has dropped one of them, a new journal starts with the paths and prints of the present pair, and
// the older one keeps its own. The reference returned lasts only until the list of journals
// changes.
UnsavedEdits::Journal& UnsavedEdits::Current() {
    if (journals_.empty() || journals_.back().editDropped || journals_.back().mlDropped) {
        journals_.emplace_back();
        journals_.back().editPath = editPath_;
        journals_.back().mlPath = mlPath_;
        journals_.back().editPrint = editPrint_;
        journals_.back().mlPrint = mlPrint_;
    }
    return journals_.back();
}

// Takes out of the commits what a save of one file has stored. With settings and a name in one
// commit, saving the ML file clears the settings and inSave but leaves the commit for its name;
// saving EDIT.bin after that clears the name, and the commit goes. In the other order it stays
// until the ML file is saved, because inSave is still set.
void UnsavedEdits::ForgetParts(std::vector<Commit>& commits, LeagueFile kind) {
    for (auto& commit : commits) {
        if (kind == LeagueFile::kML) {
            commit.settings.clear();
            commit.inSave = false;
        } else {
            commit.name.reset();
        }
    }
    std::erase_if(commits, [](const Commit& c) { return !c.inSave && !c.name; });
}

// Has to run after the load, since the new path and print are read from data. Journals that need
// the replaced file are marked as dropped and keep the old path and print; the others move to the
// new file, and their notes are written again to name it.
bool UnsavedEdits::Loaded(LeagueFile kind, const CSaveData& data, std::string& error) {
    const std::u16string* loaded = kind == LeagueFile::kML ? data.GetMLPath() : data.GetEditPath();
    const std::u16string path = loaded != nullptr ? *loaded : std::u16string();
    const FilePrint print = PrintOfLoaded(data, kind);
    bool kept = true;
    for (Journal& journal : journals_) {
        // The save's records are gone with it, and with them what the
        // players' view indexes meant: every commit depends on the save. Of
        // EDIT.bin only the names do.
        const bool depends = kind == LeagueFile::kML
                                 ? !journal.commits.empty()
                                 : std::any_of(journal.commits.begin(), journal.commits.end(),
                                               [](const Commit& c) { return c.name.has_value(); });
        if (!depends) {
            (kind == LeagueFile::kML ? journal.mlPath : journal.editPath) = path;
            (kind == LeagueFile::kML ? journal.mlPrint : journal.editPrint) = print;
        } else {
            (kind == LeagueFile::kML ? journal.mlDropped : journal.editDropped) = true;
        }
        // A journal the load leaves as it was is on disk already.
        if ((!depends || !journal.written) && !Write(journal)) {
            // The loop carries on, so one journal that cannot be written does not keep the others
            // from disk. The error handed back is that of the last failure.
            kept = false;
            error = journal.error;
        } else if (depends && HasWork(journal)) {
            Announce(journal);
        }
    }
    // What lost both files from memory can change no more.
    std::erase_if(journals_, [](const Journal& j) {
        // A dropped journal that could not be written stays in the list, so that KeepOnClose or
        // KeepNow can try again.
        return (j.editDropped && j.mlDropped && j.written) || !HasWork(j);
    });
    (kind == LeagueFile::kML ? mlPath_ : editPath_) = path;
    (kind == LeagueFile::kML ? mlPrint_ : editPrint_) = print;
    return kept;
}

// Has to run after the save, because the print must describe the bytes now on disk. A later
// comparison against an older print would report the file as changed.
void UnsavedEdits::Saved(LeagueFile kind, const CSaveData& data) {
    const std::u16string* saved = kind == LeagueFile::kML ? data.GetMLPath() : data.GetEditPath();
    std::u16string& current = kind == LeagueFile::kML ? mlPath_ : editPath_;
    FilePrint& print = kind == LeagueFile::kML ? mlPrint_ : editPrint_;
    // Without a path from data the one known before stands.
    if (saved != nullptr) {
        current = *saved;
    }
    print = PrintOfLoaded(data, kind);
    for (Journal& journal : journals_) {
        // The save wrote what is in memory, and these commits were made on a file that no longer
        // is, so they are still unsaved.
        if (kind == LeagueFile::kML ? journal.mlDropped : journal.editDropped) {
            continue;
        }
        ForgetParts(journal.commits, kind);
        (kind == LeagueFile::kML ? journal.mlPath : journal.editPath) = current;
        (kind == LeagueFile::kML ? journal.mlPrint : journal.editPrint) = print;
        // Needed even when no commit went away: the note holds the print of the file, and perhaps
        // its path, and both may have changed with the save.
        Write(journal);
    }
    std::erase_if(journals_, [](const Journal& j) { return !HasWork(j) && j.written; });
}

// Gives journals whose last write failed one more try, then tells where each one kept can be
// found. The list is emptied in any case, so after false the commits that could not be written are
// no longer in memory either.
bool UnsavedEdits::KeepOnClose(std::string& error) {
    bool kept = true;
    for (Journal& journal : journals_) {
        if (!HasWork(journal)) {
            continue;
        }
        if (!journal.written && !Write(journal)) {
            kept = false;
            error = journal.error;
            continue;
        }
        Announce(journal);
    }
    journals_.clear();
    return kept;
}

// Unlike KeepOnClose this leaves the journals in place, so work can go on and the same journal may
// be announced again. Failures are not returned; Write reports them on stderr.
void UnsavedEdits::KeepNow() {
    for (Journal& journal : journals_) {
        if (HasWork(journal) && (journal.written || Write(journal))) {
            Announce(journal);
        }
    }
}

bool UnsavedEdits::HasUnsavedWork() const {
    return std::any_of(journals_.begin(), journals_.end(), &UnsavedEdits::HasWork);
}

// True as well when there are no journals at all.
bool UnsavedEdits::AllKept() const {
    return std::all_of(journals_.begin(), journals_.end(),
                       [](const Journal& j) { return j.written; });
}

// A commit with players but neither settings nor a name counts as no work, since applying it would
// change nothing.
bool UnsavedEdits::HasWork(const Journal& journal) {
    return std::any_of(journal.commits.begin(), journal.commits.end(),
                       [](const Commit& c) { return !c.settings.empty() || c.name; });
}

// Writes one commit per line, in the form ParseEdits reads. A commit that only renames players 7
// and 9 to "Lee" becomes {"players":[7,9],"set":{"name":"Lee"}}.
std::string UnsavedEdits::EditsText(const Journal& journal) {
    std::string text = "[";
    for (std::size_t n = 0; n < journal.commits.size(); ++n) {
        const Commit& commit = journal.commits[n];
        ordered_json set = ordered_json::object();
        // The outer loop follows the table, so groups appear in its order whatever the order of
        // the settings. If an index is set twice in one commit, the later value replaces the
        // earlier one.
        for (const auto& info : savedata::kAttributeGroups) {
            for (const savedata::Setting& s : commit.settings) {
                if (s.group == info.group) {
                    set[std::string(info.name)][std::to_string(s.index)] = s.value;
                }
            }
        }
        if (commit.name) {
            set["name"] = Utf16ToUtf8(*commit.name);
        }
        ordered_json item{{"players", commit.players}};
        if (!set.empty()) {
            item["set"] = std::move(set);
        }
        text += (n == 0 ? "\n " : ",\n ") + item.dump();
    }
    return text + "\n]\n";
}

// Brings the disk into step with one journal and records the outcome in written and error, which
// the other methods consult to decide on another try. The journal's commits are not touched, so a
// failure loses nothing from memory.
bool UnsavedEdits::Write(Journal& journal) {
    const auto folder = UnsavedEditsFolder();
    if (!HasWork(journal)) {
        if (journal.stem && folder) {
            RemoveStem(*folder, *journal.stem);
        }
        journal.stem.reset();
        journal.written = true;
        journal.error.clear();
        return true;
    }
    // This message stands only if no folder is known: the test below then stops before
    // MakePrivateFolders can set its own.
    std::string error = "no folder for them is known (set XDG_STATE_HOME or HOME)";
    bool ok = folder && platform::MakePrivateFolders(*folder, error);
    if (ok) {
        const std::string edits = EditsText(journal);
        const std::string note =
            PairNote(journal.editPath, journal.mlPath, journal.editPrint, journal.mlPrint);
        // The files may be replaced in place only while both paths are the same. The stem carries
        // the save's name and the person's note spells out both paths, and neither is rewritten
        // here, so another path needs a new stem. An untold note that is gone is not made again.
        if (journal.stem && journal.stemEditPath == journal.editPath &&
            journal.stemMLPath == journal.mlPath) {
            // The edits first: a note left behind by a failure says the
            // files are other than the edits apply to, and no start replays
            // them on the wrong bytes.
            ok = ReplaceFile(*folder, *journal.stem, kEditsSuffix, edits, error) &&
                 (!platform::NameTaken(Join(*folder, Name(*journal.stem, kUntoldSuffix))) ||
                  ReplaceFile(*folder, *journal.stem, kUntoldSuffix, note, error));
        } else if (auto stem =
                       MakeStem(*folder, journal.editPath, journal.mlPath, note, edits, error)) {
            // The new files are whole before the old ones go.
            if (journal.stem) {
                RemoveStem(*folder, *journal.stem);
            }
            journal.stem = std::move(stem);
            journal.stemEditPath = journal.editPath;
            journal.stemMLPath = journal.mlPath;
        } else {
            // The old stem, if there is one, stays recorded and its files stay on disk, so the
            // last state that was written can still be found.
            ok = false;
        }
    }
    journal.written = ok;
    journal.error = ok ? std::string() : error;
    if (!ok) {
        std::fprintf(stderr, "gaffer: cannot keep the commits not saved: %s\n", error.c_str());
    }
    return ok;
}

// A journal that was never written has no stem, and there is no file to point to.
void UnsavedEdits::Announce(const Journal& journal) {
    const auto folder = UnsavedEditsFolder();
    if (!folder || !journal.stem) {
        return;
    }
    const std::u16string path = Join(*folder, Name(*journal.stem, kEditsSuffix));
    std::fprintf(stderr, "gaffer: commits not saved are kept in %s\n  %s stores them\n",
                 platform::ShownPathUtf8(path).c_str(),
                 ApplyCommand(journal.editPath, journal.mlPath, path).c_str());
}

// Only puts the path together. Write creates the folder when there is something to keep, and
// TellOfUnsavedEdits takes its absence to mean that nothing was kept.
std::optional<std::u16string> UnsavedEditsFolder() {
    const auto state = platform::StateHomeFolder();
    if (!state) {
        return std::nullopt;
    }
    return *state + platform::kPathSeparator + u"gaffer" + platform::kPathSeparator + u"unsaved";
}

// Works in two passes, because whether a file may go depends on the other files of its stem, and
// the listing need not show those first.
void RemoveOldUnsavedEdits(const std::u16string& folder,
                           std::chrono::system_clock::time_point now) {
    struct Stem {
        bool untold = false;
        std::optional<std::chrono::system_clock::time_point> told;
        std::vector<platform::DatedFile> files;
    };
    std::map<std::u16string, Stem> stems;
    for (platform::DatedFile& file : platform::ListDatedFiles(folder)) {
        const auto name = ParseOurName(file.name);
        if (!name) {
            continue;
        }
        Stem& stem = stems[name->stem];
        if (name->suffix == kUntoldSuffix) {
            stem.untold = true;
        }
        if (name->suffix == kToldSuffix) {
            stem.told = file.written;
        }
        // The entry is moved away here, so its date has to be read above. The stem and suffix do
        // not point into it and stay usable.
        stem.files.push_back(std::move(file));
    }
    for (const auto& [name, stem] : stems) {
        // What nobody has been told of is kept at any age.
        if (stem.untold) {
            continue;
        }
        // Files of a start that removed its note on telling are as old as
        // the telling at most.
        for (const platform::DatedFile& file : stem.files) {
            // The marker's date counts for the whole stem: edits written 90 days ago but told of
            // yesterday are one day old here. Without a marker each file goes by its own date. A
            // file of exactly the limit's age stays.
            if (now - stem.told.value_or(file.written) > kUnsavedEditsKept) {
                platform::RemoveFile(Join(folder, file.name));
            }
        }
    }
}

namespace {

// One journal waiting to be told of. An empty pair means that its note could not be read; the
// notice lists it all the same.
struct KeptFile {
    std::u16string stem;
    std::u16string path;  // of the edits file
    std::optional<Pair> pair;
};

// Reads back what EditsText writes, and only that: none for anything else.
std::optional<std::vector<KeptCommit>> ParseEdits(const std::vector<std::uint8_t>& bytes) {
    const auto edits = ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (edits.is_discarded() || !edits.is_array()) {
        return std::nullopt;
    }
    std::vector<KeptCommit> commits;
    for (const ordered_json& item : edits) {
        if (!item.is_object() || !item.contains("players") || !item["players"].is_array()) {
            return std::nullopt;
        }
        KeptCommit commit;
        for (const ordered_json& player : item["players"]) {
            // View indexes are 16 bits wide, and the range is tested before get would narrow a
            // larger number without a word.
            if (!player.is_number_unsigned() || player.get<std::uint64_t>() > 0xFFFF) {
                return std::nullopt;
            }
            commit.players.push_back(player.get<std::uint16_t>());
        }
        if (const auto set = item.find("set"); set != item.end()) {
            if (!set->is_object()) {
                return std::nullopt;
            }
            for (const auto& entry : set->items()) {
                const std::string& key = entry.key();
                const ordered_json& values = entry.value();
                if (key == "name") {
                    if (!values.is_string()) {
                        return std::nullopt;
                    }
                    commit.changes.name = Utf8ToUtf16(values.get<std::string>());
                    continue;
                }
                // Looks the name up in the same table EditsText takes it from. An unknown group
                // refuses the whole file, so that a commit is never made again in part.
                const auto info = std::find_if(savedata::kAttributeGroups.begin(),
                                               savedata::kAttributeGroups.end(),
                                               [&key](const auto& g) { return g.name == key; });
                if (info == savedata::kAttributeGroups.end() || !values.is_object()) {
                    return std::nullopt;
                }
                for (const auto& field : values.items()) {
                    const std::string& index = field.key();
                    const ordered_json& value = field.value();
                    std::size_t digits = 0;
                    unsigned parsed = 0;
                    for (const char c : index) {
                        // At most three digits keep the sum at 999 or below, so it cannot overflow
                        // before it is compared with the group's size. "12" is read as 1, then 1 *
                        // 10 + 2 = 12.
                        if (c < '0' || c > '9' || ++digits > 3) {
                            return std::nullopt;
                        }
                        parsed = parsed * 10 + static_cast<unsigned>(c - '0');
                    }
                    // An empty key passes the loop without a digit and would otherwise count as
                    // index 0.
                    if (digits == 0 || parsed >= info->size || !value.is_number_unsigned() ||
                        value.get<std::uint64_t>() > 0xFF) {
                        return std::nullopt;
                    }
                    commit.changes.settings.push_back({info->group,
                                                       static_cast<std::uint8_t>(parsed),
                                                       value.get<std::uint8_t>()});
                }
            }
        }
        commits.push_back(std::move(commit));
    }
    return commits;
}

// Whether the file is there with the bytes of the print.
bool Unchanged(const std::u16string& path, const FilePrint& print) {
    // The size is compared first, so a file that has clearly changed is not read at all.
    const platform::FileProbe probe = platform::ProbeFile(path);
    if (!probe.exists || !probe.regular || probe.size != print.size) {
        return false;
    }
    const auto bytes = platform::ReadWholeFile(path);
    return bytes && PrintOf(*bytes) == print;
}

// The newest journal can be opened again when its note names its files'
// prints, both files still have them and its edits read back: then the
// notice asks, else it says why not.
std::optional<KeptJournal> Reopenable(const std::u16string& folder, const KeptFile& newest,
                                      std::u16string& text) {
    // Without prints nothing can show that the files are the same, so no offer is made and the
    // notice stays as it is.
    if (!newest.pair || !newest.pair->editPrint || !newest.pair->mlPrint) {
        return std::nullopt;
    }
    const Pair& pair = *newest.pair;
    std::vector<std::u16string> changed;
    for (const auto& [path, print] :
         {std::pair{&pair.edit, &*pair.editPrint}, std::pair{&pair.ml, &*pair.mlPrint}}) {
        // Both files are checked even if the first has changed, so that the sentence below can
        // name either or both.
        if (!Unchanged(*path, *print)) {
            changed.push_back(platform::ShownPath(*path));
        }
    }
    if (!changed.empty()) {
        text += u"\n\nThe newest of them cannot be opened again in the window: ";
        for (std::size_t i = 0; i < changed.size(); ++i) {
            text += (i == 0 ? u"" : u" and ") + changed[i];
        }
        text += changed.size() == 1 ? u" has changed since they were made, or is gone."
                                    : u" have changed since they were made, or are gone.";
        return std::nullopt;
    }
    // The edits are read before the question is added to the text, so the person is asked only
    // when there are commits to hand over.
    std::string error;
    const auto bytes =
        platform::ReadPrivateFile(folder, Name(newest.stem, kEditsSuffix), kMaxEditsBytes, error);
    auto commits = bytes ? ParseEdits(*bytes) : std::nullopt;
    if (!commits) {
        return std::nullopt;
    }
    text += u"\n\nThe files of the newest are as they were. Open " +
            platform::ShownPath(pair.edit) + u" and " + platform::ShownPath(pair.ml) +
            u" now, with its commits made again as commits not saved, to review, undo or save?";
    return KeptJournal{newest.stem, pair.edit, pair.ml, std::move(*commits)};
}

std::u16string NoticeText(const std::u16string& folder, const std::vector<KeptFile>& files) {
    std::u16string text =
        u"Commits that were not saved when the editor ended or loaded another file were kept "
        u"in " +
        platform::ShownPath(folder) + u":\n";
    // With ten journals the first eight are listed, followed by "and 2 more".
    for (std::size_t i = 0; i < files.size() && i < kMaxListed; ++i) {
        text += u"\n" + platform::ShownPath(Name(files[i].stem, kEditsSuffix));
        text += files[i].pair ? u", made on " + platform::ShownPath(files[i].pair->edit) +
                                    u" and " + platform::ShownPath(files[i].pair->ml)
                              : u", whose note of the pair of files cannot be read";
    }
    if (files.size() > kMaxListed) {
        text += u"\nand " + platform::DecimalText(files.size() - kMaxListed) + u" more";
    }
    // Takes the first journal whose note could be read, because a command needs both paths. With
    // none, the general form of the command stands alone.
    const auto example = std::find_if(files.begin(), files.end(),
                                      [](const KeptFile& f) { return f.pair.has_value(); });
    text += u"\n\ngaffer-cli apply EDIT ML FILE stores them in that pair of files";
    if (example != files.end()) {
        text += u", for example:\n" +
                Utf8ToUtf16(ApplyCommand(example->pair->edit, example->pair->ml, example->path));
    }
    return text;
}

}  // namespace

// Asks and tells, but opens nothing itself: the caller gets the journal only if the answer was
// yes. An empty result covers nothing kept, a folder that was refused, a journal that cannot be
// reopened, and a no.
std::optional<KeptJournal> TellOfUnsavedEdits(CWnd& owner) {
    const auto folder = UnsavedEditsFolder();
    std::string error;
    if (!folder || !platform::FileExists(*folder)) {
        return std::nullopt;
    }
    // If the folder fails this check, nothing in it is read, told of or removed.
    if (!platform::CheckPrivateFolder(*folder, error)) {
        std::fprintf(stderr, "gaffer: kept commits are not read: %s\n", error.c_str());
        return std::nullopt;
    }
    std::vector<KeptFile> files;
    for (const platform::DatedFile& file : platform::ListDatedFiles(*folder)) {
        const auto name = ParseOurName(file.name);
        // The untold note alone puts a journal in the notice; files of stems already told of wait
        // for the removal at the end.
        if (!name || name->suffix != kUntoldSuffix) {
            continue;
        }
        const std::u16string edits = Join(*folder, Name(name->stem, kEditsSuffix));
        if (!platform::FileExists(edits)) {
            // A note whose edits never came to be (or went): nothing to tell.
            platform::RemoveFile(Join(*folder, file.name));
            continue;
        }
        const auto note = platform::ReadPrivateFile(*folder, file.name, kMaxNoteBytes, error);
        files.push_back({name->stem, edits, note ? ParsePairNote(*note) : std::nullopt});
    }
    // Stems begin with their time, so the last one is the newest. That is the one passed to
    // Reopenable.
    std::sort(files.begin(), files.end(),
              [](const KeptFile& a, const KeptFile& b) { return a.stem < b.stem; });
    std::optional<KeptJournal> offer;
    if (!files.empty()) {
        std::u16string text = NoticeText(*folder, files);
        // Has to come before the message box: it adds the question to the text, and its result
        // decides between Yes and No or a plain OK.
        offer = Reopenable(*folder, files.back(), text);
        const int answer = owner.MessageBox(text, AfxGetAppName(), offer ? MB_YESNO : MB_OK);
        if (answer != IDYES) {
            offer.reset();
        }
    }
    // Covers all journals found, including those the notice only counted, and does not depend on
    // the answer. A marker that exists already does as well as a new one. If none can be made, the
    // note stays and the journal is told of again next time.
    for (const KeptFile& file : files) {
        platform::NewFileResult result{};
        // Told once: the note goes only once the telling is on disk.
        if (CreateFile(*folder, Name(file.stem, kToldSuffix), "", result, error) ||
            result == platform::NewFileResult::kExists) {
            platform::RemoveFile(Join(*folder, Name(file.stem, kUntoldSuffix)));
        }
    }
    // Comes after the markers, so that journals told of just now are counted from today and not
    // from the date of their edits.
    RemoveOldUnsavedEdits(*folder, std::chrono::system_clock::now());
    return offer;
}

// Takes the stem of a KeptJournal. A reopened journal's files stay on disk until this call, and
// afterwards nothing can be read back, so its commits have to be recorded anew beforehand.
void RemoveKeptJournal(const std::u16string& stem) {
    if (const auto folder = UnsavedEditsFolder()) {
        RemoveStem(*folder, stem);
    }
}

}  // namespace editor
