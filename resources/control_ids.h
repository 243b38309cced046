/*
 * Names the numbers that tie the rows of the dialog template to whatever looks the controls up.
 * They are compile-time constants, and dialog129.cpp puts each control id into one row of its
 * table. The groups follow the dialog's layout, not the numeric order, and a caption usually has
 * an id of its own beside that of its field. No single rule links the two numbers, so one should
 * not be computed from the other; only the card check boxes are reached by counting.
 */
#pragma once
// The control ids of the main dialog (template 129), as its language files
// address them, and the ids of the template and the application icon.

namespace resources::ids {

inline constexpr int kEditorDialog = 129;
inline constexpr int kAppIcon = 128;

inline constexpr int kOpenEdit = 1051;
inline constexpr int kSaveEdit = 1052;
inline constexpr int kOpenML = 1053;
inline constexpr int kSaveML = 1054;
inline constexpr int kToChinese = 1055;
inline constexpr int kLink = 1001;  // becomes the link label

inline constexpr int kClubLabel = 1007;
inline constexpr int kGroupList = 1046;
inline constexpr int kTeamList = 1002;
inline constexpr int kMemberLabel = 1008;
inline constexpr int kPlayerCount = 1048;
inline constexpr int kPlayerList = 1003;
inline constexpr int kSelectMyClub = 1009;

inline constexpr int kSaveTitle = 1043;
inline constexpr int kNameLabel = 1029;
inline constexpr int kName = 1030;
inline constexpr int kShirtNameLabel = 1045;
inline constexpr int kShirtName = 1044;
inline constexpr int kCommentaryLabel = 1041;
inline constexpr int kCommentary = 1042;
inline constexpr int kNationalityLabel = 1038;
// A static text in the template, not an edit field or a list.
inline constexpr int kNation = 1005;

// From here to kShotTechnique a field is its label plus 36, as with 1140 and 1176. The pattern
// does not last, so both ids are spelled out.
inline constexpr int kAttackLabel = 1140;
inline constexpr int kAttack = 1176;
inline constexpr int kDefenceLabel = 1141;
inline constexpr int kDefence = 1177;
inline constexpr int kBodyBalanceLabel = 1142;
inline constexpr int kBodyBalance = 1178;
inline constexpr int kStaminaLabel = 1143;
inline constexpr int kStamina = 1179;
inline constexpr int kTopSpeedLabel = 1144;
inline constexpr int kTopSpeed = 1180;
inline constexpr int kAccelerationLabel = 1145;
inline constexpr int kAcceleration = 1181;
inline constexpr int kResponseLabel = 1146;
inline constexpr int kResponse = 1182;
inline constexpr int kAgilityLabel = 1147;
inline constexpr int kAgility = 1183;
inline constexpr int kDribbleAccuracyLabel = 1148;
inline constexpr int kDribbleAccuracy = 1184;
inline constexpr int kDribbleSpeedLabel = 1149;
inline constexpr int kDribbleSpeed = 1185;
inline constexpr int kShortPassAccuracyLabel = 1150;
inline constexpr int kShortPassAccuracy = 1186;
inline constexpr int kShortPassSpeedLabel = 1151;
inline constexpr int kShortPassSpeed = 1187;
inline constexpr int kLongPassAccuracyLabel = 1152;
inline constexpr int kLongPassAccuracy = 1188;
inline constexpr int kLongPassSpeedLabel = 1153;
inline constexpr int kLongPassSpeed = 1189;
inline constexpr int kShotAccuracyLabel = 1154;
inline constexpr int kShotAccuracy = 1190;
inline constexpr int kShotPowerLabel = 1155;
inline constexpr int kShotPower = 1191;
inline constexpr int kShotTechniqueLabel = 1156;
inline constexpr int kShotTechnique = 1192;
// The distance drops to 35 here: 1158 and 1193.
inline constexpr int kFreeKickAccuracyLabel = 1158;
inline constexpr int kFreeKickAccuracy = 1193;
inline constexpr int kSwerveLabel = 1159;
inline constexpr int kSwerve = 1194;
inline constexpr int kHeaderLabel = 1160;
inline constexpr int kHeader = 1195;
inline constexpr int kJumpLabel = 1161;
inline constexpr int kJump = 1196;
inline constexpr int kTechniqueLabel = 1162;
inline constexpr int kTechnique = 1197;
inline constexpr int kTenacityLabel = 1164;
inline constexpr int kTenacity = 1199;
inline constexpr int kKeeperSkillsLabel = 1163;
inline constexpr int kKeeperSkills = 1198;
// Out of step with its neighbours: the label's 1157 falls between shot technique's 1156 and free
// kick's 1158, while the field's 1200 follows tenacity's 1199.
inline constexpr int kTeamworkLabel = 1157;
inline constexpr int kTeamwork = 1200;
inline constexpr int kAggressionLabel = 1168;
inline constexpr int kAggression = 1203;  // right-aligned too

inline constexpr int kFormLabel = 1169;
inline constexpr int kForm = 1204;
inline constexpr int kWeakFootAccuracyLabel = 1170;
inline constexpr int kWeakFootAccuracy = 1205;
inline constexpr int kWeakFootFrequencyLabel = 1171;
inline constexpr int kWeakFootFrequency = 1206;
inline constexpr int kInjuryLabel = 1172;
inline constexpr int kInjury = 1207;
inline constexpr int kAgeLabel = 1165;
inline constexpr int kAge = 1201;  // right-aligned too
// Lies inside the run of position boxes, between kPositionCf at 1066 and kPositionSw at 1068, so a
// loop from 1056 to 1068 would take it for a position.
inline constexpr int kWillRetire = 1067;
inline constexpr int kAttackLevelLabel = 1167;
inline constexpr int kAttackLevel = 1209;

// The boxes have no text in the template, so each position has a separate label. Box and label
// numbers run in opposite directions and add up to 2135, as 1056 and 1079 do, except for SW with
// 1068 and 1080.
inline constexpr int kPositionGk = 1056;
inline constexpr int kPositionGkLabel = 1079;
inline constexpr int kPositionSw = 1068;
inline constexpr int kPositionSwLabel = 1080;
inline constexpr int kPositionCb = 1057;
inline constexpr int kPositionCbLabel = 1078;
inline constexpr int kPositionSb = 1058;
inline constexpr int kPositionSbLabel = 1077;
inline constexpr int kPositionWb = 1060;
inline constexpr int kPositionWbLabel = 1075;
inline constexpr int kPositionDmf = 1059;
inline constexpr int kPositionDmfLabel = 1076;
inline constexpr int kPositionCmf = 1061;
inline constexpr int kPositionCmfLabel = 1074;
inline constexpr int kPositionAmf = 1063;
inline constexpr int kPositionAmfLabel = 1072;
inline constexpr int kPositionSmf = 1062;
inline constexpr int kPositionSmfLabel = 1073;
inline constexpr int kPositionSs = 1065;
inline constexpr int kPositionSsLabel = 1070;
inline constexpr int kPositionCf = 1066;
inline constexpr int kPositionCfLabel = 1069;
inline constexpr int kPositionWf = 1064;
inline constexpr int kPositionWfLabel = 1071;

inline constexpr int kCardsLabel = 1037;
inline constexpr int kCardCount = 1081;
// The card ids must stay consecutive, since the template writes S02 to S22 as this value plus 1 to
// 21: S05 is 1087 + 4 = 1091.
inline constexpr int kSkillCardFirst = 1087;  // S01
inline constexpr int kSkillCardLast = 1109;   // S23
// Follows directly on the last skill card, so the two runs form one block of 42 ids.
inline constexpr int kStyleCardFirst = 1110;  // P01
inline constexpr int kStyleCardLast = 1128;   // P19

inline constexpr int kTrainingLabel = 1021;
inline constexpr int kAllSix = 1084;
// From shoot to speed the label is 9 above its list, as 1022 and 1013; goalkeeper's is 8 above,
// power's and stamina's 1.
inline constexpr int kTrainingShootLabel = 1022;
inline constexpr int kTrainingShoot = 1013;
inline constexpr int kTrainingPassLabel = 1023;
inline constexpr int kTrainingPass = 1014;
inline constexpr int kTrainingDribblingLabel = 1024;
inline constexpr int kTrainingDribbling = 1015;
inline constexpr int kTrainingDefenceLabel = 1025;
inline constexpr int kTrainingDefence = 1016;
inline constexpr int kTrainingSpeedLabel = 1027;
inline constexpr int kTrainingSpeed = 1018;
inline constexpr int kTrainingPowerLabel = 1032;
inline constexpr int kTrainingPower = 1031;
inline constexpr int kTrainingStaminaLabel = 1034;
inline constexpr int kTrainingStamina = 1033;
inline constexpr int kTrainingGoalkeeperLabel = 1028;
inline constexpr int kTrainingGoalkeeper = 1020;

inline constexpr int kEdit = 1011;
inline constexpr int kStep = 1050;
inline constexpr int kStepUp = 1036;
inline constexpr int kStepDown = 1049;
inline constexpr int kDone = 1012;
// Not IDCANCEL, so the Escape key, which the dialog manager reports as IDCANCEL, does not arrive
// under this id.
inline constexpr int kCancelEdit = 1010;

inline constexpr int kEditPath = 1039;
inline constexpr int kMLPath = 1040;

// Card check box ids: S01 … S23 are 1087–1109, P01 … P19 are 1110–1128. (The
// main window keeps them with the playing-style cards first.)
inline constexpr int kSkillCardCount = kSkillCardLast - kSkillCardFirst + 1;
// Both ends belong to the run, hence the + 1: 1128 - 1110 + 1 = 19.
inline constexpr int kStyleCardCount = kStyleCardLast - kStyleCardFirst + 1;
// Moving one end of a run without the other stops the build here; moving both by the same amount
// does not.
static_assert(kSkillCardCount == 23 && kStyleCardCount == 19);

}  // namespace resources::ids
