#pragma once
// The main window's tables, as data: which panel control shows which value of
// a player, which push buttons are skinned and which labels are coloured.
// What a value is (its range, how it is shown, its colour bands) is the
// catalogue's (savedata/value_catalogue.h); these tables only place each
// value in its control. Showing a player, switching edit mode and building a
// commit are loops over the bindings made from PanelTables; no code names a
// panel control of its own.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/ui/color.h"
#include "platform/ui/control_kind.h"
#include "resources/control_ids.h"
#include "savedata/attributes.h"

namespace editor {

// A dialog control bound to an attribute index; a table ends with control id 0.
struct ControlAttr {
    std::uint16_t controlId = 0;
    std::uint16_t attributeIndex = 0;
};

inline constexpr std::size_t kStatEditCount = 26;
inline constexpr std::size_t kBasicComboCount = 5;
inline constexpr std::size_t kTrainingComboCount = 8;
inline constexpr std::size_t kPositionCheckCount = 12;
inline constexpr std::size_t kStyleCardCheckCount = 19;
inline constexpr std::size_t kSkillCardCheckCount = 23;
inline constexpr std::size_t kCardCheckCount = kStyleCardCheckCount + kSkillCardCheckCount;

template <std::size_t N>
using ControlTable = std::array<ControlAttr, N + 1>;  // N rows and the end marker

extern const ControlTable<kStatEditCount> StatEdits;
extern const ControlTable<kBasicComboCount> BasicCombos;
extern const ControlTable<kTrainingComboCount> TrainingCombos;
extern const ControlTable<kPositionCheckCount> PositionChecks;
extern const ControlTable<kStyleCardCheckCount> StyleCardChecks;
extern const ControlTable<kSkillCardCheckCount> SkillCardChecks;
// The two basic values with controls of their own: the age box and the
// will-retire check box.
extern const ControlTable<1> AgeEdits;
extern const ControlTable<1> WillRetireChecks;

// One control table of the panel: the attribute group its indexes address and
// the kind of control every row names (an edit field holding a number, a
// drop-down list whose item index is the value, or a check box for a flag).
struct PanelTable {
    savedata::AttributeGroup group;
    platform::ui::ControlKind kind;
    const ControlAttr* controls;  // ended by control id 0
};

// In the order a commit's steps run: age, will retire, the other basics,
// stats, positions, playing-style cards, skill cards, training. Every value
// of the catalogue has exactly one control here (checked at compile time).
inline constexpr std::size_t kPanelTableCount = 8;
extern const std::array<PanelTable, kPanelTableCount> PanelTables;

// Basics 0, an edit field, and basics 6, a check box: the two basics that are
// not drop-down lists.
inline constexpr std::uint16_t kAgeControl = resources::ids::kAge;
inline constexpr std::uint16_t kWillRetireControl = resources::ids::kWillRetire;

// The push buttons that become gradient buttons, in binding order.
inline constexpr std::size_t kSkinnedButtonCount = 12;
extern const std::array<std::uint16_t, kSkinnedButtonCount> SkinnedButtons;

// The labels that become coloured labels, with their text colours, in
// binding order; ended by control id 0.
struct PositionLabel {
    std::uint16_t controlId = 0;
    COLORREF color = 0;
};
inline constexpr std::size_t kPositionLabelCount = 12;
extern const std::array<PositionLabel, kPositionLabelCount + 1> PositionLabels;

}  // namespace editor
