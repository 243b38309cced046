/*
 * Lays out the main dialog as constant data, without creating a window. One small helper for each
 * sort of control adds the window styles that sort needs and passes the row to Make, which adds
 * what all rows share and has platform::ui::ControlRow build it. The rows fill kControls, whose
 * order is also the tab order, and kDialog129 joins that table with the dialog's title, size, font
 * and styles. Dialog129 is the one way out. The states given here are only the starting ones: most
 * inputs begin disabled or read-only, while the opening buttons and the browsing lists can be used
 * at once.
 */
#include "resources/dialog129.h"

#include "resources/control_ids.h"

namespace resources {

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;

// Every control lets what lies beneath show through (the dark dialog), and
// every edit field centres its text.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// This is the default of Make's exStyle argument. A row that passes an extended style of its own
// replaces the default instead of adding to it, so it has to OR this value in, as Edit does.
constexpr DWORD kControlEx = WS_EX_TRANSPARENT;
// Zero adds no style bit, so this stands for the absence of WS_DISABLED. It gives the state
// arguments a readable value: Button has it as its default, while the group list must pass it
// because DropList defaults to disabled.
constexpr DWORD kEnabled = 0;

// The texts start at 1 but list positions at 0, so position and digit differ by one: position 0
// shows "1" and position 7 shows "8". Form and both weak foot lists use this array.
constexpr std::u16string_view kDigits1To8[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};
// Here position and digit agree: position 0 shows "0" and position 6 shows "6". The eight training
// lists share it. Replacing it with the array above would shift each of them by one.
constexpr std::u16string_view kDigits0To6[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6"};
// The grades run from C up to A, so position 0 is "C" and position 2 is "A". A combo box reports
// its selection as a position, so reordering the texts changes what a stored position means.
constexpr std::u16string_view kInjuryGrades[] = {u"C", u"B", u"A"};
// The position in this array is what the list reports: 0 for "Attack", 1 for "Balance", 2 for
// "Defence". Like the arrays above it lives at namespace scope, so the spans that the rows take of
// it never outlast it.
constexpr std::u16string_view kAttackLevels[] = {u"Attack", u"Balance", u"Defence"};

// Every row of this template; the kinds below add only their own styles.
constexpr ControlTemplate Make(ControlKind kind, int id, std::u16string_view text, short x, short y,
                               short cx, short cy, DWORD style, DWORD exStyle = kControlEx,
                               int limit = 0, std::span<const std::u16string_view> items = {}) {
    // The shared child and visible bits are added here, so a helper names only what sets its kind
    // apart: an opening button ends up with WS_CHILD, WS_VISIBLE, WS_TABSTOP and BS_PUSHBUTTON.
    // The last two arguments serve single kinds. Edit passes a limit and DropList passes items;
    // the other helpers leave them at 0 and empty. Being constexpr, the whole chain can run while
    // compiling, which the constexpr table below requires.
    return platform::ui::ControlRow(kind, id, text, x, y, cx, cy, kChild | style, exStyle, limit,
                                    items);
}

// The five buttons of the top bar take the enabled default; the others in the table pass
// WS_DISABLED and start greyed out. An ampersand in the text marks the access key, so "&Done!"
// answers to Alt+D while the button is enabled.
constexpr ControlTemplate Button(int id, std::u16string_view text, short x, short y, short cx,
                                 short cy, DWORD state = kEnabled) {
    // BS_PUSHBUTTON rather than BS_DEFPUSHBUTTON means the template marks no button as the default
    // for the Enter key. WS_TABSTOP has no effect while a button is disabled, as the Tab key
    // passes over disabled controls.
    return Make(ControlKind::kPushButton, id, text, x, y, cx, cy,
                WS_TABSTOP | BS_PUSHBUTTON | state);
}

// There is no state argument, unlike Button, so a box that should start enabled would need a
// change here. BS_AUTOCHECKBOX makes the box flip its own mark on a click, so a handler reads the
// new state and must not toggle it again. The cards carry their caption in the box itself, while
// the position boxes pass an empty text and have a Label next to them.
constexpr ControlTemplate Check(int id, std::u16string_view text, short x, short y, short cx,
                                short cy) {
    // Every check box of the dialog starts disabled.
    return Make(ControlKind::kCheckBox, id, text, x, y, cx, cy,
                WS_TABSTOP | BS_AUTOCHECKBOX | WS_DISABLED);
}

// Labels get no WS_TABSTOP, so the Tab key passes them by. The extra styles matter for the two
// path lines at the bottom, which pass SS_PATHELLIPSIS: a path too long for its box then loses its
// middle part and keeps the file name in view.
constexpr ControlTemplate Label(int id, std::u16string_view text, short x, short y, short cx,
                                short cy, DWORD extra = 0) {
    // SS_LEFT has the value zero and is named for the reader; it also wraps a text that is wider
    // than its box onto a next line, which shows only if the box is tall enough.
    return Make(ControlKind::kStatic, id, text, x, y, cx, cy, SS_LEFT | extra);
}

// The extra styles have no default, so each row has to say whether it starts read-only. The step
// field is the one row without ES_READONLY and can be typed in from the start. Rows with ES_NUMBER
// refuse other characters as they are typed, but that style does not check pasted text, so a
// reader of the field still has to parse it. The age row writes out a limit of 0 only to reach
// exExtra, the argument after it.
constexpr ControlTemplate Edit(int id, std::u16string_view text, short x, short y, short cx,
                               short cy, DWORD extra, int limit = 0, DWORD exExtra = 0) {
    // Without ES_AUTOHSCROLL typing would stop at the right edge of the box, whatever the limit.
    // The extended styles are combined with OR, so the aggression and age fields gain WS_EX_RIGHT
    // and keep the transparency of the other rows.
    return Make(ControlKind::kEdit, id, text, x, y, cx, cy,
                WS_TABSTOP | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL | extra, kControlEx | exExtra,
                limit);
}

// The user can pick an entry but not type one. For a combo box the height covers the opened list
// as well as the closed field, which is why the form list has a cy of 99 although the rows on
// screen lie 12 apart. A cy of 12 here would leave no room for the entries. The group list passes
// no items and so starts empty.
constexpr ControlTemplate DropList(int id, short x, short y, short cx, short cy,
                                   std::span<const std::u16string_view> items,
                                   DWORD state = WS_DISABLED) {
    // CBS_SORT is left out on purpose of the order: the entries stay as the array gives them, so a
    // position can be matched to its text. kControlEx and 0 repeat Make's defaults because items
    // comes after them in the argument list.
    return Make(ControlKind::kComboBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | state, kControlEx, 0, items);
}

// The variant with a text field that can be typed in, used for the commentary name alone. It takes
// no items, so the list starts empty, and its state has no default, so the row must choose one.
constexpr ControlTemplate DropBox(int id, short x, short y, short cx, short cy, DWORD state) {
    // With CBS_DROPDOWN the text may match no entry, in which case there is no selected position
    // and the text itself has to be read. CBS_AUTOHSCROLL lets that text grow past the width of
    // the field.
    return Make(ControlKind::kComboBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | state);
}

// The vertical scroll bar of both lists is always shown.
constexpr ControlTemplate List(int id, short x, short y, short cx, short cy, DWORD extra) {
    // LBS_DISABLENOSCROLL works only together with WS_VSCROLL: it greys the bar out when all
    // entries fit, instead of hiding it. Without LBS_SORT the entries stay in the order they are
    // added. Both rows pass LBS_NOTIFY, without which the dialog would hear nothing of a changed
    // selection. The player list adds LBS_EXTENDEDSEL for Shift and Ctrl picks, so code reading it
    // must expect several selected rows.
    return Make(ControlKind::kListBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | extra);
}

// All frames share kNoControlId, so one of them cannot be looked up by its id. A group box draws
// its top line somewhat below its own y, which is why neighbouring frames overlap in the table:
// the first covers y 0 to 22 and the second starts at 17. Standing last in the table keeps the
// frames beneath the controls they surround.
constexpr ControlTemplate Frame(short x, short y, short cx, short cy) {
    return Make(ControlKind::kGroupBox, platform::ui::kNoControlId, {}, x, y, cx, cy, BS_GROUPBOX);
}

// In tab order: top bar, browsing column, player header, abilities, basic
// values, positions, cards, training, edit bar, status lines; frames last.
constexpr ControlTemplate kControls[] = {
    Button(ids::kOpenEdit, u"Open PES2010 EDIT Bin", 9, 7, 90, 12),
    Button(ids::kSaveEdit, u"Save PES2010 EDIT Bin", 110, 7, 90, 12),
    Button(ids::kOpenML, u"Open Master League Bin", 211, 7, 90, 12),
    Button(ids::kSaveML, u"Save Master League Bin", 312, 7, 90, 12),
    Button(ids::kToChinese, u"To Chinese", 413, 7, 90, 12),
    Label(ids::kLink, kLinkAddress, 537, 8, 117, 12),
    Label(ids::kClubLabel, u"Club", 9, 24, 85, 8),
    DropList(ids::kGroupList, 8, 37, 108, 30, {}, kEnabled),
    List(ids::kTeamList, 8, 52, 108, 321, LBS_NOTIFY),
    Label(ids::kMemberLabel, u"Member", 124, 24, 35, 8),
    Label(ids::kPlayerCount, u"0 / 32", 168, 24, 35, 8),
    List(ids::kPlayerList, 119, 37, 107, 336, LBS_NOTIFY | LBS_EXTENDEDSEL),
    Button(ids::kSelectMyClub, u"&Select My Club", 13, 381, 205, 13, WS_DISABLED),
    Label(ids::kSaveTitle, u"", 236, 23, 421, 8),
    Label(ids::kNameLabel, u"Name*", 236, 37, 32, 12),
    Edit(ids::kName, u"", 269, 37, 95, 12, ES_READONLY, kNameLimit),
    Label(ids::kShirtNameLabel, u"Name Shirt*", 373, 37, 38, 12),
    Edit(ids::kShirtName, u"", 414, 37, 95, 12, ES_READONLY),
    Label(ids::kCommentaryLabel, u"Commentary*", 524, 37, 43, 12),
    DropBox(ids::kCommentary, 568, 37, 87, 111, WS_DISABLED),
    Label(ids::kNationalityLabel, u"Nationality", 236, 55, 44, 12),
    Label(ids::kNation, u"Nation", 291, 55, 146, 12),
    Label(ids::kAttackLabel, u"Attack", 237, 69, 44, 12),
    Edit(ids::kAttack, u"", 291, 69, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kDefenceLabel, u"Defence", 237, 81, 44, 12),
    Edit(ids::kDefence, u"", 291, 81, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kBodyBalanceLabel, u"Body balance", 237, 93, 44, 12),
    Edit(ids::kBodyBalance, u"", 291, 93, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kStaminaLabel, u"Stamina", 237, 105, 44, 12),
    Edit(ids::kStamina, u"", 291, 105, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kTopSpeedLabel, u"Top speed", 237, 117, 44, 12),
    Edit(ids::kTopSpeed, u"", 291, 117, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kAccelerationLabel, u"Acceleration", 237, 129, 44, 12),
    Edit(ids::kAcceleration, u"", 291, 129, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kResponseLabel, u"Response", 237, 141, 44, 12),
    Edit(ids::kResponse, u"", 291, 141, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kAgilityLabel, u"Agility", 237, 153, 44, 12),
    Edit(ids::kAgility, u"", 291, 153, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kDribbleAccuracyLabel, u"Dribble acc. ", 237, 165, 44, 12),
    Edit(ids::kDribbleAccuracy, u"", 291, 165, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kDribbleSpeedLabel, u"Dribble speed", 237, 177, 44, 12),
    Edit(ids::kDribbleSpeed, u"", 291, 177, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kShortPassAccuracyLabel, u"S. Pass acc. ", 237, 189, 44, 12),
    Edit(ids::kShortPassAccuracy, u"", 291, 189, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kShortPassSpeedLabel, u"S. Pass speed", 237, 201, 44, 12),
    Edit(ids::kShortPassSpeed, u"", 291, 201, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kLongPassAccuracyLabel, u"L. Pass acc. ", 237, 213, 44, 12),
    Edit(ids::kLongPassAccuracy, u"", 291, 213, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kLongPassSpeedLabel, u"L. Pass speed", 237, 225, 51, 12),
    Edit(ids::kLongPassSpeed, u"", 291, 225, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kShotAccuracyLabel, u"Shot acc. ", 237, 237, 51, 12),
    Edit(ids::kShotAccuracy, u"", 291, 237, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kShotPowerLabel, u"Shot power", 237, 249, 51, 12),
    Edit(ids::kShotPower, u"", 291, 249, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kShotTechniqueLabel, u"Shot Technique", 237, 261, 51, 12),
    Edit(ids::kShotTechnique, u"", 291, 261, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kFreeKickAccuracyLabel, u"FK acc.", 237, 273, 51, 12),
    Edit(ids::kFreeKickAccuracy, u"", 291, 273, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kSwerveLabel, u"Swerve", 237, 285, 51, 12),
    Edit(ids::kSwerve, u"", 291, 285, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kHeaderLabel, u"Header", 237, 297, 51, 12),
    Edit(ids::kHeader, u"", 291, 297, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kJumpLabel, u"Jump", 237, 309, 51, 12),
    Edit(ids::kJump, u"", 291, 309, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kTechniqueLabel, u"Technique", 237, 321, 51, 12),
    Edit(ids::kTechnique, u"", 291, 321, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kTenacityLabel, u"Tenacity", 237, 333, 51, 12),
    Edit(ids::kTenacity, u"", 291, 333, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kKeeperSkillsLabel, u"Keeper Skills", 237, 345, 51, 12),
    Edit(ids::kKeeperSkills, u"", 291, 345, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kTeamworkLabel, u"Teamwork", 237, 357, 51, 12),
    Edit(ids::kTeamwork, u"", 291, 357, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(ids::kAggressionLabel, u"Aggression", 326, 69, 53, 12),
    Edit(ids::kAggression, u"", 382, 69, 26, 12, ES_NUMBER | ES_READONLY, kAbilityLimit,
         WS_EX_RIGHT),
    Label(ids::kFormLabel, u"Form", 326, 93, 53, 12),
    DropList(ids::kForm, 382, 93, 26, 99, kDigits1To8),
    Label(ids::kWeakFootAccuracyLabel, u"Weak foot acc.", 326, 105, 53, 12),
    DropList(ids::kWeakFootAccuracy, 382, 105, 26, 94, kDigits1To8),
    Label(ids::kWeakFootFrequencyLabel, u"Weak foot freq.", 326, 117, 53, 12),
    DropList(ids::kWeakFootFrequency, 382, 117, 26, 92, kDigits1To8),
    Label(ids::kInjuryLabel, u"Injury", 326, 129, 53, 12),
    DropList(ids::kInjury, 382, 129, 26, 42, kInjuryGrades),
    Label(ids::kAgeLabel, u"Age", 326, 153, 53, 12),
    Edit(ids::kAge, u"", 382, 153, 26, 12, ES_NUMBER | ES_READONLY, 0, WS_EX_RIGHT),
    Check(ids::kWillRetire, u"will retire", 413, 156, 41, 8),
    Label(ids::kAttackLevelLabel, u"Attack Level", 326, 176, 53, 12),
    DropList(ids::kAttackLevel, 382, 176, 44, 42, kAttackLevels),
    Check(ids::kPositionGk, u"", 327, 203, 8, 8),
    Label(ids::kPositionGkLabel, u"GK", 337, 202, 14, 8),
    Check(ids::kPositionSw, u"", 357, 203, 8, 8),
    Label(ids::kPositionSwLabel, u"SW", 367, 202, 14, 8),
    Check(ids::kPositionCb, u"", 383, 203, 8, 8),
    Label(ids::kPositionCbLabel, u"CB", 392, 202, 14, 8),
    Check(ids::kPositionSb, u"", 412, 203, 8, 8),
    Label(ids::kPositionSbLabel, u"SB", 425, 202, 14, 8),
    Check(ids::kPositionWb, u"", 327, 212, 8, 8),
    Label(ids::kPositionWbLabel, u"WB", 337, 212, 14, 8),
    Check(ids::kPositionDmf, u"", 357, 212, 8, 8),
    Label(ids::kPositionDmfLabel, u"DMF", 367, 212, 14, 8),
    Check(ids::kPositionCmf, u"", 383, 212, 8, 8),
    Label(ids::kPositionCmfLabel, u"CMF", 392, 212, 14, 8),
    Check(ids::kPositionAmf, u"", 412, 212, 8, 8),
    Label(ids::kPositionAmfLabel, u"AMF", 425, 212, 14, 8),
    Check(ids::kPositionSmf, u"", 327, 222, 8, 8),
    Label(ids::kPositionSmfLabel, u"SMF", 337, 222, 14, 8),
    Check(ids::kPositionSs, u"", 357, 222, 8, 8),
    Label(ids::kPositionSsLabel, u" SS", 367, 222, 14, 8),
    Check(ids::kPositionCf, u"", 383, 222, 8, 8),
    Label(ids::kPositionCfLabel, u"CF", 394, 222, 14, 8),
    Check(ids::kPositionWf, u"", 412, 222, 8, 8),
    Label(ids::kPositionWfLabel, u"WF", 425, 222, 14, 8),
    Label(ids::kCardsLabel, u"Skill Card:", 465, 57, 29, 8),
    Label(ids::kCardCount, u"0 / 11", 501, 57, 32, 8),
    Check(ids::kSkillCardFirst, u"S01    Marauding", 465, 69, 88, 8),
    Check(ids::kSkillCardFirst + 1, u"S02    Passer", 465, 78, 88, 8),
    Check(ids::kSkillCardFirst + 2, u"S03    1-on-1 Finish", 465, 87, 88, 8),
    Check(ids::kSkillCardFirst + 3, u"S04    PK Taker", 465, 96, 88, 8),
    Check(ids::kSkillCardFirst + 4, u"S05    1-touch play", 465, 105, 88, 8),
    Check(ids::kSkillCardFirst + 5, u"S06    Outside Curve", 465, 114, 88, 8),
    Check(ids::kSkillCardFirst + 6, u"S07    Man Marking", 465, 123, 88, 8),
    Check(ids::kSkillCardFirst + 7, u"S08    Slide Tackle", 465, 132, 88, 8),
    Check(ids::kSkillCardFirst + 8, u"S09    Covering", 465, 141, 88, 8),
    Check(ids::kSkillCardFirst + 9, u"S10    DF Leader", 465, 150, 88, 8),
    Check(ids::kSkillCardFirst + 10, u"S11    Penalty Saver", 465, 159, 88, 8),
    Check(ids::kSkillCardFirst + 11, u"S12    1-on-1 Keeper", 465, 168, 88, 8),
    Check(ids::kSkillCardFirst + 12, u"S13    Long throw", 465, 177, 88, 8),
    Check(ids::kSkillCardFirst + 13, u"S14    Speed Merchant", 465, 186, 88, 8),
    Check(ids::kSkillCardFirst + 14, u"S15    Shoulder Feint Skills", 465, 195, 88, 8),
    Check(ids::kSkillCardFirst + 15, u"S16    Roulette Skills", 465, 204, 88, 8),
    Check(ids::kSkillCardFirst + 16, u"S17    Flip Flap Skills", 465, 213, 88, 8),
    Check(ids::kSkillCardFirst + 17, u"S18    Turning Skills", 465, 222, 88, 8),
    Check(ids::kSkillCardFirst + 18, u"S19    Scissors Skills", 465, 231, 88, 8),
    Check(ids::kSkillCardFirst + 19, u"S20    Flicking Skills", 465, 240, 88, 8),
    Check(ids::kSkillCardFirst + 20, u"S21    Step On Skills", 465, 249, 88, 8),
    Check(ids::kSkillCardFirst + 21, u"S22    Side Stepping Skills", 465, 258, 88, 8),
    Check(ids::kSkillCardLast, u"S23    Super-Sub", 465, 267, 88, 8),
    Check(ids::kStyleCardFirst, u"P01    Classic No.10", 564, 69, 88, 8),
    Check(ids::kStyleCardFirst + 1, u"P02    Anchor Man", 564, 79, 88, 8),
    Check(ids::kStyleCardFirst + 2, u"P03    Trickster", 564, 88, 88, 8),
    Check(ids::kStyleCardFirst + 3, u"P04    Darting Run", 564, 97, 88, 8),
    Check(ids::kStyleCardFirst + 4, u"P05    Mazin Run", 564, 106, 88, 8),
    Check(ids::kStyleCardFirst + 5, u"P06    Pinpoint Pass", 564, 115, 88, 8),
    Check(ids::kStyleCardFirst + 6, u"P07    Early Cross", 564, 124, 88, 8),
    Check(ids::kStyleCardFirst + 7, u"P08    Box to Box", 564, 133, 88, 8),
    Check(ids::kStyleCardFirst + 8, u"P09    Cut Back Pass", 564, 142, 88, 8),
    Check(ids::kStyleCardFirst + 9, u"P10    Incisive Run", 564, 151, 88, 8),
    Check(ids::kStyleCardFirst + 10, u"P11    Long Ranger", 564, 160, 88, 8),
    Check(ids::kStyleCardFirst + 11, u"P12    Enforcer", 564, 169, 88, 8),
    Check(ids::kStyleCardFirst + 12, u"P13    Goal Poacher", 564, 178, 88, 8),
    Check(ids::kStyleCardFirst + 13, u"P14    Dummy Runner", 564, 187, 88, 8),
    Check(ids::kStyleCardFirst + 14, u"P15    Free Roaming", 564, 196, 88, 8),
    Check(ids::kStyleCardFirst + 15, u"P16    Extra Attacke", 564, 205, 88, 8),
    Check(ids::kStyleCardFirst + 16, u"P17    Chasing Back", 564, 214, 88, 8),
    Check(ids::kStyleCardFirst + 17, u"P18    Talisman", 564, 223, 88, 8),
    Check(ids::kStyleCardLast, u"P19    Fox in the Box", 564, 232, 88, 8),
    Label(ids::kTrainingLabel, u"Training:", 465, 282, 46, 12),
    Button(ids::kAllSix, u"All 6", 514, 282, 26, 12, WS_DISABLED),
    Label(ids::kTrainingShootLabel, u"Shoot", 467, 299, 43, 12),
    DropList(ids::kTrainingShoot, 514, 299, 26, 73, kDigits0To6),
    Label(ids::kTrainingPassLabel, u"Pass", 467, 312, 43, 12),
    DropList(ids::kTrainingPass, 514, 312, 26, 73, kDigits0To6),
    Label(ids::kTrainingDribblingLabel, u"Dribbling", 467, 326, 43, 12),
    DropList(ids::kTrainingDribbling, 514, 326, 26, 73, kDigits0To6),
    Label(ids::kTrainingDefenceLabel, u"Defance", 467, 340, 43, 12),
    DropList(ids::kTrainingDefence, 514, 340, 26, 73, kDigits0To6),
    Label(ids::kTrainingSpeedLabel, u"Speed", 467, 353, 43, 12),
    DropList(ids::kTrainingSpeed, 514, 353, 26, 73, kDigits0To6),
    Label(ids::kTrainingPowerLabel, u"Power", 564, 299, 43, 12),
    DropList(ids::kTrainingPower, 611, 299, 26, 73, kDigits0To6),
    Label(ids::kTrainingStaminaLabel, u"Stamina", 564, 312, 43, 12),
    DropList(ids::kTrainingStamina, 611, 312, 26, 73, kDigits0To6),
    Label(ids::kTrainingGoalkeeperLabel, u"Goalkeeper", 564, 326, 43, 12),
    DropList(ids::kTrainingGoalkeeper, 611, 326, 26, 73, kDigits0To6),
    Button(ids::kEdit, u"&Edit", 266, 381, 61, 13, WS_DISABLED),
    Edit(ids::kStep, u"1", 331, 381, 20, 13, ES_NUMBER, kStepLimit),
    Button(ids::kStepUp, u"+", 355, 381, 13, 13, WS_DISABLED),
    Button(ids::kStepDown, u"-", 372, 381, 13, 13, WS_DISABLED),
    Button(ids::kDone, u"&Done!", 426, 381, 61, 13, WS_DISABLED),
    Button(ids::kCancelEdit, u"&Cancel", 543, 381, 61, 13, WS_DISABLED),
    Label(ids::kEditPath, u"", 237, 400, 418, 8, SS_PATHELLIPSIS),
    Label(ids::kMLPath, u"", 237, 410, 418, 8, SS_PATHELLIPSIS),
    Frame(4, 0, 656, 22),
    Frame(4, 17, 656, 17),
    Frame(4, 29, 226, 349),
    Frame(229, 29, 431, 25),
    Frame(4, 373, 226, 48),
    Frame(229, 373, 431, 25),
    Frame(229, 393, 431, 28),
    Frame(456, 49, 204, 229),
    Frame(456, 273, 204, 105),
};

// The values are matched to the fields by position, so their order must follow DialogTemplate. The
// outermost frames end at x 660 and y 421, just inside the 667 by 422 of the dialog; a control
// placed beyond that would be cut off. These units scale with the dialog's font, so another font
// resizes the whole layout. DS_SETFONT is what makes the template's font count. With neither
// WS_THICKFRAME nor a maximize box the user cannot resize the window, and WS_EX_APPWINDOW gives it
// a taskbar button.
constexpr platform::ui::DialogTemplate kDialog129{
    static_cast<UINT>(ids::kEditorDialog),
    u"Gaffer v20101006 beta    by Wendmoor",
    667,
    422,
    platform::ui::kStandardDialogFont,
    9,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | DS_CENTER |
        DS_SETFOREGROUND,
    WS_EX_APPWINDOW,
    kControls,
};

}  // namespace

// Returns a reference to constant data that lasts as long as the program, so callers may keep it
// and must not release it. The template is finished at compile time, so even a call made while
// other globals are being initialised finds it complete.
const platform::ui::DialogTemplate& Dialog129() {
    return kDialog129;
}

}  // namespace resources
