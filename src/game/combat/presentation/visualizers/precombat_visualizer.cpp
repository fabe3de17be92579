/*
 * Loads the pre-combat page, builds the model that fills it and forwards calls to it while it
 * exists. Init must come first, because it creates the converters that the arena, tower and
 * default models depend on. LoadUIPrecombat then brings the page, ShowUIPrecombat fills and shows
 * it, and CloseUIPrecombat lets it go so that another can be loaded. The page may be missing at
 * any of these points, so the forwarding methods test the handle and do nothing without it.
 */
#include "game/combat/presentation/visualizers/precombat_visualizer.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_modifier_model_converter.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/blitz_modifier_ui_model_converter.h"
#include "game/modes/tower/tower_mode_handler.h"

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

void PrecombatVisualizer::Init() {
    gameplayController = SharedContext::Get<pellinor::GameplayController>();
    gameplayObjectiveModelConverter = MakeOwned<GameplayObjectiveModelConverter>();
    arenaModifierModelConverter =
        std::make_unique<ArenaModifierModelConverter>(SharedContext::TryGet<GameDataManager>());
    towerModifierUIModelConverter =
        std::make_unique<TowerModifierUIModelConverter>(SharedContext::TryGet<GameDataManager>());
}

PrecombatVisualizer::~PrecombatVisualizer() = default;

Routine PrecombatVisualizer::LoadUIPrecombat(Callback<> callback) {
    if (uiPrecombat.IsHeld())
        co_return;
    uiPrecombat.Load(
        UIPageEnum::PreCombat,
        Bind(this,
             [this] {
                 // The flag keeps the start event from being relayed twice for one page;
                 // CloseUIPrecombat clears it so that the next page is connected again.
                 if (!isSubscribed) {
                     uiPrecombat->EventStartButtonClicked.Relay(this, EventStartButtonClicked);
                     isSubscribed = true;
                 }
             }),
        Bind(this,
             [] { DebugLogHelper::LogError("LoadUIPrecombat: Loading process is completed but the result is null"); }));
    // Load only starts the request, so the routine waits here until the handle stops loading.
    // Failure ends the wait as well as success, which is why the callback needs its own look at
    // whether a page came.
    co_await WaitWhile([this] { return uiPrecombat.IsLoading(); });
    if (callback)
        callback();
}

// Picks the model by mode: arena, blitz and tower have their own, and every other mode gets the
// objective model at the end. Arena and tower also end up there when their converter is null, as
// it is before Init and after Dispose. Each branch sets the desktop flag itself, so a new branch
// must do so too.
std::unique_ptr<UIBasePrecombatModel>
PrecombatVisualizer::CreateUIPrecombatModel(GameModeEnum mode, const GameplayStageInfo& stageInfo) const {
    const Ref<UIPageLoader> pages = SharedContext::Get<UIPageLoader>();
    const bool isDesktop = pages && pages->CurrentUIConfiguration() == UIConfigurationEnum::Desktop16By9;
    if (mode == GameModeEnum::Arena && arenaModifierModelConverter) {
        const Ref<GameController> game = gameplayController ? gameplayController->GetGameController() : nullptr;
        // The campaign is null when the controller, the game or its arena manager is absent, and
        // the converter is called with that null. The local Shared holds the data for the length
        // of the call.
        const Shared<ArenaCampaignData> campaign =
            game && game->GetArenaManager() ? game->GetArenaManager()->GetCurrentArenaCampaign() : nullptr;
        std::unique_ptr<UIBasePrecombatModel> arena =
            arenaModifierModelConverter->CreateUIPrecombatModel(campaign.Get());
        arena->IsUsingDesktopConfig = isDesktop;
        return arena;
    }
    if (mode == GameModeEnum::Blitz) {
        const Ref<GameController> game = gameplayController ? gameplayController->GetGameController() : nullptr;
        const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
        // The cast gives null when the active handler belongs to another mode, so the difficulty
        // and modifiers are read only from a real blitz handler. Without one, the model goes out
        // with its objective panel model as constructed.
        const auto* handler =
            game && game->GetGameModeManager()
                ? dynamic_cast<const BlitzModeHandler*>(game->GetGameModeManager()->GameModeHandler().Get())
                : nullptr;
        // Unlike the arena and tower converters kept from Init, this one lives for a single call,
        // takes the player's blitz data as it is now, and is disposed before the model is
        // returned.
        BlitzModifierUIModelConverter converter(SharedContext::TryGet<GameDataManager>(),
                                                users ? &users->UserData().GetPlayerBlitz() : nullptr);
        auto blitz = std::make_unique<UIBlitzPrecombatModel>();
        blitz->IsUsingDesktopConfig = isDesktop;
        if (handler)
            blitz->BlitzObjectivePanelModel = converter.CreateUIBlitzObjectivePanelModel(
                handler->SelectedDifficulty(), handler->SelectedIntensityModifiers());
        converter.Dispose();
        return blitz;
    }
    if (mode == GameModeEnum::Tower && towerModifierUIModelConverter) {
        const Ref<GameController> game = gameplayController ? gameplayController->GetGameController() : nullptr;
        const auto* handler =
            game && game->GetGameModeManager()
                ? dynamic_cast<const TowerModeHandler*>(game->GetGameModeManager()->GameModeHandler().Get())
                : nullptr;
        const Shared<TowerCampaignData> campaign = handler ? handler->SelectedCampaignData() : nullptr;
        auto tower = std::make_unique<UITowerPrecombatModel>();
        tower->IsUsingDesktopConfig = isDesktop;
        // Without a selected campaign the page still receives a panel model, a plain base one,
        // instead of null.
        tower->TowerObjectivePanelModel = campaign ? towerModifierUIModelConverter->CreateUITowerObjectivePanelModel(
                                                         campaign->FeaturedCharacterId, campaign->ModifierIds)
                                                   : MakeShared<UIBaseGameplayModifierPanelModel>();
        return tower;
    }
    auto model = std::make_unique<UIPrecombatModel>();
    model->IsUsingDesktopConfig = isDesktop;
    const Shared<GameplayReportModel> report =
        gameplayController && gameplayController->GetMissionReportController()
            ? gameplayController->GetMissionReportController()->GetGameplayReportModel()
            : nullptr;
    // With no mission report yet, a default-constructed one is used, so the objectives can be
    // built before the battle has reported anything.
    if (gameplayObjectiveModelConverter)
        model->ObjectivePanelModel = gameplayObjectiveModelConverter->CreateUIObjectivePanelModel(
            mode, stageInfo, report ? *report : GameplayReportModel{}, false);
    return model;
}

void PrecombatVisualizer::ShowUIPrecombat(GameModeEnum currentGameMode, const GameplayStageInfo& selectedStageInfo) {
    if (!uiPrecombat)
        return;
    // The model is destroyed when this method returns, so Initialize has to take what it needs
    // during the call and must not keep the reference. The page is filled before it is shown.
    const std::unique_ptr<UIBasePrecombatModel> model = CreateUIPrecombatModel(currentGameMode, selectedStageInfo);
    uiPrecombat->Initialize(*model);
    uiPrecombat->Show();
}

void PrecombatVisualizer::ShowUIObjectivePanel() {
    if (uiPrecombat)
        uiPrecombat->ShowUIObjectivePanel();
}

void PrecombatVisualizer::HideUIObjectivePanel() {
    if (uiPrecombat)
        uiPrecombat->HideUIObjectivePanel();
}

// A missing page counts as hidden, so a caller waiting for the panel to go is not held up by a
// page that failed to load.
bool PrecombatVisualizer::IsObjectivePanelHidden() const {
    return !uiPrecombat || uiPrecombat->IsObjectivePanelHidden();
}

void PrecombatVisualizer::ShowUIStartStageCountdown() {
    if (uiPrecombat)
        uiPrecombat->ShowUIStartStageCountdown();
}

void PrecombatVisualizer::HideUIStartStageCountdown() {
    if (uiPrecombat)
        uiPrecombat->HideUIStartStageCountdown();
}

void PrecombatVisualizer::SetCountdownText(const std::string& text) {
    if (uiPrecombat)
        uiPrecombat->SetCountdownText(text);
}

// The relay is removed while the page can still be reached through the handle; after the release
// there would be nothing left to remove it from.
void PrecombatVisualizer::CloseUIPrecombat() {
    if (uiPrecombat)
        uiPrecombat->EventStartButtonClicked.Remove(this);
    isSubscribed = false;
    uiPrecombat.DisposeAndRelease();
}

// The page is closed before the converters go. The arena converter is simply destroyed, while the
// other two are disposed first and then dropped.
void PrecombatVisualizer::Dispose() {
    CloseUIPrecombat();
    arenaModifierModelConverter = nullptr;
    if (towerModifierUIModelConverter)
        towerModifierUIModelConverter->Dispose();
    towerModifierUIModelConverter = nullptr;
    if (gameplayObjectiveModelConverter)
        gameplayObjectiveModelConverter->Dispose();
    gameplayObjectiveModelConverter = nullptr;
    gameplayController = nullptr;
}

} // namespace pellinor
