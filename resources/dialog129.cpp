#include "resources/dialog129.h"

#include "resources/control_ids.h"

namespace resources {

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;

// Every control lets what lies beneath show through (the dark dialog), and
// every edit field centres its text.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kControlEx = WS_EX_TRANSPARENT;
constexpr DWORD kEnabled = 0;

constexpr int kNameLimit = 40;
constexpr int kAbilityLimit = 2;
constexpr int kStepLimit = 2;

constexpr std::u16string_view kDigits1To8[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"};
constexpr std::u16string_view kDigits0To6[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6"};
constexpr std::u16string_view kInjuryGrades[] = {u"C", u"B", u"A"};
constexpr std::u16string_view kAttackLevels[] = {u"Attack", u"Balance", u"Defence"};

// The one place a control's fields are laid out; the kinds below add only
// their own styles.
constexpr ControlTemplate Make(ControlKind kind, int id, std::u16string_view text, short x, short y,
                               short cx, short cy, DWORD style, DWORD exStyle = kControlEx,
                               int limit = 0, std::span<const std::u16string_view> items = {}) {
    return {kind, id, text, x, y, cx, cy, kChild | style, exStyle, limit, items};
}

constexpr ControlTemplate Button(int id, std::u16string_view text, short x, short y, short cx,
                                 short cy, DWORD state = kEnabled) {
    return Make(ControlKind::kPushButton, id, text, x, y, cx, cy,
                WS_TABSTOP | BS_PUSHBUTTON | state);
}

constexpr ControlTemplate Check(int id, std::u16string_view text, short x, short y, short cx,
                                short cy) {
    // Every check box of the dialog starts disabled.
    return Make(ControlKind::kCheckBox, id, text, x, y, cx, cy,
                WS_TABSTOP | BS_AUTOCHECKBOX | WS_DISABLED);
}

constexpr ControlTemplate Label(int id, std::u16string_view text, short x, short y, short cx,
                                short cy, DWORD extra = 0) {
    return Make(ControlKind::kStatic, id, text, x, y, cx, cy, SS_LEFT | extra);
}

constexpr ControlTemplate Edit(int id, std::u16string_view text, short x, short y, short cx,
                               short cy, DWORD extra, int limit = 0, DWORD exExtra = 0) {
    return Make(ControlKind::kEdit, id, text, x, y, cx, cy,
                WS_TABSTOP | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL | extra, kControlEx | exExtra,
                limit);
}

constexpr ControlTemplate DropList(int id, short x, short y, short cx, short cy,
                                   std::span<const std::u16string_view> items,
                                   DWORD state = WS_DISABLED) {
    return Make(ControlKind::kComboBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | state, kControlEx, 0, items);
}

constexpr ControlTemplate DropBox(int id, short x, short y, short cx, short cy, DWORD state) {
    return Make(ControlKind::kComboBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | state);
}

// The vertical scroll bar of both lists is always shown.
constexpr ControlTemplate List(int id, short x, short y, short cx, short cy, DWORD extra) {
    return Make(ControlKind::kListBox, id, {}, x, y, cx, cy,
                WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | extra);
}

constexpr ControlTemplate Frame(short x, short y, short cx, short cy) {
    return Make(ControlKind::kGroupBox, platform::ui::kNoControlId, {}, x, y, cx, cy, BS_GROUPBOX);
}

// In tab order: top bar, browsing column, player header, abilities, basic
// values, positions, cards, training, edit bar, status lines; frames last.
constexpr ControlTemplate kControls[] = {
    Button(1051, u"Open PES2010 EDIT Bin", 9, 7, 90, 12),
    Button(1052, u"Save PES2010 EDIT Bin", 110, 7, 90, 12),
    Button(1053, u"Open Master League Bin", 211, 7, 90, 12),
    Button(1054, u"Save Master League Bin", 312, 7, 90, 12),
    Button(1055, u"To Chinese", 413, 7, 90, 12),
    Label(1001, kLinkAddress, 537, 8, 117, 12),
    Label(1007, u"Club", 9, 24, 85, 8),
    DropList(1046, 8, 37, 108, 30, {}, kEnabled),
    List(1002, 8, 52, 108, 321, LBS_NOTIFY),
    Label(1008, u"Member", 124, 24, 35, 8),
    Label(1048, u"0 / 32", 168, 24, 35, 8),
    List(1003, 119, 37, 107, 336, LBS_NOTIFY | LBS_EXTENDEDSEL),
    Button(1009, u"&Select My Club", 13, 381, 205, 13, WS_DISABLED),
    Label(1043, u"", 236, 23, 421, 8),
    Label(1029, u"Name*", 236, 37, 32, 12),
    Edit(1030, u"", 269, 37, 95, 12, ES_READONLY, kNameLimit),
    Label(1045, u"Name Shirt*", 373, 37, 38, 12),
    Edit(1044, u"", 414, 37, 95, 12, ES_READONLY),
    Label(1041, u"Commentary*", 524, 37, 43, 12),
    DropBox(1042, 568, 37, 87, 111, WS_DISABLED),
    Label(1038, u"Nationality", 236, 55, 44, 12),
    Label(1005, u"Nation", 291, 55, 146, 12),
    Label(1140, u"Attack", 237, 69, 44, 12),
    Edit(1176, u"", 291, 69, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1141, u"Defence", 237, 81, 44, 12),
    Edit(1177, u"", 291, 81, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1142, u"Body balance", 237, 93, 44, 12),
    Edit(1178, u"", 291, 93, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1143, u"Stamina", 237, 105, 44, 12),
    Edit(1179, u"", 291, 105, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1144, u"Top speed", 237, 117, 44, 12),
    Edit(1180, u"", 291, 117, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1145, u"Acceleration", 237, 129, 44, 12),
    Edit(1181, u"", 291, 129, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1146, u"Response", 237, 141, 44, 12),
    Edit(1182, u"", 291, 141, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1147, u"Agility", 237, 153, 44, 12),
    Edit(1183, u"", 291, 153, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1148, u"Dribble acc. ", 237, 165, 44, 12),
    Edit(1184, u"", 291, 165, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1149, u"Dribble speed", 237, 177, 44, 12),
    Edit(1185, u"", 291, 177, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1150, u"S. Pass acc. ", 237, 189, 44, 12),
    Edit(1186, u"", 291, 189, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1151, u"S. Pass speed", 237, 201, 44, 12),
    Edit(1187, u"", 291, 201, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1152, u"L. Pass acc. ", 237, 213, 44, 12),
    Edit(1188, u"", 291, 213, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1153, u"L. Pass speed", 237, 225, 51, 12),
    Edit(1189, u"", 291, 225, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1154, u"Shot acc. ", 237, 237, 51, 12),
    Edit(1190, u"", 291, 237, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1155, u"Shot power", 237, 249, 51, 12),
    Edit(1191, u"", 291, 249, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1156, u"Shot Technique", 237, 261, 51, 12),
    Edit(1192, u"", 291, 261, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1158, u"FK acc.", 237, 273, 51, 12),
    Edit(1193, u"", 291, 273, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1159, u"Swerve", 237, 285, 51, 12),
    Edit(1194, u"", 291, 285, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1160, u"Header", 237, 297, 51, 12),
    Edit(1195, u"", 291, 297, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1161, u"Jump", 237, 309, 51, 12),
    Edit(1196, u"", 291, 309, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1162, u"Technique", 237, 321, 51, 12),
    Edit(1197, u"", 291, 321, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1164, u"Tenacity", 237, 333, 51, 12),
    Edit(1199, u"", 291, 333, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1163, u"Keeper Skills", 237, 345, 51, 12),
    Edit(1198, u"", 291, 345, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1157, u"Teamwork", 237, 357, 51, 12),
    Edit(1200, u"", 291, 357, 20, 12, ES_NUMBER | ES_READONLY, kAbilityLimit),
    Label(1168, u"Aggression", 326, 69, 53, 12),
    Edit(1203, u"", 382, 69, 26, 12, ES_NUMBER | ES_READONLY, kAbilityLimit, WS_EX_RIGHT),
    Label(1169, u"Form", 326, 93, 53, 12),
    DropList(1204, 382, 93, 26, 99, kDigits1To8),
    Label(1170, u"Weak foot acc.", 326, 105, 53, 12),
    DropList(1205, 382, 105, 26, 94, kDigits1To8),
    Label(1171, u"Weak foot freq.", 326, 117, 53, 12),
    DropList(1206, 382, 117, 26, 92, kDigits1To8),
    Label(1172, u"Injury", 326, 129, 53, 12),
    DropList(1207, 382, 129, 26, 42, kInjuryGrades),
    Label(1165, u"Age", 326, 153, 53, 12),
    Edit(1201, u"", 382, 153, 26, 12, ES_NUMBER | ES_READONLY, 0, WS_EX_RIGHT),
    Check(1067, u"will retire", 413, 156, 41, 8),
    Label(1167, u"Attack Level", 326, 176, 53, 12),
    DropList(1209, 382, 176, 44, 42, kAttackLevels),
    Check(1056, u"", 327, 203, 8, 8),
    Label(1079, u"GK", 337, 202, 14, 8),
    Check(1068, u"", 357, 203, 8, 8),
    Label(1080, u"SW", 367, 202, 14, 8),
    Check(1057, u"", 383, 203, 8, 8),
    Label(1078, u"CB", 392, 202, 14, 8),
    Check(1058, u"", 412, 203, 8, 8),
    Label(1077, u"SB", 425, 202, 14, 8),
    Check(1060, u"", 327, 212, 8, 8),
    Label(1075, u"WB", 337, 212, 14, 8),
    Check(1059, u"", 357, 212, 8, 8),
    Label(1076, u"DMF", 367, 212, 14, 8),
    Check(1061, u"", 383, 212, 8, 8),
    Label(1074, u"CMF", 392, 212, 14, 8),
    Check(1063, u"", 412, 212, 8, 8),
    Label(1072, u"AMF", 425, 212, 14, 8),
    Check(1062, u"", 327, 222, 8, 8),
    Label(1073, u"SMF", 337, 222, 14, 8),
    Check(1065, u"", 357, 222, 8, 8),
    Label(1070, u" SS", 367, 222, 14, 8),
    Check(1066, u"", 383, 222, 8, 8),
    Label(1069, u"CF", 394, 222, 14, 8),
    Check(1064, u"", 412, 222, 8, 8),
    Label(1071, u"WF", 425, 222, 14, 8),
    Label(1037, u"Skill Card:", 465, 57, 29, 8),
    Label(1081, u"0 / 11", 501, 57, 32, 8),
    Check(1087, u"S01    Marauding", 465, 69, 88, 8),
    Check(1088, u"S02    Passer", 465, 78, 88, 8),
    Check(1089, u"S03    1-on-1 Finish", 465, 87, 88, 8),
    Check(1090, u"S04    PK Taker", 465, 96, 88, 8),
    Check(1091, u"S05    1-touch play", 465, 105, 88, 8),
    Check(1092, u"S06    Outside Curve", 465, 114, 88, 8),
    Check(1093, u"S07    Man Marking", 465, 123, 88, 8),
    Check(1094, u"S08    Slide Tackle", 465, 132, 88, 8),
    Check(1095, u"S09    Covering", 465, 141, 88, 8),
    Check(1096, u"S10    DF Leader", 465, 150, 88, 8),
    Check(1097, u"S11    Penalty Saver", 465, 159, 88, 8),
    Check(1098, u"S12    1-on-1 Keeper", 465, 168, 88, 8),
    Check(1099, u"S13    Long throw", 465, 177, 88, 8),
    Check(1100, u"S14    Speed Merchant", 465, 186, 88, 8),
    Check(1101, u"S15    Shoulder Feint Skills", 465, 195, 88, 8),
    Check(1102, u"S16    Roulette Skills", 465, 204, 88, 8),
    Check(1103, u"S17    Flip Flap Skills", 465, 213, 88, 8),
    Check(1104, u"S18    Turning Skills", 465, 222, 88, 8),
    Check(1105, u"S19    Scissors Skills", 465, 231, 88, 8),
    Check(1106, u"S20    Flicking Skills", 465, 240, 88, 8),
    Check(1107, u"S21    Step On Skills", 465, 249, 88, 8),
    Check(1108, u"S22    Side Stepping Skills", 465, 258, 88, 8),
    Check(1109, u"S23    Super-Sub", 465, 267, 88, 8),
    Check(1110, u"P01    Classic No.10", 564, 69, 88, 8),
    Check(1111, u"P02    Anchor Man", 564, 79, 88, 8),
    Check(1112, u"P03    Trickster", 564, 88, 88, 8),
    Check(1113, u"P04    Darting Run", 564, 97, 88, 8),
    Check(1114, u"P05    Mazin Run", 564, 106, 88, 8),
    Check(1115, u"P06    Pinpoint Pass", 564, 115, 88, 8),
    Check(1116, u"P07    Early Cross", 564, 124, 88, 8),
    Check(1117, u"P08    Box to Box", 564, 133, 88, 8),
    Check(1118, u"P09    Cut Back Pass", 564, 142, 88, 8),
    Check(1119, u"P10    Incisive Run", 564, 151, 88, 8),
    Check(1120, u"P11    Long Ranger", 564, 160, 88, 8),
    Check(1121, u"P12    Enforcer", 564, 169, 88, 8),
    Check(1122, u"P13    Goal Poacher", 564, 178, 88, 8),
    Check(1123, u"P14    Dummy Runner", 564, 187, 88, 8),
    Check(1124, u"P15    Free Roaming", 564, 196, 88, 8),
    Check(1125, u"P16    Extra Attacke", 564, 205, 88, 8),
    Check(1126, u"P17    Chasing Back", 564, 214, 88, 8),
    Check(1127, u"P18    Talisman", 564, 223, 88, 8),
    Check(1128, u"P19    Fox in the Box", 564, 232, 88, 8),
    Label(1021, u"Training:", 465, 282, 46, 12),
    Button(1084, u"All 6", 514, 282, 26, 12, WS_DISABLED),
    Label(1022, u"Shoot", 467, 299, 43, 12),
    DropList(1013, 514, 299, 26, 73, kDigits0To6),
    Label(1023, u"Pass", 467, 312, 43, 12),
    DropList(1014, 514, 312, 26, 73, kDigits0To6),
    Label(1024, u"Dribbling", 467, 326, 43, 12),
    DropList(1015, 514, 326, 26, 73, kDigits0To6),
    Label(1025, u"Defance", 467, 340, 43, 12),
    DropList(1016, 514, 340, 26, 73, kDigits0To6),
    Label(1027, u"Speed", 467, 353, 43, 12),
    DropList(1018, 514, 353, 26, 73, kDigits0To6),
    Label(1032, u"Power", 564, 299, 43, 12),
    DropList(1031, 611, 299, 26, 73, kDigits0To6),
    Label(1034, u"Stamina", 564, 312, 43, 12),
    DropList(1033, 611, 312, 26, 73, kDigits0To6),
    Label(1028, u"Goalkeeper", 564, 326, 43, 12),
    DropList(1020, 611, 326, 26, 73, kDigits0To6),
    Button(1011, u"&Edit", 266, 381, 61, 13, WS_DISABLED),
    Edit(1050, u"1", 331, 381, 20, 13, ES_NUMBER, kStepLimit),
    Button(1036, u"+", 355, 381, 13, 13, WS_DISABLED),
    Button(1049, u"-", 372, 381, 13, 13, WS_DISABLED),
    Button(1012, u"&Done!", 426, 381, 61, 13, WS_DISABLED),
    Button(1010, u"&Cancel", 543, 381, 61, 13, WS_DISABLED),
    Label(1039, u"", 237, 400, 418, 8, SS_PATHELLIPSIS),
    Label(1040, u"", 237, 410, 418, 8, SS_PATHELLIPSIS),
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

const platform::ui::DialogTemplate& Dialog129() {
    return kDialog129;
}

}  // namespace resources
