/*
 * Takes the player from the end of a battle to what follows it: the end-of-stage reply is turned
 * into a result screen with rewards, battle report, level-up popup and task toasts, and the
 * player's taps become a change to End, Restart or NextCombat. Entry builds the visualizers and
 * subscribes before it tells the GameplayController that the result has begun. From the reply the
 * path runs through OnEndStageCallback, ShowResult, the panel load, the character load and
 * PopulateAndShowResult, where each step starts the next. The fields filled from the reply bridge
 * those loads, and OnExitState undoes the subscriptions and drops the visualizers. Most callbacks
 * test resultVisualizer, since a null there means that the screen is already gone.
 */
#include "game/combat/states/gameplay_result_state.h"

#include "game/backend/errors/error_codes.h"
#include "game/backend/models/arena_models.h"
#include "game/combat/results/widgets/ui_battle_report_panel.h"
#include "game/data/player/player_account.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/services/localization/progress_localization.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/results/result_visualizer.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/character_helper.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <cmath>

namespace pellinor {

namespace ResultKeys = GameEventKeys::Gameplay::Result;

/// The arena's season ended while the fight ran.
constexpr std::string_view ARENA_SEASON_ENDED_ERROR = ErrorCodes::Arena::ARENA_SEASON_ENDED_EXCEPTION;

// param serves twice: whole for the base, and for the GameplayStateController that the events
// object is built on. That object goes to the base as an Owned, so nothing in this class has to
// free it.
GameplayResultState::GameplayResultState(const GameplayStateParam& param)
    : BaseGameplayState(param, MakeOwned<GameplayResultStateEvents>(param.GameplayStateController)) {}

// At this point ResultVisualizer is a complete type, which destroying an owned pointer to it
// needs.
GameplayResultState::~GameplayResultState() = default;

void GameplayResultState::Initialize() {
    BaseGameplayState::Initialize();
    // These are the targets that this class passes to SetState: End from continue, next stage and
    // a failed end request, Restart from retry, and NextCombat from a blitz room with another
    // after it. A new target belongs in this list as well.
    AddTransitionsTo({GameplayStateType::End, GameplayStateType::Restart, GameplayStateType::NextCombat});
    // Held from here until Dispose, not per entry like the mode handler or the visualizers. It may
    // be null, and UpdateLogic allows for that.
    timeController = SharedContext::Get<TimeController>();
}

void GameplayResultState::Dispose() {
    timeController = nullptr;
    BaseGameplayState::Dispose();
}

void GameplayResultState::UpdateLogic(float deltaTime) {
    BaseGameplayState::UpdateLogic(deltaTime);
    // The TimeController turns the frame's delta into the game's; without one the frame's delta is
    // used as it is, so the battle behind the result still moves.
    const float gameDelta = timeController ? timeController->UpdateLogic(deltaTime) : deltaTime;
    // The battle goes on being updated under the result, so its game time keeps growing after the
    // fight is decided. PopulateAndShowResult therefore prefers the recorded clear time.
    GameplayController->UpdateLogic(gameDelta);
    if (const Ref<BaseGameplayingState> host = ParentState(); host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->UpdateLogic(gameDelta);
}

// Clears the fight's display away, gathers the helpers that the callbacks lean on, and lets the
// result begin as its last step. What is fetched or made here is dropped in OnExitState, so each
// entry starts with fresh visualizers.
void GameplayResultState::OnEnterState() {
    BaseGameplayState::OnEnterState();
    const Ref<BaseGameplayingState> host = ParentState();
    // The fight's numbers have no place over the result, nor its totals or the sides' health.
    if (host && host->CombatActionValueVisualizer())
        host->CombatActionValueVisualizer()->HideUIComponents();
    if (host && host->TotalDamageActionValueVisualizer())
        host->TotalDamageActionValueVisualizer()->HideTotalDamageValuePanel();
    // Unlike the numbers and the damage total above, this is hidden here for the arena alone; in
    // other modes the call is not made.
    if (host && host->MatchFactionInfoVisualizer() && GameplayController->GameMode() == GameModeEnum::Arena)
        host->MatchFactionInfoVisualizer()->HideUIComponents();
    GameplayController->StopAllCharacterRunningAnimation();
    GameplayController->UnloadGenericCombatSFX();

    const Ref<GameModeManager> modes = GameController ? GameController->GetGameModeManager().Get() : nullptr;
    // Has to be set before Subscribe, which listens for the end of the stage on this handler.
    gameModeHandler = modes ? modes->GameModeHandler() : nullptr;
    battleReportController = GameplayController->GetBattleReportController().Get();
    // Read once at entry and used again by the continue button, so a tutorial that is completed
    // while the result is up still counts as unfinished for that button's analytics. Without a
    // GameController or a tutorial manager it is false, the same as unfinished.
    isTutorialCompleted = GameController && GameController->GetTutorialManager() &&
                          GameController->GetTutorialManager()->IsTutorialFullyCompleted();
    const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr;
    if (!isTutorialCompleted && analytics && gameModeHandler && gameModeHandler->SelectedStageInfo() &&
        gameModeHandler->SelectedStageInfo()->ActID == TUTORIAL_EXPEDITION_ACT_ID)
        analytics->SendTutorialLandingExpeditionEndOfStage();

    // A missing module is logged but does not stop the result: Subscribe skips its listeners, and
    // OnContinueButtonClicked then calls the handler directly.
    gameplayEventServiceModule = GameEvents::TryGetModule(EVENT_MODULE_ID);
    if (!gameplayEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "OnEnterState", EVENT_MODULE_ID));
    resultVisualizer = MakeOwned<ResultVisualizer>();
    resultVisualizer->Init(SoundPlayingManager, GameplayController->GameMode());
    // The slots are handed over at entry, long before OnResultPanelLoaded asks for the characters'
    // components.
    resultVisualizer->SetResultCharacterSlotDatas(BuildResultCharacterSlotDatas());
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    // The battle moves tasks on; their news waits while the level-up or another popup is up.
    toastPopupVisualizer->SetWaitsForOverlays(true);
    // The place matters on both sides. Subscribe passes over a null module, mode handler or
    // visualizer, so these have to be set first; and the listeners have to be in place before
    // EnterGameplayResult, or an end of stage reported during that call would go unheard.
    Subscribe();
    // The fighters' bars would otherwise show through the result's ground.
    if (host && host->CharacterBarVisualizer()) {
        host->CharacterBarVisualizer()->UnloadAllCharacterBars();
        host->CharacterBarVisualizer()->UnloadAllElementWeaknessIndicatorGroup();
    }
    // A false answer means that the season is over: EnterGameplayResult is then never reached, and
    // the popup that PrepareArenaResult opened is what takes the player out of the battle.
    if (GameplayController->GameMode() == GameModeEnum::Arena && !PrepareArenaResult())
        return;
    GameplayController->EnterGameplayResult();
}

// Returns false in one case, when there is an arena manager but its campaign is no longer active.
// Without a manager it returns true with no arena details set, so the entry goes on. Otherwise it
// gives the visualizer the names, titles and rank as they stand before the reply, which
// OnArenaEndCallback later updates.
bool GameplayResultState::PrepareArenaResult() {
    const Ref<ArenaManager> arena = GameController ? GameController->GetArenaManager().Get() : nullptr;
    if (!arena)
        return true;
    if (!arena->IsCurrentArenaCampaignActive()) {
        // Set before the popup is opened, so the override is already in place when the popup's
        // callback sends the host on.
        if (GameController->GetStateNavigationManager())
            GameController->GetStateNavigationManager()->OverrideNavigate("ArenaMenuMainState");
        if (const Ref<ErrorMessageController> errors = GameController->GetErrorMessageController().Get())
            errors->ShowError(ARENA_SEASON_ENDED_ERROR, false, false, Bind(this, [this] {
                                  // The host is looked up when the popup calls back, not captured
                                  // at entry, so a host that is gone by then is passed over.
                                  if (const Ref<BaseGameplayingState> host = ParentState())
                                      host->GoToNextGameStateAfterGameplay();
                              }));
        return false;
    }
    // Goes into the same set that Subscribe fills, so Unsubscribe drops it too. It has to be added
    // after Subscribe, whose first step clears that set and would take this listener with it.
    subscriptions.Add(arena->EventArenaEndCallback, this, &GameplayResultState::OnArenaEndCallback);
    const Ref<ArenaModeHandler> handler = gameModeHandler.As<ArenaModeHandler>();
    const Ref<UserDataManager> users = GameController->GetUserDataManager();
    // Without a UserDataManager this goes to the visualizer with its default values; without a
    // localized title only the name is filled in.
    UIArenaBattleReportPlayerInfoModel player;
    if (users) {
        player.Name = users->UserData().GetPlayerData().Name();
        if (const auto title = PlayerProfileLocalizationHelper::TryGetLocalizedPlayerTitle())
            player.Title = title->TitleString;
    }
    std::optional<UIArenaBattleReportPlayerInfoModel> enemy;
    const std::optional<SelectedOpponentModel> opponent =
        handler && arena->ArenaOpponentPoolManager()
            ? arena->ArenaOpponentPoolManager()->TryGetSelectedOpponentModel(handler->OpponentCode())
            : std::nullopt;
    const std::optional<SelectedOpponentModel>& chosen = opponent ? opponent : handler->SelectedEnemy();
    // With no opponent chosen, enemy stays empty and is passed on that way, so the visualizer has
    // to accept a fight without opponent details.
    if (chosen) {
        enemy = UIArenaBattleReportPlayerInfoModel{.Name = chosen->PlayerName};
        if (const auto title =
                PlayerProfileLocalizationHelper::TryGetLocalizedTitle(chosen->PrefixTitleId, chosen->SuffixTitleId))
            enemy->Title = title->TitleString;
    }
    resultVisualizer->SetInitialArenaPlayerInfo(std::move(player), std::move(enemy));
    // This is the rank held when the result is entered, or 0 without an arena handler. A
    // successful reply replaces it through UpdateArenaRankSummary.
    resultVisualizer->SetInitialArenaRankSummary(handler ? handler->CurrentPlayerRank() : 0);
    return true;
}

// Reads both ranks from the arena handler, which still has those from before the fight. If the
// current mode handler is not the arena's, the error is logged and default ranks are returned, so
// the caller goes on with those.
GameplayResultState::ArenaRanks GameplayResultState::TryGetCurrentPlayerAndOpponentRank() const {
    const Ref<ArenaModeHandler> handler = gameModeHandler.As<ArenaModeHandler>();
    if (!handler) {
        LogError("TryGetCurrentPlayerAndOpponentRank: arenaModeHandler is null");
        return {};
    }
    return {handler->CurrentPlayerRank(), handler->CurrentOpponentRank()};
}

// A win takes the ranks that the reply gives; any other result keeps the ranks from before the fight.
void GameplayResultState::OnArenaEndCallback(bool isSuccess, const Shared<ArenaEndResponseModel>& reply) {
    // A failed call, an empty reply or a visualizer already dropped leaves the details from
    // PrepareArenaResult as they are.
    if (!isSuccess || !reply || !resultVisualizer)
        return;
    // Suppose the player at rank 15 fights rank 12. A win whose reply gives 12 and 15 passes (12,
    // 15, 0) to UpdateArenaPlayerInfo; a loss takes the handler's ranks and passes (15, 12, 1). A
    // result other than WIN counts as the loss does.
    const bool isWin = reply->Result == StageResultEnum::WIN;
    const ArenaRanks ranks =
        isWin ? ArenaRanks{reply->NewPlayerRank, reply->NewOpponentRank} : TryGetCurrentPlayerAndOpponentRank();
    if (const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr)
        analytics->SendArenaAttackFinish(ranks.PlayerRank, isWin);
    resultVisualizer->UpdateArenaPlayerInfo(ranks.PlayerRank, ranks.OpponentRank, isWin ? 0 : 1);
    resultVisualizer->UpdateArenaRankSummary(ranks.PlayerRank);
}

// The player's squad, in its order, as the result screens and the battle report show it; a blitz shows both of its
// squads, whichever fought last, and in the arena the opponent's characters follow.
std::vector<ResultCharacterSlotData> GameplayResultState::BuildResultCharacterSlotDatas() const {
    // The player's ids come without repeats, but the opponents are added as they are found, and
    // the two sides are not compared. Players a and b against b and c give four slots, where the
    // two for b differ by IsPlayerCharacter.
    std::vector<ResultCharacterSlotData> slots;
    for (const std::string& id : GetPlayerCharacterIds())
        AddResultCharacterSlotData(slots, id, true);
    if (GameplayController->GameMode() == GameModeEnum::Arena)
        for (const Ref<BaseCharacterController>& enemy : GameplayController->EnemyCharacters())
            if (enemy)
                AddResultCharacterSlotData(slots, enemy->GetGameDataID(), false);
    return slots;
}

// Lists ids in the order in which they first appear, without empty ones or repeats: blitz squads
// of a, b and b, c give a, b, c. The search for repeats is linear, which suits lists as short as a
// squad.
std::vector<std::string> GameplayResultState::GetPlayerCharacterIds() const {
    std::vector<std::string> ids;
    const auto add = [&ids](const std::string& id) {
        if (!id.empty() && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    };
    // Outside the blitz the characters in the battle are the whole answer. In a blitz they stand
    // for one squad of the two, so the saved squads are read below instead.
    if (GameplayController->GameMode() != GameModeEnum::Blitz) {
        for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters())
            if (character)
                add(character->GetGameDataID());
        return ids;
    }
    const Ref<SquadManager> squads = GameController ? GameController->GetSquadManager().Get() : nullptr;
    // The first blitz squad has to exist: without it the list is empty, even if there is a second
    // one.
    if (!squads || !squads->TryGetSquadInfo(SquadTypeEnum::Blitz, FIRST_SQUAD_INDEX))
        return ids;
    // A missing second squad is passed over, so the characters of the first are still listed.
    for (const int index : {FIRST_SQUAD_INDEX, SECOND_SQUAD_INDEX})
        if (const Shared<SquadInfo> squad = squads->TryGetSquadInfo(SquadTypeEnum::Blitz, index))
            for (const std::string& id : squad->Characters)
                add(id);
    return ids;
}

// A character without icon data is logged and gets no slot, rather than an empty one. The list can
// therefore be shorter than the squad, and a position in it must not be taken as a position in the
// squad.
void GameplayResultState::AddResultCharacterSlotData(std::vector<ResultCharacterSlotData>& slots, const std::string& id,
                                                     bool isPlayerCharacter) const {
    const std::optional<CharacterIconAssetData> icons = CharacterHelper::TryGetCharacterIconAssetData(id);
    if (!icons) {
        LogError("GameplayResultState|AddResultCharacterSlotData: Failed to get " + id + " character icon asset data.");
        return;
    }
    // CharacterName carries the localization key, not translated text, so whoever displays it has
    // to look the key up.
    slots.push_back({.CharacterID = id,
                     .CharacterName = icons->NameLocalizationKey,
                     .CharacterIconSpriteName = icons->IconSpriteName,
                     .CharacterIconAtlasName = icons->IconAtlasName,
                     .RarityFrameIconSpriteName = icons->RarityFrameSpriteName,
                     .RarityFrameIconAtlasName = icons->RarityFrameAtlasName,
                     .RarityBGIconSpriteName = icons->RarityBackgroundSpriteName,
                     .RarityBGIconAtlasName = icons->RarityBackgroundAtlasName,
                     .IsPlayerCharacter = isPlayerCharacter});
}

void GameplayResultState::Subscribe() {
    // Clearing first means that a second call cannot leave a callback registered twice.
    subscriptions.Clear();
    // Both keys lead to the same handler. These listeners are kept by the module and not in
    // subscriptions, so clearing the set does not remove them: a key added here needs its own
    // RemoveListener in Unsubscribe.
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->AddListener(ResultKeys::CONTINUE_BUTTON_CLICKED, this,
                                                &GameplayResultState::OnModuleContinueButtonClicked);
        gameplayEventServiceModule->AddListener(ResultKeys::TUTORIAL_RETURN_BUTTON_CLICKED, this,
                                                &GameplayResultState::OnModuleContinueButtonClicked);
    }
    // The result screen hangs on this event, since OnEndStageCallback is what leads to ShowResult.
    // Without a mode handler nothing is heard here and no result panel is loaded.
    if (gameModeHandler)
        subscriptions.Add(gameModeHandler->EventEndStageCallback, this, &GameplayResultState::OnEndStageCallback);
    // Tasks can move on before the screen is ready; OnTaskProgressionUpdated keeps such messages
    // back until then.
    if (const Ref<TasksManager> tasks = GameController ? GameController->GetTasksManager().Get() : nullptr)
        subscriptions.Add(tasks->EventTaskProgressionUpdatedSuccess, this,
                          &GameplayResultState::OnTaskProgressionUpdated);
    if (resultVisualizer) {
        subscriptions.Add(resultVisualizer->EventContinueButtonClicked, this,
                          &GameplayResultState::OnContinueButtonClicked);
        subscriptions.Add(resultVisualizer->EventRetryButtonClicked, this, &GameplayResultState::OnRetryButtonClicked);
        subscriptions.Add(resultVisualizer->EventNextStageButtonClicked, this,
                          &GameplayResultState::OnNextStageButtonClicked);
        subscriptions.Add(resultVisualizer->EventShowResultPanelCompleted, this,
                          &GameplayResultState::OnShowResultPanelCompleted);
        subscriptions.Add(resultVisualizer->EventLeveledUp, this, &GameplayResultState::OnLeveledUp);
        subscriptions.Add(resultVisualizer->EventSquadSelectionButtonClicked, this,
                          &GameplayResultState::OnSquadSelectionButtonClicked);
        subscriptions.Add(resultVisualizer->EventBattleReportButtonClicked, this,
                          &GameplayResultState::OnBattleReportButtonClicked);
        subscriptions.Add(resultVisualizer->EventCloseBattleReportButtonClicked, this,
                          &GameplayResultState::OnCloseBattleReportButtonClicked);
        subscriptions.Add(resultVisualizer->EventDamageDealtStatButtonClicked, this,
                          &GameplayResultState::OnDamageDealtStatButtonClicked);
        subscriptions.Add(resultVisualizer->EventDamageTakenStatButtonClicked, this,
                          &GameplayResultState::OnDamageTakenStatButtonClicked);
        subscriptions.Add(resultVisualizer->EventHealingOuputStatButtonClicked, this,
                          &GameplayResultState::OnHealingOutputStatButtonClicked);
        subscriptions.Add(resultVisualizer->EventCloseLevelUpPopupButtonClicked, this,
                          &GameplayResultState::OnCloseLevelUpPopupButtonClicked);
        subscriptions.Add(resultVisualizer->EventLevelUpPopupHidden, this, &GameplayResultState::OnLevelUpPopupHidden);
        subscriptions.Add(resultVisualizer->EventMemberLevelCardClicked, this,
                          &GameplayResultState::OnMemberLevelCardClicked);
        subscriptions.Add(resultVisualizer->EventSkillLevelCardClicked, this,
                          &GameplayResultState::OnSkillLevelCardClicked);
        subscriptions.Add(resultVisualizer->EventEnhancementValueCardClicked, this,
                          &GameplayResultState::OnEnhancementValueCardClicked);
    }
}

// The three card handlers work alike: they pick the weakest of the characters in this battle by
// the card's own measure and open the cadet menu on that character. The choice is made when the
// card is tapped; if none is found, the error is logged and the player stays on the result.
void GameplayResultState::OnMemberLevelCardClicked() {
    const Ref<BaseCharacterController> weakest =
        CharacterHelper::TryGetWeakestLevelCharacter(GameplayController->PlayerCharacters());
    if (!weakest)
        return LogError("OnMemberLevelCardClicked can't get weakest character");
    GoToCadetMenu(weakest->GetGameDataID(), CadetMenuSubmenuEnum::Stats, CadetMenuSubstateTypeEnum::Stats);
}

// Here weakness is measured by skill level, so the same squad can lead to another character than
// the level card does.
void GameplayResultState::OnSkillLevelCardClicked() {
    const Ref<BaseCharacterController> weakest =
        CharacterHelper::TryGetWeakestSkillLevelCharacter(GameplayController->PlayerCharacters());
    if (!weakest)
        return LogError("OnSkillLevelCardClicked can't get weakest character");
    GoToCadetMenu(weakest->GetGameDataID(), CadetMenuSubmenuEnum::Skill, CadetMenuSubstateTypeEnum::Skills);
}

// Compares enhancement values, which again can single out a different character from the other two
// cards.
void GameplayResultState::OnEnhancementValueCardClicked() {
    const Ref<BaseCharacterController> weakest =
        CharacterHelper::TryGetWeakestEnhancementValueCharacter(GameplayController->PlayerCharacters());
    if (!weakest)
        return LogError("OnEnhancementValueCardClicked can't get weakest character");
    GoToCadetMenu(weakest->GetGameDataID(), CadetMenuSubmenuEnum::Enhancement, CadetMenuSubstateTypeEnum::Enhancement);
}

// The battle is left for the lobby, which carries the navigation out.
void GameplayResultState::GoToCadetMenu(const std::string& characterId, CadetMenuSubmenuEnum submenu,
                                        CadetMenuSubstateTypeEnum substate) {
    // This way out goes through the GameController and not through SetState, so it is not among
    // the transitions set up in Initialize.
    if (!GameController)
        return;
    // Has to come before GoToLobbyState, so that the target is waiting when the lobby is reached.
    // The state's name is both the target and the key that its data is filed under; a rename has
    // to change both.
    GameController->GetStateNavigationManager()->Navigate(
        "CadetMenuState",
        MakeNavigationData({{"CadetMenuState", NavigationToCadetStateModel{characterId, submenu, substate}}}));
    GameController->GoToLobbyState();
}

// Undoes Subscribe and also the arena listener that PrepareArenaResult adds. It needs the module,
// so it has to run before OnExitState clears gameplayEventServiceModule.
void GameplayResultState::Unsubscribe() {
    subscriptions.Clear();
    if (gameplayEventServiceModule) {
        gameplayEventServiceModule->RemoveListener(ResultKeys::CONTINUE_BUTTON_CLICKED, this);
        gameplayEventServiceModule->RemoveListener(ResultKeys::TUTORIAL_RETURN_BUTTON_CLICKED, this);
    }
}

// Sorts the reply into three outcomes: a failed request leaves the battle, a forced end only
// stores the reply, and anything else starts the music and the result screen.
void GameplayResultState::OnEndStageCallback(const EndGameplayResultInfoModel& result) {
    GameplayController->UpdateMachinaAutoSettings();
    stageResult = result.StageResult;
    // Set before the success test, so it says that a reply has come in, not that the request
    // succeeded. OnExitState resets it.
    hasEndResult = true;
    // A forfeit is let through even when the request failed: IsSuccess false with LOSE leaves by
    // OnFailedEndStageRequest, while IsSuccess false with Forfeit goes on to the result screen.
    if (!result.IsSuccess && stageResult != StageResultEnum::Forfeit) {
        LogError("GameplayResultState|OnGameplayResult: Fail to send end stage request. Could not open result panel");
        return OnFailedEndStageRequest();
    }
    const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr;
    const Ref<SquadManager> squads = GameController ? GameController->GetSquadManager().Get() : nullptr;
    const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    // Both the manager and its stage data are tested, so the events below may be sent with an
    // empty id but not dropped for want of one.
    const std::string stageId = stage && stage->GetStageData() ? stage->GetStageData()->ID : std::string();
    if (analytics && squads && squad) {
        const int averageLevel = squad->AverageLevel;
        // A lost battle is reported through the forfeit event, marked as coming from the defeat
        // screen. A result of Forfeit itself matches neither branch and sends nothing here.
        if (stageResult == StageResultEnum::LOSE)
            analytics->SendGameplayCombatForfeit(averageLevel, stageId,
                                                 AnalyticsEventValues::WhereForfeit::DefeatScreen,
                                                 GameplayController->RestartCount());
        else if (stageResult == StageResultEnum::WIN)
            analytics->SendGameplayCombatVictory(averageLevel, stageId, GameplayController->RestartCount());
    }
    // Copied into fields because result is a reference to the event's argument, while
    // PopulateAndShowResult reads the data only after the panel and the characters have loaded.
    pregameInfo = result.PregameInfo;
    rewardModels = result.StageRewards;
    // The level-up popup shows the rewards that came with the end of the stage.
    playerLevelUpModel = result.PlayerLevelUpResult;
    // The reply is stored and the analytics are sent by now; a forced end just gets no music and
    // no screen.
    if (GameplayController->IsForceEndGameplay())
        return;
    // Started before the panel load, so the music does not wait for the page.
    PlayResultMusic();
    ShowResult();
}

// With no result screen and no way on, the player is taken on as by continue, with nothing granted; the mode
// handler's error popup stays up. A restart that the error asks for takes over instead.
void GameplayResultState::OnFailedEndStageRequest() {
    const Ref<ErrorMessageController> errors =
        GameController ? GameController->GetErrorMessageController().Get() : nullptr;
    // Returns without changing state, so that the pending restart message decides what happens
    // next.
    if (errors && errors->IsWaitingToShowRestartMessage())
        return;
    if (const Ref<BaseGameplayingState> host = ParentState())
        host->SetIsNextStageSelected(false);
    // Goes straight to End. Unlike the continue button, it does not ask for a next blitz room and
    // does not call OnGameplayResultContinue on the mode handler.
    SetState(GameplayStateType::End);
}

// A win has its own track, while a loss and a forfeit share the defeat track.
void GameplayResultState::PlayResultMusic() {
    if (!SoundPlayingManager)
        return;
    if (stageResult == StageResultEnum::WIN) {
        SoundPlayingManager->TriggerTrackInPlaylist(SoundConfigKeys::SFX::Combat::VICTORY_BGM_SOUND_ID);
    } else if (stageResult == StageResultEnum::LOSE || stageResult == StageResultEnum::Forfeit) {
        SoundPlayingManager->TriggerTrackInPlaylist(SoundConfigKeys::SFX::Combat::DEFEAT_BGM_SOUND_ID);
    } else {
        LogError(
            fmt::format("Unsupported Stage Result BGM: {}, FadeOut current stage BGM", static_cast<int>(stageResult)));
        // No result track is started for any other result, so the stage's own sound is faded out.
        // Without a host, or with an empty sound id, the sound is left as it is.
        const Ref<BaseGameplayingState> host = ParentState();
        if (host && !host->GetStageSoundId().empty())
            SoundPlayingManager->StopPlayWithFade(host->GetStageSoundId());
    }
}

// An MVP named by the report wins outright; otherwise the highest whole damage decides, and on a
// tie the character met first is kept. Damage of 10.9 for a, 10.2 for b and 11.0 for c gives c;
// without c, a and b both count as 10 and a stays. A null report, or one without an MVP and
// without stats, gives an empty id.
std::string GameplayResultState::GetMvpCharacterId(const BattleReportData* damageReport) {
    if (!damageReport)
        return {};
    if (!damageReport->MVPCharacterID.empty())
        return damageReport->MVPCharacterID;
    std::string mvp;
    long long best = 0;
    for (const auto& [characterId, damage] : damageReport->CharacterStats) {
        // Converting an infinite or NaN value to an integer is undefined in C++, so such damage
        // counts as 0.
        const long long points = std::isfinite(damage) ? static_cast<long long>(std::floor(damage)) : 0;
        // The test for an empty mvp lets the first character in even with 0 points, so a report in
        // which nobody did damage still yields an MVP.
        if (mvp.empty() || points > best) {
            mvp = characterId;
            best = points;
        }
    }
    return mvp;
}

void GameplayResultState::ShowResult() {
    // Cleared on every call, so only a win can leave an id here and a lost battle is shown without
    // an MVP.
    mvpCharacterId.clear();
    if (stageResult == StageResultEnum::WIN) {
        const Shared<BattleReportData> damage =
            battleReportController ? battleReportController->TryGetStatTypeBattleReportData(
                                         BattleReportStatType::DamageDealt, GameplayFactionEnum::Player)
                                   : nullptr;
        // Without a damage report the result is shown without an MVP.
        if (!damage)
            LogError(fmt::format("{}|{}: Unable to find battle report for {} stat.", "GameplayResultState",
                                 "LoadCharacterComponents", BattleReportStatType(BattleReportStatType::DamageDealt)));
        mvpCharacterId = GetMvpCharacterId(damage.Get());
    }
    if (!resultVisualizer)
        return;
    // Both outcomes of the load are bound: success goes on to the characters, and failure leaves
    // the battle, so the player is not left waiting for a page that did not come.
    resultVisualizer->LoadUIResultPanel(Bind(this, &GameplayResultState::OnResultPanelLoaded),
                                        Bind(this, &GameplayResultState::OnResultPanelLoadFailed));
}

void GameplayResultState::OnResultPanelLoaded() {
    // Covers a load that ends after OnExitState has cleared the visualizer; there is then nothing
    // left to fill.
    if (!resultVisualizer)
        return;
    // The MVP's id has to be settled by now, as it is passed along here. Filling the screen waits
    // for this second load through the callback.
    resultVisualizer->LoadResultCharacterComponents(mvpCharacterId,
                                                    Bind(this, &GameplayResultState::PopulateAndShowResult));
}

// The records of the screens are built from the player data that the end response has already patched.
void GameplayResultState::PopulateAndShowResult() {
    // The mode decides which models are set below, and they are all in place before
    // results.ShowResult starts the screen.
    ResultVisualizer& results = *resultVisualizer;
    const GameModeEnum mode = GameplayController->GameMode();
    const Shared<GameplayStageInfo> stageInfo = gameModeHandler ? gameModeHandler->SelectedStageInfo() : nullptr;
    const Ref<GameDataManager> data = GameController ? GameController->GetGameDataManager() : nullptr;
    UIStageHeaderModel header;
    if (stageInfo) {
        // The tower's floors, like the blitz and arena stages, have no act record: their stage names them.
        const Shared<GameplayModeActData> act =
            data && mode && mode->HasActData ? data->TryGetGameplayModeActDataByID(stageInfo->ActID, mode) : nullptr;
        // The act's name comes first. A missing act or an empty name falls back to the stage's own
        // name, and without stage data the title keeps its default.
        if (act && !act->LocalizationName.empty())
            header.StageNameText = LocalizationHelper::GetLocalizedString(act->LocalizationName);
        else if (stageInfo->StageData)
            header.StageNameText = LocalizationHelper::GetLocalizedString(stageInfo->StageData->Name);
        // Only stages whose goals are worth stars show them; a lost battle earns none. The stars are this battle's, as
        // the goals listed under them are: an act cleared before with every goal shows only those met this time.
        if (dynamic_cast<const BaseStarObjectiveData*>(stageInfo->ObjectiveData.Get())) {
            const auto& missions = GameplayController->GetMissionReportController();
            // May be null, in which case the goals below are judged by their stored flag instead
            // of by this battle.
            const Shared<GameplayReportModel> report = missions ? missions->GetGameplayReportModel() : nullptr;
            for (const Shared<ObjectiveInfo>& objective : stageInfo->ObjectiveData->Objectives) {
                if (!objective)
                    continue;
                // Counted whether or not the goal was met, while null entries are skipped above.
                // Three goals with two met show 2 of 3 after a win and 0 of 3 after a defeat.
                ++header.MaxStars;
                const Shared<GameConditionData> condition =
                    data ? data->TryGetGameConditionByID(objective->ObjectiveID) : nullptr;
                // The goal is checked against this battle's report. Only if its condition record
                // or the report is missing does the objective's HasPassed stand in.
                const bool isMet = condition && report
                                       ? GameConditionHelper::IsObjectiveCompleted(*condition, *report, true)
                                       : objective->HasPassed;
                if (stageResult == StageResultEnum::WIN && isMet)
                    ++header.EarnedStars;
            }
        }
    }
    results.SetStageHeader(std::move(header));

    // Without a mode handler the entry cost falls back to 0 of no currency, and without pregame
    // info the earlier XP falls back to 0, so the models below can still be set.
    const int entryAmount = gameModeHandler ? gameModeHandler->EntryRequiredAmount() : 0;
    const CurrencyId entryCurrency = gameModeHandler ? gameModeHandler->EntryCurrency() : CurrencyId::None;
    const int pregameXP = pregameInfo ? pregameInfo->PlayerXP : 0;
    // Records by character id who was dead at the end of the battle. Only the squad summary in the
    // last branch reads it.
    Map<std::string, bool> died;
    for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters())
        if (character)
            died[character->GetGameDataID()] = character->IsDead();
    const std::string stageId = stageInfo ? stageInfo->StageID : std::string();
    if (mode == GameModeEnum::Story) {
        // Story sets the player summary and no rewards, squad or objectives. The currency is None
        // whatever the handler says, although the amount is still passed.
        results.SetPlayerSummaryModel(pregameXP, CurrencyId::None, entryAmount);
    } else if (mode == GameModeEnum::Blitz) {
        // A room with another after it shows only its victory; the run's last room shows the score and rewards.
        if (!HasNextCombat()) {
            PopulateBlitzScoreSummary(results);
            // The address of the member is passed, not a copy. OnExitState disposes of the
            // visualizer before it clears the vector, and that order should stay.
            results.SetStageRewardSlotModels(&rewardModels, mode, stageInfo.Get());
            SetUpgradeRecommendationModel(results, stageId);
        }
    } else if (mode == GameModeEnum::Tower || mode == GameModeEnum::Arena) {
        // Tower and arena get neither a player summary nor a squad summary; the arena also goes
        // without upgrade suggestions.
        results.SetStageRewardSlotModels(&rewardModels, mode, stageInfo.Get());
        if (mode != GameModeEnum::Arena)
            SetUpgradeRecommendationModel(results, stageId);
    } else {
        // The remaining modes get the full set of models. The squad summary sets its XP against
        // the pregame values, so it is left out when those are missing.
        if (pregameInfo)
            results.SetSquadSummaryModel(pregameInfo->BondXPInfos, pregameInfo->CharacterXPInfos, died);
        if (stageInfo)
            if (const Shared<GameplayReportModel> report =
                    GameplayController->GetMissionReportController()->GetGameplayReportModel())
                results.SetObjectiveModels(mode, *stageInfo, *report);
        results.SetPlayerSummaryModel(pregameXP, entryCurrency, entryAmount);
        results.SetStageRewardSlotModels(&rewardModels, mode, stageInfo.Get());
        SetUpgradeRecommendationModel(results, stageId);
    }
    const auto nextAct = gameModeHandler ? gameModeHandler->TryGetNextActData() : std::nullopt;
    // An answer without ActData counts as no next stage. ShowResult is told separately whether the
    // stage exists and whether it is available; hasNextStage is tested first in that call because
    // nextAct may be empty.
    const bool hasNextStage = nextAct && nextAct->ActData;
    // A blitz room with another after it skips its progression and goes on by itself, as a story act does.
    const bool isSkipProgression = mode == GameModeEnum::Story || (mode == GameModeEnum::Blitz && HasNextCombat());
    // The clock shows the clear time the battle recorded and reported, not the game time that ran on after the last
    // blow and through the result's load.
    const auto& reports = GameplayController->GetMissionReportController();
    const Shared<GameplayReportModel> clearReport = reports ? reports->GetGameplayReportModel() : nullptr;
    // The running game time is used only when there is no report to give the clear time.
    const float clearTime = clearReport ? clearReport->ClearTime : GameplayController->GetGameTime();
    results.ShowResult(stageResult, isSkipProgression, clearTime, hasNextStage, hasNextStage && nextAct->IsAvailable);
    // From here on OnTaskProgressionUpdated shows its messages directly instead of storing them.
    isResultPopulated = true;
    // Shows what was held back while the screen loaded. The exchange empties the field as it hands
    // the messages over, so they cannot be shown a second time.
    if (toastPopupVisualizer && !tasksToastMessages.empty())
        toastPopupVisualizer->ShowToastMessages(std::exchange(tasksToastMessages, {}), TOAST_POPUP_DELAY);
}

// The suggestions weigh the squad's own cadets, as the player holds them now.
void GameplayResultState::SetUpgradeRecommendationModel(ResultVisualizer& results, const std::string& stageId) const {
    Rows<PlayerCharacterModel> characterModels;
    const Ref<UserDataManager> users = GameController ? GameController->GetUserDataManager() : nullptr;
    for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters()) {
        if (!character) {
            LogError("SetUpgradeRecommendationModel: Character is null");
            continue;
        }
        // The battle's characters supply only the ids; the models come from the player's account.
        // Without a UserDataManager no model is found for anyone.
        Shared<PlayerCharacterModel> model =
            users ? users->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(character->GetGameDataID())
                  : nullptr;
        // A lesson's guest cadet is fielded without being the player's: it is left out of the suggestions, and the
        // lesson's log stays clean.
        if (model)
            characterModels.push_back(std::move(model));
    }
    // Called even when the list is empty, so the visualizer has to cope with a stage that has no
    // cadets to suggest for.
    results.SetUpgradeListModel(stageId, characterModels);
}

// If the mode handler is not the blitz's, the error is logged and the summary is still set, with a
// null score and 0 seconds left.
void GameplayResultState::PopulateBlitzScoreSummary(ResultVisualizer& results) const {
    const auto* blitz = dynamic_cast<const BlitzModeHandler*>(gameModeHandler.Get());
    if (!blitz)
        LogError("PopulateUI: Unable get blitz mode handler");
    results.SetBlitzScoreSummaryModel(blitz ? blitz->CurrentScoreModel().Get() : nullptr,
                                      blitz ? blitz->TimeLeftSec() : 0);
}

// Takes the squad from the blitz handler's cache, so a squad that is not the one now in the battle
// can be shown too. If it is not found, slots and buttons stay as they were. method is the
// caller's name and is used only in the log.
void GameplayResultState::SetBlitzReportSquad(int squadIndex, std::string_view method) {
    const auto* blitz = dynamic_cast<const BlitzModeHandler*>(gameModeHandler.Get());
    if (!blitz) {
        LogError(fmt::format("GameplayResultState|{}: Unable get blitz mode handler", method));
        return;
    }
    Shared<SquadInfo> squad;
    if (!blitz->TryGetCachedBlitzSquadInfos(squadIndex, squad) || !squad) {
        LogError(fmt::format("{0}|{1}: Unable to get blitz squad info for index {2}.", "GameplayResultState", method,
                             squadIndex));
        return;
    }
    // Column 0 is the player's side; column 1 is filled only for the arena's opponents.
    resultVisualizer->SetBattleReportCharacterStatSlot(squad->Characters, 0);
    resultVisualizer->SetSquadSelectionButtons(squadIndex);
}

void GameplayResultState::OnSquadSelectionButtonClicked(int squadIndex) {
    // A tap on the squad already shown is ignored, so its report is not drawn again.
    if (!resultVisualizer || squadIndex == currentBlitzSquadIndex)
        return;
    // Set before the report is drawn, because ShowBattleReportStat looks the report up by this
    // index. The statistic chosen earlier is kept across the change of squad.
    currentBlitzSquadIndex = squadIndex;
    SetBlitzReportSquad(squadIndex, "OnSquadSelectionButtonClicked");
    ShowBattleReportStat(currentStatDisplayed);
}

// The report page is loaded when the button is tapped, not along with the result. The empty second
// callback means that this class does not hear of a failed load.
void GameplayResultState::OnBattleReportButtonClicked() {
    if (resultVisualizer)
        resultVisualizer->LoadUIBattleReportPanel(Bind(this, &GameplayResultState::OnBattleReportLoaded), {});
}

// The report opens on damage dealt, set while hidden so that the bars grow from zero once it shows.
void GameplayResultState::OnBattleReportLoaded() {
    const GameModeEnum mode = GameplayController->GameMode();
    if (mode == GameModeEnum::Arena) {
        std::vector<std::string> players;
        std::vector<std::string> opponents;
        for (const Ref<BaseCharacterController>& character : GameplayController->PlayerCharacters())
            if (character)
                players.push_back(character->GetGameDataID());
        for (const Ref<BaseCharacterController>& character : GameplayController->EnemyCharacters())
            if (character)
                opponents.push_back(character->GetGameDataID());
        resultVisualizer->SetBattleReportCharacterStatSlot(players, 0);
        resultVisualizer->SetBattleReportCharacterStatSlot(opponents, 1);
        resultVisualizer->SetArenaPlayerInfo();
    } else if (mode == GameModeEnum::Blitz) {
        // Starts from the first squad whichever one was shown when the report was last open.
        currentBlitzSquadIndex = FIRST_SQUAD_INDEX;
        SetBlitzReportSquad(0, "LoadBlitzBattleReport");
    } else {
        // No ids are passed here; the visualizer already has the squad's slot data from
        // OnEnterState.
        resultVisualizer->SetBattleReportCharacterStatSlot(std::nullopt, 0);
    }
    // The order carries the effect: hide the panel, set the statistic, then show the panel through
    // the routine once the frame has ended.
    resultVisualizer->HideBattleReportPanel();
    ShowBattleReportStat(DEFAULT_DISPLAY_STAT);
    // Restart replaces a wait that is still running, so two quick loads do not leave two routines
    // to show the panel.
    battleReportRoutine.Restart(ShowBattleReportAfterFrameRoutine());
}

Routine GameplayResultState::ShowBattleReportAfterFrameRoutine() {
    // The visualizer is tested only after this wait, since it may have been dropped in the
    // meantime.
    co_await EndOfFrame();
    if (resultVisualizer)
        resultVisualizer->ShowBattleReportPanel();
}

void GameplayResultState::ShowBattleReportStat(BattleReportStatType statType) {
    // Stored before any lookup can fail, so a later change of squad asks for the statistic chosen
    // last, even if that one had no report.
    currentStatDisplayed = statType;
    if (resultVisualizer && GameplayController->GameMode() == GameModeEnum::Blitz) {
        // A run's report is kept by squad across its rooms.
        const auto* blitz = dynamic_cast<const BlitzModeHandler*>(gameModeHandler.Get());
        if (!blitz) {
            LogError("GameplayResultState|ShowStatReport: Unable get blitz mode handler");
            return;
        }
        // Looked up by squad and statistic together, so the two squads keep separate figures. The
        // battle's own battleReportController is not used on this path.
        const Shared<BattleReportData> report = blitz->TryGetCacheBattleReportData(currentBlitzSquadIndex, statType);
        if (!report) {
            LogError(fmt::format("{0}|{1}: Unable get blitz battle report for squad {2} {3} stat.",
                                 "GameplayResultState", "ShowStatReport", currentBlitzSquadIndex, statType.Value()));
            return;
        }
        resultVisualizer->ShowStatBattleReport(statType, {report});
        return;
    }
    if (!resultVisualizer || !battleReportController)
        return;
    // The arena draws the opponent's column beside the player's, to the same scale; a statistic missing on either side
    // shows neither.
    const bool isArena = GameplayController->GameMode() == GameModeEnum::Arena;
    std::vector<Shared<BattleReportData>> reports;
    // The player comes first, so the list holds the player's report and then, in the arena, the
    // opponent's. Other modes stop before the enemy and pass a list of one. A missing report
    // returns before the visualizer is called, so what it showed before is left alone.
    for (const GameplayFactionEnum faction : {GameplayFactionEnum::Player, GameplayFactionEnum::Enemy}) {
        if (faction == GameplayFactionEnum::Enemy && !isArena)
            break;
        Shared<BattleReportData> report = battleReportController->TryGetStatTypeBattleReportData(statType, faction);
        if (!report) {
            LogError(isArena
                         ? fmt::format("{0}|{1}: Unable to find arena battle report for {2} {3} stat.",
                                       "GameplayResultState", "ShowStatReport",
                                       faction == GameplayFactionEnum::Player ? "Player" : "Enemy", statType.Value())
                         : fmt::format("{0}|{1}: Unable to find battle report for {2} stat.", "GameplayResultState",
                                       "ShowStatReport", statType.Value()));
            return;
        }
        reports.push_back(std::move(report));
    }
    resultVisualizer->ShowStatBattleReport(statType, reports);
}

void GameplayResultState::OnCloseBattleReportButtonClicked() {
    if (resultVisualizer)
        resultVisualizer->HideBattleReportPanel();
    // Back to the first squad, which is also where the report opens next time.
    currentBlitzSquadIndex = FIRST_SQUAD_INDEX;
}

// A level counted up on the screen without the server's word of it shows no popup; the summary goes on as when the
// popup has gone, rather than wait for one that never comes.
void GameplayResultState::OnLeveledUp() {
    if (!resultVisualizer)
        return;
    // The model comes from the end-of-stage reply, while the event comes from the screen's own
    // count, so the two can disagree.
    if (!playerLevelUpModel) {
        LogError("GameplayResultState| OnLeveledUp PlayerLevelUpModel should not be null");
        resultVisualizer->OnLevelUpPopupAnimationCompleted();
        return;
    }
    // A level-up without a reward still opens the popup, with null in place of the reward list.
    resultVisualizer->ShowLevelUpPopup(playerLevelUpModel->Reward ? &playerLevelUpModel->Reward->Rewards : nullptr);
}

// Closing takes two steps: this starts the hiding, and the summary goes on only when the popup
// reports that it is gone, through OnLevelUpPopupHidden.
void GameplayResultState::OnCloseLevelUpPopupButtonClicked() {
    if (resultVisualizer)
        resultVisualizer->HideLevelUpPopup();
}

void GameplayResultState::OnLevelUpPopupHidden() {
    if (resultVisualizer)
        resultVisualizer->OnLevelUpPopupAnimationCompleted();
}

// Without its page the result cannot be shown, so the player is taken on as by continue.
void GameplayResultState::OnResultPanelLoadFailed() {
    LogError("GameplayResultState|OnResultPanelLoadFailed: The result page did not load; leaving the battle.");
    // Called directly and not raised on the module, so other listeners there hear no continue. In
    // a blitz with another room it leads on to that room.
    OnModuleContinueButtonClicked({});
}

// News before the result screen is shown waits for it.
void GameplayResultState::OnTaskProgressionUpdated(const TasksEventTable& updatedTasks) {
    std::vector<ToastText> messages = TasksHelper::GetCompletedOrUpdatedTasksProgressionMessages(updatedTasks);
    if (!isResultPopulated) {
        // Appended, so several updates before the screen is ready keep their order until
        // PopulateAndShowResult shows them together.
        std::ranges::move(messages, std::back_inserter(tasksToastMessages));
        return;
    }
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessages(std::move(messages), TOAST_POPUP_DELAY);
}

void GameplayResultState::OnShowResultPanelCompleted() {
    isResultPanelShown = true;
    // Passes the end of the show animation on to the event module, so its listeners can react
    // without knowing this class.
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(ResultKeys::PANEL_SHOW_COMPLETED);
}

// Asked of the handler on each call and not stored. Its answers steer both the screen, which omits
// score and rewards when a room follows, and the continue button, which goes to NextCombat; the
// two rely on the same answer. It is false outside the blitz.
bool GameplayResultState::HasNextCombat() const {
    return GameplayController->GameMode() == GameModeEnum::Blitz && gameModeHandler &&
           gameModeHandler->TryGetAvailableNextCombatActId().has_value();
}

void GameplayResultState::OnContinueButtonClicked() {
    const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr;
    if (!isTutorialCompleted && analytics && gameModeHandler && gameModeHandler->SelectedStageInfo() &&
        gameModeHandler->SelectedStageInfo()->ActID == TUTORIAL_EXPEDITION_ACT_ID)
        analytics->SendTutorialCompleteExpedition();
    // Raising the event brings the tap back to OnModuleContinueButtonClicked through the listener
    // from Subscribe, and lets others on the module hear it. Without the module the handler is
    // called directly. Doing both would run the continue twice.
    if (gameplayEventServiceModule)
        gameplayEventServiceModule->RaiseEvent(ResultKeys::CONTINUE_BUTTON_CLICKED);
    else
        OnModuleContinueButtonClicked({});
}

void GameplayResultState::OnModuleContinueButtonClicked(const std::any&) {
    // Tested first, so between blitz rooms neither the host's next-stage flag nor the mode
    // handler's continue is touched.
    if (HasNextCombat()) {
        SetState(GameplayStateType::NextCombat);
        return;
    }
    if (const Ref<BaseGameplayingState> host = ParentState())
        host->SetIsNextStageSelected(false);
    // Has to come before SetState, because leaving this state clears gameModeHandler.
    if (gameModeHandler)
        gameModeHandler->OnGameplayResultContinue();
    SetState(GameplayStateType::End);
}

void GameplayResultState::OnNextStageButtonClicked() {
    const Ref<StateNavigationManager> navigation =
        GameController ? GameController->GetStateNavigationManager().Get() : nullptr;
    // A navigation set by someone else takes precedence: the next stage is then not selected and
    // the mode handler is not told to continue, and the battle just ends. Without a navigation
    // manager there is no override to respect.
    if (!navigation || !navigation->HasOverrideNavigate()) {
        if (const Ref<BaseGameplayingState> host = ParentState())
            host->SetIsNextStageSelected(true);
        if (gameModeHandler)
            gameModeHandler->OnGameplayResultContinue();
    }
    SetState(GameplayStateType::End);
}

void GameplayResultState::OnRetryButtonClicked() {
    const Ref<PelAnalyticsHandler> analytics = GameController ? GameController->GetPelAnalyticsHandler() : nullptr;
    const Ref<SquadManager> squads = GameController ? GameController->GetSquadManager().Get() : nullptr;
    const Shared<SquadInfo> squad = GameplayController->PlayerSquad();
    const Ref<StageManager>& stage = GameplayController->GetStageManager();
    // Sent before the change of state, while this attempt's squad and stage are still at hand.
    // Missing data skips the event but not the retry.
    if (analytics && squads && squad)
        analytics->SendGameplayCombatRetry(squad->AverageLevel,
                                           stage && stage->GetStageData() ? stage->GetStageData()->ID : "",
                                           AnalyticsEventValues::WhereRetry::DefeatScreen);
    SetState(GameplayStateType::Restart);
}

// Takes down what the entry built, in an order that keeps each step's needs alive. stageResult is
// left as it is, since the next reply overwrites it, and ShowResult clears mvpCharacterId itself.
void GameplayResultState::OnExitState() {
    BaseGameplayState::OnExitState();
    if (SoundPlayingManager)
        SoundPlayingManager->StopCurrentBGMWithoutFade();
    // Comes before the visualizers are disposed of, so that nothing they raise while closing
    // reaches this state, and before the module reference is cleared, as RemoveListener needs it.
    Unsubscribe();
    if (resultVisualizer)
        resultVisualizer->Dispose();
    resultVisualizer = nullptr;
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    tasksToastMessages.clear();
    // Stops a report that is still waiting for its frame, so it cannot try to show a panel that is
    // gone.
    battleReportRoutine.Stop();
    // The reply's data and the flags are reset so that another entry does not take the last
    // battle's values for its own. With isResultPopulated back to false, task messages are stored
    // again until the next screen is filled.
    pregameInfo = nullptr;
    rewardModels.clear();
    playerLevelUpModel = nullptr;
    isResultPanelShown = false;
    isResultPopulated = false;
    hasEndResult = false;
    gameModeHandler = nullptr;
    battleReportController = nullptr;
    gameplayEventServiceModule = nullptr;
}

} // namespace pellinor
