/*
 * Lays out the Find dialog as constant data: the control rows feed one template, and FindDialog
 * hands out a reference to it.
 */
#include "resources/find_dialog.h"

#include "resources/dialog_rows.h"

namespace resources {

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlRow;
using platform::ui::ControlTemplate;
using rows::kChild;

// Row order is the tab order, and the label's Alt+N moves to the next control that takes focus, so
// the edit box must come right after it. Without LBS_NOTIFY the list would not tell the dialog of
// double clicks.
constexpr ControlTemplate kControls[] = {
    ControlRow(ControlKind::kStatic, platform::ui::kNoControlId,
               u"&Name words and conditions (attack>=90, position=CF):", 7, 7, 266, 8,
               kChild | SS_LEFT),
    ControlRow(ControlKind::kEdit, find::kText, u"", 7, 17, 266, 13,
               kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, find::kTextLimit),
    ControlRow(ControlKind::kStatic, find::kStatus, u"", 7, 34, 266, 16,
               kChild | SS_LEFT | SS_NOPREFIX),
    ControlRow(ControlKind::kListBox, find::kResults, {}, 7, 52, 266, 136,
               kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT),
    rows::Button(IDOK, u"&Select", 169, 193, 50, 14, BS_DEFPUSHBUTTON),
    rows::Button(IDCANCEL, u"Cancel", 223, 193, 50, 14),
};

// Size leaves a margin of 7 units: 7 + 266 = 273 of 280 across, 193 + 14 = 207 of 214 down.
constexpr platform::ui::DialogTemplate kFindDialog{
    static_cast<UINT>(find::kDialogId),
    u"Find a Player",
    280,
    214,
    platform::ui::kStandardDialogFont,
    8,
    rows::kDialogStyle,
    0,
    kControls,
};

}  // namespace

const platform::ui::DialogTemplate& FindDialog() {
    return kFindDialog;
}

}  // namespace resources
