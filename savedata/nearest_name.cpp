/*
 * Measures how many typing slips separate two words, and uses that to pick the closest of a list
 * of names, or none when all are too far away.
 */
#include "savedata/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace savedata {
namespace {

char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

// Each cell is the cost of turning the first i letters of a into the first j of b. "exprot"
// against "export" costs 1: at i = j = 5 the swap takes before[3] + 1 = 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Optimal string alignment: three rows of the classic table suffice.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1])) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        // Rotates the rows without copying: the finished row becomes previous, and the oldest is
        // overwritten next.
        before.swap(previous);
        previous.swap(row);
    }
    return previous[b.size()];
}

std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names) {
    const std::size_t nearEnough = word.size() >= 5 ? 2 : 1;
    std::optional<std::string> nearest;
    // One past the limit, so the strict comparison below both enforces the limit and keeps the
    // earliest of equals.
    std::size_t best = nearEnough + 1;
    for (const auto& name : names) {
        const std::size_t distance = EditDistance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

}  // namespace savedata
