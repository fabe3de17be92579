/*
 * Fills the overview tab of the pause popup and holds the panel and atlas handling that its base
 * visualizer offers. Init fetches the shared services and builds the converters, SetUIComponent
 * supplies the panel, and Populate builds a new model from the battle's present state and hands it
 * over. CreateModel picks its sources by game mode: blitz, arena and tower each have a branch of
 * their own that returns early, and the other modes go on to the act data and the objectives.
 * Missing data leaves parts of the model at their defaults instead of stopping the popup.
 */
#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"

#include "game/app/game_controller.h"
#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/presentation/visualizers/gameplay_objective_model_converter.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_modifier_model_converter.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/blitz_modifier_ui_model_converter.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/modes/tower/tower_ui_model_converter.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "GameplayPauseOverviewVisualizer").On(LogChannel::All);

// What the enemies of every room of a blitz stage are weak to, each element once, in the order first met.
std::vector<ElementTypeEnum> CreateBlitzRecommendElements(const GameDataManager& gameDataManager,
                                                          const StageData& stage, GameModeEnum mode) {
    // The pairing ids are gathered over all rooms first, so a pairing shared by several waves is
    // looked up once. Waves weak to A and B, then B and C, give A, B, C. The linear search keeps
    // the order of first meeting, and the lists are short.
    std::vector<std::string> pairingIds;
    for (const std::string& substageId : stage.GetAllSubstages()) {
        const Shared<SubstageData> substage = gameDataManager.TryGetSubstageData(mode, substageId);
        // A record that can't be found is logged and passed over here and in the lookups below, so
        // one bad id costs its own elements and not the whole list.
        if (!substage) {
            LOG.Error("Failed to get substage data: {}", substageId);
            continue;
        }
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            if (waveId.empty())
                continue;
            const Shared<EnemyWaveData> wave = gameDataManager.TryGetEnemyWaveData(GameModeEnum::Blitz, waveId);
            if (!wave) {
                LOG.Error("Failed to get enemy wave data: {}", waveId);
                continue;
            }
            for (const std::string& pairingId : wave->Weaknesses)
                if (std::ranges::find(pairingIds, pairingId) == pairingIds.end())
                    pairingIds.push_back(pairingId);
        }
    }
    // Different pairings can share an element, so a second check for duplicates is needed:
    // pairings of fire with ice and ice with wind give fire, ice, wind. Unset elements are left
    // out.
    std::vector<ElementTypeEnum> elements;
    for (const std::string& pairingId : pairingIds) {
        const Shared<ElementPairingInfo> pairing = gameDataManager.TryGetElementPairingInfo(pairingId);
        if (!pairing) {
            LOG.Error("Failed to get element pairing info: {}", pairingId);
            continue;
        }
        for (const ElementTypeEnum element : pairing->Elements)
            if (element && std::ranges::find(elements, element) == elements.end())
                elements.push_back(element);
    }
    return elements;
}

} // namespace

// Does nothing when there is no panel, so it may be called before one is set; HidePanel works the
// same way.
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
    // With nothing to load, the callback is run at once, so a caller that waits for it still goes
    // on.
    if (names.empty()) {
        if (callback)
            callback();
        return;
    }
    // One id is held at a time. An id left from an earlier preload is logged and released before
    // it is overwritten, since afterwards nothing here could release that batch.
    if (PreloadAtlasId != Guid()) {
        Logger("{0}| ", ClassName()).Error("PreloadAtlases: preloadAtlasId should be empty.");
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(PreloadAtlasId);
    }
    PreloadAtlasId = UISimpleAtlasSpriteHelper::PreloadAtlases(names, std::move(callback));
}

// Clearing the id makes a second call do nothing and lets the next PreloadAtlases start without
// the error above.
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
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    arenaModifierModelConverter = MakeShared<ArenaModifierModelConverter>(gameDataManager);
    // The user data manager may be absent, in which case the converter gets null for the player's
    // blitz record. Otherwise it gets a pointer into the user data, which it does not own.
    blitzModifierUIModelConverter = MakeShared<BlitzModifierUIModelConverter>(
        gameDataManager, users ? &users->UserData().GetPlayerBlitz() : nullptr);
    towerModifierModelConverter = MakeShared<TowerModifierUIModelConverter>(gameDataManager);
    objectiveModelConverter = MakeShared<GameplayObjectiveModelConverter>();
}

// Lets go of the panel first, then of the services and converters. The null checks allow for
// converters that were not built or are already gone, and Init has to run again before Populate
// can show any stage data.
void GameplayPauseOverviewVisualizer::Dispose() {
    ResetUIComponent();
    gameplayController = nullptr;
    gameDataManager = nullptr;
    arenaModifierModelConverter = nullptr;
    if (blitzModifierUIModelConverter)
        blitzModifierUIModelConverter->Dispose();
    blitzModifierUIModelConverter = nullptr;
    if (towerModifierModelConverter)
        towerModifierModelConverter->Dispose();
    towerModifierModelConverter = nullptr;
    if (objectiveModelConverter)
        objectiveModelConverter->Dispose();
    objectiveModelConverter = nullptr;
}

void GameplayPauseOverviewVisualizer::SetUIComponent(UIPausePopupPanel* uiPausePanel) {
    // A null popup is logged and leaves the panel set before, if there was one, in place.
    if (!uiPausePanel) {
        LOG.Error("Init: uiPausePanel can't be null.");
        return;
    }
    uiPanel = uiPausePanel->UIOverviewPanel();
}

// Missions, story, harvest, drills and the gauntlet read their act; the modifier modes show their stage's name.
UIPausePopupOverviewPanelModel GameplayPauseOverviewVisualizer::CreateModel() const {
    UIPausePopupOverviewPanelModel model;
    // Before Init or after Dispose the result is a default model, which Populate can still pass to
    // the panel.
    if (!gameplayController || !gameDataManager)
        return model;
    // Each step of these lookups tolerates a missing link before it, so a gap ends as a null stage
    // or a null selection and is handled where that value is used.
    const Ref<StageManager>& stage = gameplayController->GetStageManager();
    const Shared<StageData> stageData = stage ? stage->GetStageData() : nullptr;
    const GameModeEnum mode = gameplayController->GameMode();
    const Ref<pellinor::GameController> game = SharedContext::Get<pellinor::GameController>();
    const Ref<GameModeManager> modes = game ? game->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    const Shared<GameplayStageInfo> selected = handler ? handler->SelectedStageInfo() : nullptr;
    // The blitz branch joins the chosen difficulty and intensity modifiers with the enemies' level
    // and weaknesses. It does not read the act.
    if (mode == GameModeEnum::Blitz) {
        model.StageNameKey = stageData ? stageData->Name : std::string();
        model.ObjectiveHeaderKey = LocalizationKeys::Gameplay::Objective::BLITZ_HEADER;
        // Gives null both when there is no handler and when the handler is of another kind; the
        // difficulty then stays unset and no modifiers are shown.
        const auto* blitz = dynamic_cast<const BlitzModeHandler*>(handler.Get());
        const DifficultyEnum difficulty = blitz ? blitz->SelectedDifficulty() : DifficultyEnum();
        if (blitz && blitzModifierUIModelConverter)
            model.ModiferInfo = blitzModifierUIModelConverter->CreateUIBlitzObjectivePanelModel(
                difficulty, blitz->SelectedIntensityModifiers());
        // An unset difficulty skips the lookup and ends in the same error as a missing record,
        // with a recommended level of 0.
        const Shared<BlitzDifficultyData> difficultyData =
            difficulty ? gameDataManager->TryGetBlitzDifficultyDataByDifficulty(difficulty.Value()) : nullptr;
        if (!difficultyData)
            LOG.Error("Failed to get blitz difficulty data");
        model.RecommendLevelNumber = difficultyData ? difficultyData->EnemyLevel : 0;
        // The weaknesses are worked out anew from the stage's waves for each model, and each
        // element becomes an icon node made of the atlas name and the element's sprite name.
        if (stageData)
            for (const ElementTypeEnum element : CreateBlitzRecommendElements(*gameDataManager, *stageData, mode))
                model.ElementNodes.emplace_back(std::string(ELEMENT_ATLAS_NAME), std::string(element->IconName));
        return model;
    }
    if (mode == GameModeEnum::Arena) {
        model.StageNameKey = stageData ? stageData->Name : std::string();
        const Ref<ArenaManager> arena = game ? game->GetArenaManager().Get() : nullptr;
        const Shared<ArenaCampaignData> campaign = arena ? arena->GetCurrentArenaCampaign() : nullptr;
        // The variant panel is tried first, because its slots are what tells the two kinds of
        // arena apart: at least one slot means a variant.
        if (arenaModifierModelConverter)
            model.ModiferInfo = arenaModifierModelConverter->CreateGameplayModifierPanelModel(campaign.Get());
        if (model.ModiferInfo && !model.ModiferInfo->ModifierSlotModels.empty()) {
            model.ObjectiveHeaderKey = LocalizationKeys::Gameplay::PausePopup::ARENA_VARIANT_TITLE;
        } else {
            // Without slots the classic objectives replace the empty variant panel, so the header
            // and the content under it always change together.
            if (arenaModifierModelConverter)
                model.ModiferInfo = arenaModifierModelConverter->CreateGameplayObjectivePanelModel();
            model.ObjectiveHeaderKey = LocalizationKeys::Gameplay::PausePopup::ARENA_CLASSIC_TITLE;
        }
        return model;
    }
    // The tower shows its campaign's modifiers and the featured character, and its stage name
    // takes parameters.
    if (mode == GameModeEnum::Tower) {
        model.StageNameKey = stageData ? stageData->Name : std::string();
        model.ObjectiveHeaderKey = LocalizationKeys::Gameplay::PausePopup::TOWER_MODIFIER_HEADER;
        const auto* tower = dynamic_cast<const TowerModeHandler*>(handler.Get());
        const Shared<TowerCampaignData> campaign = tower ? tower->SelectedCampaignData() : nullptr;
        const Shared<TowerFloorData> floor = tower ? tower->SelectedFloorData() : nullptr;
        if (campaign && towerModifierModelConverter)
            model.ModiferInfo = towerModifierModelConverter->CreateUITowerObjectivePanelModel(
                campaign->FeaturedCharacterId, campaign->ModifierIds);
        // The order matters, as the parameters fill the name by position: the campaign's localized
        // name first, then the floor, so floor 12 gives "12" as the second. Without a campaign or
        // a floor the name is left without parameters.
        if (campaign && floor)
            model.StageNameParams = {LocalizationHelper::GetLocalizedString(campaign->LocalizationName),
                                     std::to_string(floor->FloorNumber)};
        return model;
    }
    // With no stage selected the id is empty and still goes through the lookup, so that a failure
    // is reported in one place.
    const std::string actId = selected ? selected->ActID : std::string();
    const Shared<GameplayModeActData> act = gameDataManager->TryGetGameplayModeActDataByID(actId, mode);
    // This returns before the stage name is set, so without an act the overview is blank and not
    // half filled.
    if (!act) {
        LOG.Error("Failed to get gameplay mode act data: {}", actId);
        return model;
    }
    model.StageNameKey = stageData ? stageData->Name : std::string();
    model.RecommendLevelNumber = act->RecommendLevel;
    // The act lists its elements itself, so unlike blitz there is no walk through the waves; unset
    // entries are skipped.
    for (const ElementTypeEnum element : act->RecommendElements)
        if (element)
            model.ElementNodes.emplace_back(std::string(ELEMENT_ATLAS_NAME), std::string(element->IconName));
    // Story has its own header, and every other mode that gets this far shares the mission one.
    model.ObjectiveHeaderKey = mode == GameModeEnum::Story ? LocalizationKeys::Gameplay::Objective::STORY_TITLE
                                                           : LocalizationKeys::Gameplay::Objective::MISSION_TITLE;
    // The same lines as before the fight and on the result: a story act's goal, or the stage's objectives as the
    // fight so far meets them.
    if (!selected || !objectiveModelConverter)
        return model;
    const Owned<MissionReportController>& reports = gameplayController->GetMissionReportController();
    // The report can be missing. An empty one then stands in for it below, so the objectives can
    // still be listed, though without any progress from the fight.
    const Shared<GameplayReportModel> report = reports ? reports->GetGameplayReportModel() : nullptr;
    const std::optional<UIObjectiveInfoModel> objectives = objectiveModelConverter->CreateUIObjectiveInfoModel(
        mode, *selected, report ? *report : GameplayReportModel{}, false);
    // No objectives at all is a valid result: the header and the level stay, and the list is left
    // empty.
    if (objectives)
        for (const UIObjectivePairSlotModel& line : objectives->ObjectiveModels) {
            // An override takes the place of the line's own objective, text and completed mark
            // alike, while the failed mark and the icon flag come from the line in both cases. A
            // line with neither objective is dropped, so the list can be shorter than its source.
            const std::optional<UIGenericActObjectiveModel>& shown =
                line.OverrideObjectiveModel ? line.OverrideObjectiveModel : line.ObjectiveModel;
            if (shown)
                model.ObjectiveInfos.push_back({.LocalizationDesc = shown->LocalizationDesc,
                                                .IsCompleted = shown->IsCompleted,
                                                .IsFailed = line.IsFailed,
                                                .IsShowIcon = line.IsShowIcon});
        }
    return model;
}

// The model is built on each call and not kept, so a popup that is opened again shows the fight as
// it stands then. Without a panel the model isn't built.
void GameplayPauseOverviewVisualizer::Populate() {
    if (uiPanel)
        uiPanel->Populate(CreateModel());
}

// Clears the panel but keeps the reference to it, so Populate can fill it again without another
// SetUIComponent.
void GameplayPauseOverviewVisualizer::Depopulate() {
    if (uiPanel)
        uiPanel->Depopulate();
}

} // namespace pellinor
