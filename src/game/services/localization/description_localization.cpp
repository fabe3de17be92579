/*
 * Turns localized templates into finished descriptions and picks usage texts for items. For skills
 * and status effects, named placeholders are replaced by numbered ones, each name is resolved to a
 * value, and the values are then formatted into the numbered text. Position is the link between
 * the steps: the value at index i fills {i}, so the lists must keep the order of the text. One
 * placeholder that cannot be resolved gives up the whole description, and the caller's default
 * text is returned. Item usage instead narrows down from category to material type to subtype,
 * with a general text as fallback.
 */
#include "game/services/localization/description_localization.h"

#include "engine/core/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

#include <cmath>

namespace pellinor {

namespace {

constexpr Logger SKILL_LOG = Logger::Barred("CharacterSkillLocalizationHelper");
constexpr Logger EFFECT_LOG("{0}| {1}: ", "StatusEffectLocalizationHelper");
constexpr Logger ITEM_LOG("{0}| {1}: ", "ItemLocalizationHelper");

// A skill placeholder reads kind/id:field. For example, {action/slash:duration} splits at the
// slash into "action" and "slash:duration", and the second part splits at the colon into "slash"
// and "duration".
constexpr char SKILL_TYPE_DELIMITER = '/';
constexpr char SKILL_VALUE_DELIMITER = ':';
// Holds for both splits: two parts around the slash and two around the colon.
constexpr size_t EXPECTED_TOKEN_AFTER_SPLIT = 2;
constexpr int SKILL_VALUE_DECIMAL_COUNT = 1;
constexpr float TO_PERCENTAGE_MULTIPLIER = 100;
constexpr std::string_view ACTION_KIND = "action";
constexpr std::string_view PASSIVE_KIND = "passive";

// The entry contents[i] is the text that stood between the braces now written as {i} in
// indexedText.
struct Placeholders {
    std::string indexedText;
    std::vector<std::string> contents;
};

// Numbers the placeholders from left to right. "Deals {a} over {b}s" becomes "Deals {0} over {1}s"
// with contents "a" and "b". A name that occurs twice gets two numbers and two entries.
Placeholders FindPlaceholders(std::string_view text) {
    Placeholders found;
    while (true) {
        const size_t open = text.find('{');
        // When there is no opening brace, open is npos and this search finds nothing either, so
        // the one test below covers both a missing opening and a missing closing brace.
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            break;
        // The size is read before the new entry is added, so the first placeholder gets 0. The
        // doubled braces in the format are literal ones around the number.
        found.indexedText += fmt::format("{}{{{}}}", text.substr(0, open), found.contents.size());
        found.contents.emplace_back(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    // Adds whatever follows the last complete placeholder, including an opening brace without a
    // partner, which stays as written.
    found.indexedText += text;
    return found;
}

struct SkillPlaceholder {
    std::string kind;
    std::vector<std::string> valueParts;
};

// Text with no slash or more than one is refused. Blanks around the parts are trimmed, so "action
// / slash : duration" parses too. The number of value parts is not checked here; that is left to
// the callers.
std::optional<SkillPlaceholder> TryParseSkillPlaceholder(std::string_view content) {
    const std::vector<std::string> parts = Split(content, SKILL_TYPE_DELIMITER);
    if (parts.size() != EXPECTED_TOKEN_AFTER_SPLIT)
        return std::nullopt;
    return SkillPlaceholder{Trim(parts[0]), Select(Split(parts[1], SKILL_VALUE_DELIMITER),
                                                   [](const std::string& part) { return Trim(part); })};
}

/// The filled text, or the reason it could not be filled; the caller logs it under its own name.
std::string Fill(const IndexedDescription& description, std::string& formatError) {
    // A failed format returns the numbered text unfilled, so the player sees {0} in place of the
    // value. On success formatError is not touched, so callers must pass it in empty to tell the
    // two cases apart.
    try {
        return FormatList(description.ConvertedText, description.Params);
    } catch (const FormatError& error) {
        formatError = error.what();
        return description.ConvertedText;
    }
}

std::string WithOneDecimal(float value) {
    return NumericValueHelper::GetTruncatedNumberText(value, SKILL_VALUE_DECIMAL_COUNT);
}

// Builds the key from the purpose, e.g. "generic/tooltip/usage/gear-tier". Called without one it
// gives the general text used as the fallback for items.
std::string Usage(std::string_view purpose = "default") {
    return LocalizationHelper::GetLocalizedString(fmt::format("generic/tooltip/usage/{}", purpose));
}

} // namespace

std::string CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(std::string_view key, int skillLevel,
                                                                                 std::string defaultText) {
    // There are two kinds of failure. A missing text or an unresolved placeholder returns
    // defaultText, while a formatting error further down returns the localized text with its
    // numbered placeholders.
    const std::optional<std::string> text = LocalizationHelper::TryGetLocalizedString(key);
    if (!text) {
        SKILL_LOG.Error("Fail to find skill description text for key {}", key);
        return defaultText;
    }
    const std::optional<IndexedDescription> description = TryGetSkillDescriptionParams(*text, skillLevel);
    if (!description) {
        SKILL_LOG.Error("Fail to find get skill params for key {}", key);
        return defaultText;
    }
    std::string formatError;
    std::string filled = Fill(*description, formatError);
    if (!formatError.empty())
        SKILL_LOG.Error("Fail to do string.Format() with an exception: {}, no parameter will be applied.", formatError);
    return filled;
}

std::string CharacterSkillLocalizationHelper::GetLocalizedSkillNameString(const ISkillAssetData& skillAssetData,
                                                                          int skillLevel) {
    const std::string name = LocalizationHelper::GetLocalizedString(skillAssetData.GetLocalizationNameKey());
    // Only passive skills from level 2 up carry a level in their name; for the rest the plain name
    // is final.
    if (skillAssetData.GetSkillType() != CharacterSkillTypeEnum::Passive || skillLevel < 2)
        return name;
    // Logged but not refused: a level 4 passive still gets the level three format below.
    if (skillLevel > 3)
        SKILL_LOG.Error("{} skill with level [{}] is not supported. Please adjust the localization.",
                        skillAssetData.GetSkillType(), skillLevel);
    return LocalizationHelper::GetLocalizedString(skillLevel == 2
                                                      ? LocalizationKeys::Cadet::Skill::PASSIVE_LEVEL_TWO_FORMAT
                                                      : LocalizationKeys::Cadet::Skill::PASSIVE_LEVEL_THREE_FORMAT,
                                                  {FormatArg(name)});
}

std::optional<IndexedDescription> CharacterSkillLocalizationHelper::TryGetSkillDescriptionParams(std::string_view text,
                                                                                                 int skillLevel) {
    // The values come from the same text and the same placeholder search as indexedText below,
    // which keeps value i matched to {i}.
    const std::optional<std::vector<float>> values = TryGetSkillDescriptionValues(text, skillLevel);
    if (!values)
        return std::nullopt;
    return IndexedDescription{FindPlaceholders(text).indexedText, Select(*values, WithOneDecimal)};
}

// Text without placeholders gives an empty list, which is a success. Only nullopt means failure,
// and a single bad placeholder is enough to cause it.
std::optional<std::vector<float>> CharacterSkillLocalizationHelper::TryGetSkillDescriptionValues(std::string_view text,
                                                                                                 int skillLevel) {
    std::vector<float> values;
    for (const std::string& content : FindPlaceholders(text).contents) {
        const std::optional<SkillPlaceholder> placeholder = TryParseSkillPlaceholder(content);
        if (!placeholder) {
            // Both forms of the description's parameters come through here and report as one.
            SKILL_LOG.Error({"Fail to get skill param due to wrong placeholder text", "TryGetSkillDescriptionParams"});
            return std::nullopt;
        }
        const std::optional<float> value = TryGetSkillParam(placeholder->kind, placeholder->valueParts, skillLevel);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<float> CharacterSkillLocalizationHelper::TryGetSkillParam(std::string_view skillType,
                                                                        const std::vector<std::string>& valueParts,
                                                                        int skillLevel) {
    std::optional<float> value;
    // Checked first because the branches below read valueParts[0] and valueParts[1].
    if (valueParts.size() != EXPECTED_TOKEN_AFTER_SPLIT)
        SKILL_LOG.Error("Fail to get skill param due to wrong value text");
    else if (skillType == ACTION_KIND)
        value = TryGetActionSkillParam(valueParts[0], valueParts[1], skillLevel);
    else if (skillType == PASSIVE_KIND)
        value = TryGetPassiveSkillParam(valueParts[0], valueParts[1], skillLevel);
    else
        SKILL_LOG.Error("Fail to get skill param of type {}", skillType);
    // The sign is dropped for action and passive values alike: a stored -15 is shown as 15, so the
    // wording of the text has to say whether it is a loss or a gain.
    return value ? std::optional(std::abs(*value)) : std::nullopt;
}

std::optional<float> CharacterSkillLocalizationHelper::TryGetActionSkillParam(std::string_view actionId,
                                                                              std::string_view valueField,
                                                                              int skillLevel) {
    const GameDataManager& gameData = Require<GameDataManager>();
    const auto action = gameData.TryGetSkillActionDataById(actionId);
    const auto config = gameData.GetCharacterGlobalConfig();
    // The two lookups are checked before the field name, since each supported field needs both the
    // action and the level settings in the config. The failing branches log and fall through to
    // the nullopt at the end.
    if (!action)
        SKILL_LOG.Error("Game data doesn't contain skill action data for ID {}", actionId);
    else if (!config)
        SKILL_LOG.Error("Game data doesn't contain character global config");
    else if (valueField == "action_value")
        return action->GetActionValueAtLevel(skillLevel, config->SkillLevelExtras, config->SkillLevelExtraValue);
    else if (valueField == "duration")
        return action->GetDurationAtLevel(skillLevel, config->SkillLevelExtras, config->SkillLevelExtraValue);
    else if (valueField == "interval")
        return action->GetIntervalAtLevel(skillLevel, config->SkillLevelExtras, config->SkillLevelExtraValue);
    else
        SKILL_LOG.Error("Fail to find action skill value of type {}", valueField);
    return std::nullopt;
}

std::optional<float> CharacterSkillLocalizationHelper::TryGetPassiveSkillParam(std::string_view passiveSkillId,
                                                                               std::string_view valueField,
                                                                               int skillLevel) {
    const GameDataManager& gameData = Require<GameDataManager>();
    const auto passive = gameData.TryGetPassiveSkillDataById(passiveSkillId);
    const auto config = gameData.GetCharacterGlobalConfig();
    if (!passive)
        SKILL_LOG.Error("Game data doesn't contain passive skill data for ID {}", passiveSkillId);
    else if (!config)
        SKILL_LOG.Error("Game data doesn't contain character global config");
    else if (valueField == "trigger_param")
        return passive->GetTriggerParamValueAtLevel(skillLevel, config->SkillLevelExtras,
                                                    config->SkillLevelExtraValue) *
               TO_PERCENTAGE_MULTIPLIER;
    else if (valueField == "cooldown")
        return passive->GetCooldownValueAtLevel(skillLevel, config->SkillLevelExtras, config->SkillLevelExtraValue);
    else
        SKILL_LOG.Error("Value of type {} is not supported for passive skills", valueField);
    return std::nullopt;
}

std::optional<std::vector<std::string>>
CharacterSkillLocalizationHelper::TryGetUpgradableSkillActionIds(std::string_view text) {
    // Keeps one entry per placeholder, so an index here matches the numbered text.
    // "{action/a1:duration} {passive/p1:cooldown}" gives "a1" and "": the passive one logs an
    // error but still takes its place.
    std::vector<std::string> ids;
    for (const std::string& content : FindPlaceholders(text).contents) {
        const std::optional<SkillPlaceholder> placeholder = TryParseSkillPlaceholder(content);
        if (!placeholder) {
            SKILL_LOG.Error("Fail to get skill param due to wrong placeholder text");
            return std::nullopt;
        }
        if (placeholder->kind != ACTION_KIND)
            SKILL_LOG.Error("Fail to get skill param due to {} is not supported", placeholder->kind);
        ids.push_back(placeholder->kind == ACTION_KIND ? placeholder->valueParts.front() : "");
    }
    return ids;
}

std::optional<std::vector<std::string>>
CharacterSkillLocalizationHelper::TryGetUpgradableSkillActionFields(std::string_view text) {
    // Runs parallel to the id list: the same text gives "duration" and "". An action placeholder
    // without a colon also gives an empty field, and a malformed one returns nullopt without
    // logging.
    std::vector<std::string> fields;
    for (const std::string& content : FindPlaceholders(text).contents) {
        const std::optional<SkillPlaceholder> placeholder = TryParseSkillPlaceholder(content);
        if (!placeholder)
            return std::nullopt;
        const bool namesActionField = placeholder->kind == ACTION_KIND && placeholder->valueParts.size() > 1;
        fields.push_back(namesActionField ? placeholder->valueParts[1] : "");
    }
    return fields;
}

std::string StatusEffectLocalizationHelper::GetLocalizedStatusEffectDescriptionString(
    std::string_view key, const StatusEffectTextValues& statusEffect, std::string defaultText) {
    // Follows the same path as skill descriptions, with the same two fallbacks, but most values
    // come from the statusEffect passed in and not from a lookup by level.
    const std::optional<std::string> text = LocalizationHelper::TryGetLocalizedString(key);
    if (!text) {
        EFFECT_LOG.Error("Fail to find status effect description text for key {}", key);
        return defaultText;
    }
    const std::optional<IndexedDescription> description = TryGetStatusEffectDescriptionParams(*text, statusEffect);
    if (!description) {
        EFFECT_LOG.Error("Fail to find status effect params for key {}", key);
        return defaultText;
    }
    std::string formatError;
    std::string filled = Fill(*description, formatError);
    if (!formatError.empty())
        EFFECT_LOG.Error("Fail to do string.Format() with an exception: {}, no parameter will be applied.",
                         formatError);
    return filled;
}

std::optional<IndexedDescription>
StatusEffectLocalizationHelper::TryGetStatusEffectDescriptionParams(std::string_view text,
                                                                    const StatusEffectTextValues& statusEffect) {
    // Tokens here are single words such as "duration", with no kind or id. They are compared
    // exactly and not trimmed, so "{ duration }" is not recognised.
    const Placeholders placeholders = FindPlaceholders(text);
    std::vector<std::string> values;
    for (const std::string& token : placeholders.contents) {
        const std::optional<std::string> value = TryGetStatusEffectParam(statusEffect, token);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    // The label is put around the text before the values are filled in. The wrapped result
    // therefore goes through FormatList as a whole, and its numbered placeholders must survive the
    // wrapping.
    return IndexedDescription{AddMetadataToText(placeholders.indexedText, statusEffect), values};
}

std::optional<std::string>
StatusEffectLocalizationHelper::TryGetStatusEffectParam(const StatusEffectTextValues& statusEffect,
                                                        std::string_view token) {
    if (token == "stack_limit")
        return TryGetStatusEffectStackLimitText(statusEffect.StatusEffectID);
    if (token == "duration")
        return WithOneDecimal(statusEffect.InitialDuration);
    if (token == "value")
        return TryGetStatusEffectValueText(statusEffect);
    if (token == "interval")
        return TryGetStatusEffectIntervalText(statusEffect);
    // Comes from the global combat config, so it is the same for each effect. A fraction of 0.25
    // is scaled to 25 and gets its percent sign here, so the localized text should not add
    // another.
    if (token == "penalty")
        return WithOneDecimal(Require<GameDataManager>().GetCombatFormulaConfig()->ElementalBarrierPenalty *
                              TO_PERCENTAGE_MULTIPLIER) +
               "%";
    // An unknown token is not logged here; the caller that holds the localization key reports the
    // failure.
    return std::nullopt;
}

std::optional<std::string>
StatusEffectLocalizationHelper::TryGetStatusEffectStackLimitText(std::string_view statusEffectId) {
    // The limit is not part of the values passed in, so it is looked up by the effect's id.
    if (const auto data = Require<GameDataManager>().TryGetStatusEffectData(statusEffectId))
        return std::to_string(data->StackLimit());
    EFFECT_LOG.Error("Fail to get status effect data for effect {}.", statusEffectId);
    return std::nullopt;
}

std::optional<std::string>
StatusEffectLocalizationHelper::TryGetStatusEffectValueText(const StatusEffectTextValues& statusEffect) {
    // Value is optional, and a text that asks for it on an effect without one fails as a whole.
    if (!statusEffect.Value) {
        EFFECT_LOG.Error("Fail to get status effect value from effect {}.", statusEffect.StatusEffectID);
        return std::nullopt;
    }
    if (!statusEffect.BonusStatType)
        return WithOneDecimal(*statusEffect.Value);
    // The value is taken as already being in percent: 12.5 is shown with a percent sign and not
    // multiplied by 100, unlike the penalty above.
    if (statusEffect.BonusStatType->IsMultiplicativeOrPercent())
        return WithOneDecimal(*statusEffect.Value) + "%";
    return NumericValueHelper::GetTruncatedNumberText(*statusEffect.Value);
}

std::optional<std::string>
StatusEffectLocalizationHelper::TryGetStatusEffectIntervalText(const StatusEffectTextValues& statusEffect) {
    // Only effects that carry a damage interval can fill this token; for others the description
    // falls back to its default text.
    if (statusEffect.TriggerDamageInterval)
        return WithOneDecimal(*statusEffect.TriggerDamageInterval);
    EFFECT_LOG.Error("Fail to get interval from effect {}.", statusEffect.StatusEffectID);
    return std::nullopt;
}

std::string StatusEffectLocalizationHelper::AddMetadataToText(std::string text,
                                                              const StatusEffectTextValues& statusEffect) {
    // Removable effects keep their text unchanged; only those that cannot be removed get the
    // highlighted label.
    if (statusEffect.IsRemovable)
        return text;
    const std::string label = TextStyleUtilities::Colored(
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Gameplay::PausePopup::Squad::UNREMOVEABLE_TEXT),
        ColorStyleEnum::ColorDescriptionStatusEffectHighlight);
    // The order of the arguments matters to the localized format: the label is {0} and the
    // description is {1}.
    return LocalizationHelper::GetLocalizedString(LocalizationKeys::Gameplay::PausePopup::Squad::UNREMOVEABLE_FORMAT,
                                                  std::vector{label, text});
}

std::string ItemLocalizationHelper::GetLocalizedItemAmountText(int itemAmount, int minAmount) {
    return LocalizationHelper::GetLocalizedString(LocalizationKeys::Generic::ITEM_AMOUNT,
                                                  std::vector{ToText(GetItemAmount(itemAmount, minAmount), "N0")});
}

std::string ItemLocalizationHelper::GetLocalizedUsageString(std::string_view itemId) {
    // An empty result means that no usage is given, as for currencies and for items that forbid
    // it. An unknown item gets the general usage text instead. Currencies are sorted out before
    // the item lookup.
    if (GameDataManager::IsCurrency(itemId))
        return {};
    const auto item = Require<GameDataManager>().TryGetItemData(itemId);
    if (!item)
        return Usage();
    return item->IsDisplayUsageNotAllowed ? "" : GetLocalizedUsageStringByItemCategory(itemId, item->Category());
}

std::string ItemLocalizationHelper::GetLocalizedUsageStringByItemCategory(std::string_view itemId,
                                                                          ItemCategory itemCategory) {
    switch (itemCategory) {
    case ItemCategory::CharacterShard: return Usage("character-quality");
    case ItemCategory::UpgradeMaterial: {
        // The category alone is too coarse for upgrade materials, so their own record supplies the
        // type. Without that record the general text is used.
        const auto material = Require<GameDataManager>().TryGetUpgradeMaterialData(itemId);
        return material ? GetLocalizedUsageStringByUpgradeMaterialType(itemId, material->Type()) : Usage();
    }
    case ItemCategory::Consumable: return Usage("consumable");
    // A category without a case is logged and still gets a usable text, so a new one needs its own
    // case here to read differently.
    default: ITEM_LOG.Error("doesn't support item category {} yet", itemCategory); return Usage();
    }
}

std::string
ItemLocalizationHelper::GetLocalizedUsageStringByUpgradeMaterialType(std::string_view itemId,
                                                                     UpgradeMaterialTypeEnum upgradeMaterialType) {
    switch (upgradeMaterialType) {
    case UpgradeMaterialTypeEnum::LevelUp: {
        // Level materials are split once more by subtype, which is kept in a table of its own; an
        // id missing from it gets the general text.
        const auto material = Require<GameDataManager>().ActiveUpgradeLevelMaterialData().GetOr(itemId);
        return material ? GetLocalizedUsageStringByLevelUpgradeMaterialSubtype(material->Subtype) : Usage();
    }
    // These three types share one text, since they are all described as raising skill levels.
    case UpgradeMaterialTypeEnum::ActionRole:
    case UpgradeMaterialTypeEnum::GeneralRole:
    case UpgradeMaterialTypeEnum::Stone: return Usage("skill-level");
    case UpgradeMaterialTypeEnum::Element: return Usage("gear-tier");
    case UpgradeMaterialTypeEnum::Misc: return Usage("skill-gear");
    case UpgradeMaterialTypeEnum::EnhancementSelection: return Usage("enhancement-selection");
    default: ITEM_LOG.Error("doesn't support upgrade material type {} yet", upgradeMaterialType); return Usage();
    }
}

std::string
ItemLocalizationHelper::GetLocalizedUsageStringByLevelUpgradeMaterialSubtype(LevelUpgradeMaterialSubtype subtype) {
    if (subtype == LevelUpgradeMaterialSubtype::CharacterTicket)
        return Usage("character-level");
    if (subtype == LevelUpgradeMaterialSubtype::GearTicket)
        return Usage("gear-level");
    // Reached by a subtype that matches neither ticket; it is logged and given the general text,
    // like unsupported categories and material types.
    ITEM_LOG.Error("doesn't support LevelUpgradeMaterialSubtype {} yet", subtype);
    return Usage();
}

} // namespace pellinor
