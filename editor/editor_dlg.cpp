/*
 * Builds the main window and connects its controls to their handlers. OnInitDialog calls
 * InitControls, which makes the owned objects, applies the language texts, attaches wrapper
 * objects to controls of the template and then, through ResolveControls and BindPanel, stores the
 * typed pointers and panel bindings that handlers use. Notifications arrive in OnCommand and are
 * matched against the command table before the base class gets them. The ways out (OK, Cancel, the
 * end of the session, destruction) ask unsaved_ to keep the commits not saved. Control pointers
 * stay null until InitControls has filled them.
 */
#include "editor/editor_dlg.h"

#include <algorithm>
#include <new>
#include <optional>

#include "controls/color_label.h"
#include "controls/gradient_button.h"
#include "controls/hyperlink.h"
#include "editor/colours.h"
#include "editor/command_table.h"
#include "language/language.h"
#include "platform/text.h"
#include "platform/ui/app.h"
#include "platform/ui/commands.h"
#include "platform/ui/edit_filter.h"
#include "platform/ui/ending.h"
#include "platform/ui/file_drop.h"
#include "resources/control_ids.h"
#include "resources/dialog129.h"
#include "savedata/savedata.h"

namespace {

namespace ids = resources::ids;

constexpr std::uint16_t kDialogId = static_cast<std::uint16_t>(ids::kEditorDialog);
constexpr UINT kInitialStep = 1;

// The commits not saved are lost when this is shown; the reason follows.
const std::u16string kNotKept =
    u"The commits not saved could not be kept, and are lost when the window closes:\n";

// The link label fits itself to its text, keeps its left edge (0) and
// centres itself on its old vertical middle (4).
constexpr int kLinkFitsText = 1;
constexpr int kLinkHorizontalPlacement = 0;
constexpr int kLinkVerticalPlacement = 4;

}  // namespace

// The card boxes' ids run without a gap, so one range row routes all 42.
static_assert(ids::kStyleCardFirst == ids::kSkillCardLast + 1 &&
              ids::kStyleCardLast - ids::kSkillCardFirst + 1 == editor::kCardCheckCount);

// The notifications that have handlers; no other control has one.
const CommandEntry<CEditorDlg> CEditorDlg::kCommands[] = {
    BnClicked(ids::kOpenEdit, &CEditorDlg::OnOpenEdit),
    BnClicked(ids::kSaveEdit, &CEditorDlg::OnSaveEdit),
    BnClicked(ids::kOpenML, &CEditorDlg::OnOpenML),
    BnClicked(ids::kSaveML, &CEditorDlg::OnSaveML),
    BnClicked(ids::kToChinese, &CEditorDlg::OnToChinese),
    CbnSelChange(ids::kGroupList, &CEditorDlg::OnGroupSelected),
    LbnSelChange(ids::kTeamList, &CEditorDlg::OnTeamSelected),
    LbnSelChange(ids::kPlayerList, &CEditorDlg::OnPlayerSelected),
    BnClicked(ids::kSelectMyClub, &CEditorDlg::SelectMyClub),
    BnClicked(ids::kEdit, &CEditorDlg::OnEdit),
    BnClicked(ids::kDone, &CEditorDlg::OnDone),
    BnClicked(ids::kCancelEdit, &CEditorDlg::OnCancelEdit),
    BnClicked(ids::kStepUp, &CEditorDlg::OnStepUp),
    BnClicked(ids::kStepDown, &CEditorDlg::OnStepDown),
    BnClicked(ids::kAllSix, &CEditorDlg::OnAllSix),
    BnClicked(editor::kUndoCommand, &CEditorDlg::OnUndo),
    BnClicked(editor::kRedoCommand, &CEditorDlg::OnRedo),
    BnClicked(editor::kFindCommand, &CEditorDlg::OpenFind),
    BnClicked(editor::kReviewCommand, &CEditorDlg::OpenReview),
    // The 42 card boxes: skill cards S01-S23, then playing-style cards P01-P19.
    BnClickedRange(ids::kSkillCardFirst, ids::kStyleCardLast, &CEditorDlg::OnCardClicked),
};

CEditorDlg::CEditorDlg()
    : CDialog(resources::Dialog129()),
      icon_(&resources::AppIcon()),
      textColor_(editor::kWhiteColor),
      backgroundColor_(editor::kBackgroundColor),
      topColor_(editor::kTopColor),
      highColor_(editor::kHighColor),
      goodColor_(editor::kGoodColor),
      fairColor_(editor::kFairColor) {}

CEditorDlg::~CEditorDlg() {
    // A window taken down without closing (it never ran, or a test ends it).
    std::string ignored;
    // Runs before the resets below, while the data manager still exists. The error text is dropped
    // because a window being destroyed has no way left to show it.
    unsaved_.KeepOnClose(ignored);
    backgroundBrush_.reset();
    saveData_.reset();
    link_.reset();
    language_.reset();
    for (auto& label : positionLabels_) {
        label.reset();
    }
    // Null when InitControls did not run or stopped before making the vector, so it is tested
    // before the loop dereferences it.
    if (skinnedButtons_) {
        for (auto& button : *skinnedButtons_) {
            button.reset();
        }
        skinnedButtons_.reset();
    }
}

// The base class is asked only when no row of kCommands took the notification, because || stops at
// the first true.
bool CEditorDlg::OnCommand(UINT id, UINT code) {
    return RouteCommand(*this, kCommands, id, code) || CDialog::OnCommand(id, code);
}

// A failed InitControls ends the dialog here, before InitWindowExtras can install callbacks on a
// half-built window. The extras come after it for another reason too: the name filter needs
// nameEdit_, which InitControls sets through ResolveControls.
BOOL CEditorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(icon_, 1);
    SetIcon(icon_, 0);
    if (InitControls() == 0) {
        ShowMessage(u"Init Failed");
        EndDialog(IDCANCEL);
        return 1;
    }
    InitWindowExtras();
    return 1;
}

// The callbacks capture this and so must not be called once the window object is gone.
// CommandEnabled is passed as a callback, not a value, so its answer can follow the state at the
// time of asking.
void CEditorDlg::InitWindowExtras() {
    platform::ui::InstallCommands(*this, editor::WindowCommands(),
                                  [this](UINT id) { return CommandEnabled(id); });
    if (nameEdit_ != nullptr) {
        platform::ui::FilterEditText(
            *nameEdit_, [this](std::u16string_view text) { return NameTypingAccepted(text); },
            [this] { OnNameRefused(); });
    }
    platform::ui::AcceptDroppedFiles(
        *this, [this](const std::vector<std::u16string>& files) { OnFilesDropped(files); });
}

// The steps depend on their order: objects first, then the language texts, then the wrapped
// controls, then the pointers and the limits set through them. A return of 0 may leave earlier
// objects made; their unique_ptrs still own them, and the destructor releases them.
int CEditorDlg::InitControls() {
    backgroundBrush_.reset(new (std::nothrow) CBrush());
    if (backgroundBrush_) {
        backgroundBrush_->CreateSolidBrush(backgroundColor_);
    }

    saveData_.reset(new (std::nothrow) CSaveData());
    link_.reset(new (std::nothrow) CHyperLink(std::nullopt, kLinkFitsText, kLinkHorizontalPlacement,
                                              kLinkVerticalPlacement));
    language_.reset(new (std::nothrow) CLanguage());
    skinnedButtons_.reset(new (std::nothrow) std::vector<std::unique_ptr<CGradientButton>>());

    // The nothrow allocations give null instead of throwing, so they are tested here together. The
    // brush is not among them: without it the window still opens.
    if (!saveData_ || !link_ || !language_ || !skinnedButtons_) {
        return 0;
    }
    // The language is not initialised when the data manager fails, as || stops there; either
    // failure ends the set-up.
    if (saveData_->Init() == 0 || language_->Init() == 0) {
        return 0;
    }

    // The language file relabels the controls before the skinned ones take
    // their texts over.
    language_->ApplyCurrent(kDialogId, *this);

    for (const std::uint16_t id : editor::SkinnedButtons) {
        std::unique_ptr<CGradientButton> button(new (std::nothrow) CGradientButton());
        if (!button) {
            return 0;
        }
        button->SubclassDlgItem(id, this);
        // The vector holds pointers, so when it grows the button objects stay at the addresses
        // they had when they were attached to their controls.
        skinnedButtons_->push_back(std::move(button));
    }

    link_->SubclassDlgItem(ids::kLink, this);
    link_->SetBackgroundColor(backgroundColor_);
    link_->SetLinkColor(textColor_);

    std::size_t slot = 0;
    // The table ends at a row whose controlId is 0. Slot advances with the row, so the rows before
    // that end must not outnumber kPositionLabelCount, the size of positionLabels_.
    for (const editor::PositionLabel* row = editor::PositionLabels.data(); row->controlId != 0;
         ++row, ++slot) {
        positionLabels_[slot].reset(new (std::nothrow) CColorLabel());
        if (!positionLabels_[slot]) {
            return 0;
        }
        positionLabels_[slot]->SubclassDlgItem(row->controlId, this);
        positionLabels_[slot]->SetColor(row->color);
    }

    teamList_ = GetDlgItemAs<CListBox>(ids::kTeamList);
    playerList_ = GetDlgItemAs<CListBox>(ids::kPlayerList);
    groupList_ = GetDlgItemAs<CComboBox>(ids::kGroupList);
    cardCounter_ = GetDlgItemAs<CStatic>(ids::kCardCount);
    // Must come before the name limit below, which tests nameEdit_; until this call the pointer is
    // null.
    ResolveControls();

    if (auto* step = GetDlgItemAs<CEdit>(ids::kStep)) {
        step->LimitText(resources::kStepLimit);
    }
    SetDlgItemInt(ids::kStep, kInitialStep, 0);

    for (const editor::ControlAttr* row = editor::StatEdits.data(); row->controlId != 0; ++row) {
        if (auto* ability = GetDlgItemAs<CEdit>(row->controlId)) {
            ability->LimitText(resources::kAbilityLimit);
        }
    }

    if (nameEdit_ != nullptr) {
        nameEdit_->LimitText(resources::kNameLimit);
    }
    SetDlgItemText(ids::kEditPath, u"");
    SetDlgItemText(ids::kMLPath, u"");
    return 1;
}

// Every control a handler reaches, typed, so no handler looks one up by id.
void CEditorDlg::ResolveControls() {
    nameEdit_ = GetDlgItemAs<CEdit>(ids::kName);
    // Needs nameEdit_ from the line above, since the first binding is made from it.
    BindPanel();
    playerCount_ = GetDlgItemAs<CStatic>(ids::kPlayerCount);
    saveTitle_ = GetDlgItemAs<CStatic>(ids::kSaveTitle);
    editPathLine_ = GetDlgItemAs<CStatic>(ids::kEditPath);
    mlPathLine_ = GetDlgItemAs<CStatic>(ids::kMLPath);
    editButton_ = GetDlgItem(ids::kEdit);
    selectMyClubButton_ = GetDlgItem(ids::kSelectMyClub);
    doneButton_ = GetDlgItem(ids::kDone);
    cancelButton_ = GetDlgItem(ids::kCancelEdit);
    stepUpButton_ = GetDlgItem(ids::kStepUp);
    stepDownButton_ = GetDlgItem(ids::kStepDown);
    allSixButton_ = GetDlgItem(ids::kAllSix);
    stepEdit_ = GetDlgItemAs<CEdit>(ids::kStep);
}

// Works in three passes: one binding per table row, then the card boxes in counter order, then an
// index by control id for the rated controls. The index holds pointers into fields_, so adding to
// or clearing fields_ afterwards would leave them dangling; a new call rebuilds both together.
void CEditorDlg::BindPanel() {
    fields_.clear();
    fields_.push_back(editor::PanelField::Name(nameEdit_));
    for (const editor::PanelTable& table : editor::PanelTables) {
        for (const editor::ControlAttr* row = table.controls; row->controlId != 0; ++row) {
            // The tables name values of the catalogue only (checked where they are defined).
            const savedata::ValueRow& value =
                *savedata::FindValue(table.group, row->attributeIndex);
            switch (table.kind) {
                case platform::ui::ControlKind::kEdit:
                    fields_.push_back(
                        editor::PanelField::Value(value, GetDlgItemAs<CEdit>(row->controlId)));
                    break;
                case platform::ui::ControlKind::kComboBox:
                    fields_.push_back(
                        editor::PanelField::Value(value, GetDlgItemAs<CComboBox>(row->controlId)));
                    break;
                // The remaining kinds are bound as buttons, among them the card check boxes that
                // the next pass collects through Check().
                default:
                    fields_.push_back(
                        editor::PanelField::Value(value, GetDlgItemAs<CButton>(row->controlId)));
                    break;
            }
        }
    }
    // Playing-style cards first, then skill cards, in table order.
    std::size_t card = 0;
    // The group is the outer loop, so style cards come first whatever the order of the tables. The
    // bound on card keeps extra rows from writing past the array; slots without a row stay null.
    for (const savedata::AttributeGroup group :
         {savedata::AttributeGroup::kStyleCards, savedata::AttributeGroup::kSkillCards}) {
        for (const editor::PanelField& field : fields_) {
            if (field.Row() != nullptr && field.Row()->group == group && card < cardChecks.size()) {
                cardChecks[card++] = field.Check();
            }
        }
    }

    // Leaves out the name box, which has no catalogue row, values without a band, and controls the
    // dialog does not have, whose id could not be read.
    const auto banded = [](const editor::PanelField& field) {
        return field.Row() != nullptr && field.Row()->band != savedata::ValueBand::kNone &&
               field.Control() != nullptr;
    };
    std::optional<int> first;
    int last = 0;
    for (const editor::PanelField& field : fields_) {
        if (banded(field)) {
            const int id = field.Control()->GetDlgCtrlID();
            // With first still empty, value_or(id) compares the id with itself, so the first rated
            // control sets the start.
            first = std::min(first.value_or(id), id);
            last = std::max(last, id);
        }
    }
    firstBandedId_ = first.value_or(0);
    // One slot per id from first to last, both included. For ids 1010, 1005 and 1012 that is 1012
    // - 1005 + 1 = 8 slots, with 1010 in slot 5; ids in between that are not rated stay null.
    // Without a rated control the index is empty and firstBandedId_ is 0.
    bandedFields_.assign(first ? static_cast<std::size_t>(last - *first + 1) : 0, nullptr);
    for (const editor::PanelField& field : fields_) {
        if (banded(field)) {
            bandedFields_[static_cast<std::size_t>(field.Control()->GetDlgCtrlID() -
                                                   firstBandedId_)] = &field;
        }
    }
}

void CEditorDlg::ShowMessage(std::u16string_view text) {
    MessageBox(text, AfxGetAppName(), MB_OK);
}

// Commits are kept before the base class closes the dialog, while a message about a failure can
// still be shown over the window. OnCancel follows the same order.
void CEditorDlg::OnOK() {
    KeepBeforeClosing();
    CDialog::OnOK();
}

void CEditorDlg::OnCancel() {
    KeepBeforeClosing();
    CDialog::OnCancel();
}

void CEditorDlg::KeepBeforeClosing() {
    std::string error;
    if (unsaved_.KeepOnClose(error)) {
        return;
    }
    // A signal's end has nobody to answer a message box: its reason stands
    // on standard error.
    if (platform::ui::CurrentEnding() == platform::ui::Ending::kNone) {
        ShowMessage(kNotKept + platform::Utf8ToUtf16(error));
    }
}

// Takes the result of unsaved_.Loaded; error is read only when kept is false.
void CEditorDlg::TellIfNotKept(bool kept, const std::string& error) {
    if (!kept) {
        ShowMessage(kNotKept + platform::Utf8ToUtf16(error));
    }
}

// Returns 1 whatever KeepNow achieves, so this window does not hold up the end of the session.
BOOL CEditorDlg::OnQueryEndSession() {
    unsaved_.KeepNow();
    return 1;
}

// Keeps once more when the session really ends, which covers commits made after the query. With
// ending 0 the session goes on and nothing is done.
void CEditorDlg::OnEndSession(BOOL ending) {
    if (ending) {
        unsaved_.KeepNow();
    }
}

void CEditorDlg::OnToChinese() {
    if (!language_) {
        return;
    }
    // The window passes itself as the host, so the new texts reach its controls through HasControl
    // and SetControlText below.
    language_->ToggleLanguage(kDialogId, *this);
}

// Lets a caller find out whether this window has the control before setting a text on it.
bool CEditorDlg::HasControl(std::uint16_t controlId) const {
    return GetDlgItem(controlId) != nullptr;
}

void CEditorDlg::SetControlText(std::uint16_t controlId, std::u16string_view text) {
    SetDlgItemText(controlId, text);
}
