/*
 * Builds the help text for the edits file as one string, mixing fixed prose with keys, ranges and
 * limits read from the catalogue, the layout constants and JsonLimits, so a change to one of those
 * reaches the help without touching the prose. EditsFormatHelp sets the order: the named keys, the
 * raw groups, then the read limits, each appended to the same string. Long lists go through Lines,
 * which wraps them and writes its last line when destroyed, so a Lines object must end before more
 * text is appended.
 */
#include "cli/edits_help.h"

#include <string_view>

#include "cli/bounded_json.h"
#include "savedata/edit_layout.h"
#include "savedata/value_catalogue.h"

namespace cli {
namespace {

using savedata::ValueRow;

constexpr std::size_t kWidth = 88;

// Words joined by ", " into lines of at most kWidth, each line indented.
class Lines {
  public:
    // out is held by reference and must outlive this object. first heads the first line only and
    // may be wider than indent; the lines after a wrap start with indent spaces.
    Lines(std::string& out, std::string_view first, std::size_t indent)
        : out_(out), indent_(indent) {
        line_ = first;
    }
    void Add(const std::string& item) {
        // A line is opening while it holds no item: it is the heading, which ends in a space, or
        // the bare indent after a wrap. Its item goes in with no comma and no width check, so an
        // item too long for a line is still written whole.
        const bool opening = line_.size() <= indent_ || line_.back() == ' ';
        // The 2 stands for the ", " before the item: a line of 80 takes an item of 6, giving 88,
        // and wraps before an item of 7.
        if (!opening && line_.size() + 2 + item.size() > kWidth) {
            out_ += line_ + ",\n";
            line_.assign(indent_, ' ');
        } else if (!opening) {
            line_ += ", ";
        }
        line_ += item;
    }
    ~Lines() { out_ += line_ + "\n"; }

  private:
    std::string& out_;
    std::string line_;
    std::size_t indent_;
};

bool IsNamedForm(const ValueRow& row) {
    return row.form == savedata::ShownForm::kLetters || row.form == savedata::ShownForm::kWords;
}

// The values by key, runs of rows that take the same shown values on one
// entry: "1 to 8: weak_foot_accuracy, weak_foot_frequency, form".
void AppendNamedKeys(std::string& out) {
    const auto& rows = savedata::kValueCatalogue;
    for (std::size_t from = 0; from < rows.size();) {
        const std::string range = savedata::ShownRange(rows[from]);
        std::size_t to = from + 1;
        // The group is compared too, so equal ranges in neighbouring groups stay separate entries.
        // Rows join only while adjacent: a range that comes back later in the catalogue starts a
        // new entry.
        while (to < rows.size() && rows[to].group == rows[from].group &&
               savedata::ShownRange(rows[to]) == range) {
            ++to;
        }
        const std::string kind = IsNamedForm(rows[from]) ? " (a string)" : "";
        if (to - from == 1) {
            out += "  " + std::string(rows[from].key) + ": " + range + kind + "\n";
        } else {
            Lines lines(out, "  " + range + ": ", 4);
            for (std::size_t i = from; i < to; ++i) {
                lines.Add(std::string(rows[i].key));
            }
        }
        // to is at least from + 1, so the loop moves on even when no row joined the first.
        from = to;
    }
}

// A value's stored values where they differ from what is shown:
// "0 C, 1 B, 2 A", "0 to 7".
std::string StoredRange(const ValueRow& row) {
    if (IsNamedForm(row)) {
        std::string text;
        // A name's position in names is its stored value, which is why i is printed before it.
        for (std::size_t i = 0; i < row.names.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(i) + " " + std::string(row.names[i]);
        }
        // The none value has a stored number of its own and is not taken from names, so it is
        // added after them.
        if (row.domain.allowsNone) {
            text += ", " + std::to_string(savedata::player::kAttackLevelNone) + " " +
                    std::string(savedata::kNoneText);
        }
        return text;
    }
    return std::to_string(row.domain.low) + " to " + std::to_string(row.domain.high);
}

// The raw form: each group's indexes with the window's labels, and the
// stored range of a value that is shown otherwise.
void AppendRawGroups(std::string& out) {
    for (const auto& info : savedata::kAttributeGroups) {
        Lines lines(out, "  " + std::string(info.name) + ": ", 4);
        for (std::size_t i = 0; i < info.size; ++i) {
            // Dereferenced unchecked: the catalogue must hold a row for each index below info.size
            // in each group.
            const ValueRow& row = *savedata::FindValue(info.group, i);
            std::string item = std::to_string(i) + " " + std::string(row.label);
            // A plain number without an offset is stored as shown, so its range is left out. Form
            // 8 is stored as 7, so that item carries its stored range.
            if (IsNamedForm(row) || row.offset != 0) {
                item += " (" + StoredRange(row) + ")";
            }
            lines.Add(item);
        }
    }
}

}  // namespace

// Kept in step with README.md's "The edits file"; the keys and ranges are
// the ones ParseEdits accepts.
std::string EditsFormatHelp() {
    std::string text =
        R"(The edits file (EDITS) is a JSON list of commits, applied in order as the editor's
Done applies them:

  [{"players": [12, 13], "set": {"attack": 80, "form": 8, "injury": "B"}},
   {"players": [25], "set": {"name": "New Name", "s05_1_touch_play": 1}}]

"players" is a non-empty list of view indexes (0 to the number of players - 1;
gaffer-cli dump lists them). "set" names values by the roster's column names and
gives them as the window shows them: a number for the values shown as numbers
(form and weak foot 1 to 8), a string for the lettered and worded ones (a number
is refused there):
)";
    AppendNamedKeys(text);
    text +=
        "  name: a string, for exactly one player, who must have a name record of his own.\n"
        "    It may not be empty. A name holds at most " +
        std::to_string(savedata::edit::kPlayerNameSize) +
        " bytes of UTF-8; a longer one is stored\n"
        "    cut after the last whole character that fits, with a warning.\n";
    text += R"(
The raw form gives stored values by group and index, as dump shows them
({"basics": {"4": 7}} is form 8): groups of "index": stored value. The indexes, by the
window's labels, with the stored range where it differs from the shown one:
)";
    AppendRawGroups(text);
    text +=
        "A value may be given once per commit, in either form. Training levels are only for\n"
        "players of the user's club. As in the editor, at most " +
        std::to_string(savedata::kCardLimit) +
        " cards are kept (playing-style\n"
        "and skill cards together) and an age is kept within " +
        std::to_string(savedata::player::kAgeMin) + " to " +
        std::to_string(savedata::player::kAgeMax) + ".";
    // Default-constructed, so the help quotes the default limits; a read given other limits would
    // not match this text.
    const JsonLimits limits;
    // The text so far ends without a newline, after the age range, so this piece starts with one.
    // The raw string below opens with a line break for the same reason.
    text += "\nThe file is read within limits: lists and objects at most " +
            std::to_string(limits.depth) + " deep, at most " + std::to_string(limits.commits) +
            " commits,\n" + std::to_string(limits.playersPerCommit) + " players in a commit, " +
            std::to_string(limits.values) + " values in all and " +
            std::to_string(limits.tokenBytes) + " bytes in a text or a number.";
    text += R"(
Every commit is checked before anything is applied: a bad one is reported with its
number and field, and nothing is written. Both files are then saved as one unit: both
new files are written and checked before either is replaced, so they are either both
the old ones or both the new ones.
)";
    return text;
}

}  // namespace cli
