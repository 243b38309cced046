#pragma once
// A check on what the user types into an edit field, beyond its limit of
// characters: a change of the text (typed, pasted, cut or composed) that
// accepts refuses is taken back at once, the text and the caret as they
// were, and refused is told. Text the program sets is not checked.

#include <functional>
#include <string_view>

class CEdit;

namespace platform::ui {

void FilterEditText(CEdit& edit, std::function<bool(std::u16string_view text)> accepts,
                    std::function<void()> refused);

}  // namespace platform::ui
