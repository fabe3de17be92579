/*
 * Runs the screen that follows a battle: it loads the page, fills it from models set beforehand,
 * plays the sounds and passes the page's clicks and milestones on as its own events. Init comes
 * first and stores the managers and the mode, which selects the panel for the splash art and the
 * form of the result. LoadUIResultPanel has to complete next, because without the page ShowResult
 * and the popup calls do nothing and no art is spawned. LoadResultCharacterComponents then fetches
 * the MVP's voice line and art and reports once neither is awaited. Dispose drops waiting
 * callbacks, unloads the sounds and releases the pages.
 */
#include "game/combat/results/result_visualizer.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/results/widgets/ui_level_up_popup.h"
#include "game/combat/results/widgets/ui_retry_panel.h"
#include "game/combat/results/widgets/ui_stage_summary_panel.h"
#include "game/combat/results/widgets/ui_three_step_summary_panel.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_modifier_ui_model_converter.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/services/localization/progress_localization.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr std::string_view VICTORY_SOUND_ID = SoundConfigKeys::SFX::Combat::VICTORY_SFX_SOUND_ID;
constexpr std::string_view DEFEAT_SOUND_ID = SoundConfigKeys::SFX::Combat::DEFEAT_SFX_SOUND_ID;
constexpr std::string_view OBJECTIVE_CLEARED_SOUND_ID =
    SoundConfigKeys::UISFX::Gameplay::OBJECTIVE_COMPLETE_SFX_SOUND_ID;

} // namespace

// Constructor and destructor are defined here, where the full type behind the unique_ptr member is
// included; destroying that member needs it.
ResultVisualizer::ResultVisualizer() = default;

ResultVisualizer::~ResultVisualizer() = default;

// The mode passed here steers SetArtShown, SpawnSplashArt and ShowResult until the next Init. A
// missing game controller or mode manager leaves the handler null rather than stopping the setup.
void ResultVisualizer::Init(Ref<GameDataSoundManager> soundManager, GameModeEnum mode) {
    gameDataSoundManager = std::move(soundManager);
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    gameMode = mode;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    gameModeHandler = game && game->GetGameModeManager() ? game->GetGameModeManager()->GameModeHandler() : nullptr;
    // The converter gets the address of the player's blitz data, not a copy made here, or null
    // when there is no user data.
    blitzModifierUIModelConverter = std::make_unique<BlitzModifierUIModelConverter>(
        gameDataManager, userDataManager ? &userDataManager->UserData().GetPlayerBlitz() : nullptr);
    // Must come after the sound manager is stored, as PreloadSounds loads nothing without it.
    PreloadSounds();
}

// The result's own sounds are loaded with the state, so that they play without a wait when the screen comes.
void ResultVisualizer::PreloadSounds() {
    preloadedSoundIds.clear();
    if (gameDataSoundManager)
        for (const std::string_view soundId : {VICTORY_SOUND_ID, DEFEAT_SOUND_ID, OBJECTIVE_CLEARED_SOUND_ID})
            preloadedSoundIds.push_back(gameDataSoundManager->LoadSoundId(std::string(soundId)));
}

// Gives back what PreloadSounds loaded. An empty id stands for a sound with no load to undo and is
// skipped, and the list is cleared even without a manager, so a second call does nothing.
void ResultVisualizer::UnloadPreloadedSounds() {
    if (gameDataSoundManager)
        for (const Guid& id : preloadedSoundIds)
            if (id != Guid())
                gameDataSoundManager->UnloadSoundId(id);
    preloadedSoundIds.clear();
}

// The loaded id, not the sound's name, tells whether there is something to unload. Resetting it
// keeps a repeated call from unloading the same voice twice.
void ResultVisualizer::UnloadVictoryVO() {
    if (victoryVoLoadedId == Guid())
        return;
    if (gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(victoryVoLoadedId);
    victoryVoLoadedId = Guid();
    victoryVOId.clear();
}

// The order matters: sounds are unloaded while the sound manager is still held, and panels are
// disposed while their page handles are still loaded.
void ResultVisualizer::Dispose() {
    UnloadVictoryVO();
    UnloadPreloadedSounds();
    // UnloadVictoryVO returns early when no voice was loaded and then leaves the name in place, so
    // it is cleared here as well.
    victoryVOId.clear();
    // Callbacks still waiting for the art, the voice or a page are dropped without being called.
    pendingComponentsLoaded = {};
    // The member is already null while the loader's own Dispose runs.
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    characterModelLookup.clear();
    resultCharacterSlotDatas.clear();
    stageRewardSlotModels.clear();
    playerSummaryModel.reset();
    squadSummaryModel.reset();
    upgradeListModel.reset();
    blitzScoreSummaryModel.reset();
    arenaRankSummaryModel.reset();
    // Disposed only if OnResultPanelLoaded got as far as initialising it, so the page's Init and
    // Dispose stay paired.
    if (uiResultPanel && isResultPanelInitialized)
        uiResultPanel->Dispose();
    // BattleReportPanel has to be asked before the three report handles below are released.
    if (const Ref<UIBattleReportPanel> report = BattleReportPanel())
        report->Dispose();
    isReportPanelInitialized = false;
    uiBattleReportPanel.Release();
    uiBlitzBattleReportPanel.Release();
    uiArenaBattleReportPanel.Release();
    pendingReportLoadCompleted.clear();
    pendingReportLoadFailed.clear();
    battleReportCharacterSlotModels.clear();
    arenaPlayerInfoModel.reset();
    arenaEnemyInfoModel.reset();
    isResultPanelInitialized = false;
    uiResultPanel.Release();
    gameDataSoundManager = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameModeHandler = nullptr;
    if (blitzModifierUIModelConverter)
        blitzModifierUIModelConverter->Dispose();
    blitzModifierUIModelConverter.reset();
}

// A call while the page is still coming waits for that same load; the page is initialised and listened to once.
void ResultVisualizer::LoadUIResultPanel(Callback<> onLoadCompleted, Callback<> onLoadFailed) {
    // A page that is ready answers at once, before this call returns, so callers must be prepared
    // for an immediate callback.
    if (uiResultPanel && isResultPanelInitialized) {
        if (onLoadCompleted)
            onLoadCompleted();
        return;
    }
    // Both callbacks are queued before the load starts, so a load that completes immediately still
    // finds them. Two calls during one load leave two entries in each list, and a single outcome
    // runs both entries of the matching list. Null callbacks are stored too and skipped when the
    // list is run.
    pendingLoadCompleted.push_back(std::move(onLoadCompleted));
    pendingLoadFailed.push_back(std::move(onLoadFailed));
    if (uiResultPanel.IsLoading())
        return;
    uiResultPanel.Load(UIPageEnum::CombatResult, Bind(this, &ResultVisualizer::OnResultPanelLoaded),
                       Bind(this, &ResultVisualizer::OnResultPanelLoadFailed));
}

void ResultVisualizer::OnResultPanelLoaded() {
    // The flag keeps Init and Subscribe from running twice on one page, which would make one click
    // raise its event twice.
    if (!isResultPanelInitialized) {
        uiResultPanel->Init();
        Subscribe();
        isResultPanelInitialized = true;
    }
    // The list is moved out before it is run, so a callback that calls LoadUIResultPanel again
    // can't change the vector being looped over. The failure callbacks are discarded, as this load
    // can no longer fail.
    std::vector<Callback<>> callbacks = std::move(pendingLoadCompleted);
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

void ResultVisualizer::OnResultPanelLoadFailed() {
    LogError("LoadUIResultPanel: Load CombatResult page complete but the result is null.");
    // Released before the callbacks run, so that one of them can ask for the page again and start
    // from an empty handle and empty lists.
    uiResultPanel.Release();
    std::vector<Callback<>> callbacks = std::move(pendingLoadFailed);
    pendingLoadCompleted.clear();
    pendingLoadFailed.clear();
    for (Callback<>& callback : callbacks)
        if (callback)
            callback();
}

// Called once per loaded page. Relay passes a panel's event straight on to an event of this class,
// while Add is used where this class has work of its own, namely playing a sound. The continue and
// battle report buttons of different panels end in the same events, so listeners needn't know
// which panel was showing.
void ResultVisualizer::Subscribe() {
    UIResultPanel& page = *uiResultPanel;
    UILevelUpPopup& popup = *page.LevelUpPopup();
    popup.EventCloseButtonClicked.Relay(this, EventCloseLevelUpPopupButtonClicked);
    popup.EventAnimationFinished.Relay(this, EventLevelUpPopupHidden);
    UIStageSummaryPanel& summary = *page.StageSummaryPanel();
    summary.EventLeveledUp.Relay(this, EventLeveledUp);
    summary.EventContinueButtonClicked.Relay(this, EventContinueButtonClicked);
    summary.EventNextStageButtonClicked.Relay(this, EventNextStageButtonClicked);
    summary.EventBattleReportButtonClicked.Relay(this, EventBattleReportButtonClicked);
    summary.EventPlayerSummarySequenceStarted.Add(this, &ResultVisualizer::OnPlayerSummarySequenceStarted);
    summary.EventObjectiveSummarySequenceStarted.Add(this, &ResultVisualizer::OnObjectiveSummarySequenceStarted);
    summary.EventShowResultPanelCompleted.Relay(this, EventShowResultPanelCompleted);
    UIRetryPanel& retry = *page.RetryPanel();
    retry.EventContinueButtonClicked.Relay(this, EventContinueButtonClicked);
    retry.EventRetryButtonClicked.Relay(this, EventRetryButtonClicked);
    retry.EventBattleReportButtonClicked.Relay(this, EventBattleReportButtonClicked);
    retry.EventMemberLevelCardClicked.Relay(this, EventMemberLevelCardClicked);
    retry.EventSkillLevelCardClicked.Relay(this, EventSkillLevelCardClicked);
    retry.EventEnhancementValueCardClicked.Relay(this, EventEnhancementValueCardClicked);
    retry.EventMatchingElementCardClicked.Relay(this, EventMatchingElementCardClicked);
    // All three panels are wired whatever the mode. Their shown event takes the place of the stage
    // summary's player sequence as the cue for the victory line.
    for (UI3StepSummaryPanel* panel : std::initializer_list<UI3StepSummaryPanel*>{
             page.BlitzSummaryPanel().Get(), page.ArenaSummaryPanel().Get(), page.TowerSummaryPanel().Get()}) {
        panel->EventSummaryPanelShown.Add(this, &ResultVisualizer::OnPlayerSummarySequenceStarted);
        panel->EventContinueButtonClicked.Relay(this, EventContinueButtonClicked);
        panel->EventBattleReportButtonClicked.Relay(this, EventBattleReportButtonClicked);
    }
}

// The first entry for a character wins, within one list and across calls: if "A" is already
// stored, a later "A" with other sprites is ignored until Dispose clears the lookup.
void ResultVisualizer::SetResultCharacterSlotDatas(const std::vector<ResultCharacterSlotData>& slotDatas) {
    for (const ResultCharacterSlotData& slot : slotDatas)
        if (!resultCharacterSlotDatas.contains(slot.CharacterID))
            resultCharacterSlotDatas[slot.CharacterID] = slot;
}

// An empty id means silence, which is how a result without an MVP voice passes through
// OnPlayerSummarySequenceStarted.
void ResultVisualizer::PlaySound(std::string_view soundId) {
    if (gameDataSoundManager && !soundId.empty())
        gameDataSoundManager->StartPlay(std::string(soundId), true, false);
}

// Prepares the MVP's voice and art and calls back when the result can be shown. An empty MVP id or
// a character without asset data leaves nothing to wait for, and the callback still runs.
void ResultVisualizer::LoadResultCharacterComponents(std::string mvpId, Callback<> onLoadCompleted) {
    mvpCharacterId = std::move(mvpId);
    // Cleared up front so that the line of an earlier MVP can't play when this one has no voice.
    victoryVOId.clear();
    // The summary keeps the art's room only once the art has come.
    SetArtShown(false);
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // Without the remote assets the result goes ahead with neither art nor voice instead of
    // waiting for them.
    if (!game || !game->IsRemoteAssetReady()) {
        if (onLoadCompleted)
            onLoadCompleted();
        return;
    }
    pendingComponentsLoaded = std::move(onLoadCompleted);
    // Both parts start as done, and a part is marked as pending only when its load is about to be
    // requested. A character with art but no voice line therefore waits for the art alone.
    isSplashArtLoaded = true;
    isVictoryVoiceLoaded = true;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager && !mvpCharacterId.empty() ? gameDataManager->TryGetPlayableCharacterAssetData(mvpCharacterId)
                                                   : nullptr;
    if (asset && !asset->VictoryVOId.empty() && gameDataSoundManager) {
        isVictoryVoiceLoaded = false;
        victoryVOId = asset->VictoryVOId;
        victoryVoLoadedId =
            gameDataSoundManager->LoadSoundId(victoryVOId, Bind(this, &ResultVisualizer::OnVictoryVoiceLoaded));
    }
    // Art that cannot be spawned is not waited for, or the result would never show.
    if (asset) {
        // Lowered before the spawn request, so that a callback made during the request isn't
        // overwritten afterwards.
        isSplashArtLoaded = false;
        if (!SpawnSplashArt(mvpCharacterId, Bind(this, [this] {
                                isSplashArtLoaded = true;
                                OnResultCharacterComponentLoaded();
                            })))
            isSplashArtLoaded = true;
    }
    // Covers the case where nothing is pending, since no load callback would come to finish the
    // wait.
    OnResultCharacterComponentLoaded();
}

void ResultVisualizer::OnVictoryVoiceLoaded() {
    isVictoryVoiceLoaded = true;
    OnResultCharacterComponentLoaded();
}

// Reached after each part and once from the loader itself. With art and voice both pending, the
// first arrival returns at the check and the second runs the callback.
void ResultVisualizer::OnResultCharacterComponentLoaded() {
    if (!isSplashArtLoaded || !isVictoryVoiceLoaded)
        return;
    // Taken out of the member before it is called, so the callback may start another load and
    // store a new one.
    if (Callback<> callback = std::move(pendingComponentsLoaded))
        callback();
}

// Acts on the one panel that belongs to the current mode; modes other than Blitz, Arena and Tower
// use the stage summary. SpawnSplashArt picks its panel by the same rule, and the two must stay in
// step, or the room would be kept on a panel that doesn't hold the art.
void ResultVisualizer::SetArtShown(bool isShown) {
    if (!uiResultPanel)
        return;
    UIResultPanel& page = *uiResultPanel;
    const auto set = [isShown](const auto& panel) {
        if (panel)
            panel->SetArtShown(isShown);
    };
    if (gameMode == GameModeEnum::Blitz)
        set(page.BlitzSummaryPanel());
    else if (gameMode == GameModeEnum::Arena)
        set(page.ArenaSummaryPanel());
    else if (gameMode == GameModeEnum::Tower)
        set(page.TowerSummaryPanel());
    else
        set(page.StageSummaryPanel());
}

// True means that the request went to the loader and the callback is left to it. False means that
// the page or the mode's panel is missing and the callback won't be called, so the caller has to
// finish the wait itself.
bool ResultVisualizer::SpawnSplashArt(const std::string& characterId, Callback<> callback) {
    if (!uiResultPanel) {
        LogError("SpawnSplashArt: uiResultPanel is null");
        return false;
    }
    UIResultPanel& page = *uiResultPanel;
    Transform* holder = nullptr;
    Image* characterArt = nullptr;
    // A generic lambda, because the panels have different types and share just the two accessors
    // used here.
    const auto take = [&](const auto& panel, std::string_view missing) {
        if (!panel) {
            LogError(missing);
            return false;
        }
        holder = panel->L2DHolder().Get();
        characterArt = panel->CharacterArt().Get();
        return true;
    };
    bool hasPanel = false;
    if (gameMode == GameModeEnum::Blitz)
        hasPanel = take(page.BlitzSummaryPanel(), "SpawnSplashArt: BlitzSummaryPanel is null");
    else if (gameMode == GameModeEnum::Arena)
        hasPanel = take(page.ArenaSummaryPanel(), "SpawnSplashArt: ArenaSummaryPanel is null");
    else if (gameMode == GameModeEnum::Tower)
        hasPanel = take(page.TowerSummaryPanel(), "SpawnSplashArt: TowerSummaryPanel is null");
    else
        hasPanel = take(page.StageSummaryPanel(), "SpawnSplashArt: StageSummaryPanel is null");
    if (!hasPanel)
        return false;
    // The loader is created once and keeps the holder of that first call until Dispose, so later
    // spawns reuse it.
    if (!splashArtLoader) {
        splashArtLoader = MakeOwned<SplashArtSimpleLoader>();
        splashArtLoader->Init(holder);
    }
    splashArtLoader->SpawnSplashArt(characterId, characterArt, nullptr,
                                    Bind(this, [this, callback](Ref<SceneObject> art) {
                                        // Without art the panel stays as
                                        // LoadResultCharacterComponents left it, with no room
                                        // kept, but the callback below still runs so that the
                                        // result isn't held up. Art that lacks a controller is
                                        // shown without its animation.
                                        if (art) {
                                            SetArtShown(true);
                                            if (const auto controller = art->GetComponent<UISplashArtControllerBase>())
                                                controller->PlayAnimation();
                                            else
                                                LogError("OnSplashArtSpawned: UISplashArtController is null");
                                        }
                                        if (callback)
                                            callback();
                                    }));
    return true;
}

// The MVP's victory line plays as the summary comes in.
void ResultVisualizer::OnPlayerSummarySequenceStarted() {
    PlaySound(victoryVOId);
}

// The cleared chime sounds when at least one of the listed goals was met.
void ResultVisualizer::OnObjectiveSummarySequenceStarted() {
    if (!uiResultPanel || !objectiveInfoModel)
        return;
    const std::vector<UIObjectivePairSlotModel>& lines = objectiveInfoModel->ObjectiveModels;
    // A line without an objective model counts as not met. Of three lines, one empty, one open and
    // one completed, the completed one is enough, and the chime plays once however many were met.
    if (std::any_of(lines.begin(), lines.end(), [](const UIObjectivePairSlotModel& line) {
            return line.ObjectiveModel && line.ObjectiveModel->IsCompleted;
        }))
        PlaySound(OBJECTIVE_CLEARED_SOUND_ID);
}

// Expects the models for the mode to be set already, as it passes them on as they are. Each branch
// hands over just what its screen uses; Story, for instance, passes no upgrade suggestions, while
// the default branch does.
void ResultVisualizer::ShowResult(StageResultEnum stageResult, bool isSkipProgressionResult, float gameTime,
                                  bool hasNextStage, bool isNextStageAvailable) {
    if (!uiResultPanel)
        return;
    UIResultPanel& page = *uiResultPanel;
    page.SetStageHeader(stageHeaderModel);
    if (gameMode == GameModeEnum::Story)
        page.ShowResultStory(stageResult, playerSummaryModel, squadSummaryModel, stageRewardSlotModels,
                             objectiveInfoModel, isSkipProgressionResult, gameTime, hasNextStage, isNextStageAvailable);
    else if (gameMode == GameModeEnum::Blitz)
        page.ShowResultBlitz(stageResult, blitzScoreSummaryModel, stageRewardSlotModels, upgradeListModel,
                             isSkipProgressionResult);
    else if (gameMode == GameModeEnum::Arena)
        page.ShowResultArena(stageResult, arenaRankSummaryModel, stageRewardSlotModels, isSkipProgressionResult,
                             gameTime);
    else if (gameMode == GameModeEnum::Tower)
        page.ShowResultTower(stageResult, stageRewardSlotModels, gameTime, upgradeListModel, isSkipProgressionResult);
    else
        page.ShowResult(stageResult, playerSummaryModel, squadSummaryModel, stageRewardSlotModels, objectiveInfoModel,
                        upgradeListModel, isSkipProgressionResult, gameTime, hasNextStage, isNextStageAvailable);
    // For a win outside Blitz, Arena and Tower, the completion event comes later from the stage
    // summary through the relay in Subscribe; raising it here too would report it twice. A result
    // that is neither a win, a loss nor a forfeit gets no sound and no event from here.
    if (stageResult == StageResultEnum::WIN) {
        PlaySound(VICTORY_SOUND_ID);
        // The short summaries have no completion of their own: they are up once they start.
        if (gameMode == GameModeEnum::Blitz || gameMode == GameModeEnum::Arena || gameMode == GameModeEnum::Tower)
            EventShowResultPanelCompleted();
    } else if (stageResult == StageResultEnum::LOSE || stageResult == StageResultEnum::Forfeit) {
        PlaySound(DEFEAT_SOUND_ID);
        // The retry panel is set in one call, so a defeat's screen is complete as soon as it is shown.
        EventShowResultPanelCompleted();
    }
}

// Level-up rewards are shown: the rewards that came with the level, or an empty row when none came.
void ResultVisualizer::ShowLevelUpPopup(const RewardList* rewardModels) {
    if (!uiResultPanel || !playerSummaryModel)
        return;
    UILevelUpPopupModel model;
    // The popup shows the new level, while the unlock lines are looked up from the old one: going
    // from 5 to 8 shows 8 and passes 5 to the helper.
    model.level = playerSummaryModel->CurrentLevel;
    if (rewardModels)
        model.RewardItemModels = RewardItemHelper::ConvertToRewardItemModelList(*rewardModels, true, true, false);
    model.NotificationStringList =
        PlayerLevelUpLocalizationHelper::GetAllLevelUpLocalizedGameModeUnlockedString(playerSummaryModel->PreGameLevel);
    uiResultPanel->ShowLevelUpPopup(model);
}

void ResultVisualizer::HideLevelUpPopup() {
    if (uiResultPanel)
        uiResultPanel->HideLevelUpPopup();
}

// Passes the end of the animation on to the page, and does nothing once the page has been
// released.
void ResultVisualizer::OnLevelUpPopupAnimationCompleted() {
    if (uiResultPanel)
        uiResultPanel->OnLevelUpPopupAnimationCompleted();
}

} // namespace pellinor
