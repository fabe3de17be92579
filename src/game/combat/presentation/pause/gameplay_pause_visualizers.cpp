#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "GameplayPauseOverviewVisualizer").On(LogChannel::All);

} // namespace

void BaseGameplayPauseVisualizer::ShowPanel() {
    if (const Ref<BaseUIPausePopupPanel> panel = BaseUIPanel())
        panel->Show();
}

void BaseGameplayPauseVisualizer::HidePanel() {
    if (const Ref<BaseUIPausePopupPanel> panel = BaseUIPanel())
        panel->Hide();
}

void BaseGameplayPauseVisualizer::PreloadAtlases(Callback<> callback) {
    const std::vector<std::string> names = GetPreloadAtlasNames();
    if (names.empty()) {
        if (callback)
            callback();
        return;
    }
    if (PreloadAtlasId != Guid()) {
        Logger("{0}| ", ClassName()).Error("PreloadAtlases: preloadAtlasId should be empty.");
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(PreloadAtlasId);
    }
    PreloadAtlasId = UISimpleAtlasSpriteHelper::PreloadAtlases(names, std::move(callback));
}

void BaseGameplayPauseVisualizer::UnPreloadAtlases() {
    if (PreloadAtlasId != Guid())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(PreloadAtlasId);
    PreloadAtlasId = Guid();
}

Shared<SpriteAtlas> BaseGameplayPauseVisualizer::TryGetPreloadedAtlas(const std::string& atlasName) const {
    return UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(atlasName);
}

Shared<Sprite> BaseGameplayPauseVisualizer::TryGetSpriteFromAtlas(const Shared<SpriteAtlas>& atlas,
                                                                  const std::string& spriteName) const {
    return UISimpleAtlasSpriteHelper::TryGetSpriteFromAtlas(atlas, spriteName);
}

void GameplayPauseOverviewVisualizer::Init() {
    gameplayController = SharedContext::Get<GameplayController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void GameplayPauseOverviewVisualizer::Dispose() {
    ResetUIComponent();
    gameplayController = nullptr;
    gameDataManager = nullptr;
}

void GameplayPauseOverviewVisualizer::SetUIComponent(UIPausePopupPanel* uiPausePanel) {
    if (!uiPausePanel) {
        LOG.Error("Init: uiPausePanel can't be null.");
        return;
    }
    uiPanel = uiPausePanel->UIOverviewPanel();
}

// Missions, story, harvest, drills and the gauntlet read their act; the modifier modes show their stage's name.
UIPausePopupOverviewPanelModel GameplayPauseOverviewVisualizer::CreateModel() const {
    UIPausePopupOverviewPanelModel model;
    if (!gameplayController || !gameDataManager)
        return model;
    const Ref<StageManager>& stage = gameplayController->GetStageManager();
    const Shared<StageData> stageData = stage ? stage->GetStageData() : nullptr;
    const GameModeEnum mode = gameplayController->GameMode();
    const Ref<pellinor::GameController> game = SharedContext::Get<pellinor::GameController>();
    const Ref<GameModeManager> modes = game ? game->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    const Shared<GameplayStageInfo> selected = handler ? handler->SelectedStageInfo() : nullptr;
    if (mode == GameModeEnum::Blitz || mode == GameModeEnum::Arena || mode == GameModeEnum::Tower) {
        model.StageNameKey = stageData ? stageData->Name : std::string();
        return model;
    }
    const std::string actId = selected ? selected->ActID : std::string();
    const Shared<GameplayModeActData> act = gameDataManager->TryGetGameplayModeActDataByID(actId, mode);
    if (!act) {
        LOG.Error("Failed to get gameplay mode act data: {}", actId);
        return model;
    }
    model.StageNameKey = stageData ? stageData->Name : std::string();
    model.RecommendLevelNumber = act->RecommendLevel;
    for (const ElementTypeEnum element : act->RecommendElements)
        if (element)
            model.ElementNodes.emplace_back(std::string(ELEMENT_ATLAS_NAME), std::string(element->IconName));
    model.ObjectiveHeaderKey = mode == GameModeEnum::Story ? "story/objective/title" : "mission/objectives/title";
    if (const auto objectives = act->TryGetGameplayObjectiveInfos())
        for (const Shared<ObjectiveInfo>& objective : *objectives)
            if (objective)
                model.ObjectiveInfos.push_back({.LocalizationDesc = ObjectiveLocalizationHelper::GetLocalizedObjective(
                                                    objective->ObjectiveType, objective->ObjectiveParams),
                                                .IsCompleted = objective->HasPassed});
    return model;
}

void GameplayPauseOverviewVisualizer::Populate() {
    if (uiPanel)
        uiPanel->Populate(CreateModel());
}

void GameplayPauseOverviewVisualizer::Depopulate() {
    if (uiPanel)
        uiPanel->Depopulate();
}

} // namespace pellinor
