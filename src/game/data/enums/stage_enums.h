#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// clang-format off
/// A further way for a battle to end.
STRING_ENUM(StageEndConditionNameEnum, (None, "none"), (EnemyHPEqualOrLessThan, "enemy_hp_equal_or_less_than"));

struct ModifierGroupColumns {
    static constexpr int DEFAULT_SORT_ORDER = 99;

    std::string_view GroupLocalizationKey = {};
    int SortOrder = DEFAULT_SORT_ORDER;
};
/// The heading under which the menus list a gameplay modifier.
STRING_ENUM_WITH(ModifierGroupEnum, ModifierGroupColumns,
    (None),
    (ElementDamageUp30, "ElementDamageUp30", "blitz/modifier/group/element-damage-up-30", 1),
    (ElementDamageUp15, "ElementDamageUp15", "blitz/modifier/group/element-damage-up-15", 2),
    (RoleDamageUp30, "RoleDamageUp30", "blitz/modifier/group/role-damage-up-30", 3),
    (RoleDamageUp15, "RoleDamageUp15", "blitz/modifier/group/role-damage-up-15", 4),
    (CharacterDamageUp30, "CharacterDamageUp30", "towers/modifier/group/character-damage-up-30", 5),
    (CharacterDamageUp20, "CharacterDamageUp20", "towers/modifier/group/character-damage-up-20", 6));
// clang-format on

} // namespace pellinor
