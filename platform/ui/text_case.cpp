/*
 * Converts both texts to the toolkit's strings, whose comparison ignoring case must give zero.
 */
#include "platform/ui/text_case.h"

#include "platform/ui/qt_convert.h"

namespace platform::ui {

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return QString::compare(ToQString(a), ToQString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace platform::ui
