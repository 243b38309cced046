#pragma once
// A chosen path as the status lines show it. Where file names are blind to
// letter case (Windows), it is folded to one spelling: ASCII capitals to
// small letters (nothing else changes), then the file kind's own spelling
// put back wherever it occurs ("EDIT.bin"; "\ML" before a save's name), so
// that one file always shows as one text. Where names are case-sensitive it
// shows as chosen: a folded path could name another file or none. The data
// manager keeps and uses the path as chosen everywhere.

#include <string>
#include <string_view>

namespace savedata {

// D:\Games\Save\Edit.BIN -> d:\games\save\EDIT.bin
std::u16string FoldedEditPath(std::u16string_view path);
// D:\MLsaves\Ml2.bin -> d:\MLsaves\ML2.bin
std::u16string FoldedMLPath(std::u16string_view path);

// The path as shown: folded where names ignore case, else as chosen.
std::u16string ShownEditPath(std::u16string_view chosen);
std::u16string ShownMLPath(std::u16string_view chosen);

}  // namespace savedata
