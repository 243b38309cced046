// The colour query: before a control paints, the window says which text
// colour, text background and brush it takes. Values are rated by bands; all
// else is white on dark grey. Nothing is made per query: the one brush made
// at set-up (or the stock hollow brush) is handed out, and a field's text is
// read without leaving the stack.

#include <array>
#include <span>
#include <string>

#include "editor/editor_dlg.h"
#include "resources/control_ids.h"

namespace {

namespace ids = resources::ids;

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
constexpr std::array<Band, 3> kInjuryBands = {kWhiteBand, kGoodBand, kTopBand};

enum class Reading { kText, kSelection };

// Which controls are rated, how their value is read and by which bands.
struct ColourRule {
    int firstId;
    int lastId;
    Reading reading;
    std::span<const BandRow> bands;
};

// In the order they are tried. The ability rule's id range holds the age
// field (1201) too, so ages follow the ability bands.
constexpr ColourRule kRules[] = {
    {ids::kForm, ids::kWeakFootFrequency, Reading::kText, kRatingBands},
    {ids::kInjury, ids::kInjury, Reading::kSelection, {}},
    {ids::kAttack, ids::kAggression, Reading::kText, kAbilityBands},
};
static_assert(ids::kWeakFootAccuracy > ids::kForm &&
              ids::kWeakFootAccuracy < ids::kWeakFootFrequency);
static_assert(ids::kAge > ids::kAttack && ids::kAge < ids::kAggression);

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

CBrush* CEditorDlg::ChooseControlColors(CDC* dc, CWnd* control, UINT kind) {
    if (kind == CTLCOLOR_BTN) {
        // The skinned buttons paint themselves: nothing behind them.
        return GetStockBrush(HOLLOW_BRUSH);
    }
    Band band = kWhiteBand;
    const int id = control != nullptr ? control->GetDlgCtrlID() : 0;
    for (const ColourRule& rule : kRules) {
        if (id < rule.firstId || id > rule.lastId) {
            continue;
        }
        if (rule.reading == Reading::kSelection) {
            const int selected = injuryList_ != nullptr ? injuryList_->GetCurSel() : CB_ERR;
            band = selected >= 0 && static_cast<std::size_t>(selected) < kInjuryBands.size()
                       ? kInjuryBands[static_cast<std::size_t>(selected)]
                       : kWhiteBand;
        } else {
            // A list without a selection shows no text: 0, white.
            band = BandOf(rule.bands, ReadUnsigned(control->GetWindowText()));
        }
        break;
    }
    if (dc != nullptr) {
        dc->SetTextColor(BandColor(band));
        dc->SetBkColor(backgroundColor_);
    }
    return backgroundBrush_.get();
}
