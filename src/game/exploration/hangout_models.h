#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// The options of the partner list's sort, in the order the sort control offers them.
struct HangoutCharacterSortingTypeColumns {
    std::string_view OptionTextKey;
};
STRING_ENUM_WITH(HangoutCharacterSortingTypeEnum, HangoutCharacterSortingTypeColumns,
    (BondLevel, "BondLevel", "main-screen/hangout/character-sort/bond-level"),
    (BondType, "BondType", "main-screen/hangout/character-sort/bond-type"),
    (Name, "Name", "main-screen/hangout/character-sort/name"),
    (Element, "Element", "main-screen/hangout/character-sort/element"),
    (Role, "Role", "main-screen/hangout/character-sort/role"));

/// The pictures a balloon can show.
struct EmojiTypeColumns {
    std::string_view SpriteIconName;
};
STRING_ENUM_WITH(EmojiTypeEnum, EmojiTypeColumns, (Exclamation, "Exclamation", "Hangout_Exclamation_Icon"),
    (Ellipsis, "Ellipsis", "Hangout_Ellipsis_Icon"));

/// A candidate partner and its bond to the character met. The XP values are cumulative.
struct HangoutCharacterSelectionNodeInfoModel {
    std::string CharacterId;
    CharacterRoleEnum Role;
    ElementTypeEnum ElementType;
    int BondLevel = 0;
    float BondXP = 0;
    /// The cumulative XP of the next level; 0 at the highest.
    float NextBondLevelXPRequired = 0;
    bool IsMaxLevel = false;
    BondTypeEnum BondType;
};

/// The chosen partner and its bond to the character met. The XP values are inside the current level.
struct HangoutSelectedCharacterInfoModel {
    std::string CharacterId;
    int BondLevel = 0;
    float BondXP = 0;
    /// After one hangout.
    float ExpectedBondXP = 0;
    /// The span of the current level; 0 at the highest.
    float NextBondLevelXPRequired = 0;
    bool IsMaxLevel = false;
    bool IsReachingMaxLevel = false;
    BondTypeEnum BondType;
};

/// The character met in the scene and the line it says.
struct HangoutInteractingCharacterInfoModel {
    std::string CharacterId;
    std::string DialogLocalizationKey;
    CharacterStatusEnum CharacterStatus = CharacterStatusEnum::None;
};

} // namespace pellinor
