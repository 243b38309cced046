#pragma once
// What the language manager needs of a dialog: find one of its controls by
// id and replace that control's text. The main dialog implements it; tests
// use a recording fake.

#include <cstdint>
#include <string_view>

class CControlHost {
  public:
    virtual ~CControlHost() = default;

    virtual bool HasControl(std::uint16_t controlId) const = 0;
    // Called only for ids HasControl has just accepted.
    virtual void SetControlText(std::uint16_t controlId, std::u16string_view text) = 0;
};
