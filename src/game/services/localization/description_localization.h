#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/backend/enums/stat_enums.h"

namespace pellinor {

class ISkillAssetData;

/// A description whose named placeholders have become {0}, {1} and so on, with the texts that fill them.
struct IndexedDescription {
    std::string ConvertedText;
    std::vector<std::string> Params;
};

/// Skill texts. A description names its numbers as {action/<id>:<field>} or {passive/<id>:<field>}.
class CharacterSkillLocalizationHelper {
public:
    static std::string GetLocalizedSkillDescriptionString(std::string_view key, int skillLevel,
                                                          std::string defaultText = {});
    static std::string GetLocalizedSkillNameString(const ISkillAssetData& skillAssetData, int skillLevel);

    [[nodiscard]] static std::optional<IndexedDescription> TryGetSkillDescriptionParams(std::string_view text,
                                                                                        int skillLevel);
    /// The same values as numbers, without their signs.
    [[nodiscard]] static std::optional<std::vector<float>> TryGetSkillDescriptionValues(std::string_view text,
                                                                                        int skillLevel);
    /// `valueParts` are the id and the field. The result has no sign.
    [[nodiscard]] static std::optional<float>
    TryGetSkillParam(std::string_view skillType, const std::vector<std::string>& valueParts, int skillLevel);
    [[nodiscard]] static std::optional<float> TryGetActionSkillParam(std::string_view actionId,
                                                                     std::string_view valueField, int skillLevel);
    [[nodiscard]] static std::optional<float> TryGetPassiveSkillParam(std::string_view passiveSkillId,
                                                                      std::string_view valueField, int skillLevel);
    /// One id for each placeholder; it is empty where the placeholder names no action.
    [[nodiscard]] static std::optional<std::vector<std::string>> TryGetUpgradableSkillActionIds(std::string_view text);
    /// The field of each placeholder, such as "action_value" or "duration"; it is empty where the placeholder names
    /// no action. Nothing is logged: a text that cannot be read gives nothing.
    [[nodiscard]] static std::optional<std::vector<std::string>>
    TryGetUpgradableSkillActionFields(std::string_view text);
};

/// What a description can tell of a live status effect.
struct StatusEffectTextValues {
    std::string StatusEffectID;
    float InitialDuration = 0;
    bool IsRemovable = true;
    std::optional<float> Value;                 // of a stat effect or of damage over time
    BonusStatTypeEnum BonusStatType;            // of a stat effect
    std::optional<float> TriggerDamageInterval; // of damage over time
};

/// Status effect texts, whose placeholders are {stack_limit}, {duration}, {value}, {interval} and {penalty}.
class StatusEffectLocalizationHelper {
public:
    static std::string GetLocalizedStatusEffectDescriptionString(std::string_view key,
                                                                 const StatusEffectTextValues& statusEffect,
                                                                 std::string defaultText = {});

    [[nodiscard]] static std::optional<IndexedDescription>
    TryGetStatusEffectDescriptionParams(std::string_view text, const StatusEffectTextValues& statusEffect);
    [[nodiscard]] static std::optional<std::string> TryGetStatusEffectParam(const StatusEffectTextValues& statusEffect,
                                                                            std::string_view token);
    [[nodiscard]] static std::optional<std::string> TryGetStatusEffectStackLimitText(std::string_view statusEffectId);
    [[nodiscard]] static std::optional<std::string>
    TryGetStatusEffectValueText(const StatusEffectTextValues& statusEffect);
    [[nodiscard]] static std::optional<std::string>
    TryGetStatusEffectIntervalText(const StatusEffectTextValues& statusEffect);
    /// Marks the text of an effect that cannot be removed.
    static std::string AddMetadataToText(std::string text, const StatusEffectTextValues& statusEffect);
};

/// Item amounts, and the line of a tooltip that says what an item is for.
class ItemLocalizationHelper {
public:
    static constexpr int DEFAULT_AMOUNT = 0;

    static int GetItemAmount(int amount, int minAmount = DEFAULT_AMOUNT) { return amount < 1 ? minAmount : amount; }
    static std::string GetLocalizedItemAmountText(int itemAmount, int minAmount = DEFAULT_AMOUNT);
    /// Empty for a currency, and for an item that hides its use.
    static std::string GetLocalizedUsageString(std::string_view itemId);
    static std::string GetLocalizedUsageStringByItemCategory(std::string_view itemId, ItemCategory itemCategory);
    static std::string GetLocalizedUsageStringByUpgradeMaterialType(std::string_view itemId,
                                                                    UpgradeMaterialTypeEnum upgradeMaterialType);
    static std::string GetLocalizedUsageStringByLevelUpgradeMaterialSubtype(LevelUpgradeMaterialSubtype subtype);
};

} // namespace pellinor
