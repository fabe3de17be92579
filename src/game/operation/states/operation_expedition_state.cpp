/*
 * Runs the expedition screen: it picks a chapter group, difficulty and act, draws them, and leads
 * from the chosen act to a sweep, a chapter reward claim or a battle. Entry reads the navigation
 * record and the saved progress, settles the selection, then waits for the atlases, the button
 * sounds and the page before it subscribes and shows anything. Most handlers change the selection
 * fields and then call SetExpeditionData, which redraws the page from them. A battle passes
 * through EnterAct, the squad screen, DeployAct and OnStartStageCallback. The flags isLoadUIDone,
 * isStarting and isSweeping decide which late answers and repeated presses count, and OnExitState
 * resets them for the next visit.
 */
#include "game/operation/states/operation_expedition_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/requests/gameplay_requests.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/item_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/operation_mode_owner_state.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/mission_mode_handler.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/expedition_visualizer.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_expedition.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/progress_localization.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}: ", "OperationExpeditionState");
constexpr std::string_view LOCKED_ACT_MESSAGE = LocalizationKeys::MainMenu::Operation::Expedition::LOCK_ACT_MESSAGE;
constexpr std::string_view LOCKED_ACT_CONDITION_MESSAGE = "expedition/area/lock-act-popup/condition";
constexpr std::string_view LOCKED_ACT_CONDITION_DIFFICULTY_MESSAGE =
    "expedition/area/lock-act-popup/condition-difficulty";
// The names that the difficulty tabs show.
constexpr std::string_view HARD_NAME = "mode/blitz/hard";
constexpr std::string_view NIGHTMARE_NAME = "mode/blitz/nightmare";
constexpr std::string_view DEFAULT_TEXT_ICON_ATLAS = "DefaultTextIcon";
constexpr std::string_view PLUS_BUTTON_SOUND = SoundConfigKeys::UISFX::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID;
constexpr std::string_view MINUS_BUTTON_SOUND = SoundConfigKeys::UISFX::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID;
constexpr std::string_view SQUAD_SETUP_BGM = SoundConfigKeys::BGM::MainMenu::Operation::SQUAD_SETUP_BGM_SOUND_ID;
constexpr std::string_view NOT_ENOUGH_TITLE = LocalizationKeys::System::CurrencyInsufficientPopup::TITLE;
constexpr std::string_view NOT_ENOUGH_TEXT =
    LocalizationKeys::System::CurrencyInsufficientPopup::INSUFFICIENT_AND_CONSUME_TEXT;
constexpr std::string_view NOT_ENOUGH_CONFIRM = LocalizationKeys::System::CurrencyInsufficientPopup::CONFIRM_BUTTON;
constexpr std::string_view STAMINA_NAME = "currency/stamina-currency/name";
constexpr int MINIMUM_SWEEP_COUNT = 1;
constexpr float FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA = 1.0f;

// Gives the chapter that a group holds for one difficulty. The result is a reference into the
// group, or to a static empty string for an unhandled difficulty, so a caller must copy it if it
// has to outlive the group. UpdateChapterData copies it and takes an empty id as "no chapter".
const std::string& ChapterIdOf(const MissionModeChapterGroupData& group, DifficultyEnum difficulty) {
    static const std::string NONE;
    if (difficulty == DifficultyEnum::Normal)
        return group.NormalModeChapterId;
    if (difficulty == DifficultyEnum::Hard)
        return group.HardModeChapterId;
    if (difficulty == DifficultyEnum::Nightmare)
        return group.NightmareModeChapterId;
    Logger("{0} : {1} - ", "OperationExpeditionState").Error("No handle case for type {}.", difficulty.Value());
    return NONE;
}

} // namespace

OperationExpeditionState::OperationExpeditionState(const OperationMenuStateParam& param)
    : BaseOperationMenuState(param) {}

OperationExpeditionState::~OperationExpeditionState() = default;

void OperationExpeditionState::Initialize() {
    BaseOperationMenuState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
    staminaManager = SharedContext::Get<StaminaManager>();
    if (gameController)
        sweepManager = gameController->GetSweepManager().Get();
}

// The order of the steps matters. The mode is selected before its handler is fetched, because the
// handler comes from the mode manager. The navigation record is read before the chapter group is
// chosen, the group before its chapter and act, and the act before GetAtlasesToLoad, which
// collects the icons of that act's rewards.
void OperationExpeditionState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    SetSelectedGameplayMode(GameplayModeEnum::Mission);
    if (gameController && gameController->GetGameModeManager()) {
        GameModeManager& modes = *gameController->GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        // The cast gives null when the manager's current handler is of another kind. The methods
        // that use missionModeHandler test it for this reason, and without it no chapter group or
        // act gets chosen.
        missionModeHandler = dynamic_cast<MissionModeHandler*>(modes.GameModeHandler().Get());
    }
    if (gameplayProgressionManager)
        playerPrefsProgression = gameplayProgressionManager->GetPlayerPrefsModeProgression(GameplayModeEnum::Mission)
                                     .As<PlayerPrefsMissionModeData>();
    const Ref<HeaderBarHandler> headerBarHandler = LobbyHeaderBarHandler(this);
    staminaPurchaseHandler = headerBarHandler ? headerBarHandler->StaminaCurrencyPurchaseHandler() : nullptr;
    expeditionVisualizer = MakeOwned<ExpeditionVisualizer>();
    expeditionVisualizer->Init(missionModeHandler);
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    ReadNavigationData();
    // This call may clear playerPrefsProgression, so the next line must come after it. The saved
    // difficulty and act are used just when the saved chapter group was accepted; otherwise both
    // are worked out from what the player has played.
    SetCurrentChapterGroup();
    UpdateChapterData(playerPrefsProgression != nullptr, true);
    // The three flags go down before any load starts. LoadUISounds can raise its flag at once when
    // there is no sound manager, and a reset placed after it would leave the page waiting for
    // good.
    isPreloadAtlasesDone = false;
    isPageLoaded = false;
    isSoundsLoaded = false;
    // An answer for an earlier visit does not count for this one.
    const int visit = ++enterCount;
    LoadUISounds(visit);
    preloadAtlasId = UISimpleAtlasSpriteHelper::PreloadAtlases(GetAtlasesToLoad(), Bind(this, [this, visit] {
                                                                   if (visit != enterCount)
                                                                       return;
                                                                   isPreloadAtlasesDone = true;
                                                                   ShowLoadedPage();
                                                               }));
    expeditionVisualizer->LoadExpeditionPanel(Bind(this, &OperationExpeditionState::OnPageLoaded));
}

// The text icons, and the atlas of every reward of the act shown first.
std::vector<std::string> OperationExpeditionState::GetAtlasesToLoad() const {
    // The list starts with the text icon atlas and takes each further atlas name once. If three
    // rewards use the holders A, B and A, the result is the text icons, A and B. Without a current
    // act or game data the text icons alone are loaded, so the page can still open.
    std::vector<std::string> names{std::string(DEFAULT_TEXT_ICON_ATLAS)};
    const Ref<GameDataManager> gameData = gameController ? gameController->GetGameDataManager() : nullptr;
    if (!currentActData || !gameData)
        return names;
    for (const auto& [group, rewards] : currentActData->Rewards)
        for (const auto& [itemId, reward] : rewards) {
            const Shared<AssetDataModel> asset = gameData->TryGetItemAssetData(itemId);
            // A reward without asset data is logged and passed over, so one bad item id does not
            // hold back the icons of the others.
            if (!asset) {
                Logger().Error("OperationExpeditionState : GetAtlasesToLoad - No asset data for item id {}.", itemId);
                continue;
            }
            if (!asset->SpriteHolderName.empty() && std::ranges::find(names, asset->SpriteHolderName) == names.end())
                names.push_back(asset->SpriteHolderName);
        }
    return names;
}

// The sweep count's steps sound from the first press, so the page waits for them as it does for its atlases.
void OperationExpeditionState::LoadUISounds(int visit) {
    // Ids from an earlier load are given back first, since sfxLoadId is about to be overwritten
    // and the old id would then be out of reach.
    UnloadUISounds();
    const auto onLoaded = Bind(this, [this, visit] {
        if (visit != enterCount)
            return;
        isSoundsLoaded = true;
        ShowLoadedPage();
    });
    // With no sound manager there is nothing to wait for, so the flag goes up directly.
    // ShowLoadedPage need not be called here: OnEnterState requests the page after this, and
    // OnPageLoaded makes that call.
    if (!gameDataSoundManager) {
        isSoundsLoaded = true;
        return;
    }
    sfxLoadId = gameDataSoundManager->LoadSoundId(
        Set<std::string>{std::string(PLUS_BUTTON_SOUND), std::string(MINUS_BUTTON_SOUND)}, onLoaded);
}

void OperationExpeditionState::UnloadUISounds() {
    // Handles the button sounds and the squad music alike. An empty Guid means "nothing loaded",
    // so a second call does nothing, and the reset of squadBgmLoadId lets PlaySquadSetupBGM load
    // its music again on a later visit.
    for (Guid* loadId : {&sfxLoadId, &squadBgmLoadId}) {
        if (gameDataSoundManager && *loadId != Guid())
            gameDataSoundManager->UnloadSoundId(*loadId);
        *loadId = Guid();
    }
}

// Without its page the expedition cannot be used: the screen comes down and the player is back in the hub.
void OperationExpeditionState::OnPageLoaded(bool isLoaded) {
    if (!isLoaded) {
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        GoToAssaultSelectionState();
        return;
    }
    isPageLoaded = true;
    ShowLoadedPage();
}

// The gate for three loads that may finish in any order. Each one raises its flag and calls this
// method, and the call that finds all three flags up opens the page. If the sounds come first,
// then the page, then the atlases, the first two calls return here and the third goes on.
// isLoadUIDone lets this happen once per visit.
void OperationExpeditionState::ShowLoadedPage() {
    if (!expeditionVisualizer || !isPageLoaded || !isPreloadAtlasesDone || !isSoundsLoaded || isLoadUIDone)
        return;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    isLoadUIDone = true;
    Subscribe();
    // OnEnterState has already chosen the chapter and the act, so this call just draws them. As
    // the first draw of the visit it also centres the row, because isActRowFocused is still false.
    SetExpeditionData(false, false, false);
    expeditionVisualizer->ShowUIExpedition();
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    GameEvents::Raise(GameEventKeys::Expedition::SHOWED_MAIN_PANEL);
    // Back from a battle or a trip out of the squad screen: the squad screen opens again where the player left it.
    const bool isNavigated = !chapterIDNavigationData.empty() && !actIDNavigationData.empty();
    // The squad screen is reopened through EnterAct and not directly, so the lock, the daily limit
    // and the stamina are checked again. They may have changed while the player was away.
    if (isNavigated && squadMenuNavigationData && squadMenuNavigationData->SquadMenuType)
        EnterAct();
}

// Clears the values of an earlier visit before it looks for a record, so an entry without
// navigation data falls back on the saved progress. A chapter and an act id count as a navigation
// just when both are present; the methods that use them test the pair.
void OperationExpeditionState::ReadNavigationData() {
    chapterIDNavigationData.clear();
    actIDNavigationData.clear();
    difficultyNavigationData.reset();
    squadMenuNavigationData = nullptr;
    const NavigationData data = GetNavigationAdditionalData();
    if (!data)
        return;
    if (const auto cached = data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name()))
        squadMenuNavigationData = MakeShared<CachedSquadMenuStateModel>(*cached);
    chapterIDNavigationData = data->TryGetAdditionalDataValue<std::string>("chapterID").value_or("");
    actIDNavigationData = data->TryGetAdditionalDataValue<std::string>("actID").value_or("");
    // The difficulty may be stored as the enum or as its text, and both forms are tried. Text that
    // does not parse leaves the value unset, and UpdateChapterData then takes the difficulty of
    // the navigated chapter.
    if (const auto value = data->TryGetAdditionalDataValue<DifficultyEnum>("difficulty"))
        difficultyNavigationData = *value;
    else if (const auto text = data->TryGetAdditionalDataValue<std::string>("difficulty"))
        if (const DifficultyEnum parsed = DifficultyEnum::FromString(*text))
            difficultyNavigationData = parsed;
}

// Chooses the group in rising order of weight. The saved group is used if it exists and is
// unlocked. Failing that, it is the last group whose first normal act has been played, or the
// first group if there is none. A navigation that names a known chapter replaces either result.
void OperationExpeditionState::SetCurrentChapterGroup() {
    currentChapterGroup = nullptr;
    if (!gameDataManager || !missionModeHandler)
        return;
    if (playerPrefsProgression && playerPrefsProgression->CurrentChapterGroupID &&
        !playerPrefsProgression->CurrentChapterGroupID->empty()) {
        const auto group = gameDataManager->GetMissionChapterGroupByID(*playerPrefsProgression->CurrentChapterGroupID);
        if (group && !missionModeHandler->IsChapterGroupLocked(*group))
            currentChapterGroup = group;
    }
    if (!currentChapterGroup) {
        // The saved record is dropped together with its group, so that its difficulty and act are
        // not applied to a different group. SavePlayerPrefs makes a new record when one is next
        // needed.
        playerPrefsProgression = nullptr;
        bool isFirst = true;
        for (const Shared<MissionModeChapterGroupData>& group : gameDataManager->GetAllMissionChapterGroupData()) {
            const auto normal = gameDataManager->GetMissionChapterDataByID(group->NormalModeChapterId);
            const bool isPlayed =
                normal && !normal->ActIds.empty() && missionModeHandler->HasPlayed(normal->ActIds.front());
            // The loop has no early exit, so a later played group replaces an earlier one. With
            // groups 1 to 4 of which 1 and 2 have been played, the result is 2; with none played
            // it stays at 1.
            if (isFirst || isPlayed)
                currentChapterGroup = group;
            isFirst = false;
        }
    }
    if (!chapterIDNavigationData.empty() && !actIDNavigationData.empty()) {
        if (const auto group = gameDataManager->TryGetChapterGroupByChapterId(chapterIDNavigationData))
            currentChapterGroup = group;
        else
            LOG.Error("Unable to find chapter group data using chapter id: {}", chapterIDNavigationData);
    }
}

// Picks the difficulty in one of two ways. On the initial set it restores the saved one, but falls
// back to Normal if that mode is not unlocked for this group. Otherwise it takes the highest
// difficulty whose first act has been played: with the first hard act played and no nightmare act,
// the result is Hard.
void OperationExpeditionState::UpdateDifficulty(bool isInitialSet) {
    difficulty = DifficultyEnum::Normal;
    if (!currentChapterGroup || !missionModeHandler)
        return;
    const MissionModeChapterGroupData& group = *currentChapterGroup;
    if (isInitialSet) {
        const DifficultyEnum saved = playerPrefsProgression && playerPrefsProgression->CurrentDifficulty
                                         ? DifficultyEnum::FromString(*playerPrefsProgression->CurrentDifficulty)
                                         : DifficultyEnum::Normal;
        if (saved == DifficultyEnum::Hard && missionModeHandler->IsHardModeUnlocked(group))
            difficulty = DifficultyEnum::Hard;
        else if (saved == DifficultyEnum::Nightmare && missionModeHandler->IsNightmareModeUnlocked(group))
            difficulty = DifficultyEnum::Nightmare;
        return;
    }
    const auto isFirstActPlayed = [this](const std::string& chapterId) {
        const auto chapter = gameDataManager ? gameDataManager->GetMissionChapterDataByID(chapterId) : nullptr;
        return chapter && !chapter->ActIds.empty() && missionModeHandler->HasPlayed(chapter->ActIds.front());
    };
    // Nightmare is tested before Hard because a player who has reached it has often played both,
    // and the first match wins. A mode that is unlocked but not yet played does not count here.
    if (isFirstActPlayed(group.NightmareModeChapterId))
        difficulty = DifficultyEnum::Nightmare;
    else if (isFirstActPlayed(group.HardModeChapterId))
        difficulty = DifficultyEnum::Hard;
}

// Rebuilds the difficulty, the chapter, the act list and the current act from the current group. A
// complete navigation outweighs both arguments, which is why the methods that let the player
// change chapter or difficulty clear the navigation ids first. With isAutoUpdateDifficulty false
// and no navigation, the difficulty stays as the caller set it.
void OperationExpeditionState::UpdateChapterData(bool isInitialSet, bool isAutoUpdateDifficulty) {
    const bool isNavigated = !chapterIDNavigationData.empty() && !actIDNavigationData.empty();
    if (isNavigated) {
        // Without a difficulty of its own, a navigation keeps the difficulty of the chapter that it names.
        const auto navigated =
            gameDataManager ? gameDataManager->GetMissionChapterDataByID(chapterIDNavigationData) : nullptr;
        difficulty = difficultyNavigationData ? *difficultyNavigationData
                     : navigated              ? navigated->Difficulty
                                              : DifficultyEnum::Normal;
    } else if (isAutoUpdateDifficulty) {
        UpdateDifficulty(isInitialSet);
    }
    // The old selection is cleared before the tests that may return early, so a failed lookup
    // leaves an empty chapter and not the acts of the one shown before.
    currentChapterData = nullptr;
    actDataList.clear();
    currentActData = nullptr;
    if (!currentChapterGroup || !gameDataManager || !missionModeHandler)
        return;
    const std::string chapterId = isNavigated ? chapterIDNavigationData : ChapterIdOf(*currentChapterGroup, difficulty);
    currentChapterData = chapterId.empty() ? nullptr : gameDataManager->GetMissionChapterDataByID(chapterId);
    if (!currentChapterData)
        return;
    // An act id without data is left out, so actDataList holds no null entries and the later loops
    // can dereference each element without a test.
    for (const std::string& actId : currentChapterData->ActIds)
        if (const Shared<MissionModeActData> act = gameDataManager->TryGetMissionActData(actId))
            actDataList.push_back(act);
    const std::string wanted = isNavigated ? actIDNavigationData
                               : isInitialSet && playerPrefsProgression && playerPrefsProgression->CurrentActID
                                   ? *playerPrefsProgression->CurrentActID
                                   : std::string();
    // The wanted act, from the navigation or from the saved progress, is taken if it belongs to
    // this chapter and is unlocked. In other cases the choice falls through to the loop below.
    for (const Shared<MissionModeActData>& act : actDataList)
        if (!wanted.empty() && act->ID == wanted && !missionModeHandler->IsActLocked(*act))
            currentActData = act;
    if (currentActData)
        return;
    // The fallback is the last played act, or the first act if none has been played. For the acts
    // A, B, C and D with A and B played, A is taken because nothing is set yet, B replaces it, and
    // C and D leave B in place.
    for (const Shared<MissionModeActData>& act : actDataList)
        if (!currentActData || missionModeHandler->HasPlayed(act->ID))
            currentActData = act;
}

// An act without a daily limit stays available. With a limit of 3, two plays leave it open and the
// third closes it, because the count must be below the limit.
bool OperationExpeditionState::IsCurrentActAvailable() const {
    if (!currentActData || !missionModeHandler)
        return false;
    return !currentActData->DailyLimit ||
           missionModeHandler->GetActPlayedCount(currentActData->ID) < *currentActData->DailyLimit;
}

// Stamina is calculated at the time of the call and not kept. Without a stamina manager it counts
// as 0, so just an act that costs nothing would pass. An amount equal to the cost is enough.
bool OperationExpeditionState::IsCurrencyEnoughForCurrentAct() const {
    const int stamina = staminaManager ? staminaManager->CalculateCurrentStamina().CurrentStamina : 0;
    return currentActData && stamina >= currentActData->CurrencyAmountRequire;
}

// The one way to redraw the page. With changeChapterData true it first rebuilds the selection
// through UpdateChapterData; with false the other two arguments have no effect, and the player's
// act stays selected. Progress and stamina events use the second form, so that an update in the
// background does not move the player to another act.
void OperationExpeditionState::SetExpeditionData(bool changeChapterData, bool isInitialSet,
                                                 bool isAutoUpdateDifficulty) {
    if (changeChapterData)
        UpdateChapterData(isInitialSet, isAutoUpdateDifficulty);
    if (!expeditionVisualizer || !gameDataManager)
        return;
    // The row centres on the current act when a chapter is first shown.
    const bool isFocusActIndex = changeChapterData || !isActRowFocused;
    isActRowFocused = true;
    expeditionVisualizer->SetExpeditionData(currentChapterGroup, currentChapterData, actDataList, currentActData,
                                            isFocusActIndex, IsCurrentActAvailable(), IsCurrencyEnoughForCurrentAct());
    // The arrows show whether a neighbouring group exists, not whether it is open. For chapter
    // number 4 they depend on groups with the numbers 5 and 3. ChangeChapterGroup tests the lock
    // when an arrow is pressed.
    if (currentChapterGroup)
        expeditionVisualizer->SetNextAndPreviousButtonStatus(
            gameDataManager->TryGetChapterGroupByChapterNumber(currentChapterGroup->ChapterNumber + 1) != nullptr,
            gameDataManager->TryGetChapterGroupByChapterNumber(currentChapterGroup->ChapterNumber - 1) != nullptr);
    RefreshSweepData();
}

// Draws the sweep controls for the current count. With a count of 3 and an act that costs 10
// stamina, the cost shown is 30, the minus button is on because 3 is above the minimum of 1, and
// the plus button asks whether a count of 4 would be allowed. The sweep button is off while a
// sweep is in progress.
void OperationExpeditionState::RefreshSweepData() {
    if (!expeditionVisualizer || !currentActData || !sweepManager || !missionModeHandler)
        return;
    const MissionModeActData& act = *currentActData;
    expeditionVisualizer->SetSweepData(
        currentSweepCount, currentSweepCount * act.CurrencyAmountRequire, currentSweepCount > MINIMUM_SWEEP_COUNT,
        sweepManager->CanSweep(act.ID, GameModeEnum::Mission, currentSweepCount + 1),
        !isSweeping && sweepManager->IsSweepUnlockAndAvailable(act.ID, GameModeEnum::Mission, currentSweepCount),
        sweepManager->IsCurrencyEnoughForSweep(act.ID, GameModeEnum::Mission, currentSweepCount));
}

// Applies one step, up or down. The sweep manager is asked about an increase alone, so a player
// whose limit has shrunk can still come down. At a count of 1 a step of -1 gives 0, which is below
// the minimum and changes nothing. A refused step also makes no sound.
void OperationExpeditionState::ChangeSweepCount(int step) {
    if (!currentActData || !sweepManager)
        return;
    const int wanted = currentSweepCount + step;
    if (wanted < MINIMUM_SWEEP_COUNT ||
        (step > 0 && !sweepManager->CanSweep(currentActData->ID, GameModeEnum::Mission, wanted)))
        return;
    currentSweepCount = wanted;
    RefreshSweepData();
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(std::string(step > 0 ? PLUS_BUTTON_SOUND : MINUS_BUTTON_SOUND), true, false,
                                        false);
}

// A press steps at once, again after the hold threshold and then at every interval; pressing one button of the pair
// stops the other's repetition.
void OperationExpeditionState::StartSweepCountRepeat(int step) {
    // A second press of a button that is already repeating is ignored, so the wait in progress is
    // not restarted and no extra step is made.
    RoutineSlot& own = step > 0 ? increaseSweepRoutine : decreaseSweepRoutine;
    if (own.IsRunning())
        return;
    (step > 0 ? decreaseSweepRoutine : increaseSweepRoutine).Stop();
    own.Restart(SweepCountRepeatRoutine(step));
}

void OperationExpeditionState::StopSweepCountRepeat(int step) {
    (step > 0 ? increaseSweepRoutine : decreaseSweepRoutine).Stop();
}

Routine OperationExpeditionState::SweepCountRepeatRoutine(int step) {
    float wait = SWEEP_HOLD_TIME_THRESHOLD;
    while (true) {
        ChangeSweepCount(step);
        co_await WaitSeconds(wait);
        wait = SWEEP_COUNT_INTERVAL;
    }
}

// Gathers what the shared sweep steps need. The pointers in it do not own anything and the reward
// popup is replaced on each visit, so it is built anew for each use and should not be stored.
// Because the return type is deduced, this definition has to stand above the methods that call it.
auto OperationExpeditionState::SweepServices() const {
    return OperationActStepCore::Sweep{
        gameController,        sweepManager.Get(),    loadingVisualizer.Get(),   rewardPopupVisualizer.Get(),
        gameDataManager.Get(), userDataManager.Get(), "OperationExpeditionState"};
}

// Starts a sweep unless one is running or a battle is being started. The selection is saved first,
// so the next visit opens on the act that was swept.
void OperationExpeditionState::SweepAct() {
    if (isSweeping || isStarting || !currentActData || !sweepManager)
        return;
    if (!sweepManager->IsCurrencyEnoughForSweep(currentActData->ID, GameModeEnum::Mission, currentSweepCount)) {
        ShowNotEnoughStamina();
        return;
    }
    SavePlayerPrefs();
    const OperationActStepCore::Sweep services = SweepServices();
    // The level is read before the request goes out, since the rewards may change it.
    // OnSweepResponded passes this earlier value on when it shows the rewards.
    playerLevel = OperationActStepCore::PlayerLevel(services);
    // isSweeping takes the result of the send, so a request that did not go out leaves the sweep
    // button usable. The refresh after it draws the button in its new state.
    isSweeping =
        OperationActStepCore::SendSweep(services, currentActData->ID, GameModeEnum::Mission, currentSweepCount);
    RefreshSweepData();
}

// A failed sweep has been shown by the sweep manager; the state only lets the player try again.
void OperationExpeditionState::OnSweepResponded(Shared<SweepResponseModel> response) {
    // An answer that comes before the page is open or after the state has stopped being active is
    // dropped, as the popup and the act it belongs to may be gone.
    if (!isLoadUIDone || !IsStateActive())
        return;
    // The count is copied before the reset below, because the rewards must be shown for the number
    // of sweeps that were sent. For a sweep of 5, currentSweepCount goes back to 1 while
    // ShowSweepRewards still receives 5.
    const int count = currentSweepCount;
    // A refused sweep keeps the count the player chose, so the same sweep can be sent again.
    if (response)
        currentSweepCount = MINIMUM_SWEEP_COUNT;
    // Every sweep that the server made is counted, one that paid nothing too.
    isSweeping = currentActData &&
                 OperationActStepCore::ShowSweepRewards(SweepServices(), response, currentActData->ID, count,
                                                        playerLevel, difficulty == DifficultyEnum::Nightmare, true);
    SetExpeditionData(false, false, true);
}

// Ends the sweep once its rewards have been closed, which turns the sweep button on again. The
// same popup also shows claimed chapter rewards; isSweeping is false then, and the call does
// nothing.
void OperationExpeditionState::OnRewardPopupClosed() {
    if (!isSweeping)
        return;
    isSweeping = false;
    RefreshSweepData();
}

// Connects the page, the managers and the mode handler once per visit. The isSubscribed test keeps
// a second call from doubling the handlers. Everything is held in subscriptions, so Unsubscribe
// can drop it in one step; the squad screen's events are kept apart because they come and go with
// that screen.
void OperationExpeditionState::Subscribe() {
    if (isSubscribed || !expeditionVisualizer)
        return;
    isSubscribed = true;
    ExpeditionVisualizer& view = *expeditionVisualizer;
    subscriptions.Add(view.EventActSelected, this, &OperationExpeditionState::SelectAct);
    subscriptions.Add(view.EventEnterActButtonClicked, this, &OperationExpeditionState::EnterAct);
    // A tutorial presses the enter button through the game event.
    GameEvents::Listen(subscriptions, GameEventKeys::Expedition::ENTER_BUTTON_CLICKED, this,
                       [this](const std::any&) { EnterAct(); });
    subscriptions.Add(view.EventSweepButtonClicked, this, &OperationExpeditionState::SweepAct);
    subscriptions.Add(view.EventIncreaseSweepPointerDown, this, [this] { StartSweepCountRepeat(1); });
    subscriptions.Add(view.EventIncreaseSweepPointerUp, this, [this] { StopSweepCountRepeat(1); });
    subscriptions.Add(view.EventDecreaseSweepPointerDown, this, [this] { StartSweepCountRepeat(-1); });
    subscriptions.Add(view.EventDecreaseSweepPointerUp, this, [this] { StopSweepCountRepeat(-1); });
    if (sweepManager)
        subscriptions.Add(sweepManager->EventSweepRespondCallback, this, &OperationExpeditionState::OnSweepResponded);
    if (rewardPopupVisualizer)
        subscriptions.Add(rewardPopupVisualizer->EventRewardPopupClosed, this,
                          &OperationExpeditionState::OnRewardPopupClosed);
    // A reward's tooltip is drawn over the header bar, which stays fully visible while it shows.
    const auto onTooltipShown = [] {
        GameEvents::Raise(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
        GameEvents::Raise(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA,
                          FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    };
    subscriptions.Add(view.EventActRewardButtonClicked, this, onTooltipShown);
    subscriptions.Add(view.EventChapterRewardButtonClicked, this, onTooltipShown);
    subscriptions.Add(view.EventHideTooltipButtonClicked, this,
                      [] { GameEvents::Raise(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, false); });
    subscriptions.Add(view.EventClaimChapterReward, this, &OperationExpeditionState::ClaimChapterReward);
    subscriptions.Add(view.EventClaimAllButtonClicked, this, &OperationExpeditionState::ClaimChapterReward);
    subscriptions.Add(view.EventChapterSelectionButtonClicked, this, &OperationExpeditionState::OpenChapterSelection);
    subscriptions.Add(view.EventCloseChapterSelection, this, [this] {
        if (expeditionVisualizer)
            expeditionVisualizer->UnloadUIChapterSelection();
    });
    subscriptions.Add(view.EventChapterSelected, this, &OperationExpeditionState::SelectChapterGroup);
    subscriptions.Add(view.EventNextChapterButtonClicked, this, [this] { ChangeChapterGroup(1); });
    subscriptions.Add(view.EventPreviousChapterButtonClicked, this, [this] { ChangeChapterGroup(-1); });
    subscriptions.Add(view.EventNormalModeSelected, this, [this] { SelectDifficulty(DifficultyEnum::Normal); });
    subscriptions.Add(view.EventHardModeSelected, this, [this] { SelectDifficulty(DifficultyEnum::Hard); });
    subscriptions.Add(view.EventNightmareModeSelected, this, [this] { SelectDifficulty(DifficultyEnum::Nightmare); });
    subscriptions.Add(view.EventBackButtonClicked, this, [this] { OnBackButtonClicked(); });
    subscriptions.Add(view.EventMainMenuButtonClicked, this, [this] { OnMainMenuButtonClicked(); });
    // Progress and stamina events redraw the page with the present selection, which brings locks,
    // daily counts, costs and buttons up to date without moving to another act.
    if (userDataManager)
        subscriptions.Add(userDataManager->UserData().GetPlayerGameProgression().EventPlayerProgressionUpdated, this,
                          [this](const GameProgressionTable&) { SetExpeditionData(false, false, true); });
    if (staminaManager) {
        subscriptions.Add(staminaManager->EventStaminaUpdated, this,
                          [this](const StaminaInfo&) { SetExpeditionData(false, false, true); });
        subscriptions.Add(staminaManager->EventStaminaDataUpdated, this,
                          [this] { SetExpeditionData(false, false, true); });
    }
    if (missionModeHandler)
        subscriptions.Add(missionModeHandler->EventStartStageCallback, this,
                          &OperationExpeditionState::OnStartStageCallback);
}

void OperationExpeditionState::Unsubscribe() {
    isSubscribed = false;
    subscriptions.Clear();
}

// A press on the act already shown is ignored, which also keeps the sweep count the player has
// set. A locked act opens its explanation and leaves the selection as it was. A new act starts
// again at one sweep, because the allowed count is checked per act.
void OperationExpeditionState::SelectAct(const std::string& actId) {
    if (currentActData && currentActData->ID == actId)
        return;
    const auto found =
        std::ranges::find_if(actDataList, [&actId](const Shared<MissionModeActData>& act) { return act->ID == actId; });
    if (found == actDataList.end() || !missionModeHandler)
        return;
    if (missionModeHandler->IsActLocked(**found)) {
        ShowLockedAct(**found);
        return;
    }
    currentActData = *found;
    currentSweepCount = MINIMUM_SWEEP_COUNT;
    SetExpeditionData(false, false, true);
}

void OperationExpeditionState::SelectDifficulty(DifficultyEnum selected) {
    // Choosing the difficulty already shown ends here. If setting a tab back below raises its
    // selection event again, this test also stops that from going round in a loop.
    if (selected == difficulty || !currentChapterGroup || !missionModeHandler)
        return;
    const bool isOpen =
        selected == DifficultyEnum::Normal ||
        (selected == DifficultyEnum::Hard && missionModeHandler->IsHardModeUnlocked(*currentChapterGroup)) ||
        (selected == DifficultyEnum::Nightmare && missionModeHandler->IsNightmareModeUnlocked(*currentChapterGroup));
    if (isOpen) {
        difficulty = selected;
        // The navigation ids must go before the rebuild, or UpdateChapterData would return to the
        // navigated chapter and its difficulty. The last argument below is false for a similar
        // reason: an automatic choice would overwrite the one just made.
        chapterIDNavigationData.clear();
        actIDNavigationData.clear();
        currentSweepCount = MINIMUM_SWEEP_COUNT;
        SetExpeditionData(true, false, false);
    } else {
        // The tab goes back to the difficulty shown.
        if (difficulty == DifficultyEnum::Hard)
            expeditionVisualizer->ToggleHardMode();
        else if (difficulty == DifficultyEnum::Nightmare)
            expeditionVisualizer->ToggleNightmareMode();
        else
            expeditionVisualizer->ToggleNormalMode();
    }
}

void OperationExpeditionState::OpenChapterSelection() {
    if (!expeditionVisualizer)
        return;
    // The list is filled when its load completes, and by then the page may have been closed, so
    // the callback tests the visualizer again. The routine is kept in a slot so that OnExitState
    // can stop a load still under way.
    chapterSelectionLoadRoutine.Restart(expeditionVisualizer->LoadUIChapterSelection(Bind(this, [this] {
        if (!expeditionVisualizer || !gameDataManager)
            return;
        expeditionVisualizer->SetChapterSelectionData(gameDataManager->GetAllMissionChapterGroupData(),
                                                      currentChapterGroup.Get());
        expeditionVisualizer->ShowUIChapterSelection();
    })));
}

void OperationExpeditionState::SelectChapterGroup(const std::string& chapterGroupId) {
    // The list closes before the choice is examined, so picking the group already shown works as a
    // plain close.
    if (expeditionVisualizer)
        expeditionVisualizer->UnloadUIChapterSelection();
    if (!gameDataManager || (currentChapterGroup && currentChapterGroup->ID == chapterGroupId))
        return;
    const Shared<MissionModeChapterGroupData> group = gameDataManager->GetMissionChapterGroupByID(chapterGroupId);
    if (!group)
        return;
    currentChapterGroup = group;
    chapterIDNavigationData.clear();
    actIDNavigationData.clear();
    currentSweepCount = MINIMUM_SWEEP_COUNT;
    // The new group has no chosen difficulty or act yet. These arguments make UpdateChapterData
    // take the highest difficulty played there and the last act played in it, not the saved ones.
    SetExpeditionData(true, false, true);
}

// Moves to the group whose chapter number is one higher or lower. A missing or locked neighbour
// leaves the page untouched, sweep count included. The navigation ids are cleared so that they do
// not pull the rebuild back to the old chapter.
void OperationExpeditionState::ChangeChapterGroup(int step) {
    if (!currentChapterGroup || !gameDataManager || !missionModeHandler)
        return;
    const auto group = gameDataManager->TryGetChapterGroupByChapterNumber(currentChapterGroup->ChapterNumber + step);
    if (!group || missionModeHandler->IsChapterGroupLocked(*group))
        return;
    currentChapterGroup = group;
    chapterIDNavigationData.clear();
    actIDNavigationData.clear();
    currentSweepCount = MINIMUM_SWEEP_COUNT;
    SetExpeditionData(true, false, true);
}

// Saves the group, the difficulty and the act as one record, which the next visit reads on entry.
// It is called when a sweep or the entry into an act goes ahead, so just looking through chapters
// does not change where the player returns to. A missing record is created here, as
// SetCurrentChapterGroup may have dropped it.
void OperationExpeditionState::SavePlayerPrefs() {
    if (!gameplayProgressionManager || !currentChapterGroup || !currentActData)
        return;
    if (!playerPrefsProgression)
        playerPrefsProgression = MakeShared<PlayerPrefsMissionModeData>();
    playerPrefsProgression->SetData(currentChapterGroup->ID, std::string(difficulty.Value()), currentActData->ID);
    gameplayProgressionManager->SavePlayerPrefsModeProgression(GameplayModeEnum::Mission, playerPrefsProgression);
}

// The first act of a hard or a nightmare chapter has no act before it: it waits for an act of the difficulty below,
// which "the previous act" would not name.
void OperationExpeditionState::ShowLockedAct(const MissionModeActData& act) {
    if (!confirmPopupVisualizer)
        return;
    std::string key(LOCKED_ACT_MESSAGE);
    std::vector<std::string> params;
    // Decides which explanation fits. If the act before this one has not been played, the general
    // message is enough and the conditions are not looked up. Otherwise the conditions stored
    // under the act's own id are searched for the one that still fails.
    const bool isWaitingForPreviousAct =
        !act.PreviousActID.empty() && missionModeHandler && !missionModeHandler->HasPlayed(act.PreviousActID);
    const Shared<GameConditionGroupData> group =
        gameDataManager && !isWaitingForPreviousAct ? gameDataManager->TryGetGameConditionGroupByID(act.ID) : nullptr;
    // The first condition that is not met is the one explained, and the break ends the search
    // there. With no conditions, or with all of them met, the loop leaves the general message in
    // place.
    for (const Shared<GameConditionData>& condition :
         group && group->Conditions ? *group->Conditions : Rows<GameConditionData>{}) {
        if (!condition || GameConditionHelper::IsPassGameCondition(*condition))
            continue;
        params = {GameConditionLocalizationHelper::GetLocalizedGameConditionString(condition.Get())};
        key = LOCKED_ACT_CONDITION_MESSAGE;
        const Shared<MissionModeActData> required =
            condition->UnlockCondition == GameConditionEnum::MissionActCompleted &&
                    !condition->UnlockConditionParams.empty()
                ? gameDataManager->TryGetMissionActData(condition->UnlockConditionParams.front())
                : nullptr;
        // When the failed condition names a hard or nightmare act, the message gets a second
        // parameter with the difficulty's name. For a required hard act the parameters are the
        // condition's text and then the hard mode's name; for a normal act just the first is
        // passed.
        if (required && required->Difficulty && required->Difficulty != DifficultyEnum::Normal) {
            key = LOCKED_ACT_CONDITION_DIFFICULTY_MESSAGE;
            params.push_back(LocalizationHelper::GetLocalizedString(
                required->Difficulty == DifficultyEnum::Nightmare ? NIGHTMARE_NAME : HARD_NAME));
        }
        break;
    }
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm, {.descriptionKey = key, .descriptionParams = params, .isHideCancelButton = true});
}

// Short of stamina, the player is offered a refill; without the lobby's header bar, told what is missing.
void OperationExpeditionState::ShowNotEnoughStamina() {
    if (staminaPurchaseHandler) {
        staminaPurchaseHandler->ShowPurchasePopup();
        return;
    }
    if (!confirmPopupVisualizer || !currentActData)
        return;
    const std::string staminaName = LocalizationHelper::GetLocalizedString(STAMINA_NAME);
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Warning,
        {.descriptionKey = std::string(NOT_ENOUGH_TEXT),
         .descriptionParams = {staminaName, std::to_string(CurrencyId::StaminaCurrency->SpriteIconIndex),
                               std::to_string(currentActData->CurrencyAmountRequire)},
         .titleKey = std::string(NOT_ENOUGH_TITLE),
         .titleParams = {staminaName},
         .confirmButtonKey = std::string(NOT_ENOUGH_CONFIRM),
         .isHideCancelButton = true});
}

// Reached from the enter button, from the game event and from ShowLoadedPage. A used-up daily
// limit ends it without a message, while a lock and a lack of stamina each open a popup. The lock
// is tested before the stamina, so the player is not offered a refill for an act that would stay
// closed.
void OperationExpeditionState::EnterAct() {
    if (isStarting || !currentActData || !missionModeHandler || !IsCurrentActAvailable())
        return;
    if (missionModeHandler->IsActLocked(*currentActData)) {
        ShowLockedAct(*currentActData);
        return;
    }
    if (!IsCurrencyEnoughForCurrentAct()) {
        ShowNotEnoughStamina();
        return;
    }
    SavePlayerPrefs();
    ShowSquadMenu();
}

// Without a squad screen the act is deployed at once with the active main squad. Otherwise the
// page gives way to the squad screen, and the battle waits for its deploy button.
void OperationExpeditionState::ShowSquadMenu() {
    if (!squadMenuHandler)
        return DeployAct();
    std::string stageNameKey;
    // An act without a stage id of its own uses its act id to find the stage. The stage supplies
    // just the name shown on the squad screen, so a failed lookup is logged and the screen still
    // opens with an empty name key.
    const std::string& stageId = currentActData->StageID.empty() ? currentActData->ID : currentActData->StageID;
    if (const Shared<StageData> stage =
            gameDataManager ? gameDataManager->TryGetStageData(GameModeEnum::Mission, stageId) : nullptr)
        stageNameKey = stage->Name;
    else
        Logger().Error("{}|{}: Unable to find stage data for game mode {} with id {}.", "OperationExpeditionState",
                       "OnEnterActButtonClicked", GameModeEnum(GameModeEnum::Mission).Value(), stageId);
    // The subscription comes before Show, so an event raised while the screen opens is already
    // heard. It must also precede PlaySquadSetupBGM, because OnSquadSetupBGMLoaded plays nothing
    // unless the squad screen is subscribed.
    SubscribeEventSquadMenu();
    if (expeditionVisualizer)
        expeditionVisualizer->DisableUIExpedition();
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::Mission, currentActData->RecommendLevel, currentActData->RecommendElements,
        stageNameKey, std::nullopt, nullptr, std::nullopt, std::nullopt, true,
        squadMenuNavigationData ? squadMenuNavigationData->SquadMenuType : SquadMenuSubstateTypeEnum(),
        squadMenuNavigationData ? squadMenuNavigationData->SquadCharacterSlotIndex : 0,
        squadMenuNavigationData ? squadMenuNavigationData->CadetsMenuSelectedCharacterId : std::string()));
    // The record reopens the squad screen once; later entries of an act start from the display.
    squadMenuNavigationData = nullptr;
    PlaySquadSetupBGM();
}

// The squad screen has music of its own, loaded when it is first shown and kept until the expedition closes.
void OperationExpeditionState::PlaySquadSetupBGM() {
    if (!gameDataSoundManager)
        return;
    // There are three cases. With no load id the load starts and its callback plays the music; if
    // the sound is already loaded it plays now; if the load is still running nothing is done,
    // because the callback to come will play it.
    if (squadBgmLoadId == Guid())
        squadBgmLoadId = gameDataSoundManager->LoadSoundId(
            std::string(SQUAD_SETUP_BGM), Bind(this, &OperationExpeditionState::OnSquadSetupBGMLoaded));
    else if (gameDataSoundManager->IsSoundLoaded(squadBgmLoadId))
        OnSquadSetupBGMLoaded();
}

void OperationExpeditionState::OnSquadSetupBGMLoaded() {
    // The load can finish after the player has closed the squad screen. The subscription shows
    // whether that screen is still in use, and without this test its music would replace that of
    // the expedition.
    if (IsSubscribedSquadMenu() && gameDataSoundManager)
        gameDataSoundManager->StartPlayBGM(std::string(SQUAD_SETUP_BGM), true, false, true);
}

// Adds the expedition's own two handlers to those of the base class. The early return keeps a
// handler from being added twice, which would make one press deploy or hide twice.
void OperationExpeditionState::SubscribeEventSquadMenu() {
    if (IsSubscribedSquadMenu() || !squadMenuHandler)
        return;
    BaseOperationMenuState::SubscribeEventSquadMenu();
    squadMenuHandler->EventDeployButtonClicked.Add(this, &OperationExpeditionState::DeployAct);
    squadMenuHandler->EventHideSquadMenu.Add(this, &OperationExpeditionState::OnHideSquadMenu);
}

void OperationExpeditionState::UnsubscribeEventSquadMenu() {
    if (!IsSubscribedSquadMenu())
        return;
    // The handlers are taken off the menu they were added to, as recorded by the subscription, and
    // before the base class ends that subscription.
    if (const Ref<SquadMenuHandler>& squad = SubscribedSquadMenu()) {
        squad->EventDeployButtonClicked.Remove(this, &OperationExpeditionState::DeployAct);
        squad->EventHideSquadMenu.Remove(this, &OperationExpeditionState::OnHideSquadMenu);
    }
    BaseOperationMenuState::UnsubscribeEventSquadMenu();
}

// Restores the operations music and releases the squad screen in both cases. On the way to the
// main menu the expedition page stays hidden, as the state is about to be left. Otherwise the page
// that ShowSquadMenu turned off is shown again, and the event announces it as on first opening.
void OperationExpeditionState::OnHideSquadMenu(bool isGoToMainMenu) {
    StartPlayOperationStateBGM(*this, true, false);
    UnsubscribeEventSquadMenu();
    if (isGoToMainMenu) {
        LeaveState();
        GoToMainMenu();
        return;
    }
    if (gameController && gameController->GetPelAnalyticsHandler())
        gameController->GetPelAnalyticsHandler()->SendGenericScreenVisit(AnalyticScreenName());
    if (expeditionVisualizer)
        expeditionVisualizer->ShowUIExpedition();
    GameEvents::Raise(GameEventKeys::Expedition::SHOWED_MAIN_PANEL);
}

// Checks everything once more before the start, since time may have passed on the squad screen.
// The stage is set up before the currency test, because IsCurrencyEnough takes no act and works on
// the stage selected in the handler. Each early return comes before isStarting is set, so the
// player can try again.
void OperationExpeditionState::DeployAct() {
    if (isStarting || !currentActData || !missionModeHandler)
        return;
    if (!missionModeHandler->TrySetupSelectStageInfo(currentActData->ID))
        return;
    if (!missionModeHandler->IsCurrencyEnough()) {
        Logger().Error("OperationExpeditionState : OnDeployButtonClicked - Not enough currency to enter stage.");
        return;
    }
    const Shared<SquadInfo> squad = gameController && gameController->GetSquadManager()
                                        ? gameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)
                                        : nullptr;
    if (!squad) {
        Logger("{0} : {1} - ", "OperationExpeditionState").Error("Can't get active squad with type {}.", "Main");
        return;
    }
    // Set before the start request, since OnStartStageCallback ignores an answer while this is
    // false, even one that arrives during the call. Until the answer comes it also blocks a second
    // deploy, a new entry into an act and a sweep.
    isStarting = true;
    if (loadingVisualizer) {
        loadingVisualizer->EnableLoadingProgressScreen(false, true);
        loadingVisualizer->UpdateLoadingProgress(0);
    }
    missionModeHandler->StartSelectedStage(squad);
}

// An answer to a start that this state did not ask for is ignored. The flag and the progress
// screen are cleared on success and failure alike, so after a failed start the player can deploy
// again. On success the analytics are sent before the transition, while the act and the squad are
// still at hand.
void OperationExpeditionState::OnStartStageCallback(bool isSuccess) {
    if (!isStarting)
        return;
    isStarting = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingProgressScreen(true);
    if (!isSuccess)
        return;
    if (currentActData && gameController && gameController->GetSquadManager())
        if (const Shared<SquadInfo> squad =
                gameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main))
            OperationSquadStepCore::SendDeployAnalytics(gameController, currentActData->ID, *squad);
    Logger().Info("Mission Start Callback");
    if (gameController)
        gameController->InvokeTransitionToGameplaying();
}

// Serves both the single claim and the claim-all button: the request names the chapter and not one
// reward. It is sent if there is something to claim and no earlier claim is still waiting, so
// quick presses do not send it twice.
void OperationExpeditionState::ClaimChapterReward() {
    if (!currentChapterData || !missionModeHandler || !userDataManager ||
        !missionModeHandler->HasClaimableChapterReward(*currentChapterData) ||
        claimProgressionRewardBackendRequest.IsRequesting())
        return;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    claimProgressionRewardBackendRequest.Send<ClaimProgressionRewardBackendRequest>(
        userDataManager->GetUserID(), GameProgressionEnum::Missions, currentChapterData->ChapterID,
        Bind(this, &OperationExpeditionState::OnClaimResponded));
}

void OperationExpeditionState::OnClaimResponded(const EventResponseModel<ClaimProgressionRewardModel>& response) {
    // isLoadUIDone is false once the state has exited, and an answer that arrives then has no page
    // or popup to act on. For an answer that counts, the loading circle comes down before the
    // result is examined, so that no failure branch can leave it on the screen.
    if (!isLoadUIDone)
        return;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (!response.IsNetworkSuccess) {
        LOG.Error("claim progression reward request has failed");
        return;
    }
    // A refusal and an answer without data are logged differently but show the player the same
    // error. A network failure was handled above and shows no message from here.
    if (!response.IsSuccess || !response.Data) {
        if (!response.IsSuccess)
            LOG.Error("claim progression reward request has failed due to {}", response.Error);
        else
            LOG.Error("claim progression reward request is success but response data is null");
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Mission::MISSION_CLAIM_CHAPTER_REWARD_EXCEPTION);
        return;
    }
    // The player's data is updated before the popup opens, so the account already holds the
    // rewards while they are shown. A claim that returns an empty reward list updates the data
    // without opening a popup.
    if (userDataManager)
        userDataManager->UserData().UpdatePlayerFromClaimProgressionRewardResponse(*response.Data);
    if (!response.Data->Rewards.empty() && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(response.Data->Rewards, true);
}

// Records the chapter, the act and the difficulty on show, so that a trip to another screen can
// lead back to the same place. An id that is not set is passed as "no value" and not as an empty
// string.
std::optional<SaveNavigationDataModel>
OperationExpeditionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForExpedition(
        targetStateName, Name(), currentChapterData ? std::optional(currentChapterData->ChapterID) : std::nullopt,
        currentActData ? std::optional(currentActData->ID) : std::nullopt, difficulty);
}

// Adds the present chapter and act to what the base class stores, and leaves out whichever is
// missing. No difficulty is added here; on return UpdateChapterData can take it from the chapter
// that is named.
NavigationData OperationExpeditionState::CreateNavigateBackAdditionalDataContainer() {
    NavigationData container = BaseOperationMenuState::CreateNavigateBackAdditionalDataContainer();
    if (currentChapterData)
        container->AdditionalData[StateNavigationAdditionalDataKeys::CHAPTER_ID] = currentChapterData->ChapterID;
    if (currentActData)
        container->AdditionalData[StateNavigationAdditionalDataKeys::ACT_ID] = currentActData->ID;
    return container;
}

// Undoes the mode selection made in OnEnterState. It is called on the ways out by the back and
// main-menu buttons, before the move to the next screen. The start of a battle does not call it.
void OperationExpeditionState::LeaveState() {
    SetSelectedGameplayMode(GameplayModeEnum::None);
}

void OperationExpeditionState::OnBackButtonClicked() {
    // The squad menu over the act answers its own back and main-menu buttons.
    if (IsSubscribedSquadMenu())
        return;
    LeaveState();
    // Reached from another screen, such as a material finder's shortcut: back leads there.
    if (HasNavigationBackData()) {
        if (loadingVisualizer)
            loadingVisualizer->EnableLoadingTransitionScreen();
        NavigateBack();
        return;
    }
    // With no earlier screen to return to, back leads to the hub.
    GoToAssaultSelectionState();
}

void OperationExpeditionState::OnMainMenuButtonClicked() {
    if (IsSubscribedSquadMenu())
        return;
    LeaveState();
    GoToMainMenu();
}

// Takes the visit apart in an order that keeps late calls out. The subscriptions go first, so that
// nothing below can reach a handler through them while the objects are being released. The
// visualizers are disposed before their owners are cleared, and the base class exits last.
void OperationExpeditionState::OnExitState() {
    Unsubscribe();
    UnloadUISounds();
    if (preloadAtlasId != Guid())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadAtlasId);
    preloadAtlasId = Guid();
    isPreloadAtlasesDone = false;
    isPageLoaded = false;
    isSoundsLoaded = false;
    // Makes the atlas and sound callbacks of this visit out of date. If the visit had the number
    // 3, a callback that arrives now compares 3 with 4 and returns, so it cannot raise a flag for
    // the next visit.
    ++enterCount;
    increaseSweepRoutine.Stop();
    decreaseSweepRoutine.Stop();
    chapterSelectionLoadRoutine.Stop();
    isSweeping = false;
    currentSweepCount = MINIMUM_SWEEP_COUNT;
    playerLevel = 0;
    // The squad screen is unsubscribed before it is hidden. Otherwise a hide event raised by Hide
    // would run OnHideSquadMenu, which would change the music and show the expedition page again
    // in the middle of the exit.
    UnsubscribeEventSquadMenu();
    if (squadMenuHandler)
        squadMenuHandler->Hide();
    claimProgressionRewardBackendRequest.Cancel();
    if (expeditionVisualizer)
        expeditionVisualizer->Dispose();
    expeditionVisualizer = nullptr;
    for (Owned<ConfirmPopupVisualizer>* popup : {&confirmPopupVisualizer})
        if (*popup)
            (*popup)->Dispose();
    confirmPopupVisualizer = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    missionModeHandler = nullptr;
    staminaPurchaseHandler = nullptr;
    playerPrefsProgression = nullptr;
    squadMenuNavigationData = nullptr;
    currentChapterGroup = nullptr;
    currentChapterData = nullptr;
    actDataList.clear();
    currentActData = nullptr;
    // These flags return to their starting values because the same state object can be entered
    // again. If isLoadUIDone stayed true, ShowLoadedPage would return early on the next visit and
    // the page would not appear.
    isLoadUIDone = false;
    isStarting = false;
    isActRowFocused = false;
    BaseOperationMenuState::OnExitState();
}

// Repeats the steps of OnExitState that deal with outside callers, in case the state is disposed
// while still active. After a normal exit they find nothing left to do. The stamina manager is
// released here and not on exit, because Initialize fetches it once for all visits.
void OperationExpeditionState::Dispose() {
    Unsubscribe();
    UnsubscribeEventSquadMenu();
    claimProgressionRewardBackendRequest.Cancel();
    staminaManager = nullptr;
    staminaPurchaseHandler = nullptr;
    BaseOperationMenuState::Dispose();
}

REGISTER_OPERATION_MENU_STATE(OperationExpeditionState);

} // namespace pellinor
