#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialLevelUpPanel);

void UITutorialLevelUpPanel::Describe(Fields& fields) {
    fields("shortcutCadetButton", shortcutCadetButton);
    fields("characterSelectNode", characterSelectNode);
    fields("levelUpButton", levelUpButton);
    fields("confirmLevelUpButton", confirmLevelUpButton);
    fields("autoSelectButton", autoSelectButton);
    fields("backButton", backButton);
    fields("backButtonContainer", backButtonContainer);
}

std::vector<std::pair<Ref<GameButton>, Event<>*>> UITutorialLevelUpPanel::Copies() {
    // The stats tab's level-up button and the level-up panel's confirm stand apart, but both are the level up.
    return {{shortcutCadetButton, &EventShortcutCadetButtonClicked},
            {levelUpButton, &EventLevelUpButtonClicked},
            {confirmLevelUpButton, &EventLevelUpButtonClicked},
            {autoSelectButton, &EventAutoSelectButtonClicked},
            {backButton, &EventBackButtonClicked}};
}

void UITutorialLevelUpPanel::Init() {
    if (std::exchange(isInitialized, true))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Add(this, [event] {
                if (event->HasListeners())
                    (*event)();
            });
    if (characterSelectNode) {
        characterSelectNode->Init();
        characterSelectNode->EventCharacterSelect.Add(this, &UITutorialLevelUpPanel::OnCharacterSelect);
    }
}

void UITutorialLevelUpPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Remove(this);
    if (characterSelectNode) {
        characterSelectNode->EventCharacterSelect.Remove(this);
        characterSelectNode->Dispose();
    }
}

// The node is a toggle: it is switched off again whenever it is shown, so that the next tap turns it on.
void UITutorialLevelUpPanel::SetCharacterSelectNode(bool isActive) {
    if (const Ref<GameToggle>& toggle = characterSelectNode->Toggle())
        toggle->SetIsOnWithoutNotify(false);
    characterSelectNode->SetActiveSelectedFrame(false);
    characterSelectNode->SetActive(isActive);
}

void UITutorialLevelUpPanel::SetupCharacterSelectNode(const std::string& characterId, Shared<Sprite> characterIcon,
                                                      Shared<Sprite> bgIcon, Shared<Sprite> frameIcon) {
    characterSelectNode->SetCharacterNode(characterId, std::move(characterIcon), std::move(bgIcon),
                                          std::move(frameIcon), false, Color{0, 0, 0, 0});
}

void UITutorialLevelUpPanel::OnCharacterSelect(std::string characterId) {
    if (EventCharacterSelectNodeClicked.HasListeners())
        EventCharacterSelectNodeClicked(characterId);
}

TutorialLevelUpVisualizer::TutorialLevelUpVisualizer() : BaseTutorialPageVisualizer("TutorialLevelUpVisualizer") {
    Load();
}

TutorialLevelUpVisualizer::~TutorialLevelUpVisualizer() = default;

bool TutorialLevelUpVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialLevelUpPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    UITutorialLevelUpPanel& panel = *mainPanel;
    const auto relay = [this](Event<>& from, Event<>& to) {
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    relay(panel.EventShortcutCadetButtonClicked, EventShortcutCadetButtonClicked);
    relay(panel.EventLevelUpButtonClicked, EventLevelUpButtonClicked);
    relay(panel.EventAutoSelectButtonClicked, EventAutoSelectButtonClicked);
    relay(panel.EventBackButtonClicked, EventBackButtonClicked);
    subscriptions.Add(panel.EventCharacterSelectNodeClicked, this, [this](std::string characterId) {
        if (EventCharacterSelectNodeClicked.HasListeners())
            EventCharacterSelectNodeClicked(characterId);
    });
    return true;
}

void TutorialLevelUpVisualizer::OnPanelUnloading() {
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
    characterAtlases.Release();
}

void TutorialLevelUpVisualizer::Dispose() {
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    characterAtlases.Release();
}

void TutorialLevelUpVisualizer::OnPanel(void (UITutorialLevelUpPanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial level up panel");
    ((*mainPanel).*action)(isActive);
}

void TutorialLevelUpVisualizer::SetupCharacterSelectNode(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterAssetData> asset =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!asset)
        return LogError("TryGetCharacterAssetData: Failed to get character[" + characterId + "] data");
    const Shared<PlayableCharacterData> data = gameData->TryGetPlayableCharacterData(characterId);
    if (!data)
        return LogError("TryGetCharacterData: Failed to get charcter[" + characterId + "] character data");
    const std::string rarityAtlas(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
    const std::string rarityBGAtlas(UISpriteAtlasEnum::CharacterRarityBGAtlas->AtlasName);
    std::vector<std::string> atlases = {asset->CombineCharacterIconAtlas};
    for (const std::string& name : {rarityAtlas, rarityBGAtlas})
        if (!Contains(atlases, name))
            atlases.push_back(name);
    const std::string iconAtlas = asset->CombineCharacterIconAtlas, iconName = asset->CombineCharacterIconName;
    const std::string frameName(data->CharacterRarity->CharacterFrameIconName);
    const std::string bgName(data->CharacterRarity->BackgroundIconName);
    characterAtlases.Load(
        LoadSource::Atlases(std::move(atlases)),
        Bind(this, [this, characterId, iconAtlas, iconName, rarityAtlas, rarityBGAtlas, frameName, bgName] {
            if (!mainPanel)
                return;
            Shared<Sprite> icon = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(iconAtlas, iconName);
            Shared<Sprite> frame = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(rarityAtlas, frameName);
            Shared<Sprite> ground = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(rarityBGAtlas, bgName);
            if (icon && frame && ground)
                mainPanel->SetupCharacterSelectNode(characterId, std::move(icon), std::move(ground), std::move(frame));
        }));
}

} // namespace pellinor
