#include "game/combat/states/gameplay_pause_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"
#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"
#include "game/combat/presentation/pause/ui_pause_setting_panel.h"
#include "game/combat/presentation/pause/ui_pause_squad_panel.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {

namespace {

/// The tabs that the pause machine holds; each may follow any other.
const GameplayPauseStateTypeEnum TABS[] = {GameplayPauseStateTypeEnum::StageOverview,
                                           GameplayPauseStateTypeEnum::SquadDetail, GameplayPauseStateTypeEnum::Machina,
                                           GameplayPauseStateTypeEnum::Setting};

} // namespace

BaseGameplayPauseState::BaseGameplayPauseState(const GameplayPauseStateParam& param)
    : BaseStateWithParent<GameplayPauseState>(param.EventHandler),
      GameplayPauseStateController(param.GameplayPauseStateController),
      GameplayStateController(param.GameplayStateController), GameDataManager(param.GameDataManager),
      GameplayController(param.GameplayController) {}

void BaseGameplayPauseState::LogEnterState() {
    Log("GameplayPauseStateController: Entered " + Name() + " state");
}

void BaseGameplayPauseState::LogExitState() {
    Log("GameplayPauseStateController: Exit " + Name() + " state");
}

Ref<MainCombatVisualizer> BaseGameplayPauseState::CombatScreen() const {
    return GameplayStateController ? GameplayStateController->GetMainCombatVisualizer().Get() : nullptr;
}

void BaseGameplayPauseState::PreloadStateContentAssets(Callback<> onCompleted) {
    if (std::exchange(isPreloadedCalled, true))
        return;
    BaseVisualizer()->PreloadAtlases(std::move(onCompleted));
}

void BaseGameplayPauseState::UnPreloadStateContentAssets() {
    if (!std::exchange(isPreloadedCalled, false))
        return;
    if (const Ref<BaseGameplayPauseVisualizer> visualizer = BaseVisualizer())
        visualizer->UnPreloadAtlases();
}

Ref<BaseGameplayPauseVisualizer> GameplayPauseOverviewState::BaseVisualizer() const {
    return visualizer;
}

Ref<BaseGameplayPauseVisualizer> GameplayPauseSquadState::BaseVisualizer() const {
    return visualizer;
}

Ref<BaseGameplayPauseVisualizer> GameplayPauseMachinaState::BaseVisualizer() const {
    return visualizer;
}

Ref<BaseGameplayPauseVisualizer> GameplayPauseSettingState::BaseVisualizer() const {
    return visualizer;
}

GameplayPauseOverviewState::GameplayPauseOverviewState(const GameplayPauseStateParam& param)
    : BaseGameplayPauseState(param) {}

GameplayPauseOverviewState::~GameplayPauseOverviewState() = default;

void GameplayPauseOverviewState::Initialize() {
    BaseGameplayPauseState::Initialize();
    for (const GameplayPauseStateTypeEnum tab : TABS)
        if (tab->TypeIndex != Type())
            AddTransitionTo(tab->TypeIndex);
    visualizer = MakeOwned<GameplayPauseOverviewVisualizer>();
    visualizer->Init();
}

void GameplayPauseOverviewState::Dispose() {
    if (visualizer)
        visualizer->Dispose();
    visualizer = nullptr;
    BaseGameplayPauseState::Dispose();
}

void GameplayPauseOverviewState::OnEnterState() {
    BaseGameplayPauseState::OnEnterState();
    const Ref<MainCombatVisualizer> screen = CombatScreen();
    const Ref<UIPausePopupPanel> popup = screen ? screen->UIPausePopupPanel() : nullptr;
    if (screen)
        IsButtonGroupShown() ? screen->ShowPausePopupButtonGroup() : screen->HidePausePopupButtonGroup();
    visualizer->SetUIComponent(popup.Get());
    visualizer->ShowPanel();
    visualizer->Populate();
}

void GameplayPauseOverviewState::OnExitState() {
    visualizer->Depopulate();
    visualizer->HidePanel();
    visualizer->ResetUIComponent();
    BaseGameplayPauseState::OnExitState();
}

GameplayPauseSquadState::GameplayPauseSquadState(const GameplayPauseStateParam& param)
    : BaseGameplayPauseState(param) {}

GameplayPauseSquadState::~GameplayPauseSquadState() = default;

void GameplayPauseSquadState::Initialize() {
    BaseGameplayPauseState::Initialize();
    for (const GameplayPauseStateTypeEnum tab : TABS)
        if (tab->TypeIndex != Type())
            AddTransitionTo(tab->TypeIndex);
    visualizer = MakeOwned<GameplayPauseSquadVisualizer>();
    visualizer->Init();
    visualizer->EventCharacterToggleClicked.Add(this, &GameplayPauseSquadState::OnCharacterToggleClicked);
}

void GameplayPauseSquadState::Dispose() {
    if (visualizer)
        visualizer->Dispose();
    visualizer = nullptr;
    BaseGameplayPauseState::Dispose();
}

void GameplayPauseSquadState::OnEnterState() {
    BaseGameplayPauseState::OnEnterState();
    const Ref<MainCombatVisualizer> screen = CombatScreen();
    const Ref<UIPausePopupPanel> popup = screen ? screen->UIPausePopupPanel() : nullptr;
    if (screen)
        IsButtonGroupShown() ? screen->ShowPausePopupButtonGroup() : screen->HidePausePopupButtonGroup();
    visualizer->SetUIComponent(popup.Get());
    visualizer->ShowPanel();
    const Ref<GameplayPauseState> pause = ParentState();
    const Ref<BaseGameplayingState> host = pause ? pause->ParentState() : nullptr;
    if (host && host->CharacterBarVisualizer())
        visualizer->SetCharacterBarColors(host->CharacterBarVisualizer()->GetBarColor(true));
    if (!GameplayController)
        return;
    selectedCharacterId =
        visualizer->PopulateCharacters(GameplayController->PlayerSquad(), GameplayController->PlayerCharacters());
    PopulateStatusEffects();
}

void GameplayPauseSquadState::PopulateStatusEffects() {
    if (selectedCharacterId.empty())
        return;
    const Ref<BaseCharacterController> character = GameplayController->TryGetPlayerCharacter(selectedCharacterId);
    if (!character) {
        LogError("PopulateStatusEffects: Fail to get character with Id " + selectedCharacterId + ".");
        return;
    }
    if (character->StatusEffectHandler())
        visualizer->PopulateStatusEffects(&character->StatusEffectHandler()->ActiveStatusEffectContainer());
}

void GameplayPauseSquadState::OnCharacterToggleClicked(std::string characterId) {
    if (characterId == selectedCharacterId)
        return;
    selectedCharacterId = std::move(characterId);
    PopulateStatusEffects();
}

void GameplayPauseSquadState::OnExitState() {
    selectedCharacterId.clear();
    visualizer->Depopulate();
    visualizer->HidePanel();
    visualizer->ResetUIComponent();
    BaseGameplayPauseState::OnExitState();
}

GameplayPauseMachinaState::GameplayPauseMachinaState(const GameplayPauseStateParam& param)
    : BaseGameplayPauseState(param) {}

GameplayPauseMachinaState::~GameplayPauseMachinaState() = default;

void GameplayPauseMachinaState::Initialize() {
    BaseGameplayPauseState::Initialize();
    for (const GameplayPauseStateTypeEnum tab : TABS)
        if (tab->TypeIndex != Type())
            AddTransitionTo(tab->TypeIndex);
    visualizer = MakeOwned<GameplayPauseMachinaVisualizer>();
    visualizer->Init();
    GameplayPauseMachinaVisualizer& tab = *visualizer;
    tab.EventAutoUseButtonClicked.Add(this, &GameplayPauseMachinaState::OnAutoUseButtonClicked);
    tab.EventSelectedSkillAutoUseButtonClicked.Add(this,
                                                   &GameplayPauseMachinaState::OnSelectedSkillAutoUseButtonClicked);
    tab.EventMachinaSkillNodeClicked.Add(this, &GameplayPauseMachinaState::OnMachinaSkillNodeClicked);
    tab.EventBeginDragMachinaNode.Add(this, &GameplayPauseMachinaState::OnBeginDragMachinaNode);
    tab.EventEndDragMachinaNode.Add(this, &GameplayPauseMachinaState::OnEndDragMachinaNode);
    tab.EventMachinaSkillNodeSwapped.Add(this, &GameplayPauseMachinaState::OnMachinaSkillNodeSwapped);
}

void GameplayPauseMachinaState::Dispose() {
    handlerSubscriptions.Clear();
    if (visualizer)
        visualizer->Dispose();
    visualizer = nullptr;
    BaseGameplayPauseState::Dispose();
}

void GameplayPauseMachinaState::OnEnterState() {
    BaseGameplayPauseState::OnEnterState();
    const Ref<MainCombatVisualizer> screen = CombatScreen();
    const Ref<UIPausePopupPanel> popup = screen ? screen->UIPausePopupPanel() : nullptr;
    if (screen)
        screen->HidePausePopupButtonGroup();
    visualizer->SetUIComponent(popup.Get());
    visualizer->ShowPanel();
    machinaAutoHandler = nullptr;
    if (GameplayController) {
        const auto& handlers = GameplayController->MachinaAutoHandlers();
        const auto found = handlers.find(GameplayFactionEnum::Player);
        if (found != handlers.end())
            machinaAutoHandler = found->second.Get();
    }
    handlerSubscriptions.Clear();
    // A tab without its list stays empty and listens to nothing for this visit.
    if (!Populate()) {
        machinaAutoHandler = nullptr;
        return;
    }
    MachinaAutoHandler& handler = *machinaAutoHandler;
    handlerSubscriptions.Add(handler.EventAutoUseMachinaSkillStatusUpdated, this,
                             &GameplayPauseMachinaState::OnAutoUseStatusUpdated);
    handlerSubscriptions.Add(handler.EventAutoUseMachinaSkillStatusAtIndexUpdated, this,
                             &GameplayPauseMachinaState::OnAutoUseStatusAtIndexUpdated);
    handlerSubscriptions.Add(handler.EventOrderedMachinaSkillsStatusUpdated, this,
                             &GameplayPauseMachinaState::OnOrderUpdated);
}

bool GameplayPauseMachinaState::Populate() {
    const std::vector<MachinaSkillStatusModel> none;
    const std::vector<MachinaSkillStatusModel>& statuses =
        machinaAutoHandler ? machinaAutoHandler->OrderedMachinaSkillsStatus() : none;
    if (statuses.empty() || selectedIndex < 0 || selectedIndex >= Count(statuses)) {
        DebugLogHelper::LogError(fmt::format(
            "{}| OnEnterState|orderedMachinaSkillsStatus is null or empty. or selectedIndex {} is out of range.",
            ClassName(), selectedIndex));
        return false;
    }
    const bool isAutoOn = machinaAutoHandler->IsEnable();
    visualizer->PopulateMachinaSkillNodes(statuses, isAutoOn);
    visualizer->PopulateMachinaSkillDescription(selectedIndex, statuses[selectedIndex]);
    visualizer->SetAutoUseButton(isAutoOn);
    return true;
}

void GameplayPauseMachinaState::OnExitState() {
    handlerSubscriptions.Clear();
    visualizer->HidePanel();
    visualizer->ResetUIComponent();
    machinaAutoHandler = nullptr;
    BaseGameplayPauseState::OnExitState();
}

void GameplayPauseMachinaState::OnAutoUseButtonClicked() {
    if (machinaAutoHandler)
        machinaAutoHandler->ToggleMachinaAutoBehaviour();
}

void GameplayPauseMachinaState::OnSelectedSkillAutoUseButtonClicked() {
    if (!machinaAutoHandler)
        return;
    const std::vector<MachinaSkillStatusModel>& statuses = machinaAutoHandler->OrderedMachinaSkillsStatus();
    if (selectedIndex >= 0 && selectedIndex < Count(statuses) && !statuses[selectedIndex].IsLocked)
        machinaAutoHandler->ToggleMachinaAutoBehaviourAtIndex(selectedIndex);
}

void GameplayPauseMachinaState::OnMachinaSkillNodeClicked(int index) {
    if (!machinaAutoHandler)
        return;
    const std::vector<MachinaSkillStatusModel>& statuses = machinaAutoHandler->OrderedMachinaSkillsStatus();
    if (index < 0 || index >= Count(statuses))
        return;
    selectedIndex = index;
    visualizer->PopulateMachinaSkillDescription(selectedIndex, statuses[selectedIndex]);
}

void GameplayPauseMachinaState::OnBeginDragMachinaNode() {
    visualizer->SetMachinaSkillNodeShowAuraOnPointerEnter(true);
}

void GameplayPauseMachinaState::OnEndDragMachinaNode() {
    visualizer->SetMachinaSkillNodeShowAuraOnPointerEnter(false);
}

// The chosen skill moves with its node.
void GameplayPauseMachinaState::OnMachinaSkillNodeSwapped(int droppedOnIndex, int draggedIndex) {
    if (!machinaAutoHandler)
        return;
    if (draggedIndex == selectedIndex)
        selectedIndex = droppedOnIndex;
    machinaAutoHandler->SwapMachinaSkillPriority(droppedOnIndex, draggedIndex);
}

void GameplayPauseMachinaState::OnAutoUseStatusUpdated(bool isOn) {
    if (const Ref<MainCombatVisualizer> screen = CombatScreen())
        if (const Ref<UIPausePopupPanel> popup = screen->UIPausePopupPanel())
            popup->UpdateAutoMachinaStatusIcon(isOn);
    visualizer->PlayAutoUseButtonAnimation(isOn);
    if (machinaAutoHandler)
        visualizer->PopulateMachinaSkillNodes(machinaAutoHandler->OrderedMachinaSkillsStatus(), isOn);
}

void GameplayPauseMachinaState::OnAutoUseStatusAtIndexUpdated(int index, bool isOn) {
    if (!machinaAutoHandler || index != selectedIndex)
        return;
    const std::vector<MachinaSkillStatusModel>& statuses = machinaAutoHandler->OrderedMachinaSkillsStatus();
    if (index < 0 || index >= Count(statuses))
        return;
    visualizer->PlaySelectedSkillAutoUseButtonAnimation(index, isOn);
    visualizer->PopulateMachinaSkillNodeAtIndex(index, statuses[index], machinaAutoHandler->IsEnable());
}

void GameplayPauseMachinaState::OnOrderUpdated() {
    if (!machinaAutoHandler)
        return;
    const std::vector<MachinaSkillStatusModel>& statuses = machinaAutoHandler->OrderedMachinaSkillsStatus();
    visualizer->PopulateMachinaSkillNodes(statuses, machinaAutoHandler->IsEnable());
    if (selectedIndex >= 0 && selectedIndex < Count(statuses))
        visualizer->PopulateMachinaSkillDescription(selectedIndex, statuses[selectedIndex]);
}

GameplayPauseSettingState::GameplayPauseSettingState(const GameplayPauseStateParam& param)
    : BaseGameplayPauseState(param) {}

GameplayPauseSettingState::~GameplayPauseSettingState() = default;

void GameplayPauseSettingState::Initialize() {
    BaseGameplayPauseState::Initialize();
    for (const GameplayPauseStateTypeEnum tab : TABS)
        if (tab->TypeIndex != Type())
            AddTransitionTo(tab->TypeIndex);
    visualizer = MakeOwned<GameplayPauseSettingVisualizer>();
    visualizer->Init();
    GameplayPauseSettingVisualizer& tab = *visualizer;
    subscriptions.Add(tab.EventMasterVolumeChanged, this, &GameplayPauseSettingState::OnMasterVolumeChanged);
    subscriptions.Add(tab.EventBGMVolumeChanged, this, &GameplayPauseSettingState::OnBGMVolumeChanged);
    subscriptions.Add(tab.EventSFXVolumeChanged, this, &GameplayPauseSettingState::OnSFXVolumeChanged);
    subscriptions.Add(tab.EventVoiceVolumeChanged, this, &GameplayPauseSettingState::OnVoiceVolumeChanged);
    subscriptions.Add(tab.EventMasterVolumeMuteChanged, this, &GameplayPauseSettingState::OnMasterMuteChanged);
    subscriptions.Add(tab.EventBGMVolumeMuteChanged, this, &GameplayPauseSettingState::OnBGMMuteChanged);
    subscriptions.Add(tab.EventSFXVolumeMuteChanged, this, &GameplayPauseSettingState::OnSFXMuteChanged);
    subscriptions.Add(tab.EventVoiceVolumeMuteChanged, this, &GameplayPauseSettingState::OnVoiceMuteChanged);
    subscriptions.Add(tab.EventCutsceneOptionChanged, this, &GameplayPauseSettingState::OnCutsceneOptionChanged);
    subscriptions.Add(tab.EventCameraShakingOptionChanged, this, &GameplayPauseSettingState::OnCameraShakingChanged);
    subscriptions.Add(tab.EventOnceADayToggled, this, &GameplayPauseSettingState::OnOnceADayToggled);
}

void GameplayPauseSettingState::Dispose() {
    subscriptions.Clear();
    if (visualizer)
        visualizer->Dispose();
    visualizer = nullptr;
    BaseGameplayPauseState::Dispose();
}

void GameplayPauseSettingState::OnEnterState() {
    BaseGameplayPauseState::OnEnterState();
    soundManager = SharedContext::Get<MixerSoundManager>();
    const Ref<pellinor::GameController> game = SharedContext::Get<pellinor::GameController>();
    gameplaySettingManager = game ? game->GetGameplaySettingManager().Get() : nullptr;
    const Ref<MainCombatVisualizer> screen = CombatScreen();
    if (screen)
        screen->ShowPausePopupButtonGroup();
    visualizer->SetUIComponent(screen ? screen->UIPausePopupPanel().Get() : nullptr);
    visualizer->ShowPanel();
    visualizer->Populate(gameplaySettingManager ? gameplaySettingManager->CurrentCutscenePlayMode()
                                                : CutscenePlayModeEnum::FullCutscene);
    const Ref<GraphicSettingsManager> graphics = game ? game->GetGraphicSettingManager().Get() : nullptr;
    const bool isCutsceneAllowed =
        !graphics || !graphics->DefaultQualitySelector() || graphics->DefaultQualitySelector()->ShouldEnableCutscene();
    visualizer->SetInteractableCutsceneOption(isCutsceneAllowed && gameplaySettingManager &&
                                              !gameplaySettingManager->IsCutscenePlayModeLocked());
    if (const Shared<ForceDisableConfigs>& disabled =
            GameDataManager ? GameDataManager->TryGetForceDisableConfig() : Shared<ForceDisableConfigs>())
        if (Contains(disabled->DisableOptionSettings, std::string(VOICE_OVER_OPTION)))
            visualizer->ForceDisableVoiceSetting();
}

void GameplayPauseSettingState::OnExitState() {
    visualizer->Depopulate();
    visualizer->HidePanel();
    visualizer->ResetUIComponent();
    soundManager = nullptr;
    gameplaySettingManager = nullptr;
    BaseGameplayPauseState::OnExitState();
}

// The other three volumes are heard relative to the master.
void GameplayPauseSettingState::ApplyRelativeVolumes() {
    soundManager->ApplySFXVolume();
    soundManager->ApplyVoiceVolume();
    soundManager->ApplyPlaylistVolume();
}

void GameplayPauseSettingState::OnMasterVolumeChanged(float volume) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolume(volume);
    soundManager->SetMasterVolume(volume);
    ApplyRelativeVolumes();
}

void GameplayPauseSettingState::OnBGMVolumeChanged(float volume) {
    if (!soundManager)
        return;
    soundManager->SavePlaylistMasterVolume(volume);
    soundManager->SetPlaylistMasterVolume(volume);
}

void GameplayPauseSettingState::OnSFXVolumeChanged(float volume) {
    if (!soundManager)
        return;
    soundManager->SaveSFXVolume(volume);
    soundManager->SetSFXVolume(volume);
}

void GameplayPauseSettingState::OnVoiceVolumeChanged(float volume) {
    if (!soundManager)
        return;
    soundManager->SaveVoiceVolume(volume);
    soundManager->SetVoiceVolume(volume);
}

void GameplayPauseSettingState::OnMasterMuteChanged(bool isMuted) {
    if (!soundManager)
        return;
    soundManager->SaveMasterVolumeMuteStatus(isMuted);
    ApplyRelativeVolumes();
}

void GameplayPauseSettingState::OnBGMMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SavePlaylistMuteStatus(isMuted);
}

void GameplayPauseSettingState::OnSFXMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SaveSFXMuteStatus(isMuted);
}

void GameplayPauseSettingState::OnVoiceMuteChanged(bool isMuted) {
    if (soundManager)
        soundManager->SaveVoiceMuteStatus(isMuted);
}

void GameplayPauseSettingState::OnCutsceneOptionChanged(CutscenePlayModeEnum mode) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetCutscenePlayMode(mode);
}

void GameplayPauseSettingState::OnCameraShakingChanged(bool isEnabled) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetCameraShakingStatusFromPlayerPref(isEnabled);
}

void GameplayPauseSettingState::OnOnceADayToggled(bool isOn) {
    if (gameplaySettingManager)
        gameplaySettingManager->SetOncePerDayCutscene(isOn);
}

GameplayPauseStateController::GameplayPauseStateController(GameplayPauseState* owner,
                                                           pellinor::GameplayStateController* gameplayStateController,
                                                           GameDataManager* gameDataManager,
                                                           GameplayController* gameplayController)
    : StateController(owner) {
    const GameplayPauseStateParam param{this, this, gameplayStateController, gameDataManager, gameplayController};
    tabs.push_back(&AddState<GameplayPauseOverviewState>(param));
    tabs.push_back(&AddState<GameplayPauseSquadState>(param));
    tabs.push_back(&AddState<GameplayPauseMachinaState>(param));
    tabs.push_back(&AddState<GameplayPauseSettingState>(param));
    InitializeStates();
}

void GameplayPauseStateController::InitStateMachine() {
    StartStateMachine(DEFAULT_STATE_TYPE->TypeIndex);
    isInitialized = true;
}

// The overview is filled afresh at every pause, also when it was the last tab shown.
void GameplayPauseStateController::ResetToDefaultState() {
    const Ref<BaseState> current = CurrentState();
    if (current && current->Type() == DEFAULT_STATE_TYPE->TypeIndex) {
        if (current->IsStateActive())
            current->ExitState();
        current->EnterState();
    }
    ChangeState(DEFAULT_STATE_TYPE->TypeIndex);
}

void GameplayPauseStateController::ResetToNoState() {
    const Ref<BaseState> current = CurrentState();
    if (current && current->IsStateActive())
        current->ExitState();
}

void GameplayPauseStateController::PreloadContentAssets() {
    contentAssetToLoadCount = 0;
    preloadContentAssetCompletedCount = 0;
    for (const Ref<BaseGameplayPauseState>& pauseTab : tabs) {
        ++contentAssetToLoadCount;
        if (pauseTab->IsPreloadCalled()) {
            --contentAssetToLoadCount;
            continue;
        }
        pauseTab->PreloadStateContentAssets(Bind(this, [this] { ++preloadContentAssetCompletedCount; }));
    }
}

bool GameplayPauseStateController::IsPreloadContentAssetsCompleted() const {
    return preloadContentAssetCompletedCount >= contentAssetToLoadCount;
}

void GameplayPauseStateController::UnPreloadContentAssets() {
    for (const Ref<BaseGameplayPauseState>& pauseTab : tabs)
        if (pauseTab)
            pauseTab->UnPreloadStateContentAssets();
    contentAssetToLoadCount = 0;
    preloadContentAssetCompletedCount = std::numeric_limits<int>::min();
}

void GameplayPauseStateController::Dispose() {
    UnPreloadContentAssets();
    isInitialized = false;
    StateController::Dispose();
}

GameplayPauseState::GameplayPauseState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayPauseStateEvents>(param.GameplayStateController)) {}

GameplayPauseState::~GameplayPauseState() = default;

void GameplayPauseState::Initialize() {
    BaseGameplayState::Initialize();
    AddTransitionsTo({GameplayStateType::Combat, GameplayStateType::Restart});
    timeController = SharedContext::Get<TimeController>();
    gameDataManager = GameController ? GameController->GetGameDataManager().Get() : nullptr;
    gameplayPauseStateController = MakeOwned<GameplayPauseStateController>(
        this, GameplayStateController.Get(), gameDataManager.Get(), GameplayController.Get());
}

void GameplayPauseState::Dispose() {
    Unsubscribe();
    if (gameplayPauseStateController)
        gameplayPauseStateController->Dispose();
    gameplayPauseStateController = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    timeController = nullptr;
    gameDataManager = nullptr;
    gameplaySettingManager = nullptr;
    mainCombatVisualizer = nullptr;
    BaseGameplayState::Dispose();
}

void GameplayPauseState::PreloadContentAssets() {
    if (gameplayPauseStateController)
        gameplayPauseStateController->PreloadContentAssets();
}

bool GameplayPauseState::IsPreloadContentAssetsCompleted() const {
    return !gameplayPauseStateController || gameplayPauseStateController->IsPreloadContentAssetsCompleted();
}

// The battle lets its clock go before its states when it is left from the pause, as a restart of the whole game does:
// such a clock has no speed to give back.
bool GameplayPauseState::IsClockRunning() const {
    return timeController && timeController->IsInitialized();
}

float GameplayPauseState::CurrentSpeedFactor() const {
    return IsClockRunning() ? timeController->GetCurrentGameSpeed() : DEFAULT_GAME_SPEED;
}

void GameplayPauseState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    if (!timeController)
        timeController = SharedContext::Get<TimeController>();
    gameplaySettingManager = GameController ? GameController->GetGameplaySettingManager().Get() : nullptr;
    const Ref<MachinaAutoHandler> autoMachina = GameplayController->GetMachinaAutoHandler();
    // A pause that finds the game already paused leaves the speed to whoever paused it, and gives nothing back.
    isSpeedPausedByState = timeController && timeController->CurrentGameSpeedEnum() != GameSpeedEnum::Paused;
    if (isSpeedPausedByState)
        timeController->SetGameSpeed(GameSpeedEnum::Paused);
    if (const Owned<CutsceneTransitionVisualizer>& overlay = GameplayStateController->GetCutsceneTransitionVisualizer())
        overlay->SetTransitionSpeed(CurrentSpeedFactor());
    mainCombatVisualizer = GameplayStateController->GetMainCombatVisualizer().Get();
    if (mainCombatVisualizer) {
        mainCombatVisualizer->OpenPausePopup();
        mainCombatVisualizer->ResetPausePopupTabState(GameplayPauseStateController::DEFAULT_STATE_TYPE);
        mainCombatVisualizer->UpdatePausePopupAutoMachinaStatusIcon(autoMachina && autoMachina->IsEnable());
        mainCombatVisualizer->UpdatePauseButtonEnabled(true);
        mainCombatVisualizer->UpdateRestartButtonEnable(!gameplaySettingManager ||
                                                        !gameplaySettingManager->IsRestartButtonLocked());
    }
    if (gameplayPauseStateController->IsInitialized())
        gameplayPauseStateController->ResetToDefaultState();
    else
        gameplayPauseStateController->InitStateMachine();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        if (host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->HideUIComponents();
        if (host->CombatActionValueVisualizer())
            host->CombatActionValueVisualizer()->HideUIComponents();
    }
    Subscribe();
}

void GameplayPauseState::Subscribe() {
    subscriptions.Clear();
    if (mainCombatVisualizer) {
        MainCombatVisualizer& screen = *mainCombatVisualizer;
        subscriptions.Add(screen.EventPopupBackgroundButtonClicked, this, &GameplayPauseState::Resume);
        subscriptions.Add(screen.EventPausePopupTabClicked, this, &GameplayPauseState::OnTabClicked);
        subscriptions.Add(screen.EventPausePopupCloseButtonClicked, this, &GameplayPauseState::Resume);
        subscriptions.Add(screen.EventPausePopupRestartButtonClicked, this,
                          &GameplayPauseState::OnRestartButtonClicked);
        subscriptions.Add(screen.EventPausePopupForfeitButtonClicked, this,
                          &GameplayPauseState::OnForfeitButtonClicked);
        subscriptions.Add(screen.EventPausePopupResumeButtonClicked, this, &GameplayPauseState::Resume);
    }
    if (confirmPopupVisualizer)
        subscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this,
                          &GameplayPauseState::OnConfirmButtonClicked);
    if (const Ref<MachinaPointHandler> points = GameplayController->GetMachinaPointHandler())
        subscriptions.Add(points->EventMachinaPointUpdated, this, &GameplayPauseState::OnMachinaPointUpdated);
}

void GameplayPauseState::Unsubscribe() {
    subscriptions.Clear();
}

void GameplayPauseState::Resume() {
    Events->RaiseCombatResumed();
}

void GameplayPauseState::OnTabClicked(GameplayPauseStateTypeEnum tab) {
    gameplayPauseStateController->ChangeState(tab->TypeIndex);
}

void GameplayPauseState::AskConfirmation(ConfirmationEnum confirmation, std::string_view descriptionKey,
                                         std::string_view titleKey) {
    if (!confirmPopupVisualizer)
        return;
    currentConfirmation = confirmation;
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Warning,
        ConfirmPopupKeys{.descriptionKey = std::string(descriptionKey), .titleKey = std::string(titleKey)});
}

void GameplayPauseState::OnRestartButtonClicked() {
    AskConfirmation(ConfirmationEnum::Restart, LocalizationKeys::Gameplay::PausePopup::RESTART_CONFIRM_DESCRIPTION,
                    LocalizationKeys::Gameplay::PausePopup::RESTART_CONFIRM_TITLE);
}

void GameplayPauseState::OnForfeitButtonClicked() {
    AskConfirmation(ConfirmationEnum::Forfeit, LocalizationKeys::Gameplay::PausePopup::FORFEIT_CONFIRM_DESCRIPTION,
                    LocalizationKeys::Gameplay::PausePopup::FORFEIT_CONFIRM_TITLE);
}

void GameplayPauseState::OnConfirmButtonClicked() {
    const ConfirmationEnum confirmation = std::exchange(currentConfirmation, ConfirmationEnum::None);
    const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr;
    const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
    const int averageLevel = squad ? squad->AverageLevel : 0;
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    const std::string stageId = stage && stage->GetStageData() ? stage->GetStageData()->ID : std::string();
    switch (confirmation) {
    case ConfirmationEnum::Restart:
        if (analytics)
            analytics->SendGameplayCombatRetry(averageLevel, stageId, AnalyticsEventValues::WhereRetry::Settings);
        SetState(GameplayStateType::Restart);
        break;
    case ConfirmationEnum::Forfeit: {
        if (analytics)
            analytics->SendGameplayCombatForfeit(averageLevel, stageId, AnalyticsEventValues::WhereForfeit::Settings,
                                                 GameplayController->RestartCount());
        // Back in combat first, which then carries the end of the battle on.
        const Ref<pellinor::GameplayController> battle = GameplayController;
        Resume();
        battle->ForfeitStage();
        break;
    }
    case ConfirmationEnum::None: break;
    default:
        LogError(fmt::format("{}| {}: Invalid confirmation enum [{}]", "GameplayPauseState", "OnConfirmButtonClicked",
                             static_cast<int>(confirmation)));
    }
}

void GameplayPauseState::OnMachinaPointUpdated(int points) {
    const Ref<MachinaSkillHandler> machina = GameplayController->GetMachinaSkillHandler();
    if (mainCombatVisualizer && mainCombatVisualizer->HasUIMainCombat() && machina)
        mainCombatVisualizer->UpdateMachinaSkill(points, machina->GetAllMachinaSkillStatusModels());
}

void GameplayPauseState::OnExitState() {
    Unsubscribe();
    gameplayPauseStateController->ResetToNoState();
    if (IsClockRunning() && isSpeedPausedByState)
        timeController->SetGameSpeedToPrevious();
    isSpeedPausedByState = false;
    if (const Owned<CutsceneTransitionVisualizer>& overlay = GameplayStateController->GetCutsceneTransitionVisualizer())
        overlay->SetTransitionSpeed(CurrentSpeedFactor());
    if (mainCombatVisualizer) {
        mainCombatVisualizer->UpdatePauseButtonEnabled(false);
        mainCombatVisualizer->ClosePausePopup();
    }
    mainCombatVisualizer = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (const Ref<BaseGameplayingState> host = ParentState()) {
        if (host->CharacterBarVisualizer())
            host->CharacterBarVisualizer()->ShowUIComponents();
        if (host->CombatActionValueVisualizer())
            host->CombatActionValueVisualizer()->ShowUIComponents();
    }
    BaseGameplayState::OnExitState();
}

} // namespace pellinor
