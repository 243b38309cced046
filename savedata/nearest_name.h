#pragma once
// The word a user most likely meant: a mistyped subcommand is answered with
// the nearest one, a mistyped key of a search with the nearest key, a slip of
// letter case included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savedata {

// Edits between a and b, ignoring ASCII letter case: insertions, deletions,
// substitutions, and swaps of two neighbouring letters ("exprot").
std::size_t EditDistance(std::string_view a, std::string_view b);

// The name nearest to word, when it is near enough to be a slip (one edit
// for a short word, two for one of five letters or more); the first of
// equally near names.
std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names);

}  // namespace savedata
