#pragma once

#include "game/data/enums/combat_character_enums.h"
#include "game/squad/squad_ui_models.h"

namespace pellinor {

struct CharacterStatInfo;

/// The orders of the character lists; a sort dropdown's option index is its value.
enum class CharacterSortTypeEnum {
    Level = 0,
    Quality = 1,
    Element = 2,
    Role = 3,
    Name = 4,
    AttackRange = 5,
    Health = 6,
    Attack = 7,
    Defense = 8,
    Restoration = 9,
};

/// A character's stats flattened for sorting.
struct CharacterDataForSorting {
    /// The key under which the caller finds its own entry again (a character id, or a lender's player code).
    std::string ID;
    std::string CharacterID;
    int XP = 0;
    int Quality = 0;
    /// Sort orders of the first element and of the role.
    int Element = 0;
    int Role = 0;
    /// Localized when the record is made.
    std::string Name;
    float AttackRange = 0;
    float Health = 0;
    float Attack = 0;
    float Defense = 0;
    float Restoration = 0;
};

/// The conversions that every screen listing characters for a squad shares: card and slot models, sorting records,
/// and the sorts themselves.
namespace SquadVisualizerHelper {

inline const ElementTypeEnum DEFAULT_CHARACTER_ELEMENT_TYPE = ElementTypeEnum::NONE;
inline const CharacterRoleEnum DEFAULT_CHARACTER_ROLE_TYPE = CharacterRoleEnum::None;
inline const CharacterRarityEnum DEFAULT_CHARACTER_RARITY_TYPE = CharacterRarityEnum::Rare;

[[nodiscard]] std::optional<UISquadCharacterCardModel>
ConvertToUISquadCharacterCardModel(const std::string& characterId, int quality, int level, bool isPactMemberTagActive);
[[nodiscard]] std::optional<UISquadCharacterSlotModel>
ConvertToUISquadCharacterSlotModel(const std::string& characterId, int quality, int level, bool isHighlight,
                                   std::optional<std::string> highlightText, bool isPactMemberTagActive);
[[nodiscard]] std::optional<CharacterDataForSorting>
ConvertToCharacterDataForSorting(const std::string& id, const CharacterStatInfo* characterStatInfo);

/// A new list; the input is left as it was. No list for a type outside the ten.
[[nodiscard]] std::optional<std::vector<CharacterDataForSorting>>
SortCharacterData(CharacterSortTypeEnum sortType, bool isOrderDown, const std::vector<CharacterDataForSorting>& list);

/// The ten option keys of the sort dropdown, in the order of the sort types.
std::vector<std::string> GetCharacterSortTypeDropdownOptions();

void LogError(std::string_view message);

} // namespace SquadVisualizerHelper

} // namespace pellinor
