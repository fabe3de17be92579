/*
 * Lists the uses that sprites are put to and gives the atlas for each. An atlas name is not
 * unique: five members share Character_Icon_Diamond_Atlas and two share GenericUI_Atlas, so a
 * member cannot be found from its atlas alone. A member's string can differ from its identifier
 * too, as ItemTierBackgroundAtlas has "ItemIconAtlas".
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// What a row carries beyond the member and its string.
struct SpriteAtlasColumns {
    // A view that owns no text; the rows fill it from literals, which last as long as the program.
    std::string_view AtlasName;
};

/// The sprite atlases by what they are used for. Several members name the same atlas.
// clang-format off
STRING_ENUM_WITH(UISpriteAtlasEnum, SpriteAtlasColumns,
    (RoleIconAtlas, "RoleIconAtlas", "Character_Icon_Diamond_Atlas"),
    (ElementAtlas, "ElementAtlas", "Character_Icon_Diamond_Atlas"),
    (StatsIconAtlas, "StatsIconAtlas", "StatsIcon_Atlas"),
    (StatEffectIconAtlas, "StatEffectIconAtlas", "StatusEffectIcon_Atlas"),
    (AlchemyAtlas, "AlchemyAtlas", "AlchemyUI_Atlas"),
    (ItemTierBackgroundAtlas, "ItemIconAtlas", "ItemsIcon_Atlas"),
    (HangoutAtlas, "HangoutAtlas", "HangoutUI_Atlas"),
    (CharacterProfileAtlas, "CharacterProfileAtlas", "Character_Profile_Atlas"),
    (InboxAtlas, "InboxAtlas", "InboxUI_Atlas"),
    (UIGenericAtlas, "UIGenericAtlas", "GenericUI_Atlas"),
    (CharacterRarityStarAtlas, "CharacterRarityStarAtlas", "Character_Icon_Diamond_Atlas"),
    (FriendAtlas, "FriendAtlas", "FriendUI_Atlas"),
    (SpecialEventAtlas, "SpecialEventAtlas", "Banner_ArtBG_SpecialEvent_Atlas"),
    (EventUIAtlas, "EventUIAtlas", "EventUI_Atlas"),
    (RecruitRoleIconAtlas, "RecruitRoleIconAtlas", "Recruitment_Role_Atlas"),
    (CharacterRarityBGAtlas, "CharacterRarityBGAtlas", "Character_Icon_Diamond_Atlas"),
    (CharacterRarityAtlas, "CharacterRarityAtlas", "Character_Icon_Diamond_Atlas"),
    (GameplayRoleIconAtlas, "GameplayRoleIconAtlas", "Character_Role_Atlas"),
    (GameplayElementAtlas, "GameplayElementAtlas", "Character_Elemental_Atlas"),
    (GameplayCharacterRarityBGAtlas, "GameplayCharacterRarityBGAtlas", "GenericUI_Atlas"),
    (GameplayCharacterRarityAtlas, "GameplayCharacterRarityAtlas", "Gameplay_UI_Atlas_2"));
// clang-format on

} // namespace pellinor
