// libFuzzer target: the edits JSON of gaffer-cli apply. Each input is read
// as a list of commits against a small league; a list that is refused must
// change nothing, and one that is applied must change only what its commits
// may: the bits the record codec owns in the player records of the listed
// players, the levels (and the two flag bits after them) in their training
// records, and the name field of the records they are named from. Every
// other byte of both images, foreign bits of those records included, must
// stay as it was.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/edits.h"
#include "savedata/edit_layout.h"
#include "savedata/league_builder.h"
#include "savedata/ml_layout.h"
#include "savedata/player_fields.h"
#include "savedata/savedata.h"

namespace {

namespace edit = savedata::edit;
namespace ml = savedata::ml;
namespace player = savedata::player;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "edits_fuzz: %s\n", what);
        std::abort();
    }
}

// Two teams, players with and without training records, names of their own,
// through a link, shared by two players, and through the fallback record;
// noise in every other byte.
constexpr std::size_t kPlayers = 24;

savedata::LeagueBuilder MakeLeague() {
    savedata::LeagueBuilder league(/*noiseSeed=*/12u);
    league.SetTitle(u"Fuzz League").SetClubId(10);
    league.SetGroupSizes({2}).SetGroupOrder({0}).PutSlot(0, 10, 1).PutSlot(1, 11, 2);
    league.PutTeamRecord(0, 1, "Caskerry Town").PutTeamRecord(1, 2, "Velmiro");
    league.PutEditPlayer(0, 1, "Fallback Name");
    savedata::PlayerValues values;
    for (std::size_t i = 0; i < kPlayers; ++i) {
        values.basics = {static_cast<std::uint8_t>(18 + i), 1, 3, 4, 5, 1, 0};
        values.stats.fill(static_cast<std::uint8_t>(40 + i));
        values.positions[i % values.positions.size()] = 1;
        values.styleCards[i % values.styleCards.size()] = 1;
        values.skillCards[(i * 3) % values.skillCards.size()] = 1;
        // Players 5 and 6 share one id, so one name record.
        const auto id = static_cast<std::uint32_t>(i == 6 ? 105 : 100 + i);
        league.PutPlayer(i, id, i % 3 == 0 ? 11 : 10, values);
        if (i < 20) {
            league.PutEditPlayer(1 + i, id,
                                 i % 2 == 0 ? "Aled Ashdown" : "\xE7\x8E\x8B\xE4\xBC\x9F");
        } else if (i < 22) {
            league.PutLink(i - 20, id, static_cast<std::uint32_t>(900 + i));
            league.PutCreatedPlayer(i - 20, static_cast<std::uint32_t>(900 + i), "Created");
        }
        // 22 and 23 are named through the fallback record.
        if (i % 2 == 0) {
            league.AddTraining(static_cast<std::uint16_t>(i), {1, 2, 3, 4, 5, 6, 0, 2});
        }
    }
    return league;
}

// Per byte of a player record, the bits some field of the codec owns.
constexpr std::array<std::uint8_t, player::kRecordSize> OwnedBits() {
    std::array<std::uint8_t, player::kRecordSize> owned{};
    for (const auto& row : player::kFieldTable) {
        owned[row.byte] =
            static_cast<std::uint8_t>(owned[row.byte] | (player::FieldMask(row.width) << row.bit));
    }
    return owned;
}
constexpr auto kOwnedBits = OwnedBits();

struct League {
    std::vector<std::uint8_t> baseEdit, baseML, edit, ml;
    CSaveData model;
    League() {
        const auto league = MakeLeague();
        baseEdit = league.FinishEdit();
        baseML = league.FinishML();
        edit = baseEdit;
        ml = baseML;
        Check(model.Init() == 1, "the data manager could not start (is HOME set?)");
        model.SetEditPath(u"EDIT.bin");
        model.SetMLPath(u"ML_FUZZ.bin");
        Check(model.LoadEditInPlace(edit) == 1 && model.LoadMLInPlace(ml) == 1,
              "the league was refused");
        // The loads zeroed the checksum fields; the base images match that.
        std::copy_n(ml.begin() + 392, 4, baseML.begin() + 392);
        std::copy_n(edit.begin() + 392, 4, baseEdit.begin() + 392);
        model.RebuildIndex();
        Check(model.GetViewCount() == kPlayers, "the league has another view count");
    }
};

League& TheLeague() {
    static League league;
    return league;
}

// The training record a view takes: the last one naming it.
std::optional<std::size_t> TrainingRecordOf(const std::vector<std::uint8_t>& image,
                                            std::uint16_t view) {
    std::optional<std::size_t> found;
    for (auto at = ml::kTrainingTableOffset;
         at + ml::kTrainingRecordSize <= ml::kTrainingTableLimit; at += ml::kTrainingRecordSize) {
        const auto index = static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8));
        if (index == 0xFFFF) {
            break;
        }
        if (index == view) {
            found = at;
        }
    }
    return found;
}

// A span of an image and, per byte, the bits that may change there.
struct Allowed {
    std::size_t at;
    const std::uint8_t* bits;
    std::size_t length;
};

constexpr std::array<std::uint8_t, edit::kPlayerNameSize> kAllBits = [] {
    std::array<std::uint8_t, edit::kPlayerNameSize> all{};
    all.fill(0xFF);
    return all;
}();

// Spans may overlap (two listed players named from one record): a change
// is allowed when the masks of all spans over its byte allow it together.
bool Covered(const std::vector<Allowed>& allowed, std::size_t at, std::uint8_t changed) {
    std::uint8_t bits = 0;
    for (const Allowed& span : allowed) {
        if (at >= span.at && at < span.at + span.length) {
            bits = static_cast<std::uint8_t>(bits | span.bits[at - span.at]);
        }
    }
    return (changed & ~bits) == 0;
}

// Whole stretches between the allowed spans compared at once, the spans bit
// by bit under their masks.
bool ChangedOnlyWhereAllowed(const std::vector<std::uint8_t>& now,
                             const std::vector<std::uint8_t>& base, std::vector<Allowed> allowed) {
    std::sort(allowed.begin(), allowed.end(),
              [](const Allowed& a, const Allowed& b) { return a.at < b.at; });
    std::size_t from = 0;
    const auto same = [&](std::size_t begin, std::size_t end) {
        return begin >= end || std::equal(now.begin() + static_cast<std::ptrdiff_t>(begin),
                                          now.begin() + static_cast<std::ptrdiff_t>(end),
                                          base.begin() + static_cast<std::ptrdiff_t>(begin));
    };
    for (const Allowed& span : allowed) {
        if (span.at > from && !same(from, span.at)) {
            return false;
        }
        for (std::size_t i = 0; i < span.length; ++i) {
            if (((now[span.at + i] ^ base[span.at + i]) & ~span.bits[i]) != 0 &&
                !Covered(allowed, span.at + i, now[span.at + i] ^ base[span.at + i])) {
                return false;
            }
        }
        from = std::max(from, span.at + span.length);
    }
    return same(from, now.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    League& league = TheLeague();
    CSaveData& model = league.model;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const cli::ParsedEdits edits = cli::ParseEdits(text, model);
    if (!edits.error.empty()) {
        Check(league.ml == league.baseML && league.edit == league.baseEdit,
              "refused edits changed a file");
        return 0;
    }
    cli::ApplyCommits(edits.commits, model);

    // What the commits may have changed: spans of each image with the bits
    // they may change.
    std::vector<Allowed> mlMay, editMay;
    std::set<std::uint16_t> listed;
    for (const auto& commit : edits.commits) {
        listed.insert(commit.players.begin(), commit.players.end());
    }
    for (const auto view : listed) {
        Check(view < model.GetViewCount(), "a commit names a view the save does not have");
        mlMay.push_back({ml::kPlayerTableOffset + ml::kPlayerRecordSize * std::size_t{view},
                         kOwnedBits.data(), player::kRecordSize});
        if (const auto training = TrainingRecordOf(league.baseML, view)) {
            mlMay.push_back({*training + player::kTrainingWordOffset, kAllBits.data(), 3});
            mlMay.push_back(
                {*training + player::kTrainingGkFlagsOffset, &player::kTrainingGkFlagsMask, 1});
        }
        const auto name = model.FindEditPlayer(model.GetPlayerView(view)->GetPlayerId());
        editMay.push_back({static_cast<std::size_t>(name.data() - model.EditBuffer().data()) +
                               edit::kPlayerNameOffset +
                               edit::kPlayerNameSize * edit::kPlayerNameSlot,
                           kAllBits.data(), edit::kPlayerNameSize});
    }
    Check(ChangedOnlyWhereAllowed(league.ml, league.baseML, mlMay),
          "a commit changed a bit of the save that its players do not own");
    Check(ChangedOnlyWhereAllowed(league.edit, league.baseEdit, editMay),
          "a commit changed a byte of EDIT.bin outside its players' names");

    // Back to the league as it was, and the views with it.
    for (const auto& span : mlMay) {
        std::copy_n(league.baseML.begin() + static_cast<std::ptrdiff_t>(span.at), span.length,
                    league.ml.begin() + static_cast<std::ptrdiff_t>(span.at));
    }
    for (const auto& span : editMay) {
        std::copy_n(league.baseEdit.begin() + static_cast<std::ptrdiff_t>(span.at), span.length,
                    league.edit.begin() + static_cast<std::ptrdiff_t>(span.at));
    }
    model.RebuildIndex();
    return 0;
}
