// A view's name moves between the view and name field `slot` of its
// EditPlayerRecord in EDIT.bin.

#include "savedata/edit_layout.h"
#include "savedata/name_field.h"
#include "savedata/playerview.h"

namespace edit = savedata::edit;

namespace {

savedata::Bytes NameField(savedata::Bytes record, std::uint8_t slot) {
    return record.subspan(edit::kPlayerNameOffset + edit::kPlayerNameSize * slot,
                          edit::kPlayerNameSize);
}

bool SlotFits(std::size_t recordSize, std::uint8_t slot) {
    return edit::kPlayerNameOffset + edit::kPlayerNameSize * (slot + 1u) <= recordSize;
}

}  // namespace

int CPlayerView::ReadName(savedata::Bytes record, std::uint8_t slot) {
    nameBorrowed_ = false;
    nextSharer_ = nullptr;
    if (!record.empty() && !SlotFits(record.size(), slot)) {
        record = {};
    }
    nameRecord_ = record;
    nameSlot_ = slot;
    if (record.empty()) {
        return 0;
    }
    name_ = savedata::DecodeNameField(NameField(record, slot), edit::kPlayerNameSize);
    nameAsRead_ = name_;
    return 1;
}

int CPlayerView::WriteName() {
    if (nameRecord_.empty() || nameBorrowed_) {
        return 0;
    }
    // Every commit writes every selected player's name back. A name left as
    // it was read keeps its bytes: re-encoding would turn a field that is not
    // well-formed UTF-8 into U+FFFD for a player nobody renamed.
    if (name_ != nameAsRead_) {
        const auto field = NameField(nameRecord_, nameSlot_);
        savedata::EncodeNameField(field, name_);
        // A name too long for the field is stored cut; the view then shows the
        // cut name, so no list shows a name the file does not hold.
        const auto stored = savedata::DecodeNameField(field, edit::kPlayerNameSize);
        name_ = stored;
        nameAsRead_ = stored;
        for (auto* other = nextSharer_; other != nullptr && other != this;
             other = other->nextSharer_) {
            if (other->name_ == other->nameAsRead_) {
                other->name_ = stored;
            }
            other->nameAsRead_ = stored;
        }
    }
    return 1;
}

savedata::ConstBytes CPlayerView::NameFieldBytes() const {
    if (nameRecord_.empty() || nameBorrowed_) {
        return {};
    }
    return NameField(nameRecord_, nameSlot_);
}

void CPlayerView::Reload() {
    const savedata::Bytes training = trainingRecord_;
    Decode(record_);
    if (!training.empty()) {
        DecodeTraining(training);
    }
    if (nameRecord_.empty()) {
        return;
    }
    const std::u16string stored =
        savedata::DecodeNameField(NameField(nameRecord_, nameSlot_), edit::kPlayerNameSize);
    name_ = stored;
    nameAsRead_ = stored;
    for (auto* other = nextSharer_; other != nullptr && other != this; other = other->nextSharer_) {
        other->name_ = stored;
        other->nameAsRead_ = stored;
    }
}

void CPlayerView::ShareNameRecordAfter(CPlayerView& previous) {
    if (&previous == this) {
        return;
    }
    if (previous.nextSharer_ == nullptr) {
        previous.nextSharer_ = &previous;
    }
    nextSharer_ = previous.nextSharer_;
    previous.nextSharer_ = this;
}
