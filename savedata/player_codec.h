#pragma once
// Bit-level decoding and encoding of the two per-player records. Writes
// touch only the bits of the fields they own; every other bit of a record
// keeps the value it had.

#include "savedata/attributes.h"
#include "savedata/bytes.h"

namespace savedata {

// record holds at least player::kRecordSize bytes. Sets every group but
// training; flags decode as 0 or 1.
void DecodePlayerFields(ConstBytes record, PlayerValues& values);
// Writes every field of the table, each value cut to its field's width.
// No normalisation: callers apply ApplyCardLimit and ClampAge first.
void EncodePlayerFields(Bytes record, const PlayerValues& values);

// record holds at least player::kTrainingRecordSize bytes. The Goalkeeper
// level is read only for a player with the GK position; decode positions first.
void DecodeTrainingFields(ConstBytes record, PlayerValues& values);
void EncodeTrainingFields(Bytes record, const PlayerValues& values);

// Playing-style cards win over skill cards, and within a group the
// lowest-numbered cards survive.
void ApplyCardLimit(PlayerValues& values);
void ClampAge(PlayerValues& values);

}  // namespace savedata
