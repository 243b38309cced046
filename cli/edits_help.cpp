#include "cli/edits_help.h"

namespace cli {

// Kept in step with README.md's "The edits file"; the ranges are the ones
// ParseEdits accepts.
const char* EditsFormatHelp() {
    return R"(The edits file (EDITS) is a JSON list of commits, applied in order as the editor's
Done applies them:

  [{"players": [12, 13], "set": {"stats": {"0": 80, "4": 75}, "basics": {"4": 6}}},
   {"players": [25], "set": {"name": "New Name", "skillCards": {"4": 1}}}]

"players" is a non-empty list of view indexes (0 to the number of players - 1;
gaffer-cli dump lists them). "set" holds any of these groups, each an object of
"index": value; every value must be a whole number in its range:

stats (0 to 99):
  0 Attack, 1 Defence, 2 Body balance, 3 Stamina, 4 Top speed, 5 Acceleration,
  6 Response, 7 Agility, 8 Dribble acc., 9 Dribble speed, 10 S. Pass acc.,
  11 S. Pass speed, 12 L. Pass acc., 13 L. Pass speed, 14 Shot acc., 15 Shot power,
  16 Shot Technique, 17 FK acc., 18 Swerve, 19 Header, 20 Jump, 21 Teamwork,
  22 Technique, 23 Aggression, 24 Tenacity, 25 Keeper Skills
basics:
  0 Age (15 to 46), 1 Injury (0 C, 1 B, 2 A), 2 Weak foot acc. (0 to 7, shown 1 to 8),
  3 Weak foot freq. (0 to 7), 4 Form (0 to 7), 5 Attack Level (0 Attack, 1 Balance,
  2 Defence, 255 none), 6 will retire (0 or 1)
positions (0 or 1):
  0 GK, 1 SW, 2 CB, 3 SB, 4 DMF, 5 WB, 6 CMF, 7 SMF, 8 AMF, 9 WF, 10 SS, 11 CF
styleCards (0 or 1; index k is card P01 + k):
  0 P01 Classic No.10, 1 P02 Anchor Man, 2 P03 Trickster, 3 P04 Darting Run,
  4 P05 Mazin Run, 5 P06 Pinpoint Pass, 6 P07 Early Cross, 7 P08 Box to Box,
  8 P09 Cut Back Pass, 9 P10 Incisive Run, 10 P11 Long Ranger, 11 P12 Enforcer,
  12 P13 Goal Poacher, 13 P14 Dummy Runner, 14 P15 Free Roaming, 15 P16 Extra Attacke,
  16 P17 Chasing Back, 17 P18 Talisman, 18 P19 Fox in the Box
skillCards (0 or 1; index k is card S01 + k):
  0 S01 Marauding, 1 S02 Passer, 2 S03 1-on-1 Finish, 3 S04 PK Taker, 4 S05 1-touch play,
  5 S06 Outside Curve, 6 S07 Man Marking, 7 S08 Slide Tackle, 8 S09 Covering,
  9 S10 DF Leader, 10 S11 Penalty Saver, 11 S12 1-on-1 Keeper, 12 S13 Long throw,
  13 S14 Speed Merchant, 14 S15 Shoulder Feint Skills, 15 S16 Roulette Skills,
  16 S17 Flip Flap Skills, 17 S18 Turning Skills, 18 S19 Scissors Skills,
  19 S20 Flicking Skills, 20 S21 Step On Skills, 21 S22 Side Stepping Skills,
  22 S23 Super-Sub
training (0 to 7; only players of the user's club have training levels):
  0 Shoot, 1 Pass, 2 Dribbling, 3 Defance, 4 Speed, 5 Power, 6 Stamina, 7 Goalkeeper
name: a string, for exactly one player, who must have a name record of his own.
  A name holds at most 46 bytes of UTF-8; a longer one is stored cut after the last
  whole character that fits, with a warning.

As in the editor, at most 11 cards are kept (playing-style and skill cards together)
and an age is kept within 15 to 46. Every commit is checked before anything is applied:
a bad one is reported with its number and field, and nothing is written. Both files
are then saved as one unit: both new files are written and checked before either is
replaced, so they are either both the old ones or both the new ones.
)";
}

}  // namespace cli
