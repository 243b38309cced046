/*
 * Turns a UTF-16 path into UTF-8 between double quotes.
 */
#include "platform/shell_text.h"

#include "platform/text.h"

namespace platform {

std::string QuotedForShell(std::u16string_view path) {
    return "\"" + Utf16ToUtf8(path) + "\"";
}

}  // namespace platform
