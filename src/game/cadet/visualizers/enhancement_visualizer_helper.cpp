/*
 * Turns one enhancement slot's state into what the UI shows: a localization key, the parameters
 * for that text and a tier badge. The key and the parameters are chosen by the same tests in the
 * same order, locked first and then empty, so both must be asked with the same arguments to match.
 * Records come from the shared GameDataManager, and a missing manager or record leads to an empty
 * or fallback result.
 */
#include "game/cadet/visualizers/enhancement_visualizer_helper.h"

#include "game/backend/models/character_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

std::string EnhancementVisualizerHelper::FloatText(float value) {
    // The default format writes the shortest digits that give the same float back, so 2.5f becomes
    // 2.5 without the trailing zeros of std::to_string.
    return fmt::format("{}", value);
}

std::string EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(bool isSlotLocked,
                                                                                      const EnhancementModel* model) {
    // Locked is tested before the null model, since a locked slot may have no enhancement and
    // would otherwise read as empty.
    if (isSlotLocked)
        return std::string(LOCKED_SLOT_KEY);
    if (!model)
        return std::string(EMPTY_SLOT_KEY);
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<EnhancementStatData> stat =
        data ? data->TryGetEnhancementStatDataByEnum(model->BonusStatType) : nullptr;
    return stat ? stat->LocalizationDescription : std::string();
}

std::optional<std::vector<std::string>> EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(
    bool isSlotLocked, const EnhancementModel* model, CharacterRarityEnum characterRarity, int qualityToUnlock) {
    // The order is the quality first and the rarity's icon index second: quality 4 and icon 7 give
    // "4", "7". The rarity is dereferenced only here, so it must be set for a locked slot.
    if (isSlotLocked)
        return std::vector<std::string>{std::to_string(qualityToUnlock),
                                        std::to_string(characterRarity->TextIconIndex)};
    if (!model)
        return std::nullopt;
    // A missing tier still puts an empty string first, which keeps the value in the second
    // position.
    const std::string gradient = model->TierEnum ? std::string(model->TierEnum->ValueTextGradient) : std::string();
    return std::vector<std::string>{gradient, FloatText(model->Value)};
}

std::optional<UIEnhancementTierModel>
EnhancementVisualizerHelper::GetUIEnhancementTierModel(const EnhancementModel* model) {
    if (!model)
        return std::nullopt;
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    UIEnhancementTierModel tier;
    if (const Shared<EnhancementTierData> record =
            data ? data->TryGetEnhancementTierDataByEnum(model->TierEnum) : nullptr) {
        tier.AtlasName = record->IconAtlasName;
        tier.IconName = record->IconAssetName;
    } else {
        // The badge stays at its defaults without a tier record. Leaving here also means that the
        // manager is known to be non-null below.
        return tier;
    }
    const Shared<EnhancementStatData> stat = data->TryGetEnhancementStatDataByEnum(model->BonusStatType);
    // The effect marks a value at or above the statistic's maximum: with a maximum of 10, 10 shows
    // it and 9.5 does not.
    tier.IsShowVFX = stat && model->Value >= stat->MaxStat;
    return tier;
}

CharacterRarityEnum EnhancementVisualizerHelper::RarityOf(const PlayerCharacterModel& character,
                                                          CharacterRarityEnum fallback) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterData> playable =
        data ? data->TryGetPlayableCharacterData(character.CharacterID) : nullptr;
    // A record whose rarity is unset counts as no record, so the result is unset only if the
    // fallback is.
    return playable && playable->CharacterRarity ? playable->CharacterRarity : fallback;
}

} // namespace pellinor
