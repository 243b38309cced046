#pragma once
// Names folded for finding: "nunez" finds "Nuñez", "DVORAK" finds "Dvořák",
// "ｆｅｌｉｘ" finds "Felix". Letter case, accents and width are folded away
// by one table (scripts/make-name-fold-table writes it from the Unicode
// character database) over the Latin, Greek, Cyrillic, kana and full-width
// blocks that players' names are written in; every other character, CJK
// ideographs among them, stands for itself.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace savedata {

// A UTF-16 code unit and what it folds to: one or two units, or none at
// all (a combining mark) when to[0] is 0.
struct NameFoldRow {
    char16_t from;
    std::array<char16_t, 2> to;
};
// Sorted by from; ASCII is not in it (A-Z fold to a-z by themselves).
std::span<const NameFoldRow> NameFoldTable();

// Surrogates, and so every character beyond the Basic Multilingual Plane,
// are kept as they are.
void AppendFolded(std::u16string& out, std::u16string_view text);
std::u16string Folded(std::u16string_view text);

}  // namespace savedata
