#pragma once
// A path the file dialogs hand back, as the data manager keeps it. Where file
// names are blind to letter case (Windows), it is folded to one spelling:
// ASCII capitals to small letters (nothing else changes), then the file
// kind's own spelling put back wherever it occurs ("EDIT.bin"; "\ML" before
// a save's name), so that one file always shows as one text. Where names
// are case-sensitive it is kept as chosen: a folded path could name another
// file or none.

#include <string>
#include <string_view>

namespace savedata {

// D:\Games\Save\Edit.BIN -> d:\games\save\EDIT.bin
std::u16string FoldedEditPath(std::u16string_view path);
// D:\MLsaves\Ml2.bin -> d:\MLsaves\ML2.bin
std::u16string FoldedMLPath(std::u16string_view path);

// The path as kept: folded where names ignore case, else as chosen.
std::u16string KeptEditPath(std::u16string_view chosen);
std::u16string KeptMLPath(std::u16string_view chosen);

}  // namespace savedata
