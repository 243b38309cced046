/*
 * Describes the Review dialog as constant data, its control rows gathered into one template that
 * ReviewDialog returns by reference.
 */
#include "resources/review_dialog.h"

#include "resources/dialog_rows.h"

namespace resources {

namespace {

using platform::ui::ControlKind;
using platform::ui::ControlRow;
using platform::ui::ControlTemplate;
using rows::kChild;

// No row has IDCANCEL, yet Escape still sends it, so closing has two ids to answer. SS_NOPREFIX
// shows an ampersand in the status as itself.
constexpr ControlTemplate kControls[] = {
    ControlRow(ControlKind::kStatic, platform::ui::kNoControlId,
               u"What a save would write, beside the files as loaded or last saved:", 7, 7, 386, 8,
               kChild | SS_LEFT),
    ControlRow(ControlKind::kListBox, review::kLines, {}, 7, 17, 386, 200,
               kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT),
    rows::Button(review::kCopy, u"&Copy", 7, 223, 50, 14),
    ControlRow(ControlKind::kStatic, review::kStatus, u"", 62, 226, 270, 8,
               kChild | SS_LEFT | SS_NOPREFIX),
    rows::Button(IDOK, u"Close", 343, 223, 50, 14, BS_DEFPUSHBUTTON),
};

// The right margin is 7 units, as on the left: 343 + 50 = 393 of 400.
constexpr platform::ui::DialogTemplate kReviewDialog{
    static_cast<UINT>(review::kDialogId),
    u"Review of the Save",
    400,
    244,
    platform::ui::kStandardDialogFont,
    8,
    rows::kDialogStyle,
    0,
    kControls,
};

}  // namespace

// The template has static storage, so the reference stays valid for the whole run.
const platform::ui::DialogTemplate& ReviewDialog() {
    return kReviewDialog;
}

}  // namespace resources
