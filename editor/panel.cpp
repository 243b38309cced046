// The player panel: every value of one player, shown through its bindings.
// Enabled and read-only states are edit mode's; showing never touches them.

#include <algorithm>
#include <cstdio>

#include "editor/editor_dlg.h"
#include "platform/text.h"
#include "savedata/savedata.h"

namespace {

int SetCards(const savedata::PlayerValues& values) {
    const auto set = [](std::uint8_t flag) { return flag != 0; };
    return static_cast<int>(std::count_if(values.styleCards.begin(), values.styleCards.end(), set) +
                            std::count_if(values.skillCards.begin(), values.skillCards.end(), set));
}

}  // namespace

bool CEditorDlg::ShowPlayer(std::uint16_t viewIndex) {
    const CPlayerView* view = saveData_ ? saveData_->GetPlayerView(viewIndex) : nullptr;
    if (view == nullptr) {
        return false;
    }
    for (const editor::PanelField& field : fields_) {
        field.Show(*view);
    }
    // A stored player may show more than the limit.
    ShowCardCount(SetCards(view->Values()));
    return true;
}

void CEditorDlg::ShowCardCount(int cards) {
    if (cardCounter_ != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", cards, static_cast<int>(savedata::kCardLimit));
        cardCounter_->SetWindowText(platform::Utf8ToUtf16(text));
    }
}
