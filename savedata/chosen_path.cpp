/*
 * Folds ASCII capitals first and restores the file kind's spelling afterwards, so the patterns
 * handed to Folded must be in small letters to match at all.
 */
#include "savedata/chosen_path.h"

#include "platform/files.h"

namespace savedata {

namespace {

std::u16string Folded(std::u16string_view path, std::u16string_view small,
                      std::u16string_view spelling) {
    std::u16string out(path);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    // The search resumes past the text just put in, so a replacement is never scanned again.
    for (std::size_t at = out.find(small); at != std::u16string::npos;
         at = out.find(small, at + spelling.size())) {
        out.replace(at, small.size(), spelling);
    }
    return out;
}

}  // namespace

std::u16string FoldedEditPath(std::u16string_view path) {
    return Folded(path, u"edit.bin", u"EDIT.bin");
}

std::u16string FoldedMLPath(std::u16string_view path) {
    // The backslash limits this to names that begin with "ml": d:\html\ml2.bin becomes
    // d:\html\ML2.bin.
    return Folded(path, u"\\ml", u"\\ML");
}

std::u16string ShownEditPath(std::u16string_view chosen) {
    return platform::kNamesIgnoreCase ? FoldedEditPath(chosen) : std::u16string(chosen);
}

std::u16string ShownMLPath(std::u16string_view chosen) {
    return platform::kNamesIgnoreCase ? FoldedMLPath(chosen) : std::u16string(chosen);
}

}  // namespace savedata
