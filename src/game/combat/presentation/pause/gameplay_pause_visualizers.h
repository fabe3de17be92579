#pragma once

#include "engine/core/guid.h"
#include "game/combat/presentation/pause/ui_pause_overview_panel.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace engine {
class SpriteAtlas;
class Sprite;
} // namespace engine

namespace pellinor {

class GameDataManager;
class GameplayController;
class UIPausePopupPanel;
class ArenaModifierModelConverter;
class BlitzModifierUIModelConverter;
class TowerModifierUIModelConverter;
class GameplayObjectiveModelConverter;

/// The common part of the visualizers of the pause popup's tabs: their panel, and the atlases that a tab preloads
/// so that it opens without loading.
class BaseGameplayPauseVisualizer : public Object {
public:
    virtual Ref<BaseUIPausePopupPanel> BaseUIPanel() const = 0;
    virtual void ShowPanel();
    virtual void HidePanel();
    virtual void SetUIComponent(UIPausePopupPanel* uiPausePanel) = 0;
    virtual void ResetUIComponent() = 0;
    /// `callback` comes once every atlas has loaded, at once when the tab needs none.
    virtual void PreloadAtlases(Callback<> callback);
    virtual void UnPreloadAtlases();
    virtual std::vector<std::string> GetPreloadAtlasNames() const { return {}; }
    [[nodiscard]] virtual Shared<engine::SpriteAtlas> TryGetPreloadedAtlas(const std::string& atlasName) const;
    [[nodiscard]] virtual Shared<engine::Sprite> TryGetSpriteFromAtlas(const Shared<engine::SpriteAtlas>& atlas,
                                                                       const std::string& spriteName) const;

    Guid PreloadAtlasId;
};

/// Fills the stage overview tab from the battle's mode: the stage's name, the level and elements that its act
/// recommends, and its objectives as they stand.
class GameplayPauseOverviewVisualizer : public BaseGameplayPauseVisualizer {
public:
    static constexpr std::string_view ELEMENT_ATLAS_NAME = UISpriteAtlasEnum::GameplayElementAtlas->AtlasName;

    void Init();
    void Dispose();
    Ref<BaseUIPausePopupPanel> BaseUIPanel() const override { return uiPanel; }
    void SetUIComponent(UIPausePopupPanel* uiPausePanel) override;
    void ResetUIComponent() override { uiPanel = nullptr; }
    std::vector<std::string> GetPreloadAtlasNames() const override { return {std::string(ELEMENT_ATLAS_NAME)}; }
    void Populate();
    void Depopulate();
    UIPausePopupOverviewPanelModel CreateModel() const;

private:
    Ref<UIPausePopupOverviewPanel> uiPanel;
    Ref<GameplayController> gameplayController;
    Ref<GameDataManager> gameDataManager;
    Shared<ArenaModifierModelConverter> arenaModifierModelConverter;
    Shared<BlitzModifierUIModelConverter> blitzModifierUIModelConverter;
    Shared<TowerModifierUIModelConverter> towerModifierModelConverter;
    Shared<GameplayObjectiveModelConverter> objectiveModelConverter;
};

} // namespace pellinor
