/*
 * Brings a battle from a new state machine to its first playable state. The initial state hands
 * over to the preload state, whose coroutine loads the stage, then the screens, then content and
 * sound, and only then lets the loading state choose how the battle opens. Loads report back
 * through callbacks that set flags and counters, and the coroutine waits on those rather than on
 * the loads themselves. The flags and counters are cleared on exit, because a restarted stage
 * enters the preload state again. The screens belong to the state controller, so the states here
 * fetch them from it when needed.
 */
#include "game/combat/states/gameplay_startup_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/stage_data.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

GameplayInitialState::GameplayInitialState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayInitialStateEvents>(param.GameplayStateController)) {}

void GameplayInitialState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Preload});
    if (GameplayController)
        GameplayController->Initialize(GameplayStateController.Get());
}

void GameplayInitialState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    SetState(GameplayStateType::Preload);
}

GameplayPreloadState::GameplayPreloadState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPreloadStateEvents>(param.GameplayStateController)) {}

// Defined here because destroying the `Owned<LoadingVisualizer>` member needs the complete type,
// which the header only forward-declares.
GameplayPreloadState::~GameplayPreloadState() = default;

void GameplayPreloadState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Loading});
}

void GameplayPreloadState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->ResetNowLoadingText();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->UpdateLoadingProgress(0, false);
    // Started last, so that the loading screen already exists when the first progress report comes
    // in.
    preloadRoutine.Restart(PreloadProcess());
}

void GameplayPreloadState::OnPreloadStageProgress(float value, bool isFinished) {
    // A late report can arrive after `OnExitState` has dropped the loading screen; it is then
    // ignored.
    if (loadingVisualizer)
        loadingVisualizer->UpdateLoadingProgress(value, isFinished);
}

Routine GameplayPreloadState::PreloadProcess() {
    Log("PreloadStage");
    // The stage has to come first: `SetupMainVisualizer` later reads the squad, the player
    // characters, the stage data and the machina handlers from the battle controller.
    GameplayController->LoadStageComponents(Bind(this, &GameplayPreloadState::OnPreloadStageFinished),
                                            Bind(this, &GameplayPreloadState::OnPreloadStageProgress));
    // The callback only sets a flag, so it makes no difference whether it fires before this wait
    // begins or during it.
    co_await WaitUntil([this] { return isPreloadStageFinished; });
    PreloadUIProcess();
    co_await WaitUntil([this] { return IsPreloadUIFinished(); });
    PreloadContentAssets();
    PreloadSoundAssets();
    co_await WaitUntil([this] { return IsPreloadContentAssetsCompleted() && isPreloadingSoundFinished; });
    // Keep this as the last statement. Leaving the state runs `OnExitState`, which stops this very
    // routine and clears the flags it has been waiting on.
    SetState(GameplayStateType::Loading);
}

void GameplayPreloadState::PreloadUIProcess() {
    // Each requested load raises the called count and each successful one raises the finished
    // count. With three loads requested and two finished, 2 >= 3 is false and the routine keeps
    // waiting. If nothing is requested, 0 >= 0 lets it continue at once.
    preloadUIFinishedCount = 0;
    preloadUICalledCount = 0;
    // The character bars and weakness marks are placed in the battle canvas as the characters arrive.
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        host->LoadGameplayCanvas(Bind(this, [this] { ++preloadUIFinishedCount; }));
        // Raising this after the request is harmless even if the callback fires immediately,
        // because `PreloadProcess` compares the counts only after this method has returned.
        ++preloadUICalledCount;
    }
    // A battle without its cut-in overlay cannot show a skill, so a failed load leaves the battle.
    if (const Owned<CutsceneTransitionVisualizer>& overlay =
            GameplayStateController->GetCutsceneTransitionVisualizer()) {
        ++preloadUICalledCount;
        // The failure callback leaves the finished count alone, so the counts never meet and the
        // routine cannot go on to Loading while the host handles the failure.
        overlay->LoadTransitionOverlayCanvas(Bind(this, [this] { ++preloadUIFinishedCount; }), Bind(this, [this] {
                                                 if (const Ref<BaseGameplayingState> host = ParentState())
                                                     host->OnUIPageLoadFailed();
                                             }));
    }
    if (const Owned<MainCombatVisualizer>& screen = GameplayStateController->GetMainCombatVisualizer()) {
        const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
        RequiredComponentDataContainer container;
        // Without a squad the container stays empty, but the screen is still loaded and counted.
        if (squad)
            container.Characters = squad->Characters;
        ++preloadUICalledCount;
        screen->LoadUIMainCombat(std::move(container), Bind(this, &GameplayPreloadState::OnMainCombatLoaded),
                                 Bind(this, &GameplayPreloadState::OnMainCombatLoadFailed));
    }
}

// Fills the screen from the battle that has just been set up, in the order that its parts depend on.
// A tower floor is named with its tower's name and the floor's number.
std::vector<std::string> GameplayPreloadState::TowerStageNameParams() const {
    // Outside tower mode, or when the handler, campaign or floor is missing, the result is empty
    // and the stage name gets no parameters. For floor 12 it is the localized tower name followed
    // by "12"; the order matters to the text that takes them.
    if (!GameplayController || GameplayController->GameMode() != GameModeEnum::Tower || !GameController ||
        !GameController->GetGameModeManager())
        return {};
    const auto* tower =
        dynamic_cast<const TowerModeHandler*>(GameController->GetGameModeManager()->GameModeHandler().Get());
    const Shared<TowerCampaignData> campaign = tower ? tower->SelectedCampaignData() : nullptr;
    const Shared<TowerFloorData> floor = tower ? tower->SelectedFloorData() : nullptr;
    if (!campaign || !floor)
        return {};
    return {LocalizationHelper::GetLocalizedString(campaign->LocalizationName), std::to_string(floor->FloorNumber)};
}

void GameplayPreloadState::OnMainCombatLoaded(Ref<UIMainCombat> /*page*/) {
    ++preloadUIFinishedCount;
    SetupMainVisualizer();
}

void GameplayPreloadState::SetupMainVisualizer() {
    MainCombatVisualizer& screen = *GameplayStateController->GetMainCombatVisualizer();
    const Ref<GameplaySettingManager> settings =
        GameController ? GameController->GetGameplaySettingManager().Get() : nullptr;
    const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
    if (squad)
        screen.InitFlashSkillPanel(*squad, GameplayController->PlayerCharacters(),
                                   settings && settings->IsFlashSkillLocked());
    screen.InitPopupPanel();
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    const Shared<StageData> stageData = stage ? stage->GetStageData() : nullptr;
    // Arena battles are the ones for which `IsCombinedHPSupported` is true, and they get no timer
    // here even when the stage data has a time limit.
    if (stageData && !IsCombinedHPSupported())
        screen.InitTimer(stageData->TimeLimit);
    if (settings) {
        // A locked speed button also forces the level to `Normal`, so a faster initial speed from
        // the settings cannot apply while the player has no button to change it.
        const bool isSpeedLocked = settings->IsSpeedButtonLocked();
        screen.InitSettingGroupPanel(settings->IsAutoCombatLocked(), settings->IsAutoCombatEnabled(),
                                     settings->IsPauseButtonLocked(), isSpeedLocked,
                                     isSpeedLocked ? CombatSpeedLevel::Normal : settings->InitialCombatSpeedLevel());
        screen.InitSkipCutsceneButton(settings->IsCutscenePlayModeLocked(), settings->CurrentCutscenePlayMode());
    }
    if (stageData) {
        screen.SetStageName(stageData->Name, TowerStageNameParams());
        screen.SetSongInformation(stageData->SoundId);
    }
    const Ref<MachinaPointHandler> points = GameplayController->GetMachinaPointHandler();
    const Ref<MachinaSkillHandler> machina = GameplayController->GetMachinaSkillHandler();
    const Ref<GameDataManager> data = GameController ? GameController->GetGameDataManager().Get() : nullptr;
    const Shared<GameConfig> config = data ? data->GetGameConfig() : nullptr;
    // Called even when its sources are missing: no settings means the wheel is disabled, no point
    // handler or config means 0, and no skill handler means an empty list.
    screen.PopulateMachinaSkill(settings && settings->IsMachinaWheelEnabled(),
                                points ? points->CurrentMachinaPoint() : 0, config ? config->MaxMachinaPoint : 0,
                                machina ? machina->GetAllMachinaSkillStatusModels()
                                        : std::vector<MachinaSkillStatusModel>{});
}

void GameplayPreloadState::OnMainCombatLoadFailed() {
    // Stopped before the host is told, so the routine cannot resume and request another state
    // while the battle is being left.
    preloadRoutine.Stop();
    if (const Ref<BaseGameplayingState> host = ParentState())
        host->OnUIPageLoadFailed();
}

void GameplayPreloadState::PreloadContentAssets() {
    const Ref<GameModeManager> modes = GameController ? GameController->GetGameModeManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = modes ? modes->GameModeHandler() : nullptr;
    // Without a mode handler the set of ids is empty, but the call is still needed because it also
    // starts loading the pause state's content.
    GameplayStateController->PreloadContentAssets(handler ? handler->GetCharacterIdsInSelectedStage()
                                                          : Set<std::string>{});
}

bool GameplayPreloadState::IsPreloadContentAssetsCompleted() const {
    return GameplayStateController->IsPreloadContentAssetsCompleted();
}

void GameplayPreloadState::PreloadSoundAssets() {
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    const std::string soundId = stage && stage->GetStageData() ? stage->GetStageData()->SoundId : std::string();
    if (soundId.empty() || !SoundPlayingManager) {
        // With nothing to load, the flag must be set here, or the last wait in `PreloadProcess`
        // would never end. The victory and defeat music is not requested in this case either.
        isPreloadingSoundFinished = true;
        return;
    }
    // The ids travel as a set, so a stage that uses the victory or defeat track as its own music
    // does not request it twice.
    loadSoundRoutine.Restart(LoadSoundRoutine({soundId, SoundConfigKeys::SFX::Combat::VICTORY_BGM_SOUND_ID,
                                               SoundConfigKeys::SFX::Combat::DEFEAT_BGM_SOUND_ID}));
}

// The group stays loaded for the rest of the battle.
Routine GameplayPreloadState::LoadSoundRoutine(Set<std::string> soundIds) {
    // `soundIds` is a by-value parameter so that the coroutine frame owns it; a reference to the
    // caller's temporary set would dangle after the first suspension. The manager is likewise
    // captured by value, and the wait ends if that handle becomes null, so preloading does not
    // hang on it.
    const Ref<GameDataSoundManager> sounds = SoundPlayingManager;
    const Guid id = sounds->LoadSoundId(std::move(soundIds));
    co_await WaitUntil([sounds, id] { return !sounds || sounds->IsSoundLoaded(id); });
    isPreloadingSoundFinished = true;
}

void GameplayPreloadState::OnExitState() {
    // Stale values would break the next entry. If this flag stayed true, the first wait would pass
    // at once and the screens would be set up before the reloaded stage was ready.
    isPreloadStageFinished = false;
    preloadUIFinishedCount = 0;
    preloadUICalledCount = 0;
    isPreloadingSoundFinished = false;
    preloadRoutine.Stop();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseGameplayState::OnExitState();
}

GameplayLoadingState::GameplayLoadingState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayLoadingStateEvents>(param.GameplayStateController)) {}

void GameplayLoadingState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::PreCombat, GameplayStateType::BossOpening});
}

void GameplayLoadingState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    // Must run before the total is read for the log and for the combat screen.
    GameplayController->InitRemainingEnemy();
    Log(fmt::format("Enemies to defeat: {}", GameplayController->TotalRemainingEnemy()));
    if (const Owned<MainCombatVisualizer>& screen = GameplayStateController->GetMainCombatVisualizer())
        screen->SetRemainingEnemyText(std::to_string(GameplayController->TotalRemainingEnemy()));
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    // Without a stage manager the battle opens with `PreCombat`, the same as for a wave without a
    // boss.
    SetState(stage && stage->HasBossInCurrentWave() ? GameplayStateType::BossOpening : GameplayStateType::PreCombat);
}

} // namespace pellinor
