#pragma once
// Single-line edit fields. ES_NUMBER and the text limit restrict what the
// user types; the program may set any text. Every change of the text after
// the dialog made the field, the user's or the program's, sends EN_CHANGE.

#include "platform/ui/wnd.h"

class CEdit : public CWnd {
  public:
    // 0 restores the platform's default limit.
    void LimitText(int maxChars = 0);
    void SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = 1);
};

// The platform's default limit of a single-line edit field.
inline constexpr UINT kDefaultEditLimit = 30000;
