// The colour query: before a control paints, the window says which text
// colour, text background and brush it takes. Values are rated by bands; all
// else is white on dark grey; which bands rate a control is its value's, as
// the catalogue of player values says. Nothing is made per query: the one brush made
// at set-up (or the stock hollow brush) is handed out, and a field's text is
// read without leaving the stack.

#include <array>
#include <span>
#include <string>

#include "editor/editor_dlg.h"

namespace {

enum Band { kWhiteBand, kFairBand, kGoodBand, kHighBand, kTopBand };

// A value of at least `from` takes the band; the first row that fits wins.
struct BandRow {
    unsigned from;
    Band band;
};

constexpr BandRow kAbilityBands[] = {
    {95, kTopBand}, {90, kHighBand}, {80, kGoodBand}, {75, kFairBand}, {0, kWhiteBand},
};

// Form and the weak-foot ratings, by the number their list shows ("1" to "8").
constexpr BandRow kRatingBands[] = {
    {7, kTopBand},
    {6, kHighBand},
    {5, kGoodBand},
    {0, kWhiteBand},
};

// Injury tolerance by its list position: C, B, A; no selection is white.
constexpr std::array<Band, 3> kGradeBands = {kWhiteBand, kGoodBand, kTopBand};
static_assert(kGradeBands.size() == std::size(savedata::catalogue_rows::kInjuryLetters));

// The text as an unsigned number: leading digits, 0 when there are none.
unsigned ReadUnsigned(std::u16string_view text) {
    unsigned value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            break;
        }
        value = value < 100'000 ? value * 10 + static_cast<unsigned>(c - u'0') : value;
    }
    return value;
}

Band BandOf(std::span<const BandRow> bands, unsigned value) {
    for (const BandRow& row : bands) {
        if (value >= row.from) {
            return row.band;
        }
    }
    return kWhiteBand;
}

}  // namespace

COLORREF CEditorDlg::BandColor(int band) const {
    switch (band) {
        case kTopBand:
            return topColor_;
        case kHighBand:
            return highColor_;
        case kGoodBand:
            return goodColor_;
        case kFairBand:
            return fairColor_;
        default:
            return textColor_;
    }
}

CBrush* CEditorDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return ChooseControlColors(dc, wnd, ctlColor);
}

const editor::PanelField* CEditorDlg::BandedField(int controlId) const {
    const int slot = controlId - firstBandedId_;
    return slot >= 0 && static_cast<std::size_t>(slot) < bandedFields_.size()
               ? bandedFields_[static_cast<std::size_t>(slot)]
               : nullptr;
}

CBrush* CEditorDlg::ChooseControlColors(CDC* dc, CWnd* control, UINT kind) {
    if (kind == CTLCOLOR_BTN) {
        // The skinned buttons paint themselves: nothing behind them.
        return GetStockBrush(HOLLOW_BRUSH);
    }
    Band band = kWhiteBand;
    const editor::PanelField* field =
        control != nullptr ? BandedField(control->GetDlgCtrlID()) : nullptr;
    if (field != nullptr) {
        switch (field->Row()->band) {
            case savedata::ValueBand::kAbility:
                band = BandOf(kAbilityBands, ReadUnsigned(control->GetWindowText()));
                break;
            case savedata::ValueBand::kRating:
                // A list without a selection shows no text: 0, white.
                band = BandOf(kRatingBands, ReadUnsigned(control->GetWindowText()));
                break;
            case savedata::ValueBand::kGrade: {
                const int selected = field->List() != nullptr ? field->List()->GetCurSel() : CB_ERR;
                band = selected >= 0 && static_cast<std::size_t>(selected) < kGradeBands.size()
                           ? kGradeBands[static_cast<std::size_t>(selected)]
                           : kWhiteBand;
                break;
            }
            case savedata::ValueBand::kNone:
                break;
        }
    }
    if (dc != nullptr) {
        dc->SetTextColor(BandColor(band));
        dc->SetBkColor(backgroundColor_);
    }
    return backgroundBrush_.get();
}
