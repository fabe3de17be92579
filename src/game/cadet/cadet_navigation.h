#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
struct CadetMenuSubstateColumns {
    int TypeIndex = -1; // the tab's key in the tab controller and its state type
};
/// The tabs of the character screen.
STRING_ENUM_WITH(CadetMenuSubstateTypeEnum, CadetMenuSubstateColumns,
    (Error, "Error", -1), (Stats, "Stats", 0), (AnimaGear, "AnimaGear", 1), (Skills, "Skills", 2), (Bond, "Bond", 3),
    (Profile, "Profile", 4), (Enhancement, "Enhancement", 5));

struct CadetMenuSubmenuColumns {
    CadetMenuSubstateTypeEnum State; // the tab it lives on
    bool IsChildState = false;       // a panel inside that tab
};
/// The places inside the character screen that a navigation can ask for.
STRING_ENUM_WITH(CadetMenuSubmenuEnum, CadetMenuSubmenuColumns,
    (Stats, "Stats", CadetMenuSubstateTypeEnum::Stats, false),
    (StatsLevelUp, "LevelUp", CadetMenuSubstateTypeEnum::Stats, true),
    (StatsAdvance, "Advance", CadetMenuSubstateTypeEnum::Stats, true),
    (StatsLimitBreak, "LimitBreak", CadetMenuSubstateTypeEnum::Stats, true),
    (Gear, "Element", CadetMenuSubstateTypeEnum::AnimaGear, false),
    (GearOffensive, "GearOffensive", CadetMenuSubstateTypeEnum::AnimaGear, true),
    (GearDefensive, "GearDefensive", CadetMenuSubstateTypeEnum::AnimaGear, true),
    (GearUtility, "GearUtility", CadetMenuSubstateTypeEnum::AnimaGear, true),
    (Skill, "Skill", CadetMenuSubstateTypeEnum::Skills, false),
    (SkillFlash, "SkillFlash", CadetMenuSubstateTypeEnum::Skills, true),
    (SkillCross, "SkillCross", CadetMenuSubstateTypeEnum::Skills, true),
    (SkillMachina, "SkillMachina", CadetMenuSubstateTypeEnum::Skills, true),
    (SkillPassive, "SkillPassive", CadetMenuSubstateTypeEnum::Skills, true),
    (SkillMastery, "SkillMastery", CadetMenuSubstateTypeEnum::Skills, true),
    (Bond, "Bond", CadetMenuSubstateTypeEnum::Bond, false),
    (Profile, "Profile", CadetMenuSubstateTypeEnum::Profile, false),
    (Enhancement, "Enhancement", CadetMenuSubstateTypeEnum::Enhancement, false));
// clang-format on

/// What other screens hand to the character screen, under the key "CadetMenuState" of a navigation's data.
struct NavigationToCadetStateModel {
    /// An owned character to select; may be empty.
    std::string SelectedCharacterId;
    /// A place to open; may be empty.
    CadetMenuSubmenuEnum Submenu;
    /// The tab to open when no place is given; may be empty.
    CadetMenuSubstateTypeEnum Substate;
};

} // namespace pellinor
