/*
 * Fills and wires a button that shows one character's name, level and rarity. Init must run before
 * use, since it prepares the level and rarity widget and subscribes to the button, whose clicks
 * then leave as EventSelectCharacterButtonClicked. Populate can be called again for another
 * character, and Dispose undoes the subscription.
 */
#include "game/exploration/widgets/ui_exploration_character_select_group.h"

#include "game/data/records/character_data.h"
#include "game/ui/widgets/rarity_stars.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIExplorationCharacterSelectGroup);
// The component's methods are all in the header; only its registration is here.
REGISTER_COMPONENT(DisableExplorationSceneCamera);

// The two strings and the shared asset pointer are taken by value and moved into place, so a
// caller passing temporaries pays for no extra copy.
SelectedExplorationCharacterModel::SelectedExplorationCharacterModel(std::string characterId,
                                                                     Shared<PlayableCharacterAssetData> assetData,
                                                                     int quality, int qualityVFXToShowAmount,
                                                                     Color qualityVFXColor, int level,
                                                                     std::string rarityIconSpriteName)
    : CharacterId(std::move(characterId)), AssetData(std::move(assetData)), Quality(quality),
      QualityVFXToShowAmount(qualityVFXToShowAmount), QualityVFXColor(qualityVFXColor), Level(level),
      RarityIconSpriteName(std::move(rarityIconSpriteName)) {}

void UIExplorationCharacterSelectGroup::Describe(Fields& fields) {
    fields("button", button);
    fields("levelAndRarityGroup", levelAndRarityGroup);
    fields("CharacterName", CharacterName);
}

void UIExplorationCharacterSelectGroup::Init() {
    levelAndRarityGroup->Init();
    button->EventButtonClicked.Add(this, &UIExplorationCharacterSelectGroup::OnClicked);
}

void UIExplorationCharacterSelectGroup::Populate(const SelectedExplorationCharacterModel& model) {
    levelAndRarityGroup->SetLevelNumberText(model.Level);
    levelAndRarityGroup->SetRarity(model.Quality, model.RarityIconSpriteName, model.QualityVFXToShowAmount,
                                   model.QualityVFXColor);
    // Missing asset data is treated like an empty key. Both clear the label, so a widget used
    // again does not keep the name of the character shown before.
    const std::string key = model.AssetData ? model.AssetData->LocalizedNameKey : std::string();
    if (key.empty())
        return LocalizationHelper::ClearLocalizedTextValues(CharacterName.Get());
    LocalizationHelper::SetLocalizedText(CharacterName.Get(), key);
}

void UIExplorationCharacterSelectGroup::Dispose() {
    // The null checks let Dispose run even when a child widget is already gone or was never wired.
    if (button)
        button->EventButtonClicked.Remove(this);
    if (levelAndRarityGroup)
        levelAndRarityGroup->Dispose();
}

} // namespace pellinor
