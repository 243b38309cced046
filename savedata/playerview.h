#pragma once
// One player of the loaded save as a flat set of small values, decoded from
// and encoded back into the very bytes of his records in the loaded buffers.
// A view refers into those buffers and owns only its name.

#include <cstdint>
#include <string>

#include "savedata/attributes.h"
#include "savedata/bytes.h"

class CPlayerView {
  public:
    static constexpr std::size_t kCardLimit = savedata::kCardLimit;

    CPlayerView();
    virtual ~CPlayerView();
    // A copy shares no name record: it stands outside the data manager's views.
    CPlayerView(const CPlayerView& other);
    CPlayerView& operator=(const CPlayerView& other);

    // record: the player's MLPlayerRecord; empty means none. Drops the
    // training record and levels of any earlier decode, which may point into
    // a buffer that has since been freed.
    bool Decode(savedata::Bytes record);
    bool DecodeTraining(savedata::Bytes trainingRecord);
    // Applies the card limit and the age clamp to the view, then writes the
    // player record and, when he has one, the training record; false, with
    // nothing written, without a player record.
    bool Encode();

    std::uint8_t GetBasic(std::uint8_t i) const { return values_.basics[i]; }
    void SetBasic(std::uint8_t i, std::uint8_t v) { values_.basics[i] = v; }
    std::uint8_t GetTraining(std::uint8_t i) const { return values_.training[i]; }
    void SetTraining(std::uint8_t i, std::uint8_t v) { values_.training[i] = v; }
    std::uint8_t GetPosition(std::uint8_t i) const { return values_.positions[i]; }
    void SetPosition(std::uint8_t i, std::uint8_t v) { values_.positions[i] = v; }
    std::uint8_t GetStyleCard(std::uint8_t i) const { return values_.styleCards[i]; }
    void SetStyleCard(std::uint8_t i, std::uint8_t v) { values_.styleCards[i] = v; }
    std::uint8_t GetSkillCard(std::uint8_t i) const { return values_.skillCards[i]; }
    void SetSkillCard(std::uint8_t i, std::uint8_t v) { values_.skillCards[i] = v; }
    std::uint8_t GetStat(std::uint8_t i) const { return values_.stats[i]; }
    void SetStat(std::uint8_t i, std::uint8_t v) { values_.stats[i] = v; }
    const savedata::PlayerValues& Values() const { return values_; }
    savedata::PlayerValues& Values() { return values_; }

    const std::u16string& GetName() const { return name_; }
    void SetName(std::u16string name) { name_ = std::move(name); }
    std::uint16_t GetTeamId() const { return teamId_; }
    std::uint32_t GetPlayerId() const { return playerId_; }
    bool HasRecord() const { return !record_.empty(); }
    bool HasTrainingRecord() const { return !trainingRecord_.empty(); }

    // The bytes Encode and WriteName write: the player record, the training
    // record and the name field (empty where the view has none, and the name
    // field of a borrowed name too, which is never written).
    savedata::ConstBytes RecordBytes() const { return record_; }
    savedata::ConstBytes TrainingRecordBytes() const { return trainingRecord_; }
    savedata::ConstBytes NameFieldBytes() const;
    // After those bytes were put back from elsewhere (an undo): the values
    // are decoded again, and the name is read again by this view and every
    // view sharing its name record. Borrowing and sharing stay as they were.
    void Reload();

    // ---- Name (EDIT.bin) ----------------------------------------------------
    // record: the player's EditPlayerRecord, empty for none; slot: the name
    // field to read and later write.
    int ReadName(savedata::Bytes record, std::uint8_t slot);
    // Writes the name when it differs from the one read, then brings every
    // view that shares the name record up to date: what the field now holds
    // becomes their name as read, and their name unless they carry a rename
    // of their own. A later write through any of them then neither puts a
    // stale name back nor takes a real rename for no change.
    int WriteName();
    // Views of players with the same name record form a ring through this
    // link; the data manager sets it at every index build.
    void ShareNameRecordAfter(CPlayerView& previous);
    // Where the name record lies in the EDIT.bin buffer: views with the same
    // record share their name (a report says why one changed unasked).
    const std::uint8_t* NameRecordAddress() const { return nameRecord_.data(); }
    // A player named only through the fallback record borrows another
    // player's name: it is shown but never written back, or it would rename
    // that player and every other borrower.
    void SetNameBorrowed(bool borrowed) { nameBorrowed_ = borrowed; }
    bool IsNameBorrowed() const { return nameBorrowed_; }

  private:
    savedata::Bytes record_;
    savedata::Bytes nameRecord_;
    std::uint8_t nameSlot_ = 0;
    savedata::PlayerValues values_;
    std::uint32_t playerId_ = 0;
    std::uint16_t teamId_ = 0;
    savedata::Bytes trainingRecord_;
    std::u16string name_;
    std::u16string nameAsRead_;  // what the name field held at ReadName or the last write
    bool nameBorrowed_ = false;
    CPlayerView* nextSharer_ = nullptr;  // the next view of this name record; null when alone
};
