#pragma once

#include "game/cadet/widgets/ui_enhancement_panels.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

struct CharacterRarityEnum;
struct EnhancementModel;
struct PlayerCharacterModel;

/// How one enhancement slot reads: its text key, the text's parameters and its tier badge. Shared by the enhance view
/// and the stat selection.
class EnhancementVisualizerHelper {
public:
    static constexpr std::string_view LOCKED_SLOT_KEY = LocalizationKeys::Cadet::Enhancement::ENHANCE_SLOT_LOCKED;
    static constexpr std::string_view EMPTY_SLOT_KEY = LocalizationKeys::Cadet::Enhancement::FOOTER_UNLOCK_EMPTY_DESC;

    static std::string GetEnhancementSlotDisplayTextLocalizationKey(bool isSlotLocked,
                                                                    const EnhancementModel* enhancementModel);
    static std::optional<std::vector<std::string>>
    GetEnhancementSlotDisplayTextParams(bool isSlotLocked, const EnhancementModel* enhancementModel,
                                        CharacterRarityEnum characterRarity, int qualityToUnlock);
    static std::optional<UIEnhancementTierModel> GetUIEnhancementTierModel(const EnhancementModel* enhancementModel);
    /// A float as the game writes one without a fixed number of decimals: 46, 2.5.
    static std::string FloatText(float value);
    /// The character's rarity from its playable record, or `fallback` when it has none.
    static CharacterRarityEnum RarityOf(const PlayerCharacterModel& character, CharacterRarityEnum fallback);
};

} // namespace pellinor
