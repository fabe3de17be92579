#pragma once

#include "game/backend/enums/action_class_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
STRING_ENUM(ActionRangeTypeEnum, (None, "none"), (Melee, "melee"), (Range, "range"));

struct ActionAOETypeColumns {
    std::string_view AOEAreaAssetPath;
};
/// The shape of a splash.
STRING_ENUM_WITH(ActionAOETypeEnum, ActionAOETypeColumns, (NONE), (Circle, "Circle", "CylinderAOEArea"));

/// Where a summon's stats come from.
STRING_ENUM(StatReferenceTypeEnum, (None, "none"), (Owner, "owner"), (Base, "base"));
/// What an enemy does when a phase starts or its hyper gauge is spent.
STRING_ENUM(CharacterActionEnum, (None), (Ultimate), (PhaseSkill));

/// Where an action's candidate targets come from.
STRING_ENUM(TargetGroupEnum,
    (None, "none"), (BaseAction, "base_action"), (BaseActionPlus, "base_action_plus"), (Inherit, "inherit"),
    (InheritAction, "inherit_action"), (Partner, "partner"), (Partnership, "partnership"), (All, "all"));

struct TargetGroupFilterColumns {
    bool IsTargetSelf;
    bool IsTargetFriendly;
    bool IsTargetOpposing;
    bool IsTargetPartner;
};
/// Which sides may be targeted.
STRING_ENUM_WITH(TargetGroupFilterEnum, TargetGroupFilterColumns,
    (None, "none", false, false, false, false),
    (Self, "self", true, false, false, false),
    (Friendly, "friendly", false, true, false, false),
    (Opposing, "opposing", false, false, true, false),
    (FriendlyAndSelf, "friendly_and_self", true, true, false, false),
    (OpposingAndSelf, "opposing_and_self", true, false, true, false),
    (FriendlyAndOpposing, "friendly_and_opposing", false, true, true, false),
    (Partner, "partner", false, false, false, true),
    (PartnerAndSelf, "partner_and_self", true, false, false, true),
    (All, "all", true, true, true, true));

/// How targets are picked from the candidates.
STRING_ENUM(TargetConditionEnum,
    (None, "none"), (Random, "random"), (Self, "self"), (UserDistance, "user_distance"),
    (StageDistance, "stage_distance"), (Stat, "stat"), (StatusEffectId, "status_effect_id"), (Role, "role"),
    (Element, "element"), (CharacterId, "character_id"));
STRING_ENUM(ConditionOperationEnum,
    (None, "none"), (Highest, "highest"), (Lowest, "lowest"), (Morethan, "morethan"), (Lessthan, "lessthan"),
    (EqualsTo, "equals"), (AtMost, "at_most"), (AtLeast, "at_least"));

struct SkillTargetingTypeColumns {
    bool IsAreaEffect;
    bool CanAimOutsideRange;
    bool IsNeedIndicator;
};
/// The shape of an aimed skill.
STRING_ENUM_WITH(SkillTargetingTypeEnum, SkillTargetingTypeColumns,
    (NONE, "NONE", false, false, false),
    (SingleTarget, "SingleTarget", false, true, true),
    (Line, "Line", true, false, true),
    (Circle, "Circle", true, true, true),
    (FanShaped, "FanShaped", true, false, true),
    (All, "All", false, true, false));

/// Where automatic use places its aim.
STRING_ENUM(AutoSkillTargetTypeEnum, (Character, "character"), (Area, "area"), (Forward, "forward"));
STRING_ENUM(SkillAutoTriggerConditionEnum,
    (UserInCombat, "user_in_combat"), (EnemyInAttackRange, "enemy_in_attack_range"),
    (AllyHPLowerThanPercent, "ally_hp_lower_than_percent"), (UserNotMoving, "user_not_moving"),
    (TargetNotMoving, "target_not_moving"));
// clang-format on

} // namespace pellinor
