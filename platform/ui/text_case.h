#pragma once
// Comparing texts as the user reads them: "Müller" and "MÜLLER" differ only
// in letter case, beyond ASCII as well (the toolkit's Unicode case folding).

#include <string_view>

namespace platform::ui {

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform::ui
