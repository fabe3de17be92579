/*
 * Runs the act selection step shared by the tactical drill, gauntlet and anima harvest modes. On
 * entry it builds the page, loads the chapters, picks an act, waits until interface, atlases and
 * sounds are loaded, and only then subscribes to events and shows the page. Clicks change the
 * chapter or act through SetActData, start a sweep, or lead on to the squad step.
 * OperationActStepCore supplies lookups, popups and saving, while ActSweep keeps a sweep's count
 * and state from the request to the closed reward popup. Listeners must be removed before the
 * visualizers are released.
 */
#include "game/modes/operation_act_step.h"

#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/item_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/drill/visualizers/gauntlet_visualizer.h"
#include "game/modes/drill/visualizers/tactical_drill_visualizer.h"
#include "game/modes/drill/widgets/ui_gauntlet_stage_selection_panel.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
#include "game/modes/harvest/states/anima_harvest_states.h"
#include "game/modes/harvest/visualizers/anima_harvest_visualizer.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/assets/preload_visualizer.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/localization/progress_localization.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

// Navigation data is looked up by this exact text, so a changed key would leave a stored mode
// unread.
constexpr char GAMEPLAY_MODE_KEY[] = "gameplayMode";

} // namespace

// Gives two kinds of nothing. nullopt means that no saved act is to be considered, because this is
// not an initial fill or there is no progression manager. An empty string means that the save was
// consulted and names no act.
std::optional<std::string> OperationActStepCore::SavedActID(GameplayProgressionManager* progression,
                                                            GameplayModeEnum mode, bool isInitial) {
    if (!isInitial || !progression)
        return std::nullopt;
    const Shared<BasePlayerPrefsGameModeData> saved = progression->GetPlayerPrefsModeProgression(mode);
    return saved && saved->CurrentActID ? *saved->CurrentActID : std::string();
}

// A way back that was stored names the chapter as text; one made in this run holds the value itself.
OperationActStepCore::SavedNavigation
OperationActStepCore::ReadSaveNavigationData(const AdditionalDataContainer& additionalData) {
    SavedNavigation saved;
    // The text form is tried first and turned back into an enum value; the typed form is read only
    // if no text is found. With neither, Mode stays empty and ApplySaveNavigationData leaves the
    // selected chapter alone.
    if (const std::optional<std::string> mode =
            additionalData.TryGetAdditionalDataValue<std::string>(GAMEPLAY_MODE_KEY))
        saved.Mode = GameplayModeEnum::FromString(*mode);
    else if (const auto gameplayMode = additionalData.TryGetAdditionalDataValue<GameplayModeEnum>(GAMEPLAY_MODE_KEY))
        saved.Mode = *gameplayMode;
    saved.ActID = additionalData.TryGetAdditionalDataValue<std::string>(OperationSquadStepCore::ACT_ID_KEY);
    return saved;
}

// A missing game controller or testing controller counts as not forced, so the usual lock rules
// hold.
bool OperationActStepCore::IsForceUnlocked(pellinor::GameController* gameController) {
    return gameController && gameController->GetGameTestingController() &&
           gameController->GetGameTestingController()->IsForceUnlockGameplay();
}

// Tells the player why an act is closed. An unplayed previous act gets the general message without
// a look at the conditions. Otherwise the condition group filed under the act's own id is searched
// for the first condition not yet met, and its localized text goes into the message.
void OperationActStepCore::ShowLockedActPopup(ConfirmPopupVisualizer* popup, const GameDataManager* gameData,
                                              const std::string& actId, bool isWaitingForPreviousAct) {
    if (!popup)
        return;
    ConfirmPopupKeys model{.descriptionKey = std::string(LOCKED_ACT_MESSAGE), .isHideCancelButton = true};
    const Shared<GameConditionGroupData> group =
        gameData && !isWaitingForPreviousAct ? gameData->TryGetGameConditionGroupByID(actId) : nullptr;
    // Without a group, or with one that has no conditions, the loop runs over an empty list and
    // the general message stays.
    for (const Shared<GameConditionData>& condition :
         group && group->Conditions ? *group->Conditions : Rows<GameConditionData>{}) {
        // Null rows and met conditions are passed over. With three conditions of which only the
        // first is met, the popup names the second, and the break leaves the third unread.
        if (!condition || GameConditionHelper::IsPassGameCondition(*condition))
            continue;
        model.descriptionKey = std::string(LOCKED_ACT_CONDITION_MESSAGE);
        model.descriptionParams = {GameConditionLocalizationHelper::GetLocalizedGameConditionString(condition.Get())};
        break;
    }
    popup->ShowConfirmPopup(PopupTypeEnum::Confirm, model);
}

// Changes only CurrentActID in the record already saved for the mode, so whatever else that record
// holds is written back as it was. A mode without a record gets a new one.
void OperationActStepCore::SaveCurrentAct(GameplayProgressionManager* progression, GameplayModeEnum mode,
                                          const std::string& actId) {
    if (!progression)
        return;
    Shared<BasePlayerPrefsGameModeData> saved = progression->GetPlayerPrefsModeProgression(mode);
    if (!saved)
        saved = MakeShared<BasePlayerPrefsGameModeData>();
    saved->CurrentActID = actId;
    progression->SavePlayerPrefsModeProgression(mode, saved);
}

// Adds the name of the atlas that holds the item's sprite. The target is a set, so ten rewards
// from one atlas add one name. An item without asset data is logged and leaves the set unchanged.
void OperationActStepCore::AddItemAtlas(const GameDataManager* gameData, const std::string& itemId,
                                        Set<std::string>& atlases, std::string_view logName) {
    const Shared<AssetDataModel> asset = gameData ? gameData->TryGetItemAssetData(itemId) : nullptr;
    if (!asset) {
        DebugLogHelper::LogError(
            fmt::format("{} : AddRewardsAtlases - No asset data for item id {}.", logName, itemId));
        return;
    }
    atlases.insert(asset->SpriteHolderName);
}

// Works the level out from the user's XP; without game data or user data the result is 0.
int OperationActStepCore::PlayerLevel(const Sweep& sweep) {
    return sweep.GameData && sweep.UserData ? sweep.GameData->GetPlayerLevel(sweep.UserData->GetUserXP()).Level : 0;
}

// Returns whether a request went out, which ActSweep::Send keeps as its running state. Without an
// active main squad or a sweep manager nothing is sent, and no response would ever come to end the
// sweep.
bool OperationActStepCore::SendSweep(const Sweep& sweep, const std::string& actId, GameModeEnum mode, int count) {
    pellinor::GameController* gameController = sweep.GameController;
    const Shared<SquadInfo> squad = gameController && gameController->GetSquadManager()
                                        ? gameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)
                                        : nullptr;
    if (!squad || !sweep.Sweeps)
        return false;
    // The circle goes up only after the checks above, because it is ShowSweepRewards, on the
    // response, that takes it down.
    if (sweep.Loading)
        sweep.Loading->EnableLoadingCircleScreen();
    sweep.Sweeps->Sweep(actId, mode, squad, count);
    return true;
}

// A refusal has been shown by the sweep service; the count stays and another sweep may be sent.
bool OperationActStepCore::ShowSweepRewards(const Sweep& sweep, const Shared<SweepResponseModel>& response,
                                            const std::string& actId, int count, int playerLevel, bool isNightmare,
                                            bool isRecordedWithoutRewards) {
    // Comes before the checks on the response, so that a refused sweep takes the circle down too.
    if (sweep.Loading)
        sweep.Loading->DisableLoadingCircleScreen();
    // False tells ActSweep::OnResponse that no popup is open and that the sweep is over.
    if (!response || !sweep.RewardPopup)
        return false;
    const auto record = [&] {
        if (sweep.GameController && sweep.GameController->GetPelAnalyticsHandler())
            sweep.GameController->GetPelAnalyticsHandler()->SendOperationsGameplaySweep(actId, count, isNightmare);
    };
    // With isRecordedWithoutRewards the sweep is recorded before its rewards are looked at, so one
    // without rewards counts too and logs no error. Otherwise it is recorded at the end, after a
    // popup was shown. The two conditions exclude each other, so one response is never recorded
    // twice.
    if (isRecordedWithoutRewards)
        record();
    // The new level comes from the response's XP and is compared with the one noted before
    // sending. Without game data the two are equal, which rules out the level-up popup.
    const int newLevel = sweep.GameData ? sweep.GameData->GetPlayerLevel(response->XP).Level : playerLevel;
    // A level-up needs both a level-up result and a higher level. Example: a sweep sent at level
    // 11 returns XP worth level 12, two rewards and one more for the level; the popup gets one
    // list of three and the levels 11 and 12.
    if (response->PlayerLevelUpResult && newLevel > playerLevel) {
        // A copy, so that the level-up's rewards are not appended to the list inside the shared
        // response.
        RewardList rewards = response->Rewards;
        if (const Shared<ClaimRewardModel>& levelUp = response->PlayerLevelUpResult->Reward)
            rewards.insert(rewards.end(), levelUp->Rewards.begin(), levelUp->Rewards.end());
        sweep.RewardPopup->ShowLevelUpRewards(rewards, playerLevel, newLevel, true);
    } else if (response->Rewards.empty()) {
        if (!isRecordedWithoutRewards)
            DebugLogHelper::LogError(
                fmt::format("{} : OnSweepRespondCallback - Sweep success but reward is empty.", sweep.LogName));
        // No popup was opened, so no closing event will follow; false ends the sweep here.
        return false;
    } else {
        sweep.RewardPopup->ShowRewards(response->Rewards, true);
    }
    if (!isRecordedWithoutRewards)
        record();
    // A popup is open now, and the sweep counts as running until ActSweep::OnRewardPopupClosed.
    return true;
}

// At MINIMUM_COUNT the count stays and false comes back, so the caller neither redraws nor plays a
// sound.
bool ActSweep::Decrease() {
    if (count <= MINIMUM_COUNT)
        return false;
    --count;
    return true;
}

// Asks about the count it would reach, not the present one: at 3, allows is called with 4, and
// only a yes raises the count.
bool ActSweep::Increase(const std::function<bool(int count)>& allows) {
    if (!allows(count + 1))
        return false;
    ++count;
    return true;
}

// Lets one sweep run at a time: isSweeping turns further calls away until the response brings no
// popup or the reward popup closes. onShortOfCurrency runs in place of the request and beforeSend
// just ahead of it.
void ActSweep::Send(const OperationActStepCore::Sweep& services, const std::string& actId,
                    const std::function<void()>& onShortOfCurrency, const std::function<void()>& beforeSend) {
    if (isSweeping || !services.Sweeps)
        return;
    if (!services.Sweeps->IsCurrencyEnoughForSweep(actId, mode, count)) {
        onShortOfCurrency();
        return;
    }
    beforeSend();
    // Noted before the request, so that the response is measured against the old level even if the
    // user's XP has changed by then.
    playerLevel = OperationActStepCore::PlayerLevel(services);
    isSweeping = OperationActStepCore::SendSweep(services, actId, mode, count);
}

// Ignores a response that arrives while no sweep of this object is running. For its own,
// isSweeping stays true if a reward popup opened and falls to false if not. The result tells the
// caller whether to refresh the controls, not whether the sweep succeeded.
bool ActSweep::OnResponse(const OperationActStepCore::Sweep& services, const Shared<SweepResponseModel>& response,
                          const std::string* actId) {
    if (!isSweeping)
        return false;
    isSweeping = actId && OperationActStepCore::ShowSweepRewards(services, response, *actId, count, playerLevel);
    return true;
}

// The end of a sweep that brought rewards. A popup closed while no sweep is running returns false,
// which spares the caller a refresh.
bool ActSweep::OnRewardPopupClosed() {
    if (!isSweeping)
        return false;
    isSweeping = false;
    return true;
}

// The act step. Its members are built here for the three modes, at the end of the file.

template <class TBase, class TView, class TChapter, class TAct>
OperationActStep<TBase, TView, TChapter, TAct>::~OperationActStep() = default;

// Mode selection can be reached from here in each mode, but the squad transition is added only if
// the step controller has that state.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::Initialize() {
    TBase::Initialize();
    this->AddTransitionTo(OperationGameplayStateTypeEnum::GameplayModeSelection);
    if (StepController() && StepController()->HasState(OperationGameplayStateTypeEnum::Squad))
        this->AddTransitionTo(OperationGameplayStateTypeEnum::Squad);
}

// Must run before the step is entered to take effect there, because EnterStateRoutine reads the
// owner's cached act id. Each part is applied only if it was found, so data that names just an act
// keeps the selected chapter.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::ApplySaveNavigationData(
    const AdditionalDataContainer& additionalData) {
    const auto owner = this->ParentState();
    if (!owner)
        return;
    const OperationActStepCore::SavedNavigation saved = OperationActStepCore::ReadSaveNavigationData(additionalData);
    if (saved.Mode)
        owner->SetSelectedGameplayMode(*saved.Mode);
    if (saved.ActID)
        owner->SetCachedCurrentActID(*saved.ActID);
}

// Builds the page's parts and starts loading, but adds none of the page's listeners yet.
// EnterStateRoutine does that after the wait, so no click is handled while assets are still
// loading.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnEnterState() {
    TBase::OnEnterState();
    if (StepController())
        StepController()->TryForceShowLoadingOnEnterState();
    OnEnterMode();
    visualizer = MakeOwned<TView>();
    visualizer->Initialize();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    // Without HasSweep the reward popup and sweepManager stay null, and the sweep code relies on
    // its null checks to do nothing.
    if (mode.HasSweep) {
        rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
        rewardPopupVisualizer->Init();
        sweepManager = this->gameController ? this->gameController->GetSweepManager().Get() : nullptr;
    }
    currentGameplayMode =
        this->gameplayProgressionManager ? this->gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    // Stops before any chapter is loaded or the routine is started. The visualizers built above
    // remain and are released by OnExitState.
    if (!currentGameplayMode || currentGameplayMode->GameMode != mode.GameMode) {
        OnWrongGameMode();
        return;
    }
    modeDataList = LoadChapters();
    if (!modeDataList.empty()) {
        // Takes the limits from the two ends of the list, so LoadChapters must return the chapters
        // sorted by Order. Orders 1, 2 and 3 give a minimum of 1 and a maximum of 3 for the arrow
        // buttons.
        minModeOrder = modeDataList.front()->Order;
        maxModeOrder = modeDataList.back()->Order;
    }
    enterRoutine.Restart(EnterStateRoutine());
}

template <class TBase, class TView, class TChapter, class TAct>
Shared<TChapter> OperationActStep<TBase, TView, TChapter, TAct>::FindChapter(GameplayModeEnum chapter) const {
    return OperationActStepCore::FindChapter(modeDataList, chapter,
                                             [this](const TChapter& row) { return ChapterKey(row); });
}

template <class TBase, class TView, class TChapter, class TAct>
Routine OperationActStep<TBase, TView, TChapter, TAct>::EnterStateRoutine() {
    const auto owner = this->ParentState();
    // The cached act, left by a move to the squad step or by saved navigation, counts on entry
    // only; ChangeMode and OnActSelected pass false.
    bool isUseCachedAct = owner && !owner->CachedCurrentActID().empty();
    Shared<TChapter> chapter = FindChapter(currentGameplayMode);
    if (!chapter) {
        chapter = FallbackChapter();
        if (!chapter)
            co_return;
        // The cached act was kept for the chapter that was not found, so it is not looked for in
        // the fallback chapter.
        isUseCachedAct = false;
    }
    // Has to come before PreloadAtlases, which reads the rewards of CurrentActData to know what to
    // load. Nothing is drawn yet.
    SetupActData(*chapter, true, isUseCachedAct, nullptr);
    PreloadAtlases();
    // Cleared before the loading starts: clearing it afterwards could wipe out a finished callback
    // and leave the wait below without an end.
    isLoadUIDone = false;
    loadRoutine.Restart(visualizer->LoadUIActInfoPage(Bind(this, [this] { isLoadUIDone = true; })));
    // Counts as loaded from the start if the mode has no sweep, whose count buttons use these
    // sounds, or if there is no sound manager. Otherwise the wait would hang on a callback that is
    // never called.
    isSoundLoaded = !mode.HasSweep || !Sounds();
    if (!isSoundLoaded)
        sfxLoadId = Sounds()->LoadSoundId(Set<std::string>{std::string(OperationActStepCore::PLUS_SOUND),
                                                           std::string(OperationActStepCore::MINUS_SOUND)},
                                          Bind(this, [this] { isSoundLoaded = true; }));
    // Waits for three separate loads, in whatever order they finish. A released page ends the wait
    // as well, and the check after it leaves before the null visualizer is used.
    co_await WaitUntil([this] { return !visualizer || (isLoadUIDone && isPreloadAtlasesDone && isSoundLoaded); });
    if (!visualizer)
        co_return;

    SubscribeEvents();
    if (StepController())
        StepController()->HideLoading();
    PopulateHeaderBar(*chapter);
    if (this->headerBarVisualizer)
        this->headerBarVisualizer->EnableHeaderBar();
    // Sets the act up a second time with the same cached choice, now that the page is loaded and
    // can be filled. It stands before ShowUI so that the page does not appear empty.
    SetActData(true, isUseCachedAct, true, nullptr);
    visualizer->ShowUI();
    if (this->operationMenuVisualizer)
        this->operationMenuVisualizer->DisableUI();
    OnPageShown();
    // Raised last, so that a listener finds the page filled and shown.
    if (BaseGameEventServiceModule* module = EventModule())
        module->RaiseEvent(mode.ActSelectionShowedKey);
}

// The gauntlet's header names the boss shown, so a change of chapter names the new one.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::PopulateHeaderBar(const TChapter& chapter) {
    if (this->headerBarVisualizer)
        this->headerBarVisualizer->Populate(HeaderText(chapter), true, true, true, HeaderCurrencies(), false);
}

// Loads once per visit: the done flag turns later calls away until ReleaseVisualizers clears it.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::PreloadAtlases() {
    if (isPreloadAtlasesDone)
        return;
    if (!preloadVisualizer) {
        preloadVisualizer = MakeOwned<PreloadVisualizer>();
        preloadVisualizer->Init();
    }
    Set<std::string> atlases{std::string(OperationActStepCore::DEFAULT_ATLAS)};
    // With an act, the set from RewardAtlases replaces the one above and AddModeAtlases can add to
    // it. The set of just the default atlas is used only when no act was chosen.
    if (CurrentActData) {
        atlases =
            OperationActStepCore::RewardAtlases(this->gameDataManager.Get(), CurrentActData->Rewards, mode.LogName);
        AddModeAtlases(*CurrentActData, atlases);
    }
    preloadVisualizer->Preload({.Atlases = std::move(atlases)}, Bind(this, [this] { isPreloadAtlasesDone = true; }));
}

template <class TBase, class TView, class TChapter, class TAct>
GameDataSoundManager* OperationActStep<TBase, TView, TChapter, TAct>::Sounds() const {
    return this->gameController ? this->gameController->GetGameDataSoundManager().Get() : nullptr;
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::PlaySound(std::string_view soundId) const {
    if (GameDataSoundManager* sounds = Sounds())
        sounds->StartPlay(std::string(soundId));
}

// Asks whether a progress entry exists for this act. IsActLocked asks HasPlayed about the act
// before it, which is a different question.
template <class TBase, class TView, class TChapter, class TAct>
bool OperationActStep<TBase, TView, TChapter, TAct>::IsPlayed(const TAct& act) const {
    return this->playerProgression &&
           this->playerProgression->TryGetActProgression(mode.GameMode->GameProgression, act.ID) != nullptr;
}

// An act is closed while the act before it is unplayed or its own conditions are waiting. An empty
// PreviousActID means that no act has to come first. Without player progression a required
// previous act counts as unplayed. The testing switch is asked first and overrides all of this.
template <class TBase, class TView, class TChapter, class TAct>
bool OperationActStep<TBase, TView, TChapter, TAct>::IsActLocked(const TAct& act) const {
    if (OperationActStepCore::IsForceUnlocked(this->gameController))
        return false;
    const bool isWaitingForPreviousAct =
        !act.PreviousActID.empty() &&
        (!this->playerProgression ||
         !this->playerProgression->HasPlayed(mode.GameMode->GameProgression, act.PreviousActID));
    return isWaitingForPreviousAct || ConvertToUIOperationHelper::IsActWaitingForConditions(act);
}

// Repeats the previous-act test of IsActLocked. The two have to change together, or the popup
// would give a reason other than the one that closes the act.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::ShowLockedAct(const TAct& act) const {
    const bool isWaitingForPreviousAct =
        !act.PreviousActID.empty() &&
        (!this->playerProgression ||
         !this->playerProgression->HasPlayed(mode.GameMode->GameProgression, act.PreviousActID));
    OperationActStepCore::ShowLockedActPopup(confirmPopupVisualizer.Get(), this->gameDataManager.Get(), act.ID,
                                             isWaitingForPreviousAct);
}

// Makes a chapter current: its order for the arrow buttons, its acts, and the act that ChooseAct
// picks from them. It draws nothing and can therefore run before the page is loaded.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::SetupActData(const TChapter& chapter, bool isInitial,
                                                                  bool isUseCachedAct, const Shared<TAct>& targetAct) {
    currentModeOrder = chapter.Order;
    actDataList = LoadActs(GameplayModeEnum::FromString(ChapterKey(chapter)));
    const auto owner = this->ParentState();
    // The candidates depend on the caller. A click on an act brings Target, entry can bring Cached
    // and the saved act, and a change of chapter brings the saved act alone. Cached is left empty
    // when it is not wanted; otherwise it holds whatever FindAct returned.
    CurrentActData = OperationActStepCore::ChooseAct<TAct>({
        .Acts = actDataList,
        .Target = targetAct,
        .Cached = isUseCachedAct && owner ? std::optional(FindAct(owner->CachedCurrentActID())) : std::nullopt,
        .SavedActID =
            OperationActStepCore::SavedActID(this->gameplayProgressionManager.Get(), currentGameplayMode, isInitial),
        .FindAct = [this](const std::string& id) { return FindAct(id); },
        .IsLocked = [this](const TAct& act) { return IsActLocked(act); },
        .IsPlayed = [this](const TAct& act) { return IsPlayed(act); },
        .OnSavedActNotInChapter = mode.IsSavedActOfChapterOnly
                                      ? std::function<void(const std::string&)>([this](const std::string& id) {
                                            // Passed only for modes with IsSavedActOfChapterOnly.
                                            // The others hand over an empty function, which must
                                            // be tested before it is called.
                                            DebugLogHelper::LogError(std::string(mode.LogName) +
                                                                     " : SetCurrentActData - Unable to "
                                                                     "find act data for id " +
                                                                     id + ".");
                                        })
                                      : nullptr,
    });
}

// Picks the act again and draws it. The chapter follows the progression manager's current mode;
// currentGameplayMode counts only without a manager. If the act, page or player progression is
// missing, it stops after the choice: CurrentActData has changed already, but the page is not
// refilled.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::SetActData(bool isInitial, bool isUseCachedAct,
                                                                bool isResetSweepCount, const Shared<TAct>& targetAct) {
    const Shared<TChapter> chapter =
        FindChapter(this->gameplayProgressionManager ? this->gameplayProgressionManager->CurrentGameplayMode()
                                                     : currentGameplayMode);
    if (!chapter)
        return;
    SetupActData(*chapter, isInitial, isUseCachedAct, targetAct);
    // A newly chosen act or chapter starts with a fresh count, while a caller that passes false
    // keeps the count the player has set.
    if (isResetSweepCount)
        sweep.ResetCount();
    if (!CurrentActData || !visualizer || !this->playerProgression)
        return;
    RefreshSweepControls();
    FillPage(*chapter, isInitial);
}

// Each Add here needs its Remove in UnsubscribeEvents. Publishers such as the sweep manager are
// not owned by this step and could otherwise still call it after the page is gone.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::SubscribeEvents() {
    if (this->hasSubscribed)
        return;
    TBase::SubscribeEvents();
    if (this->headerBarVisualizer) {
        this->headerBarVisualizer->EventBackButtonClicked.Add(this, &OperationActStep::OnHeaderBackButtonClicked);
        this->headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &OperationActStep::OnMainMenuButtonClicked);
    }
    if (visualizer) {
        TView& view = *visualizer;
        view.EventNextModeButtonClicked.Add(this, &OperationActStep::OnNextModeButtonClicked);
        view.EventPreviousModeButtonClicked.Add(this, &OperationActStep::OnPreviousModeButtonClicked);
        view.EventEnterActButtonClicked.Add(this, &OperationActStep::OnEnterActButtonClicked);
        // Decided at compile time for each view type: where the view has no EventActSelected, the
        // line is left out instead of failing to compile.
        if constexpr (requires { view.EventActSelected; })
            view.EventActSelected.Add(this, &OperationActStep::OnActSelected);
        view.EventHideTooltipButtonClicked.Add(this, &OperationActStep::OnHideTooltipButtonClicked);
        if (mode.HasSweep) {
            view.EventActRewardButtonClicked.Add(this, &OperationActStep::OnRewardTooltipShown);
            view.EventChapterRewardButtonClicked.Add(this, &OperationActStep::OnRewardTooltipShown);
            view.EventSweepButtonClicked.Add(this, &OperationActStep::OnSweepButtonClicked);
            view.EventDecreaseSweepPointerDown.Add(this, &OperationActStep::OnDecreaseSweepPointerDown);
            view.EventDecreaseSweepPointerUp.Add(this, &OperationActStep::OnDecreaseSweepPointerUp);
            view.EventIncreaseSweepPointerDown.Add(this, &OperationActStep::OnIncreaseSweepPointerDown);
            view.EventIncreaseSweepPointerUp.Add(this, &OperationActStep::OnIncreaseSweepPointerUp);
        }
    }
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Add(this, &OperationActStep::OnSweepRespondCallback);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Add(this, &OperationActStep::OnRewardPopupClosed);
    if (this->playerProgression)
        this->playerProgression->EventPlayerProgressionUpdated.Add(
            this, [this](const auto&) { OnPlayerProgressionUpdated(); });
    if (BaseGameEventServiceModule* module = EventModule())
        module->AddListener(mode.EnterButtonClickedKey, this, &OperationActStep::OnModuleEnterButtonClicked);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &OperationActStep::OnLanguageChanged);
    SubscribeModeEvents();
}

// Reaches the publishers through the same members as SubscribeEvents, so it must run while they
// are still set. Once ReleaseVisualizers has cleared them, the null checks would skip the removal.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::UnsubscribeEvents() {
    if (!this->hasSubscribed)
        return;
    TBase::UnsubscribeEvents();
    if (this->headerBarVisualizer) {
        this->headerBarVisualizer->EventBackButtonClicked.Remove(this);
        this->headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (visualizer) {
        TView& view = *visualizer;
        // Goes through the sweep and reward events without asking HasSweep, so each view type must
        // declare them, even for a mode that has no sweep.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNextModeButtonClicked, &view.EventPreviousModeButtonClicked,
                 &view.EventEnterActButtonClicked, &view.EventSweepButtonClicked, &view.EventDecreaseSweepPointerDown,
                 &view.EventDecreaseSweepPointerUp, &view.EventIncreaseSweepPointerDown,
                 &view.EventIncreaseSweepPointerUp, &view.EventActRewardButtonClicked,
                 &view.EventChapterRewardButtonClicked, &view.EventHideTooltipButtonClicked})
            event->Remove(this);
        if constexpr (requires { view.EventActSelected; })
            view.EventActSelected.Remove(this);
    }
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Remove(this);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Remove(this);
    if (this->playerProgression)
        this->playerProgression->EventPlayerProgressionUpdated.Remove(this);
    if (BaseGameEventServiceModule* module = EventModule())
        module->RemoveListener(mode.EnterButtonClickedKey, this);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    UnsubscribeModeEvents();
}

// Moves the page to the chapter with the given order. The order is stored before the lookup, so if
// no chapter has it the page stays as it is, but the next arrow click counts on from that order.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::ChangeMode(int order) {
    currentModeOrder = order;
    const Shared<TChapter> chapter = OperationActStepCore::FindByOrder(modeDataList, order);
    if (!chapter)
        return;
    currentGameplayMode = GameplayModeEnum::FromString(ChapterKey(*chapter));
    // Stands before SetActData, which asks the progression manager for the chapter and not
    // currentGameplayMode.
    OperationActStepCore::SetChapter(this->ParentState().Get(), currentGameplayMode);
    PopulateHeaderBar(*chapter);
    // isInitial is true so that the act saved for the new chapter is considered, as on entry.
    SetActData(true, false, true, nullptr);
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnNextModeButtonClicked() {
    ChangeMode(OperationActStepCore::NextOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnPreviousModeButtonClicked() {
    ChangeMode(OperationActStepCore::PreviousOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

// A click on the act already shown returns early, which keeps its sweep count. A closed act brings
// only the popup, and CurrentActData stays. An open one becomes the target with isInitial false,
// so the saved act is not read.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnActSelected(std::string actID) {
    if (CurrentActData && CurrentActData->ID == actID)
        return;
    const Shared<TAct> act = OperationActStepCore::FindById(actDataList, actID);
    if (!act)
        return;
    if (IsActLocked(*act)) {
        ShowLockedAct(*act);
        return;
    }
    SetActData(false, false, true, act);
}

// Goes through its checks in turn: availability, lock, entry currency, stage setup. A closed act,
// missing currency and a refused setup each get their own answer, and no act is cached or saved
// until the game mode handler has accepted the stage.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnEnterActButtonClicked() {
    if (!this->IsAvailableToPlay() || !CurrentActData)
        return;
    // The page may stand on a closed act, such as one kept from the last visit: it says what opens it.
    if (IsActLocked(*CurrentActData)) {
        ShowLockedAct(*CurrentActData);
        return;
    }
    if (!HasEntryCurrency(*CurrentActData)) {
        ShowEntryCurrencyPurchase();
        return;
    }
    if (!this->gameModeHandler || !this->gameModeHandler->TrySetupSelectStageInfo(CurrentActData->ID)) {
        OnStageSetupRefused(*CurrentActData);
        return;
    }
    // Kept for the way back: on the next entry EnterStateRoutine asks for this act.
    if (const auto owner = this->ParentState())
        owner->SetCachedCurrentActID(CurrentActData->ID);
    SavePlayerPrefsProgression();
    // Comes last because leaving the step runs ReleaseVisualizers, which clears the CurrentActData
    // that both savings above read.
    if (StepController())
        StepController()->ChangeState(OperationGameplayStateTypeEnum::Squad);
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnModuleEnterButtonClicked(const std::any&) {
    OnEnterActButtonClicked();
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::SavePlayerPrefsProgression() {
    if (CurrentActData)
        OperationActStepCore::SaveCurrentAct(this->gameplayProgressionManager.Get(), currentGameplayMode,
                                             CurrentActData->ID);
}

// Stored navigation wins over mode selection, and the chapter is then not cleared here. Otherwise
// it is set to None before the change of state, so that mode selection is not entered with this
// chapter still selected.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnHeaderBackButtonClicked() {
    if (this->HasNavigationBackData()) {
        this->NavigateBack();
        return;
    }
    OperationActStepCore::SetChapter(this->ParentState().Get(), GameplayModeEnum::None);
    GoToModeSelection();
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::GoToModeSelection() {
    if (StepController())
        StepController()->ChangeState(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnMainMenuButtonClicked() {
    const auto owner = this->ParentState();
    OperationActStepCore::SetChapter(owner.Get(), GameplayModeEnum::None);
    if (owner)
        owner->GoToMainMenu();
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnPlayerProgressionUpdated() {
    RefreshPage();
}

// The page's models carry finished texts, so a new language fills it again, with an open tooltip.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnLanguageChanged() {
    RefreshPage();
    if (visualizer)
        visualizer->RefreshShownTooltip();
}

// Describes this step for a later return. The mode goes in as an enum value and not as text;
// ReadSaveNavigationData accepts both. Without a progression manager or a chosen act, that part is
// empty.
template <class TBase, class TView, class TChapter, class TAct>
std::optional<SaveNavigationDataModel>
OperationActStep<TBase, TView, TChapter, TAct>::GetNavigationBackData(const std::string& targetStateName) {
    return mode.BackModel(targetStateName, this->Name(),
                          this->gameplayProgressionManager
                              ? std::any(this->gameplayProgressionManager->CurrentGameplayMode())
                              : std::any(),
                          CurrentActData ? std::optional<std::string>(CurrentActData->ID) : std::nullopt);
}

// Follows only the mode's squad route, handing the callback on with the change of state. For
// another route it ends without changing state.
template <class TBase, class TView, class TChapter, class TAct>
Routine OperationActStep<TBase, TView, TChapter, TAct>::GetNavigationProcess(std::string route,
                                                                             NavigationCallback callback) {
    if (route == mode.SquadRoute)
        StateNavigationHelper::ChangeStateAndContinue(StepController(), OperationGameplayStateTypeEnum::Squad,
                                                      callback);
    co_return;
}

// Puts the step back to where it stood before entry. The null checks let it run in OnExitState and
// again in Dispose.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::ReleaseVisualizers() {
    // Both routines stop first, so that neither resumes while the page it works on is being
    // disposed.
    enterRoutine.Stop();
    loadRoutine.Stop();
    // Runs while the visualizer and CurrentActData are still there for the mode's own cleanup.
    ReleaseMode();
    if (visualizer)
        visualizer->Dispose();
    visualizer = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    if (preloadVisualizer)
        preloadVisualizer->Dispose();
    preloadVisualizer = nullptr;
    // The id is empty if no sounds were requested, as in a mode without a sweep, and then there is
    // nothing to unload.
    if (!sfxLoadId.IsEmpty() && Sounds())
        Sounds()->UnloadSoundId(sfxLoadId);
    sfxLoadId = {};
    // With the preload flag left true, PreloadAtlases would return at once on the next entry and
    // load nothing for the new act.
    isPreloadAtlasesDone = isSoundLoaded = false;
    sweepManager = nullptr;
    sweep.Stop();
    isLoadUIDone = false;
    modeDataList.clear();
    actDataList.clear();
    CurrentActData = nullptr;
    currentGameplayMode = {};
    minModeOrder = maxModeOrder = currentModeOrder = 0;
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnExitState() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    TBase::OnExitState();
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::Dispose() {
    // Covers a step that is disposed while still open, and keeps the order of OnExitState:
    // listeners, visualizers, base.
    UnsubscribeEvents();
    ReleaseVisualizers();
    TBase::Dispose();
}

// The sweep.

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::RefreshSweepControls() {
    if (!visualizer || !CurrentActData || !sweepManager)
        return;
    // Enabled only between sweeps, and only if the manager accepts this act with the present
    // count. Both can change, so a change to the count or to the sweep's state has to be followed
    // by this call.
    ShowSweepControls(*CurrentActData, !sweep.IsSweeping() && sweepManager->IsSweepUnlockAndAvailable(
                                                                  CurrentActData->ID, mode.GameMode, sweep.Count()));
}

// The redraw and the sound follow a real change only; at the minimum a click does nothing.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnDecreaseSweepButtonClicked() {
    if (!sweep.Decrease())
        return;
    RefreshSweepControls();
    PlaySound(OperationActStepCore::MINUS_SOUND);
}

template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnIncreaseSweepButtonClicked() {
    // The callback dereferences CurrentActData, so the check for an act must stay in front of the
    // Increase call.
    if (CurrentActData && sweepManager &&
        sweep.Increase([this](int count) { return CanIncreaseSweep(*CurrentActData, count); })) {
        RefreshSweepControls();
        PlaySound(OperationActStepCore::PLUS_SOUND);
    }
}

// The act is saved through beforeSend, so a sweep the player cannot pay for opens the purchase and
// leaves the saved act alone.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnSweepButtonClicked() {
    if (CurrentActData && mode.HasSweep)
        sweep.Send(
            SweepServices(), CurrentActData->ID, [this] { ShowEntryCurrencyPurchase(); },
            [this] { SavePlayerPrefsProgression(); });
}

// The step must be active and its own sweep running; otherwise the response is left alone and the
// controls are not refreshed.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnSweepRespondCallback(Shared<SweepResponseModel> response) {
    if (this->IsStateActive() &&
        sweep.OnResponse(SweepServices(), response, CurrentActData ? &CurrentActData->ID : nullptr))
        RefreshSweepControls();
}

// Gathered anew for each call, because the visualizers and the manager are set and cleared with
// each visit. The plain pointers must not be kept beyond that. The values fill Sweep by position,
// so their order has to match its own.
template <class TBase, class TView, class TChapter, class TAct>
OperationActStepCore::Sweep OperationActStep<TBase, TView, TChapter, TAct>::SweepServices() {
    return {this->gameController,
            sweepManager.Get(),
            this->loadingVisualizer.Get(),
            rewardPopupVisualizer.Get(),
            this->gameDataManager.Get(),
            this->userDataManager.Get(),
            mode.LogName};
}

// Frees the controls that stayed disabled while the rewards were on show.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnRewardPopupClosed() {
    if (sweep.OnRewardPopupClosed())
        RefreshSweepControls();
}

// The page has shown a reward's tooltip: the header bar comes over it, fully visible.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnRewardTooltipShown() {
    this->RaiseLobbySetHeaderBarCanvasGroupEnabled(true);
    this->RaiseLobbySetFullyVisibleHeaderBar();
}

// Takes back only the canvas group switch made by OnRewardTooltipShown.
template <class TBase, class TView, class TChapter, class TAct>
void OperationActStep<TBase, TView, TChapter, TAct>::OnHideTooltipButtonClicked() {
    this->RaiseLobbySetHeaderBarCanvasGroupEnabled(false);
}

// The member definitions stand in this source file, so each combination of types needs its own
// line here. A new mode without one would compile where it is used and then fail at linking.
template class OperationActStep<BaseTacticalDrillState, TacticalDrillVisualizer, TacticalDrillModeChapterData,
                                TacticalDrillActData>;
// Shares the chapter and act types of the line above and differs in its base state and its view.
template class OperationActStep<BaseGauntletState, GauntletVisualizer, TacticalDrillModeChapterData,
                                TacticalDrillActData>;
template class OperationActStep<BaseAnimaHarvestState, AnimaHarvestVisualizer, AnimaHarvestModeChapterData,
                                AnimaHarvestActData>;

} // namespace pellinor
