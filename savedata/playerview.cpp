/*
 * Copies a player's values out of the save buffers and writes them back to the same bytes. Decode
 * must come first, since it drops any training record; DecodeTraining then adds the levels to the
 * same value set. Setters change only that set, and the buffers keep their old bytes until Encode
 * runs.
 */
#include "savedata/playerview.h"

#include "savedata/player_codec.h"
#include "savedata/player_record_layout.h"

namespace player = savedata::player;

CPlayerView::CPlayerView() = default;
CPlayerView::~CPlayerView() = default;

CPlayerView::CPlayerView(const CPlayerView& other)
    : record_(other.record_),
      nameRecord_(other.nameRecord_),
      nameSlot_(other.nameSlot_),
      values_(other.values_),
      playerId_(other.playerId_),
      teamId_(other.teamId_),
      trainingRecord_(other.trainingRecord_),
      name_(other.name_),
      nameAsRead_(other.nameAsRead_),
      nameBorrowed_(other.nameBorrowed_) {}

CPlayerView& CPlayerView::operator=(const CPlayerView& other) {
    record_ = other.record_;
    nameRecord_ = other.nameRecord_;
    nameSlot_ = other.nameSlot_;
    values_ = other.values_;
    playerId_ = other.playerId_;
    teamId_ = other.teamId_;
    trainingRecord_ = other.trainingRecord_;
    name_ = other.name_;
    nameAsRead_ = other.nameAsRead_;
    nameBorrowed_ = other.nameBorrowed_;
    // Cleared, not copied: WriteName and Reload follow this link, and an old one would push the
    // newly assigned name into another player's views.
    nextSharer_ = nullptr;
    return *this;
}

bool CPlayerView::Decode(savedata::Bytes record) {
    // Checked before anything changes, so a record of 127 bytes or fewer leaves the earlier decode
    // intact.
    if (record.size() < player::kRecordSize) {
        return false;
    }
    // Reload passes through here too, so it saves the training span first and decodes it again
    // afterwards.
    trainingRecord_ = {};
    values_.training = {};
    record_ = record.first(player::kRecordSize);
    playerId_ = savedata::LoadU32(record_, player::kPlayerIdOffset);
    teamId_ = savedata::LoadU16(record_, player::kTeamIdOffset);
    savedata::DecodePlayerFields(record_, values_);
    return true;
}

bool CPlayerView::DecodeTraining(savedata::Bytes trainingRecord) {
    if (trainingRecord.size() < player::kTrainingRecordSize) {
        return false;
    }
    trainingRecord_ = trainingRecord.first(player::kTrainingRecordSize);
    savedata::DecodeTrainingFields(trainingRecord_, values_);
    return true;
}

bool CPlayerView::Encode() {
    if (record_.empty()) {
        return false;
    }
    // Both adjustments change the view's own values, so after Encode the getters return what was
    // written.
    savedata::ApplyCardLimit(values_);
    savedata::ClampAge(values_);
    savedata::EncodePlayerFields(record_, values_);
    // Only the user's own players have training records. Everyone else's
    // record is still written: refusing it would drop every edit of a player
    // of another club while the panel shows it as made.
    if (!trainingRecord_.empty()) {
        savedata::EncodeTrainingFields(trainingRecord_, values_);
    }
    return true;
}
