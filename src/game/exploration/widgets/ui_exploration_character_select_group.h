#pragma once

#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

struct PlayableCharacterAssetData;
class UIGenericSecondaryButton;
class UILevelAndRarityGroup;

/// The character who walks the headquarters, as a picker shows it.
struct SelectedExplorationCharacterModel {
    SelectedExplorationCharacterModel(std::string characterId, Shared<PlayableCharacterAssetData> assetData,
                                      int quality, int qualityVFXToShowAmount, Color qualityVFXColor, int level,
                                      std::string rarityIconSpriteName);

    std::string CharacterId;
    Shared<PlayableCharacterAssetData> AssetData;
    int Quality = 0;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor = Color::WHITE;
    int Level = 0;
    std::string RarityIconSpriteName;
};

/// A button with a character's name, level and stars, for picking who walks the headquarters.
class UIExplorationCharacterSelectGroup : public BaseUIPage {
public:
    Event<> EventSelectCharacterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const SelectedExplorationCharacterModel& model);
    void Dispose();

private:
    void OnClicked() { EventSelectCharacterButtonClicked(); }

    Ref<UIGenericSecondaryButton> button;
    Ref<UILevelAndRarityGroup> levelAndRarityGroup;
    Ref<Text> CharacterName;
};

/// Switches a camera of the headquarters on or off, for the scene to wire where it needs.
class DisableExplorationSceneCamera : public Component {
public:
    void Describe(Fields& fields) override { fields("camera", camera); }
    void disableCamera() { camera->SetActive(!camera->IsActiveSelf()); }

private:
    Ref<SceneObject> camera;
};

} // namespace pellinor
