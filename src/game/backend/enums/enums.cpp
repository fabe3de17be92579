/*
 * Answers questions that need the rows of the enum tables: finding or filtering members, parsing a
 * colour, and turning bonus and action numbers into usable values. GetScaledActionValueFromStat
 * leans on GetScaledStatValue for the units and then combines the result with a stat that the
 * caller's callback supplies. Nothing here keeps state between calls.
 */
#include "game/backend/enums/character_enums.h"

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/foundation/logging.h"

namespace pellinor {

CurrencyId CurrencyIdFromInt(int intValue) {
    return FirstOrDefault(CurrencyId::Members(), [&](CurrencyId currency) { return currency->IntValue == intValue; });
}

std::vector<InventorySortingTypeEnum> InventoryGroupColumns::SortingTypes() const {
    return TabName.empty() ? std::vector<InventorySortingTypeEnum>() : InventorySortingTypeEnum::Members();
}

std::vector<InventoryItemTypeEnum> InventoryGroupColumns::ItemTypes() const {
    return Filter(InventoryItemTypeEnum::Members(),
                  [this](InventoryItemTypeEnum type) { return type >= firstItemType && type <= lastItemType; });
}

std::vector<InventoryGroupEnum> AllInventoryGroups() {
    return Filter(InventoryGroupEnum::Members(),
                  [](InventoryGroupEnum group) { return group != InventoryGroupEnum::None; });
}

std::optional<Color> CharacterRarityColumns::TryGetHistoryBGColor() const {
    const std::optional<Color> color = Color::TryParseHtml(historyBGColorHex);
    // The alpha has its own column and replaces whatever alpha the parsed text carried. Text that
    // does not parse gives no colour at all.
    return color ? std::optional(color->WithAlpha(historyBGColorAlpha)) : std::nullopt;
}

CharacterUpgradeTypeEnum TryParseUpgradeType(CharacterSkillTypeEnum skillType) {
    return CharacterUpgradeTypeEnum::FromString(skillType.Value());
}

float GetScaledStatValue(BonusStatTypeEnum bonusStatType, float rawValue, bool isScaleDown) {
    if (!bonusStatType || !bonusStatType->IsMultiplicativeOrPercent())
        return rawValue;
    return rawValue * (isScaleDown ? BonusStatTypeColumns::TO_PERCENTAGE_SCALE_DOWN
                                   : BonusStatTypeColumns::TO_PERCENTAGE_SCALE_UP);
}

float GetScaledActionValueFromStat(const std::function<std::optional<float>(CharacterStatTypeEnum)>& readStat,
                                   std::string_view characterId, BonusStatTypeEnum actionStat, float actionValue) {
    constexpr float MISSING_STAT_VALUE = 1;
    if (!actionStat || actionStat == BonusStatTypeEnum::None)
        return actionValue;
    const std::optional<float> stat = readStat(actionStat->AffectedCharacterStatType);
    if (!stat) {
        Logger("BonusStatTypeEnum| GetScaledActionValueFromStat: ")
            .Error("Cannot find stat {} in character {}", actionStat->AffectedCharacterStatType, characterId);
        // A missing stat yields 1, not the unscaled action value: an action worth 150 comes out as
        // 1, and the logged error tells why.
        return MISSING_STAT_VALUE;
    }
    const float scaled = GetScaledStatValue(actionStat, actionValue, true);
    // With a stat of 200, AttackPercent at 150 gives 1.5 * 200 = 300, while a flat Attack of 30
    // gives 30 + 200 = 230.
    return actionStat->IsMultiplicative ? scaled * *stat : scaled + *stat;
}

std::vector<std::pair<BonusStatTypeEnum, float>> SortBonusStats(const Map<BonusStatTypeEnum, float>& bonuses,
                                                                bool isFilterOutDefaultSortOrder, bool isAscending) {
    auto listed = Filter(bonuses, [&](const auto& bonus) {
        return !isFilterOutDefaultSortOrder ||
               bonus.first->AffectedCharacterStatType->SortOrder != CharacterStatTypeColumns::DEFAULT_SORT_ORDER;
    });
    const auto key = [](const auto& bonus) {
        // False sorts before true, so the negation puts the percent bonus first: AttackPercent is
        // (1, false) and Attack is (1, true). Descending order reverses both parts, so the flat
        // bonus then leads.
        return std::pair(bonus.first->AffectedCharacterStatType->SortOrder, !bonus.first->IsMultiplicative);
    };
    if (isAscending)
        SortBy(listed, key);
    else
        SortByDescending(listed, key);
    return listed;
}

} // namespace pellinor
