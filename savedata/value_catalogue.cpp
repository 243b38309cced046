/*
 * Turns stored player values into the text and numbers a person reads, and reads them back, with
 * the ValueRow argument deciding the form. The compile-time checks come first: they hold the
 * catalogue against the attribute groups and the codec's field table, so a missing, doubled or
 * badly sized row stops the build. The run-time functions rely on them when they take a name's
 * position as its stored value. Showing goes through AppendShownText. Reading enters at
 * ParseShown, which matches names itself and passes numbers to ParseShownNumber for the range
 * check, and refusals quote ShownRange. No state is kept between calls.
 */
#include "savedata/value_catalogue.h"

#include <charconv>
#include <system_error>

#include "savedata/player_fields.h"

namespace savedata {

namespace {

// Every value of every group has exactly one row, and no row names anything else.
constexpr bool NamesEveryValueOnce() {
    // The loops alone would miss a row whose index lies past its group's end, since no pair they
    // try matches it. Such a row makes the table longer than the sum of the group sizes, which the
    // last comparison catches.
    std::size_t total = 0;
    for (const AttributeGroupInfo& info : kAttributeGroups) {
        for (std::size_t i = 0; i < info.size; ++i) {
            std::size_t rows = 0;
            for (const ValueRow& row : kValueCatalogue) {
                rows += row.group == info.group && row.index == i ? 1 : 0;
            }
            if (rows != 1) {
                return false;
            }
        }
        total += info.size;
    }
    return total == kValueCatalogue.size();
}
static_assert(NamesEveryValueOnce());

// The key lookup returns the first match, so a repeated key would leave the later row out of
// reach.
constexpr bool KeysAreUnique() {
    for (std::size_t a = 0; a < kValueCatalogue.size(); ++a) {
        for (std::size_t b = a + 1; b < kValueCatalogue.size(); ++b) {
            if (kValueCatalogue[a].key == kValueCatalogue[b].key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(KeysAreUnique());

// The bits the codec's table gives a value, all its rows together.
constexpr std::size_t FieldBits(const ValueRow& row) {
    // Training levels share one width constant, so they never reach the table scan.
    if (row.group == AttributeGroup::kTraining) {
        return player::kTrainingLevelBits;
    }
    // A sum of zero means that no table row holds the value; FitsTheCodecsFields refuses that.
    std::size_t bits = 0;
    for (const player::FieldRow& field : player::kFieldTable) {
        if (field.group == row.group && field.index == row.index) {
            bits += field.width;
        }
    }
    return bits;
}

// Gives the first table row of a value, from which the caller takes the field's kind; on null the
// caller falls back to kBits.
constexpr const player::FieldRow* FirstField(const ValueRow& row) {
    for (const player::FieldRow& field : player::kFieldTable) {
        if (field.group == row.group && field.index == row.index) {
            return &field;
        }
    }
    return nullptr;
}

// Every stored value of a row's range fits the bits the codec gives it, in
// the field's own coding: flags are flags, the injury's grades and the
// attack level's words are those kinds of field, and each named form has a
// name for every value of its range.
constexpr bool FitsTheCodecsFields() {
    for (const ValueRow& row : kValueCatalogue) {
        const std::size_t bits = FieldBits(row);
        const player::FieldRow* field = FirstField(row);
        const auto kind = field != nullptr ? field->kind : player::FieldKind::kBits;
        // The attack level's 0 is taken by "none", so its stored values move up by one: a high of
        // 2 counts as 3, which still fits two bits.
        const int high = row.domain.high + (kind == player::FieldKind::kAttackLevel ? 1 : 0);
        // A rating's high of 7 needs three bits, as 7 is below 8; with two bits the limit would be
        // 4 and the build would stop.
        if (bits == 0 || row.domain.low < 0 || high >= (1 << bits)) {
            return false;
        }
        const bool flagField =
            kind == player::FieldKind::kFlag || kind == player::FieldKind::kFlagPair;
        // The comparison works both ways: a flag field with a high of 1 must be shown as a flag,
        // and nothing else may be.
        if ((row.form == ShownForm::kFlag) != (flagField && row.domain.high == 1)) {
            return false;
        }
        if ((row.form == ShownForm::kLetters) != (kind == player::FieldKind::kInjury)) {
            return false;
        }
        if ((row.form == ShownForm::kWords) != (kind == player::FieldKind::kAttackLevel) ||
            row.domain.allowsNone != (kind == player::FieldKind::kAttackLevel)) {
            return false;
        }
        const bool named = row.form == ShownForm::kLetters || row.form == ShownForm::kWords;
        // Names are indexed by stored value from 0, so a high of 2 calls for exactly three names
        // and a low of 0.
        const auto values = static_cast<std::size_t>(row.domain.high) + 1;
        if (named != !row.names.empty() ||
            (named && (row.domain.low != 0 || row.names.size() != values))) {
            return false;
        }
    }
    return true;
}
static_assert(FitsTheCodecsFields());

// The age is the one value the model clamps (Encode keeps it within 15-46).
static_assert(FindValue(AttributeGroup::kBasics, player::kBasicAge)->clamped &&
              FindValue(AttributeGroup::kBasics, player::kBasicAge)->domain.low ==
                  player::kAgeMin &&
              FindValue(AttributeGroup::kBasics, player::kBasicAge)->domain.high ==
                  player::kAgeMax);

void AppendNumber(std::string& out, long long value) {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room and its error code is not read. No terminator is written, hence the append up to the
    // returned end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Only A to Z are folded, whatever the locale; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsNamed(const ValueRow& row) {
    return row.form == ShownForm::kLetters || row.form == ShownForm::kWords;
}

ParsedValue Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

}  // namespace

void AppendShownText(std::string& out, const ValueRow& row, std::uint8_t stored) {
    switch (row.form) {
        case ShownForm::kFlag:
            out += stored != 0 ? '1' : '0';
            return;
        case ShownForm::kLetters:
        case ShownForm::kWords:
            // A file may hold a number past the last name, such as an injury of 3, so the index is
            // checked first and such a value falls through to the plain number below.
            if (stored < row.names.size()) {
                out += row.names[stored];
                return;
            }
            if (row.domain.allowsNone && stored == player::kAttackLevelNone) {
                out += kNoneText;
                return;
            }
            break;
        case ShownForm::kNumber:
            // The sum is wider than a byte, so a stored 255 with an offset of 1 shows as 256 and
            // does not wrap to 0.
            return AppendNumber(out, static_cast<long long>(stored) + row.offset);
    }
    AppendNumber(out, stored);
}

std::string ShownText(const ValueRow& row, std::uint8_t stored) {
    std::string text;
    AppendShownText(text, row, stored);
    return text;
}

// Named forms give no number even for a stored value without a name, although AppendShownText
// prints that one as digits.
std::optional<int> ShownNumber(const ValueRow& row, std::uint8_t stored) {
    switch (row.form) {
        case ShownForm::kFlag:
            return stored != 0 ? 1 : 0;
        case ShownForm::kNumber:
            return stored + row.offset;
        case ShownForm::kLetters:
        case ShownForm::kWords:
            break;
    }
    return std::nullopt;
}

std::string ShownRange(const ValueRow& row) {
    std::string out;
    switch (row.form) {
        case ShownForm::kFlag:
            return "0 or 1";
        case ShownForm::kNumber:
            AppendNumber(out, row.domain.low + row.offset);
            out += " to ";
            AppendNumber(out, row.domain.high + row.offset);
            return out;
        case ShownForm::kLetters:
        case ShownForm::kWords:
            break;
    }
    // "none" counts as one more item after the names, so the attack level has four and the " or "
    // falls before the last.
    const std::size_t count = row.names.size() + (row.domain.allowsNone ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out += i + 1 == count ? " or " : ", ";
        }
        out += i < row.names.size() ? row.names[i] : kNoneText;
    }
    return out;
}

ParsedValue ParseShownNumber(const ValueRow& row, long long shown) {
    if (IsNamed(row)) {
        std::string given;
        AppendNumber(given, shown);
        return Refuse(given + " is not one of " + ShownRange(row));
    }
    // The range is checked on the stored side before the cast to a byte. With an offset of 1, a
    // shown 9 becomes 8 and fails against a high of 7; a 256 given for a flag is refused here and
    // not cut to 0.
    const long long stored = shown - row.offset;
    if (stored < row.domain.low || stored > row.domain.high) {
        std::string given;
        AppendNumber(given, shown);
        return Refuse(given + " is out of range (" + ShownRange(row) + ")");
    }
    return {static_cast<std::uint8_t>(stored), {}};
}

ParsedValue ParseShown(const ValueRow& row, std::string_view text) {
    if (IsNamed(row)) {
        for (std::size_t i = 0; i < row.names.size(); ++i) {
            if (SameLetters(text, row.names[i])) {
                return {static_cast<std::uint8_t>(i), {}};
            }
        }
        if (row.domain.allowsNone && SameLetters(text, kNoneText)) {
            return {player::kAttackLevelNone, {}};
        }
        return Refuse(Quoted(text) + " is not one of " + ShownRange(row));
    }
    long long shown = 0;
    const char* const end = text.data() + text.size();
    const auto [at, fault] = std::from_chars(text.data(), end, shown);
    // Leftover characters are refused before overflow is looked at, so "8 " and "+8" are not whole
    // numbers, while a string of digits too long for a long long goes on to the out-of-range
    // message.
    if (text.empty() || at != end || fault == std::errc::invalid_argument) {
        return Refuse(Quoted(text) + " is not a whole number");
    }
    if (fault == std::errc::result_out_of_range) {
        // Quotes the text as given, because an overflow leaves shown at 0.
        return Refuse(std::string(text) + " is out of range (" + ShownRange(row) + ")");
    }
    return ParseShownNumber(row, shown);
}

}  // namespace savedata
