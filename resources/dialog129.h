#pragma once
// Template 129, the main dialog, as data: its window and every control with
// id, kind, text, place and size in dialog units, styles and initial state.

#include <string_view>

#include "platform/ui/dialog_template.h"
#include "platform/ui/icon.h"

namespace resources {

const platform::ui::DialogTemplate& Dialog129();

// The most characters the user may type into the name field, an ability
// field and the step field.
inline constexpr int kNameLimit = 40;
inline constexpr int kAbilityLimit = 2;
inline constexpr int kStepLimit = 2;

// The address control 1001 shows and opens until the project has a home page.
inline constexpr std::u16string_view kLinkAddress = u"https://example.org/gaffer";

// Icon 128, the application's icon.
const platform::ui::IconImage& AppIcon();

}  // namespace resources
