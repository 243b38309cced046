/*
 * Compares players before and after a run of commits and reports the differences. The constructor
 * must run before the commits are applied, as it copies each named player's view and gathers what
 * was asked of him. Compare then rebuilds the index, works out which rename each name record ended
 * with, and has ComparePlayer go through the roster columns, with CompareName judging the name.
 * The findings collect in changes_ and three counters, which Print turns into text.
 */
#include "cli/commit_report.h"

#include <ostream>
#include <unordered_map>

#include "cli/roster_columns.h"
#include "cli/terminal_text.h"
#include "platform/text.h"
#include "savedata/edit_layout.h"
#include "savedata/player_record_layout.h"

namespace cli {
namespace {

namespace player = savedata::player;
using savedata::AttributeGroup;

// Why the save model stores a value other than the one it was given; one
// row per normalisation the encode makes. (A name's reasons are
// CompareName's.)
std::string NormalisationNote(const RosterColumn& column) {
    // Needs a column that has a value row, so ComparePlayer calls it for value columns only. The
    // note is chosen by field, not by what happened to the value; the caller drops it when the
    // value was stored as asked.
    const savedata::ValueRow& value = *column.value;
    switch (value.group) {
        case AttributeGroup::kStyleCards:
        case AttributeGroup::kSkillCards:
            return "(card limit)";
        case AttributeGroup::kBasics:
            if (value.index == player::kBasicAge) {
                return "(age kept within " + std::to_string(player::kAgeMin) + "-" +
                       std::to_string(player::kAgeMax) + ")";
            }
            if (value.index == player::kBasicInjury) {
                return "(injury 3 is stored as " + savedata::ShownText(value, 0) + ")";
            }
            break;
        case AttributeGroup::kTraining:
            if (value.index == player::kTrainingGoalkeeper) {
                return "(no Goalkeeper level without the GK position)";
            }
            break;
        default:
            break;
    }
    return "(as the save stores it)";
}

const RosterColumn& NameColumn() {
    // The look-up runs once, on first use. Its result is dereferenced unchecked, so the roster
    // table must keep a column called "name".
    static const RosterColumn& name = *FindRosterColumn("name");
    return name;
}

// The row holds a pointer to the view, so the view must outlive the row; the name is converted
// into the row's own string.
RosterRow RowOf(std::uint16_t index, const CPlayerView& view) {
    RosterRow row;
    row.index = index;
    row.view = &view;
    row.name = platform::Utf16ToUtf8(view.GetName());
    return row;
}

}  // namespace

CommitReport::CommitReport(const CSaveData& data, const std::vector<Commit>& commits) {
    // Maps a player index to his position in players_, so several commits for one player merge
    // into one entry.
    std::unordered_map<std::uint16_t, std::size_t> at;
    for (const auto& commit : commits) {
        for (const auto index : commit.players) {
            const CPlayerView* view = data.GetPlayerView(index);
            if (view == nullptr) {
                continue;
            }
            // players_.size() is the position a new entry is about to get. Commits naming 7, 9 and
            // 7 again give positions 0 and 1, and the third emplace finds position 0.
            auto [found, fresh] = at.emplace(index, players_.size());
            if (fresh) {
                players_.push_back({index, *view, {}});
            }
            // Taken only after the push_back above, which may move the vector's elements and would
            // leave an earlier reference dangling.
            Asked& asked = players_[found->second].asked;
            for (const auto& s : commit.settings) {
                asked.values[{static_cast<int>(s.group), s.index}] = s.value;
            }
            if (commit.name) {
                // This points into the caller's commit, so the commits must stay alive and unmoved
                // until Compare has run.
                asked.name = &*commit.name;
                renamed_.push_back(index);
            }
        }
    }
}

void CommitReport::Compare(CSaveData& data) {
    if (players_.empty()) {
        return;
    }
    data.RebuildIndex();
    // Walks the renames in commit order, so a later one replaces an earlier one. If players 4 and
    // then 9 rename the same record, it maps to 9, and CompareName reports 4's rename as
    // overwritten.
    for (const auto index : renamed_) {
        if (const CPlayerView* view = data.GetPlayerView(index);
            view && view->NameRecordAddress()) {
            lastRenameOfRecord_[view->NameRecordAddress()] = index;
        }
    }
    for (const auto& p : players_) {
        if (const CPlayerView* after = data.GetPlayerView(p.index)) {
            ComparePlayer(p, *after);
        }
    }
}

// A rename through one player shows in every player of his name record,
// and of two renames of one record the later is the one stored.
CommitReport::NameOutcome CommitReport::CompareName(const Player& p,
                                                    const CPlayerView& after) const {
    // The defaults mean "not asked, stored as asked", which is what the early return below relies
    // on.
    NameOutcome outcome;
    const auto last = lastRenameOfRecord_.find(after.NameRecordAddress());
    const bool renamedByOther = last != lastRenameOfRecord_.end() && last->second != p.index;
    const std::string other = renamedByOther ? std::to_string(last->second) : std::string();
    if (p.asked.name == nullptr) {
        outcome.note = renamedByOther ? "(shares its name record with " + other + ")"
                                      : "(as the save stores it)";
        return outcome;
    }
    outcome.asked = true;
    outcome.askedText = ShownCell(NameColumn(), EchoText(platform::Utf16ToUtf8(*p.asked.name)));
    // Tested before the text comparison: when another player's rename won, a mismatch comes from
    // that rename and not from the field's size.
    if (renamedByOther) {
        outcome.stored = false;
        outcome.overwritten = true;
        outcome.note =
            "(overwritten by the later rename of " + other + ", which shares its name record)";
    } else if (*p.asked.name != after.GetName()) {
        outcome.stored = false;
        outcome.note = "(cut to the " + std::to_string(savedata::edit::kPlayerNameSize) +
                       " bytes a name holds)";
    }
    return outcome;
}

void CommitReport::ComparePlayer(const Player& p, const CPlayerView& after) {
    // Both rows point at views owned elsewhere, p.before and after, which outlive this call.
    const RosterRow rowBefore = RowOf(p.index, p.before), rowAfter = RowOf(p.index, after);
    bool changed = false;
    for (const auto& column : RosterColumns()) {
        const bool isName = column.kind == ColumnKind::kName;
        if (!isName && column.kind != ColumnKind::kValue) {
            continue;
        }
        // What was asked, whether the files hold it, and why not.
        bool wasAsked = false, storedAsAsked = true, overwritten = false;
        std::string askedText, note;
        if (isName) {
            NameOutcome name = CompareName(p, after);
            wasAsked = name.asked;
            storedAsAsked = name.stored;
            askedText = std::move(name.askedText);
            note = std::move(name.note);
            overwritten = name.overwritten;
        } else {
            const savedata::ValueRow& value = *column.value;
            const auto found = p.asked.values.find({static_cast<int>(value.group), value.index});
            if (found != p.asked.values.end()) {
                wasAsked = true;
                // Compares the raw stored value with the raw value asked for; the texts are only
                // for display.
                storedAsAsked = StoredValue(column, after) == found->second;
                askedText = savedata::ShownText(value, found->second);
            }
            note = NormalisationNote(column);
        }
        // A note explains a departure from the request. A column nobody asked about keeps its
        // note, since a difference there was made by the model itself.
        if (wasAsked && storedAsAsked) {
            note.clear();
        }
        auto before = ShownCell(column, CellText(column, rowBefore));
        auto now = ShownCell(column, CellText(column, rowAfter));
        const bool differs = before != now;
        // A value the model normalised is a change as stored; one asked for
        // and not stored at all (left as it was, or overwritten) is counted
        // as not stored.
        const bool unstored = wasAsked && !storedAsAsked && (!differs || overwritten);
        // Say age 50 is asked for and 46 is stored. A player who was 30 has changed, so the line
        // shows the new age with the note and counts as a change. One who was already 46 has not,
        // so the line says he stays as he was, not 50, and counts as not stored.
        if (!differs && !unstored) {
            continue;
        }
        changes_.push_back({p.index, rowBefore.name, column.name, std::move(before), std::move(now),
                            note, differs, unstored ? askedText : std::string()});
        if (differs) {
            ++changeCount_;
            changed = true;
        }
        // Not an else: an overwritten rename whose name changed all the same counts in both
        // totals.
        if (unstored) {
            ++notStored_;
        }
    }
    // Counts the player once, however many of his columns differ.
    if (changed) {
        ++playersChanged_;
    }
}

void CommitReport::Print(std::ostream& out) const {
    for (const auto& c : changes_) {
        out << c.index << " (" << TerminalText(ShownCell(NameColumn(), c.playerName))
            << "): " << c.column << ' ';
        if (c.changed) {
            out << TerminalText(c.before) << " -> " << TerminalText(c.after);
        } else {
            // Reached only for a value asked for and not stored, as an unchanged column is
            // otherwise never recorded.
            out << "stays " << TerminalText(c.before);
        }
        if (!c.unstored.empty()) {
            out << ", not " << c.unstored;
        }
        if (!c.note.empty()) {
            out << ' ' << c.note;
        }
        out << '\n';
    }
    out << changeCount_ << " change(s) to " << playersChanged_ << " player(s)";
    if (notStored_ > 0) {
        out << "; " << notStored_ << " value(s) asked for not stored";
    }
    out << '\n';
}

}  // namespace cli
