// libFuzzer target: the roster index and the writes of every player view on
// a league pair whose tables hold fuzzed bytes.
//
// A valid, plausible pair is made once per process; each input lays patches
// over the tables the model reads (group sizes and order, club id, team
// slots, player, training and link tables, the name, created-player and
// team records of EDIT.bin), fixes both checksums so the files pass the
// load, and runs what the window would: load, rebuild, give every view a
// new name, encode it, write its name, rebuild again; then open the
// unpatched save in the same data manager, rebuild and write every view
// once more. The images are loaded from memory, in place: nothing is
// written to disk and no image is copied, so an input costs what the model
// itself does: three checksum passes over whole images (a third of the
// time) and three index builds (two fifths, most of it the name maps of
// 10,000 records); the harness's own patching, poisoning and restoring is
// under a tenth. That is some 160-270 inputs a second in the sanitizer
// build of scripts/test (bench/fuzz_rate.sh measures it), not thousands.
// While the model runs, every byte of the loaded buffers outside
// those tables is poisoned, so a walk that strays out of its table is caught
// even where it stays inside the buffer. A sanitizer finding, a crash or a
// broken invariant of the index is a failure.
//
// Input:
//   input   := nameLen:u8 name[nameLen] patch*
//   patch   := region:u8 offset:u24le length:u8 bytes[length]
// region is taken modulo the region count and offset modulo the region's
// size; bytes past the region's end or the input's end are dropped. The name
// bytes are read as UTF-16LE units (lone surrogates included) from which
// every view's new name is cut.

#include <sanitizer/asan_interface.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "savedata/bytes.h"
#include "savedata/checksum.h"
#include "savedata/checksum_layout.h"
#include "savedata/edit_layout.h"
#include "savedata/league_builder.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"

namespace {

namespace edit = savedata::edit;
namespace ml = savedata::ml;

enum class File { kEdit, kML };

struct Region {
    File file;
    std::size_t offset;
    std::size_t size;
};

// The order is part of the input format: the seed corpus names regions by
// these indexes.
constexpr std::array<Region, 10> kRegions{{
    // 0: group-size table, up to where the order table starts
    {File::kML, ml::kGroupSizeTableOffset, ml::kGroupOrderTableOffset - ml::kGroupSizeTableOffset},
    // 1: group-order table, its ten entries and one more
    {File::kML, ml::kGroupOrderTableOffset,
     ml::kGroupOrderEntrySize*(ml::kGroupOrderMaxEntries + 1)},
    // 2: club id
    {File::kML, ml::kClubIdOffset, 2},
    // 3: team slots
    {File::kML, ml::kTeamSlotTableOffset, ml::kTeamSlotTableEnd - ml::kTeamSlotTableOffset},
    // 4: player table
    {File::kML, ml::kPlayerTableOffset, ml::kPlayerTableEnd - ml::kPlayerTableOffset},
    // 5: training table, as far as a walk may go
    {File::kML, ml::kTrainingTableOffset, ml::kTrainingTableLimit - ml::kTrainingTableOffset},
    // 6: link table
    {File::kML, ml::kLinkTableOffset, ml::kLinkTableEnd - ml::kLinkTableOffset},
    // 7: name records
    {File::kEdit, edit::kPlayerTableOffset, edit::kPlayerTableEnd - edit::kPlayerTableOffset},
    // 8: created players
    {File::kEdit, edit::kCreatedPlayerTableOffset,
     edit::kCreatedPlayerTableEnd - edit::kCreatedPlayerTableOffset},
    // 9: team records
    {File::kEdit, edit::kTeamTableOffset, edit::kTeamRecordSize* edit::kTeamRecordCount},
}};

struct Patch {
    File file;
    std::size_t at;  // in the file
    const std::uint8_t* bytes;
    std::size_t length;
};

struct Input {
    std::u16string nameUnits;
    std::vector<Patch> patches;
};

Input ParseInput(const std::uint8_t* data, std::size_t size) {
    Input input;
    std::size_t i = 0;
    if (i < size) {
        const std::size_t nameLen = std::min<std::size_t>(data[i++], size - 1);
        for (std::size_t u = 0; u + 1 < nameLen; u += 2) {
            input.nameUnits.push_back(static_cast<char16_t>(data[i + u] | (data[i + u + 1] << 8)));
        }
        i += nameLen;
    }
    constexpr std::size_t kHeader = 5;
    while (size - i >= kHeader) {
        const Region& region = kRegions[data[i] % kRegions.size()];
        const std::size_t offset =
            (static_cast<std::size_t>(data[i + 1]) | static_cast<std::size_t>(data[i + 2]) << 8 |
             static_cast<std::size_t>(data[i + 3]) << 16) %
            region.size;
        std::size_t length = data[i + 4];
        i += kHeader;
        length = std::min({length, size - i, region.size - offset});
        input.patches.push_back({region.file, region.offset + offset, data + i, length});
        i += length;
    }
    return input;
}

// A league with something of everything the index handles: groups listed
// out of order and one not listed, empty slots between blocks, a team
// without a record and one record id twice, players named from the name
// table, through links and through the fallback, a player of no team, a
// team of 32 players, duplicate and out-of-range training records. Every
// other byte is noise, so a patch that removes an end mark lets a walk run
// on over random records to the end of its table.
constexpr std::size_t kPlayers = 40;         // on assorted teams, then a full team
constexpr std::uint16_t kTrainedViews = 12;  // views 0-11 have training records

savedata::LeagueBuilder MakeLeague() {
    savedata::LeagueBuilder league(/*noiseSeed=*/7u);
    league.SetTitle(u"Fuzz league");
    league.SetClubId(101);
    league.SetGroupSizes({3, 4, 2, 5});
    league.SetGroupOrder({3, 0, 1});
    const std::array<std::uint16_t, 14> slotTeams{101, 102, 103, 0xFFFF, 201, 202, 203,
                                                  204, 301, 302, 0xFFFF, 401, 402, 403};
    for (std::size_t s = 0; s < slotTeams.size(); ++s) {
        if (slotTeams[s] != 0xFFFF) {
            league.PutSlot(s, slotTeams[s], slotTeams[s], static_cast<std::uint32_t>(s));
        }
    }
    league.PutSlot(14, 404, 404).PutSlot(15, 405, 405);
    const std::array<std::uint16_t, 12> named{101, 102, 103, 201, 202, 204,
                                              301, 401, 402, 403, 404, 405};
    for (std::size_t t = 0; t < named.size(); ++t) {
        league.PutTeamRecord(edit::kTeamRecordCount - 1 - t, named[t],
                             t % 3 == 0 ? "Ésbjerg Ünited" : (t % 3 == 1 ? "北方体育" : "Rovers"));
    }
    league.PutTeamRecord(0, 404, "Second record of 404");

    const std::array<std::uint16_t, 7> teams{101, 102, 103, 201, 202, 403, 405};
    savedata::PlayerValues values;
    for (std::size_t i = 0; i < kPlayers; ++i) {
        values.basics[0] = static_cast<std::uint8_t>(16 + i);
        values.stats[i % values.stats.size()] = static_cast<std::uint8_t>(50 + i);
        values.positions[i % values.positions.size()] = 1;
        values.styleCards[i % values.styleCards.size()] = 1;
        values.skillCards[(i * 5) % values.skillCards.size()] = 1;
        const auto teamId = i == 17 ? std::uint16_t{999} : teams[i % teams.size()];
        const auto id = static_cast<std::uint32_t>(5'000 + i);
        league.PutPlayer(i, id, teamId, values);
        if (i < 30) {
            const auto name = i % 4 == 0   ? std::string("José Müller")
                              : i % 4 == 1 ? std::string("山田太郎")
                              : i % 4 == 2 ? std::string(46, 'x')  // no terminator
                                           : "Player " + std::to_string(i);
            league.PutEditPlayer(edit::kPlayerRecordCount - 1 - i * 37, id, name);
        } else if (i < 36) {
            const auto createdId = static_cast<std::uint32_t>(70'000 + i);
            league.PutLink(i - 30, id, createdId);
            league.PutCreatedPlayer(i - 30, createdId, "Créé " + std::to_string(i));
        }
        // 36-39 have no record of their own: named through the fallback.
    }
    // A full team: one more player with its id is one too many.
    for (std::size_t i = kPlayers; i < kPlayers + ml::kMaxPlayersPerTeam; ++i) {
        const auto id = static_cast<std::uint32_t>(5'000 + i);
        league.PutPlayer(i, id, 404, values);
        league.PutEditPlayer(100 + i, id, "Squad " + std::to_string(i));
    }
    league.PutEditPlayer(0, 1, "Fallback Name");
    league.PutEditPlayer(1, 5'003, "Duplicate of 5003");
    for (std::uint16_t i = 0; i < kTrainedViews; ++i) {
        league.AddTraining(i, {1, 2, 3, 4, 5, 6, 7, static_cast<std::uint8_t>(i % 2)});
    }
    league.AddTraining(3, 0xFFFFFF, 0xFF);
    league.AddTraining(7'000, 0x123456, 0x40);  // past the view count
    return league;
}

void Fail(const char* what) {
    std::fprintf(stderr, "index_fuzz: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) {
        Fail(what);
    }
}

// What every build must hold, whatever the files: sizes within the
// structures, player lists naming real views, each view at most once, under
// the entry of its own team id.
void CheckIndex(CSaveData& data) {
    const std::uint16_t views = data.GetViewCount();
    Check(views <= ml::kPlayerRecordCount, "view count past the player table");
    Check(data.GetPlayerView(views) == nullptr, "a view handed out at the view count");
    Check(data.GetGroupCount() <= ml::kGroupOrderMaxEntries, "more groups than the order table");
    std::vector<bool> listed(views);
    for (std::uint16_t g = 0; g < data.GetGroupCount(); ++g) {
        const TeamGroup* group = data.GetGroup(g);
        Check(group != nullptr, "a group below the group count is missing");
        Check(group->teamCount <= ml::kMaxTeamsPerGroup, "a group past 32 teams");
        for (std::size_t t = 0; t < group->teamCount; ++t) {
            const TeamEntry& entry = group->teams[t];
            Check(entry.playerCount <= ml::kMaxPlayersPerTeam, "a team past 32 players");
            for (std::size_t p = 0; p < entry.playerCount; ++p) {
                const auto index = entry.players[p];
                Check(index < views, "a team lists a view past the view count");
                Check(!listed[index], "a view listed twice");
                listed[index] = true;
                Check(data.GetPlayerView(index)->GetTeamId() == entry.teamId,
                      "a view listed under another team id");
                Check(data.FindTeamEntry(entry.teamId) == &entry,
                      "a view listed under an entry that is not its team's first");
            }
        }
    }
}

// Every view's new name is a window of the input's name units: lengths
// from none to all of them, so some names overflow the 46-byte field.
std::u16string NameFor(const std::u16string& units, std::size_t view) {
    if (units.empty()) {
        return {};
    }
    const std::size_t length = (view * 7 + units[0]) % (units.size() + 1);
    std::u16string name;
    for (std::size_t k = 0; k < length; ++k) {
        name.push_back(units[(view + k) % units.size()]);
    }
    return name;
}

// The league's images, and a working copy of each that patches are laid
// over and that the model then checks and edits in place; after the input
// every byte the input or the model may have changed is put back.
struct Pair {
    std::vector<std::uint8_t> baseEdit;
    std::vector<std::uint8_t> baseML;
    std::vector<std::uint8_t> edit;
    std::vector<std::uint8_t> ml;
    std::vector<std::uint8_t> unpatchedML;  // the second save loaded into the model

    Pair() {
        const auto league = MakeLeague();
        baseEdit = league.FinishEdit();
        baseML = league.FinishML();
        edit = baseEdit;
        ml = baseML;
        unpatchedML = baseML;
    }
    std::vector<std::uint8_t>& Image(File file) { return file == File::kEdit ? edit : ml; }
    const std::vector<std::uint8_t>& Base(File file) const {
        return file == File::kEdit ? baseEdit : baseML;
    }
};

Pair& ThePair() {
    static Pair pair;
    return pair;
}

// One data manager for the whole run, as the window keeps one: every input
// loads both files anew, so it starts from what the model keeps of an
// earlier save across a load, which must be nothing.
CSaveData& TheModel() {
    static CSaveData model;
    static const bool ready = [] {
        if (model.Init() != 1) {
            Fail("the data manager could not start (is HOME set?)");
        }
        // The images are loaded in place and never saved; the paths only name them.
        model.SetEditPath(u"EDIT.bin");
        model.SetMLPath(u"ML_FUZZ.bin");
        return true;
    }();
    (void)ready;
    return model;
}

// The change a patch makes to the file's checksum, by zlib rather than by
// the code under test, so every load also checks the model's CRC-32: the
// checksum is linear, so it changes by the CRC (from a zero register, no
// final complement) of the bytes' difference carried past the rest of the
// range, which zlib's crc32_combine does without reading it.
std::uint32_t ChecksumChange(const std::uint8_t* before, const std::uint8_t* after,
                             std::size_t length, std::size_t bytesAfter) {
    std::uint8_t difference[256];
    for (std::size_t i = 0; i < length; ++i) {
        difference[i] = static_cast<std::uint8_t>(before[i] ^ after[i]);
    }
    const auto raw = static_cast<uLong>(
        ~crc32(0xFFFFFFFFul, difference, static_cast<uInt>(length)) & 0xFFFFFFFFul);
    return static_cast<std::uint32_t>(crc32_combine(raw, 0, static_cast<z_off_t>(bytesAfter)));
}

// The bytes of each file that the index, the encoder and the name writer
// may touch once a file is loaded; everything else of the loaded buffers is
// poisoned for AddressSanitizer while they run, so a walk that strays out
// of its table is reported where it happens, even inside the buffer.
struct Span {
    std::size_t begin;
    std::size_t end;
};
constexpr std::array<Span, 5> kMLOwned{{
    {ml::kClubIdOffset, ml::kClubIdOffset + 2},
    {ml::kPlayerTableOffset, ml::kPlayerTableEnd},
    {ml::kLinkTableOffset, ml::kLinkTableEnd},
    {ml::kTrainingTableOffset, ml::kTeamSlotTableEnd},  // training walk, then the slots
    {ml::kGroupSizeTableOffset,
     ml::kGroupOrderTableOffset + ml::kGroupOrderEntrySize* ml::kGroupOrderMaxEntries},
}};
constexpr std::array<Span, 2> kEditOwned{{
    {edit::kPlayerTableOffset, edit::kCreatedPlayerTableEnd},
    {edit::kTeamTableOffset,
     edit::kTeamTableOffset + edit::kTeamRecordSize* edit::kTeamRecordCount},
}};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAFFER_FUZZ_POISON 1
#endif
#endif

template <std::size_t N>
void PoisonOutside(savedata::Bytes buffer, const std::array<Span, N>& owned) {
#ifdef GAFFER_FUZZ_POISON
    std::size_t from = 0;
    for (const Span& span : owned) {
        ASAN_POISON_MEMORY_REGION(buffer.data() + from, span.begin - from);
        from = span.end;
    }
    ASAN_POISON_MEMORY_REGION(buffer.data() + from, buffer.size() - from);
#else
    (void)buffer;
    (void)owned;
#endif
}

void Unpoison(savedata::Bytes buffer) {
#ifdef GAFFER_FUZZ_POISON
    ASAN_UNPOISON_MEMORY_REGION(buffer.data(), buffer.size());
#else
    (void)buffer;
#endif
}

void Restore(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& base,
             std::size_t at, std::size_t length) {
    std::copy_n(base.begin() + static_cast<std::ptrdiff_t>(at), length,
                image.begin() + static_cast<std::ptrdiff_t>(at));
}

// The records the writes of one stage may have changed: each view's player
// record (its index is its record's), the training records the walk links
// to views, and the name record each view is named from. Taken while the
// stage's files are loaded, put back from the base images after the input.
struct Written {
    std::vector<Span> ml;
    std::vector<Span> edit;
};

void NoteWrites(CSaveData& model, Written& written) {
    const auto image = model.MLBuffer();
    const auto editImage = model.EditBuffer();
    const auto views = model.GetViewCount();
    written.ml.push_back({ml::kPlayerTableOffset,
                          ml::kPlayerTableOffset + ml::kPlayerRecordSize * std::size_t{views}});
    for (auto at = ml::kTrainingTableOffset;
         at + ml::kTrainingRecordSize <= ml::kTrainingTableLimit; at += ml::kTrainingRecordSize) {
        const auto index = savedata::LoadU16(image, at);
        if (index == 0xFFFF) {
            break;
        }
        if (index < views) {
            written.ml.push_back({at, at + ml::kTrainingRecordSize});
        }
    }
    for (std::uint16_t i = 0; i < views; ++i) {
        const auto record = model.FindEditPlayer(model.GetPlayerView(i)->GetPlayerId());
        const auto at = static_cast<std::size_t>(record.data() - editImage.data());
        written.edit.push_back({at, at + record.size()});
    }
}

void Restore(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& base,
             const std::vector<Span>& spans) {
    Restore(image, base, savedata::kChecksumOffset, savedata::kChecksumSize);
    for (const Span& span : spans) {
        Restore(image, base, span.begin, span.end - span.begin);
    }
}

// Every so many inputs the working images are compared whole with the base
// ones: a write of the model outside the records of its views would stay
// behind in them, and is reported here.
constexpr unsigned kCompareEvery = 64;

void CheckRestored(const Pair& pair) {
    static unsigned inputs = 0;
    if (++inputs % kCompareEvery != 0) {
        return;
    }
    Check(pair.edit == pair.baseEdit && pair.ml == pair.baseML && pair.unpatchedML == pair.baseML,
          "the model wrote outside the records of its views (in one of the last inputs)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Pair& pair = ThePair();
    CSaveData& model = TheModel();
    const Input input = ParseInput(data, size);

    std::uint32_t editChecksum = savedata::StoredChecksum(pair.baseEdit);
    std::uint32_t mlChecksum = savedata::StoredChecksum(pair.baseML);
    for (const Patch& patch : input.patches) {
        auto& image = pair.Image(patch.file);
        auto& checksum = patch.file == File::kEdit ? editChecksum : mlChecksum;
        const auto at = image.begin() + static_cast<std::ptrdiff_t>(patch.at);
        checksum ^=
            ChecksumChange(&*at, patch.bytes, patch.length, image.size() - patch.at - patch.length);
        std::copy_n(patch.bytes, patch.length, at);
    }
    savedata::StoreU32(pair.edit, savedata::kChecksumOffset, editChecksum);
    savedata::StoreU32(pair.ml, savedata::kChecksumOffset, mlChecksum);

    if (model.LoadEditInPlace(pair.edit) != 1 || model.LoadMLInPlace(pair.ml) != 1) {
        Fail("a league file with a fixed checksum was refused");
    }
    PoisonOutside(model.EditBuffer(), kEditOwned);
    PoisonOutside(model.MLBuffer(), kMLOwned);
    model.RebuildIndex();
    CheckIndex(model);
    for (std::uint16_t i = 0; i < model.GetViewCount(); ++i) {
        CPlayerView* view = model.GetPlayerView(i);
        view->SetName(NameFor(input.nameUnits, i));
        view->Encode();
        view->WriteName();
    }
    // The writes changed only what the index reads back as values and
    // names; a second build over them must hold as well.
    model.RebuildIndex();
    CheckIndex(model);
    Unpoison(model.EditBuffer());
    Unpoison(model.MLBuffer());
    Written patched;
    NoteWrites(model, patched);

    // Another save into the same data manager: its views are refilled, and
    // none may keep a training record in the image it replaced.
    if (model.LoadMLInPlace(pair.unpatchedML) != 1) {
        Fail("the unpatched league file was refused");
    }
    PoisonOutside(model.EditBuffer(), kEditOwned);
    PoisonOutside(model.MLBuffer(), kMLOwned);
    // The replaced image stays alive in this program, so a reference the
    // model kept into it would not be a use after free: all of it is
    // poisoned instead, which catches such a reference just as well.
    PoisonOutside(pair.ml, std::array<Span, 0>{});
    model.RebuildIndex();
    CheckIndex(model);
    Check(model.GetViewCount() == kPlayers + ml::kMaxPlayersPerTeam,
          "the unpatched league has another view count");
    for (std::uint16_t i = 0; i < model.GetViewCount(); ++i) {
        CPlayerView* view = model.GetPlayerView(i);
        Check(view->HasTrainingRecord() == (i < kTrainedViews),
              "a view keeps a training record the save does not give it");
        view->Encode();
        view->WriteName();
    }
    Unpoison(model.EditBuffer());
    Unpoison(model.MLBuffer());
    Unpoison(pair.ml);
    Written unpatched;
    NoteWrites(model, unpatched);

    for (const Patch& patch : input.patches) {
        Restore(pair.Image(patch.file), pair.Base(patch.file), patch.at, patch.length);
    }
    Restore(pair.ml, pair.baseML, patched.ml);
    Restore(pair.edit, pair.baseEdit, patched.edit);
    Restore(pair.edit, pair.baseEdit, unpatched.edit);
    Restore(pair.unpatchedML, pair.baseML, unpatched.ml);
    CheckRestored(pair);
    return 0;
}
