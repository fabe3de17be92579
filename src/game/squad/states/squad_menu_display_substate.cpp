/*
 * Runs the squad screen's display step: it loads the panel, fills it with one squad preset and
 * turns the player's input into squad changes or moves to the Draft and PactMember steps. Control
 * starts in OnEnterState, which starts an asynchronous load; the load's completion finds the event
 * module, subscribes, chooses the preset and shows the panel. From then on currentSquadIndex is
 * the shared state: handlers change it or edit the preset it points to, and SetSquadData redraws
 * from the squad manager. Story mode differs, as it draws the squad handed in with the parameters.
 * Leaving the state undoes the subscriptions before the visualizer and event module are dropped.
 */
#include "game/squad/states/squad_menu_display_substate.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_controller.h"
#include "game/lobby/lobby_controller.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/visualizers/arena_machina_setting_popup_visualizer.h"
#include "game/services/localization/localization_manager.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/visualizers/squad_display_visualizer.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"

#include <algorithm>
#include <span>

namespace pellinor {
namespace {

// This id is raised by this class once the panel has loaded; the four after it are listened to, so
// that the event module can trigger the same handlers as the real buttons.
constexpr std::string_view DISPLAY_PANEL_SHOWED = "squad/display-panel-showed";
constexpr std::string_view TUTORIAL_DEPLOY_BUTTON_CLICKED = "squad/tutorial-deploy-button-clicked";
constexpr std::string_view TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED = "squad/tutorial-character-area-button-clicked";
constexpr std::string_view TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED = "squad/tutorial-auto-formation-button-clicked";
constexpr std::string_view PACT_MEMBER_BUTTON_CLICKED = "squad/pact-member-button-clicked";

bool IsOneOf(GameModeEnum mode, std::span<const GameModeEnum> modes) {
    return std::ranges::find(modes, mode) != modes.end();
}

// Lets a call site pass a braced list. The span only views the list's elements, which live until
// the calling expression ends, so it must not be stored.
bool IsOneOf(GameModeEnum mode, std::initializer_list<GameModeEnum> modes) {
    return IsOneOf(mode, std::span<const GameModeEnum>(modes.begin(), modes.size()));
}

// The modes whose squad screen shows no recommended level and elements, and those that show no stage name.
const std::vector<GameModeEnum>& DONT_SHOW_STAGE_RECOMMENDATION_GAME_MODES() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which other translation units initialise their globals. The returned reference stays valid
    // afterwards.
    static const std::vector<GameModeEnum> MODES{GameModeEnum::Story, GameModeEnum::Arena, GameModeEnum::Tower};
    return MODES;
}

const std::vector<GameModeEnum>& DONT_SHOW_STAGE_NAME_GAME_MODES() {
    static const std::vector<GameModeEnum> MODES{GameModeEnum::Blitz, GameModeEnum::Arena};
    return MODES;
}

const Logger LOG("SquadMenuDisplaySubstate : ");

} // namespace

SquadMenuDisplaySubstate::SquadMenuDisplaySubstate(const SquadSubstateParam& param) : BaseSquadMenuSubstate(param) {
    // The parameters are optional. Without them the members keep their defaults, and the preset is
    // later taken from the squad manager's active squad instead of an override.
    if (const SquadMenuHandler::SquadMenuHandlerParams* params = param.SquadMenuHandlerParams) {
        // A missing level becomes 0, which is also the value Dispose restores.
        recommendLevel = params->RecommendLevel.value_or(0);
        recommendElements = params->RecommendElements;
        recommendElementsBySquadIndex = params->RecommendElementsBySquadIndex;
        stageNameLocalizationKey = params->StageNameLocalizationKey;
        stageNameLocalizationParams = params->StageNameLocalizationParams;
        currentSquad = params->SquadInfo;
        overrideCharacterDatas = params->CharacterDatas;
        overrideSquadIndex = params->SquadIndex;
        showDeployButton = params->ShowDeployButton;
    }
    // Without a game mode the three display flags are left as they were initialised, because the
    // exclusion lists say nothing about a screen opened outside a mode. For Blitz this gives stage
    // UI on, recommendation on, stage name off; for Arena all three are off.
    if (gameMode) {
        showStageUI = gameMode != GameModeEnum::Arena;
        showStageRecommendation = !IsOneOf(gameMode, DONT_SHOW_STAGE_RECOMMENDATION_GAME_MODES());
        showStageName = !IsOneOf(gameMode, DONT_SHOW_STAGE_NAME_GAME_MODES());
    }
    isStoryMode = gameMode == GameModeEnum::Story;
    isBlitzMode = gameMode == GameModeEnum::Blitz;
    isArenaMode = gameMode == GameModeEnum::Arena;
}

SquadMenuDisplaySubstate::~SquadMenuDisplaySubstate() = default;

void SquadMenuDisplaySubstate::Initialize() {
    BaseSquadMenuSubstate::Initialize();
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobbyLightManager = &lobby->GetLobbyLightManager();
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        gameplaySettingManager = game->GetGameplaySettingManager().Get();
    // A transition is registered only for steps the controller really holds, so the same substate
    // works in a menu built without Draft or PactMember.
    for (const SquadMenuSubstateTypeEnum step :
         {SquadMenuSubstateTypeEnum::Draft, SquadMenuSubstateTypeEnum::PactMember})
        if (Controller().HasState(step))
            AddTransitionTo(step);
    // The count has to be known first, since the last index is derived from it: 5 presets give
    // indexes 0 to 4, and the next and previous buttons wrap at that bound.
    ManagePresetCount();
    maxSquadIndex = presetCount - 1;
}

// Picks the preset count from the game config by mode, and in Arena by squad type as well, since
// offense and defense have separate counts. No mode at all is treated like the main-squad modes.
// When the config is missing or the combination is unknown, presetCount is left unchanged; the
// unknown combinations are also logged.
void SquadMenuDisplaySubstate::ManagePresetCount() {
    if (!gameDataManager || !gameDataManager->GetGameConfig())
        return;
    const GameConfig& config = *gameDataManager->GetGameConfig();
    if (!gameMode || IsOneOf(gameMode, {GameModeEnum::Mission, GameModeEnum::AnimaHarvest, GameModeEnum::TacticalDrill,
                                        GameModeEnum::Gauntlet}))
        presetCount = config.MainSquadPresetCount;
    else if (gameMode == GameModeEnum::Story)
        presetCount = config.StorySquadPresetCount;
    else if (gameMode == GameModeEnum::Blitz)
        presetCount = config.BlitzSquadPresetCount;
    else if (gameMode == GameModeEnum::Arena && squadType == SquadTypeEnum::ArenaOffense)
        presetCount = config.ArenaOffenseSquadPresetCount;
    else if (gameMode == GameModeEnum::Arena && squadType == SquadTypeEnum::ArenaDefense)
        presetCount = config.ArenaDefenseSquadPresetCount;
    else if (gameMode == GameModeEnum::Arena)
        LOG.Error("ManagePresetCount - {} is invalid for game mode {}.", squadType.Value(), gameMode.Value());
    else if (gameMode == GameModeEnum::Tower)
        presetCount = config.TowerSquadPresetCount;
    else
        LOG.Error("ManagePresetCount - No handle case for game mode {}", gameMode.Value());
}

// Repeats the teardown of OnExitState, so it also covers disposal while the state is still
// entered. After a normal exit the repetition does little: Unsubscribe returns on its cleared flag
// and the visualizer pointers are already null. It then clears what the constructor and Initialize
// set, which OnExitState leaves in place for a later re-entry.
void SquadMenuDisplaySubstate::Dispose() {
    // Comes before the visualizer is dropped, because the handlers are removed through it.
    Unsubscribe();
    loadRoutine.Stop();
    StopBonusElementTooltip();
    if (displayVisualizer)
        std::exchange(displayVisualizer, nullptr)->Dispose();
    if (machinaSettingPopupVisualizer)
        std::exchange(machinaSettingPopupVisualizer, nullptr)->Dispose();
    lobbyLightManager = nullptr;
    currentSquad = nullptr;
    overrideCharacterDatas.reset();
    recommendElements.reset();
    recommendElementsBySquadIndex.clear();
    stageNameLocalizationKey.clear();
    stageNameLocalizationParams.reset();
    presetCount = currentSquadIndex = maxSquadIndex = recommendLevel = 0;
    overrideSquadIndex.reset();
    showStageUI = showStageRecommendation = showStageName = showDeployButton = false;
    isStoryMode = isBlitzMode = isArenaMode = false;
    gameMode = {};
    BaseSquadMenuSubstate::Dispose();
}

// Builds new visualizers on every entry and ends with the panel still loading. Nothing is
// subscribed on the panel and no squad is drawn until OnLoadUISquadDisplayCompleted runs.
void SquadMenuDisplaySubstate::OnEnterState() {
    BaseSquadMenuSubstate::OnEnterState();
    // While this is false, TakeRecommendationOfCurrentSquad only stores the elements and leaves
    // the panel alone.
    isPanelShown = false;
    if (lobbyLightManager)
        lobbyLightManager->ChangeLight(LobbyLightModeEnum::SquadDisplay);
    displayVisualizer = MakeOwned<SquadDisplayVisualizer>();
    displayVisualizer->Initialize();
    if (isArenaMode) {
        machinaSettingPopupVisualizer = MakeOwned<ArenaMachinaSettingPopupVisualizer>();
        machinaSettingPopupVisualizer->Init();
    }
    if (headerBarVisualizer) {
        const HeaderBarSettings settings = GetHeaderBarSettings();
        headerBarVisualizer->Populate(settings.TitleLocalizationKey, settings.IsMainMenuButtonActive, true, true,
                                      settings.ActiveCurrencies, false, std::nullopt, std::nullopt);
        headerBarVisualizer->EnableHeaderBar();
    }
    // The routine is held in a member so that leaving the state can stop it. The completion
    // handler dereferences displayVisualizer without a check and relies on that.
    loadRoutine.Restart(
        displayVisualizer->LoadUISquadDisplay(Bind(this, &SquadMenuDisplaySubstate::OnLoadUISquadDisplayCompleted)));
    SubscribeEventHeaderBar();
}

// The order matters: Unsubscribe needs both displayVisualizer and SquadEventModule, so both are
// released after it. Stopping the load keeps its completion from running against a visualizer that
// is gone.
void SquadMenuDisplaySubstate::OnExitState() {
    Unsubscribe();
    loadRoutine.Stop();
    StopBonusElementTooltip();
    // The exchange empties the member before Dispose runs, so code reached during disposal that
    // tests displayVisualizer already sees null.
    if (displayVisualizer)
        std::exchange(displayVisualizer, nullptr)->Dispose();
    if (machinaSettingPopupVisualizer)
        std::exchange(machinaSettingPopupVisualizer, nullptr)->Dispose();
    if (lobbyLightManager)
        lobbyLightManager->ChangeToPreviousLight();
    SquadEventModule = nullptr;
    // Drops the cached candidates and picks, so the next visit reads the characters' stats afresh,
    // for instance after a character has grown stronger in between.
    isAutoFormationListBuilt = false;
    characterDataForAutoFormationList.clear();
    autoFormationCharacterIds.reset();
    isPanelShown = false;
    BaseSquadMenuSubstate::OnExitState();
}

// The way out when there is no squad to draw: it logs the reason and goes back through the menu
// handler. Both callers return straight after it, so ShowPanel is not reached.
void SquadMenuDisplaySubstate::CloseSquadMenu(std::string_view reason) {
    LOG.Error("OnLoadUISquadDisplayCompleted - {}, will close squad ui", reason);
    if (squadMenuHandler)
        squadMenuHandler->OnBackButtonClicked(false);
}

// Completes the entry once the panel exists. The event module is looked up before Subscribe, which
// attaches listeners to it, and Subscribe comes before the number toggles, whose selection event
// is what fills the panel.
void SquadMenuDisplaySubstate::OnLoadUISquadDisplayCompleted() {
    SquadEventModule = FindSquadEventModule();
    if (SquadEventModule)
        SquadEventModule->RaiseEvent(DISPLAY_PANEL_SHOWED);
    Subscribe();
    SquadDisplayVisualizer& view = *displayVisualizer;
    if (showStageName)
        view.SetStageNameText(stageNameLocalizationKey, stageNameLocalizationParams);
    else
        view.SetActiveStageName(false);

    if (isStoryMode) {
        // In story mode the squad comes from the handler's parameters and is not looked up in the
        // squad manager, so there is nothing to fall back on when it is absent.
        if (!currentSquad)
            return CloseSquadMenu("No squad to set for story mode");
        view.SetActiveStageGroupObject(showStageUI);
        view.SetActivePactMember(GameModeEnum::Story->IsPactMemberSupported);
        view.SetUIForStoryMode();
        SetSquadData();
        return ShowPanel();
    }

    // An override index from the caller wins over the active preset. If the lookup finds nothing,
    // a new squad is created at the override index, or at 0 without one, and only a failed
    // creation closes the menu.
    Shared<SquadInfo> squad = overrideSquadIndex ? squadManager->TryGetSquadInfo(squadType, *overrideSquadIndex)
                                                 : squadManager->TryGetActiveSquadInfo(squadType);
    if (!squad)
        squad = squadManager->TryCreateNewSquad(squadType, overrideSquadIndex.value_or(0));
    if (!squad)
        return CloseSquadMenu("No squad to set");
    currentSquadIndex = squad->SquadIndex;
    // The override counts for the first showing alone. On coming back from Draft or PactMember the
    // active preset is shown, which those handlers set before leaving. The reset has to follow the
    // creation above, which still reads the index.
    overrideSquadIndex.reset();
    // Runs before the recommendation is drawn further down, so the panel opens with this preset's
    // elements.
    TakeRecommendationOfCurrentSquad();

    // Blitz has its own squad buttons instead of preset numbers, so no number toggle will trigger
    // the fill and SetSquadData is called directly.
    if (isBlitzMode) {
        SetSquadData();
        view.SetupBlitzSquadButtons();
        view.ToggleBlitzSquadButtons(currentSquadIndex);
    } else {
        view.SetupSquadNumbers(presetCount);
        // A freshly loaded panel has every number off, so turning this one on shows the preset.
        view.ToggleSquadNumber(currentSquadIndex);
        // With a single preset the selection handler is called directly, so filling the panel does
        // not hang on the toggle's event.
        if (presetCount < 2)
            OnSquadNumberSelected(currentSquadIndex);
    }
    view.SetActiveArenaButtonLayout(isArenaMode);
    view.SetActiveStageGroupObject(showStageUI);
    view.SetActiveDeployButton(showDeployButton);
    // Unlike the story branch, the mode may be unset here, hence the test before its properties
    // are read.
    view.SetActivePactMember(gameMode && gameMode->IsPactMemberSupported);
    if (showStageRecommendation)
        view.SetStageRecommendation(recommendLevel, recommendElements);
    else
        view.SetActiveStageRecommendation(false);
    if (isArenaMode)
        SetArenaDisplay(view);
    ShowPanel();
}

// The season's modifiers always; an attack also shows the chosen opponent and its own deploy button.
void SquadMenuDisplaySubstate::SetArenaDisplay(SquadDisplayVisualizer& view) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<ArenaManager> arena = SharedContext::Get<ArenaManager>();
    const Ref<ArenaModeHandler> handler = game && game->GetGameModeManager()
                                              ? game->GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>()
                                              : nullptr;
    // Rank 0 stands for no selected opponent, including when the Arena handler itself is
    // unavailable.
    const int opponentRank = handler && handler->SelectedEnemy() ? handler->SelectedEnemy()->Rank : 0;
    view.SetArenaModifiers(arena ? arena->GetCurrentCampaignModifierIds() : std::nullopt);
    const bool isAttack = squadType == SquadTypeEnum::ArenaOffense;
    view.SetActiveArenaDeployButton(isAttack);
    view.SetArenaOpponentSquad(isAttack, handler ? handler->SelectedEnemyArenaSquad().Get() : nullptr, opponentRank);
}

// Both the story and the preset path end here. The scene's camera and aurora are switched after
// the panel is shown, and a missing scene visualizer leaves the panel usable on its own.
void SquadMenuDisplaySubstate::ShowPanel() {
    displayVisualizer->ShowDisplayPanel();
    isPanelShown = true;
    if (squadSceneVisualizer) {
        squadSceneVisualizer->SetCameraOnSquadScene();
        squadSceneVisualizer->SetAuroraActiveStatus(true);
    }
}

// The flag makes a second call harmless, so no handler is attached twice. SquadEventModule must
// already be set: a null module is skipped without an error and its four listeners would then stay
// unattached for the visit.
void SquadMenuDisplaySubstate::Subscribe() {
    if (isSubscribedSquadDisplay || !displayVisualizer)
        return;
    isSubscribedSquadDisplay = true;
    SquadDisplayVisualizer& view = *displayVisualizer;
    view.EventSquadNumberSelected.Add(this, &SquadMenuDisplaySubstate::OnSquadNumberSelected);
    view.EventNextSquadButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnNextSquadButtonClicked);
    view.EventPreviousSquadButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnPreviousSquadButtonClicked);
    view.EventBeginDragCharacterCard.Add(this, &SquadMenuDisplaySubstate::OnBeginDragCharacterCard);
    view.EventEndDragCharacterCard.Add(this, &SquadMenuDisplaySubstate::OnEndDragCharacterCard);
    view.EventSwapCharacterCard.Add(this, &SquadMenuDisplaySubstate::OnSwapCharacterCard);
    view.EventFormationButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnFormationButtonClicked);
    view.EventCharacterAreaButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnCharacterAreaButtonClicked);
    view.EventAutoFormationButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnAutoFormationButtonClicked);
    view.EventBonusElementButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnBonusElementButtonClicked);
    view.EventDeployButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnDeployButtonClicked);
    view.EventPactMemberButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnPactMemberButtonClicked);
    view.EventShowUIButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnShowUIButtonClicked);
    view.EventHideUIButtonClicked.Add(this, &SquadMenuDisplaySubstate::OnHideUIButtonClicked);
    SubscribeMachinaSettings();
    // The pairs' bond lines carry finished texts, so a new language fills the panel again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &SquadMenuDisplaySubstate::OnLanguageChanged);
    if (SquadEventModule) {
        SquadEventModule->AddListener(TUTORIAL_DEPLOY_BUTTON_CLICKED, this,
                                      &SquadMenuDisplaySubstate::OnModuleDeployButtonClicked);
        SquadEventModule->AddListener(TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED, this,
                                      &SquadMenuDisplaySubstate::OnModuleCharacterAreaButtonClicked);
        SquadEventModule->AddListener(TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED, this,
                                      &SquadMenuDisplaySubstate::OnModuleAutoFormationButtonClicked);
        SquadEventModule->AddListener(PACT_MEMBER_BUTTON_CLICKED, this,
                                      &SquadMenuDisplaySubstate::OnModulePactMemberButtonClicked);
    }
}

// Mirror of Subscribe and safe to call repeatedly, because the flag is cleared first. Each source
// is tested on its own, since one of them may be missing while the others still hold handlers.
void SquadMenuDisplaySubstate::Unsubscribe() {
    if (!isSubscribedSquadDisplay)
        return;
    isSubscribedSquadDisplay = false;
    if (displayVisualizer) {
        SquadDisplayVisualizer& view = *displayVisualizer;
        // The events have different signatures, so they are gathered by their common base and
        // removed in one loop. An event added in Subscribe has to be added here too, or its
        // handler would outlive the subscription.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventSquadNumberSelected, &view.EventNextSquadButtonClicked,
                 &view.EventPreviousSquadButtonClicked, &view.EventBeginDragCharacterCard,
                 &view.EventEndDragCharacterCard, &view.EventSwapCharacterCard, &view.EventFormationButtonClicked,
                 &view.EventCharacterAreaButtonClicked, &view.EventAutoFormationButtonClicked,
                 &view.EventBonusElementButtonClicked, &view.EventDeployButtonClicked,
                 &view.EventPactMemberButtonClicked, &view.EventShowUIButtonClicked, &view.EventHideUIButtonClicked})
            event->Remove(this);
        view.EventArenaMachinaButtonClicked.Remove(this);
    }
    machinaSubscriptions.Clear();
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    if (SquadEventModule)
        for (const std::string_view id : {TUTORIAL_DEPLOY_BUTTON_CLICKED, TUTORIAL_CHARACTER_AREA_BUTTON_CLICKED,
                                          TUTORIAL_AUTO_FORMATION_BUTTON_CLICKED, PACT_MEMBER_BUTTON_CLICKED})
            SquadEventModule->RemoveListener(id, this);
}

// Redraws the panel and the scene from the current state, and is the common last step after a
// selection, swap or automatic formation. It reads the preset again from the squad manager each
// time, so callers change the manager or currentSquadIndex first and then call this.
void SquadMenuDisplaySubstate::SetSquadData() {
    if (!displayVisualizer)
        return;
    if (isStoryMode) {
        if (!currentSquad)
            return;
        CharacterDatas datas = GetCharacterDatas(*currentSquad);
        // Character data handed in by the caller takes the place of the player's own; without it
        // the data derived from the squad is used.
        displayVisualizer->SetupSquad(currentSquad.Get(), overrideCharacterDatas.value_or(datas.PlayerCharacters),
                                      datas.PlayableCharacters, currentSquadIndex, false);
        if (squadSceneVisualizer)
            squadSceneVisualizer->SetSquadCharacters(currentSquad, true);
        return;
    }
    // Also refreshes the member that the bonus-element tooltip, the language change and the
    // activation of a viewed preset read. It can be null for an index that has no preset yet.
    currentSquad = squadManager ? squadManager->TryGetSquadInfo(squadType, currentSquadIndex) : nullptr;
    // A preset with nobody in it cannot deploy, whichever screen offers the button.
    if (showStageUI || isArenaMode || showDeployButton)
        displayVisualizer->SetDeployButtonStatus(squadManager &&
                                                 squadManager->CheckIfSquadCanDeploy(squadType, currentSquadIndex));
    if (isArenaMode)
        RefreshArenaMachinaButton();
    // An index without a preset is drawn as an empty squad, and the scene is emptied too;
    // otherwise the characters of the previously viewed preset would stay on show.
    if (!currentSquad) {
        displayVisualizer->SetupSquad(nullptr, {}, {}, currentSquadIndex, true);
        if (squadSceneVisualizer)
            squadSceneVisualizer->SetSquadCharacters(nullptr, true);
        return;
    }
    const CharacterDatas datas = GetCharacterDatas(*currentSquad);
    displayVisualizer->SetupSquad(currentSquad.Get(), datas.PlayerCharacters, datas.PlayableCharacters,
                                  currentSquadIndex, true);
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetSquadCharacters(currentSquad, true);
}

// Only the panel is filled again: the squad's models on the stage stay as they stand.
void SquadMenuDisplaySubstate::OnLanguageChanged() {
    // Without a squad there are no pairs and so no finished texts to renew.
    if (!IsStateActive() || !displayVisualizer || !currentSquad)
        return;
    const CharacterDatas datas = GetCharacterDatas(*currentSquad);
    displayVisualizer->SetupSquad(currentSquad.Get(),
                                  isStoryMode ? overrideCharacterDatas.value_or(datas.PlayerCharacters)
                                              : datas.PlayerCharacters,
                                  datas.PlayableCharacters, currentSquadIndex, !isStoryMode);
}

// The index is stored first because every later step reads it. SetSquadData then replaces
// currentSquad, and only after that can the preset be marked active.
void SquadMenuDisplaySubstate::OnSquadNumberSelected(int index) {
    currentSquadIndex = index;
    TakeRecommendationOfCurrentSquad();
    SetSquadData();
    if (currentSquad)
        SetCurrentSquadActiveWithDirty();
    if (isBlitzMode && displayVisualizer)
        displayVisualizer->ToggleBlitzSquadButtons(index);
}

// A preset with a stage of its own is recommended that stage's elements, on the page and in the automatic formation.
void SquadMenuDisplaySubstate::TakeRecommendationOfCurrentSquad() {
    // The per-preset list may be empty or shorter than the number of presets. With 2 entries,
    // index 1 takes its own elements while index 2 returns here and leaves the stored ones
    // unchanged.
    if (currentSquadIndex < 0 || currentSquadIndex >= Count(recommendElementsBySquadIndex))
        return;
    recommendElements = recommendElementsBySquadIndex[currentSquadIndex];
    if (showStageRecommendation && displayVisualizer && isPanelShown)
        displayVisualizer->SetStageRecommendation(recommendLevel, recommendElements);
}

// Viewing a preset makes it the active one here; the backend hears of it with the next preset update.
void SquadMenuDisplaySubstate::SetCurrentSquadActiveWithDirty() {
    // Story squads are not presets to activate. A preset that is already active is skipped as
    // well, so merely looking at it does not mark the manager dirty and cause an extra update on
    // deploying.
    if (squadType == SquadTypeEnum::Story || !currentSquad || currentSquad->IsActive || !squadManager)
        return;
    squadManager->SetActiveSquad(squadType, currentSquadIndex);
    squadManager->MarkDirty();
}

void SquadMenuDisplaySubstate::OnNextSquadButtonClicked() {
    // Wraps around: with 5 presets, index 3 goes to 4 and index 4 goes back to 0.
    currentSquadIndex = currentSquadIndex >= maxSquadIndex ? 0 : currentSquadIndex + 1;
    ShowBrowsedSquad();
}

void SquadMenuDisplaySubstate::OnPreviousSquadButtonClicked() {
    // The same wrap in the other direction: from the lowest index it jumps to the last one, so
    // with 5 presets it lands on 4.
    currentSquadIndex = currentSquadIndex <= MIN_SQUAD_INDEX ? maxSquadIndex : currentSquadIndex - 1;
    ShowBrowsedSquad();
}

// Outside Blitz only the number is toggled; its selection event leads to OnSquadNumberSelected,
// which loads the preset. Blitz has no such numbers, so the same loading steps are done here.
void SquadMenuDisplaySubstate::ShowBrowsedSquad() {
    if (!displayVisualizer)
        return;
    if (!isBlitzMode)
        return displayVisualizer->ToggleSquadNumber(currentSquadIndex);
    displayVisualizer->ToggleBlitzSquadButtons(currentSquadIndex);
    TakeRecommendationOfCurrentSquad();
    SetSquadData();
}

// The aura on hovered cards is on only during a drag, where it marks the possible drop target; the
// end of the drag turns it off again.
void SquadMenuDisplaySubstate::OnBeginDragCharacterCard() {
    if (displayVisualizer)
        displayVisualizer->SetCharacterCardShowAuraOnPointerEnter(true);
}

void SquadMenuDisplaySubstate::OnEndDragCharacterCard() {
    if (displayVisualizer)
        displayVisualizer->SetCharacterCardShowAuraOnPointerEnter(false);
}

void SquadMenuDisplaySubstate::OnSwapCharacterCard(int characterIndex1, int characterIndex2) {
    const Shared<SquadInfo> squad =
        squadManager ? squadManager->TryGetSquadInfo(squadType, currentSquadIndex) : nullptr;
    if (!squad)
        return;
    // Refused before anything is sent.
    if (IsSwapMovingPactMember(*squad, characterIndex1, characterIndex2)) {
        LOG.Info("OnSwapCharacterCard - A pact member keeps its slot.");
        return;
    }
    // The copy is taken before the swap, as it is what a refused update restores.
    const Shared<SquadInfo> original = squad->Clone();
    const int originalIndex = squad->SquadIndex;
    if (!squadManager->TrySwapSquadCharacterIndex(squadType, currentSquadIndex, characterIndex1, characterIndex2))
        return;
    squadManager->SetActiveSquad(squadType, currentSquadIndex);
    // The refusal may come after the screen has closed: the squad manager puts the squad back all the same, and
    // the screen is refreshed only while it is still up.
    const Ref<SquadMenuDisplaySubstate> self = this;
    const Ref<SquadManager> manager = squadManager;
    const SquadTypeEnum type = squadType;
    // The swap is already made locally and is drawn at once below, without waiting for the reply.
    // On failure the copy is saved back under its original index, which is captured because the
    // player may have moved to another preset meanwhile.
    squadManager->UpdateSquadPreset(
        squadType, currentSquadIndex,
        Bind(squadManager.Get(), [self, manager, type, original, originalIndex](bool isSuccess) {
            if (!isSuccess && manager->TrySaveSquad(type, originalIndex, original.Get()) && self &&
                self->IsStateActive())
                self->SetSquadData();
        }));
    SetSquadData();
}

// The viewed preset is made active before the switch, so that returning to this state, which looks
// up the active preset, shows the same one.
void SquadMenuDisplaySubstate::OnFormationButtonClicked() {
    if (squadManager)
        squadManager->SetActiveSquad(squadType, currentSquadIndex);
    SetState(SquadMenuSubstateTypeEnum::Draft->TypeIndex);
}

void SquadMenuDisplaySubstate::OnCharacterAreaButtonClicked(int index) {
    // The slot is handed over before the state changes, so it is already set when Draft is
    // entered.
    if (squadMenuHandler)
        squadMenuHandler->SetCharacterSlotIndex(index);
    OnFormationButtonClicked();
}

void SquadMenuDisplaySubstate::OnModuleCharacterAreaButtonClicked(const std::any& param) {
    // The pointer form of any_cast yields null for an empty or differently typed value instead of
    // throwing, and slot 0 is used then.
    const int* slot = std::any_cast<int>(&param);
    OnCharacterAreaButtonClicked(slot ? *slot : 0);
}

void SquadMenuDisplaySubstate::OnPactMemberButtonClicked() {
    if (squadManager)
        squadManager->SetActiveSquad(squadType, currentSquadIndex);
    SetState(SquadMenuSubstateTypeEnum::PactMember->TypeIndex);
}

void SquadMenuDisplaySubstate::OnAutoFormationButtonClicked() {
    // The reply can arrive after the player has left, so the panel is redrawn only while this
    // state is active. A failed run needs no redraw, since the panel was not changed before the
    // reply.
    AutoSetSquad(Bind(this, [this](bool isSuccess) {
        if (isSuccess && IsStateActive())
            SetSquadData();
    }));
}

void SquadMenuDisplaySubstate::OnBonusElementButtonClicked() {
    // Both callbacks test displayVisualizer when they run, not when they are passed, because the
    // visualizer may be gone by then. Without a squad the bonus is 0.
    OpenBonusElementTooltip(
        currentSquad ? currentSquad->BonusElement : 0, "SquadMenuDisplaySubstate",
        [this](std::string_view key, std::string count, std::string text) {
            if (displayVisualizer && isArenaMode)
                displayVisualizer->SetAndOpenArenaBonusElementTooltip(key, count, text);
            else if (displayVisualizer)
                displayVisualizer->SetAndOpenBonusElementTooltip(key, count, text);
        },
        [this] {
            if (displayVisualizer && isArenaMode)
                displayVisualizer->CloseArenaBonusElementTooltip();
            else if (displayVisualizer)
                displayVisualizer->CloseBonusElementTooltip();
        });
}

// Deploys at once when nothing is waiting to be sent. With unsent changes, such as a preset
// activated just by viewing it, the preset is updated first and deployment follows only if that
// succeeds.
void SquadMenuDisplaySubstate::OnDeployButtonClicked() {
    if (!squadMenuHandler)
        return;
    if (isStoryMode)
        return squadMenuHandler->OnDeployButtonClicked();
    // A preset with nobody in it, or none at all, has nothing to deploy.
    if (!squadManager || !squadManager->CheckIfSquadCanDeploy(squadType, currentSquadIndex))
        return;
    if (!squadManager->IsDirty())
        return squadMenuHandler->OnDeployButtonClicked();
    squadManager->UpdateSquadPreset(squadType, currentSquadIndex, Bind(this, [this](bool isSuccess) {
                                        if (isSuccess && squadMenuHandler)
                                            squadMenuHandler->OnDeployButtonClicked();
                                    }));
}

void SquadMenuDisplaySubstate::OnShowUIButtonClicked() {
    if (headerBarVisualizer)
        headerBarVisualizer->EnableHeaderBar();
    if (displayVisualizer)
        displayVisualizer->ShowUI();
}

// The header bar is not part of the display panel, so it has to be hidden and shown alongside it.
void SquadMenuDisplaySubstate::OnHideUIButtonClicked() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (displayVisualizer)
        displayVisualizer->HideUI();
}

// Automatic formation

void SquadMenuDisplaySubstate::AutoSetSquad(Callback<bool> onAutoSetSquadCompleted) {
    if (!squadManager)
        return;
    Shared<SquadInfo> squad = squadManager->TryGetSquadInfo(squadType, currentSquadIndex);
    const int keptIndex = currentSquadIndex;
    // Taken before a missing preset is created, so a null copy means that this run created it.
    const Shared<SquadInfo> kept = squad ? squad->Clone() : nullptr;
    if (!squad)
        squad = squadManager->TryCreateNewSquad(squadType, currentSquadIndex);
    if (!squad) {
        LOG.Error("AutoSetSquad - Cannot create squad with index {}", currentSquadIndex);
        return;
    }
    if (!isAutoFormationListBuilt)
        CreateCharacterDataForAutoFormation();
    const bool isAllowSame = squadType->IsAllowSameCharacterAmongSquads;
    // When characters may repeat among squads, the picks do not depend on the other presets and
    // are reused for the rest of the visit. Otherwise they are worked out anew each time, as
    // another preset may have taken or freed a character.
    if (!autoFormationCharacterIds || !isAllowSame) {
        std::vector<std::string> picks(squad->Characters.size());
        // The slots are filled in order and each call sees the picks made so far, which prevents
        // duplicates and decides whether the element bonus still applies.
        for (int i = 0; i < Count(picks); ++i)
            picks[i] = GetAutoFormationCharacter(i, picks, isAllowSame);
        autoFormationCharacterIds = picks;
    }
    const std::vector<std::string> picks = *autoFormationCharacterIds;
    const bool isChanged =
        SquadManager::CheckIfSquadIsChanged(picks, nullptr, squad->Characters, squad->RentedCharacter.Get());
    // Only a run that changes or creates the preset is cached, and a second run keeps the first run's original.
    if ((isChanged || !kept) && squadMenuHandler)
        squadMenuHandler->CacheAutoFormationOriginalSquadInfo(keptIndex, kept);
    if (!isChanged)
        return;
    // The automatic line-up has no rented character, so the pact member leaves before the owned
    // ones are placed.
    if (squad->RentedCharacter)
        squadManager->TryRemoveCharacterFromSquad(squadType, currentSquadIndex,
                                                  SquadManager::PACT_MEMBER_CHARACTER_INDEX);
    for (int i = 0; i < Count(picks); ++i) {
        // An empty pick means that no candidate was left for the slot, so whoever stood there is
        // removed rather than kept beside the new line-up.
        if (picks[i].empty())
            squadManager->TryRemoveCharacterFromSquad(squadType, currentSquadIndex, i);
        else
            squadManager->TryAddCharacterToSquad(squadType, currentSquadIndex, picks[i], i);
    }
    // The update is sent once, after all slots are changed. If it is refused, the callback hears
    // of it first and then the earlier squad is saved back under the index it came from.
    squadManager->UpdateSquadPreset(squadType, currentSquadIndex,
                                    Bind(this, [this, onAutoSetSquadCompleted, kept, keptIndex](bool isSuccess) {
                                        if (onAutoSetSquadCompleted)
                                            onAutoSetSquadCompleted(isSuccess);
                                        if (!isSuccess && squadManager)
                                            squadManager->TrySaveSquad(squadType, keptIndex, kept.Get());
                                    }));
}

void SquadMenuDisplaySubstate::CreateCharacterDataForAutoFormation() {
    characterDataForAutoFormationList.clear();
    // Set before the checks below, so a missing manager leaves an empty list that is not rebuilt
    // until the state is left and entered again.
    isAutoFormationListBuilt = true;
    const Ref<GameController> gameController = SharedContext::Get<GameController>();
    const Ref<CharacterManager> characters = gameController ? gameController->GetCharacterManager().Get() : nullptr;
    if (!userDataManager || !gameDataManager || !characters)
        return;
    OverrideStatConfig config;
    // Bond and squad-element effects depend on who else is in the squad. They are switched off so
    // that each character is compared by its own stats.
    config.IsBondStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    for (const auto& [id, owned] : userDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        const Shared<CharacterStatInfo> stats =
            data ? characters->TryGetPlayerCharacterStatInfo(id, nullptr, config) : nullptr;
        if (!stats)
            continue;
        // Only the first element counts, or a default one if there is none; HasRecommendElement
        // also looks at the first element alone.
        characterDataForAutoFormationList.push_back(
            {id, data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front(), data->Role, stats->Attack,
             stats->Defense, stats->Restoration});
    }
}

// Scores every candidate for one slot and returns the best one not yet picked, or an empty string
// if none is left. Slots 0 and 1 go by attack, 2 by defense and 3 by restoration, each multiplied
// by the config's bonuses for a fitting role and, under conditions, a recommended element.
std::string SquadMenuDisplaySubstate::GetAutoFormationCharacter(int index,
                                                                const std::vector<std::string>& selectedCharacterIDs,
                                                                bool isAllowSameCharacterAmongSquads) {
    // A copy, so that the removal below does not shrink the cached list for later slots and
    // presets.
    std::vector<CharacterDataForAutoFormation> candidates = CloneCharacterDataForAutoFormation();
    if (!isAllowSameCharacterAmongSquads && squadManager)
        if (const Shared<SquadTypeInfo> typeInfo = squadManager->TryGetSquadTypeInfo(squadType)) {
            std::vector<std::string> elsewhere;
            for (const Shared<SquadInfo>& other : typeInfo->Squads)
                if (other && other->SquadIndex != currentSquadIndex)
                    std::ranges::copy(other->GetAllCharacters(), std::back_inserter(elsewhere));
            // Characters in the other presets are ruled out, but those of the current preset stay
            // eligible. If preset 0 is being formed and preset 1 holds X, X is dropped, while
            // members of preset 0 can be picked again.
            std::erase_if(candidates, [&](const CharacterDataForAutoFormation& candidate) {
                return std::ranges::find(elsewhere, candidate.CharacterId) != elsewhere.end();
            });
        }
    // Stands in when no config is loaded, so the multipliers below can be read either way.
    const GameConfig defaults;
    const GameConfig& config =
        gameDataManager && gameDataManager->GetGameConfig() ? *gameDataManager->GetGameConfig() : defaults;
    const auto isRecommended = [this](ElementTypeEnum element) {
        return recommendElements && std::ranges::find(*recommendElements, element) != recommendElements->end();
    };
    // False as soon as an earlier pick has a recommended element. Slots 2 and 3 then choose by
    // stat and role alone, so the element bonus stops pulling the line-up once it is represented.
    const bool mayTakeElementBonus = !HasRecommendElement(selectedCharacterIDs);
    std::vector<std::pair<float, CharacterDataForAutoFormation>> scored;
    for (const CharacterDataForAutoFormation& candidate : candidates) {
        float score = 0;
        switch (index) {
        case 0:
        case 1:
            score = candidate.Attack;
            // Slot 0 gets the element bonus without that check, being the first pick. With a bonus
            // of 1.2, a recommended attacker at 1000 scores 1200 and beats an equal-role attacker
            // at 1100; in slot 1 the latter would win.
            if (index == 0 && isRecommended(candidate.Element))
                score *= config.AutoFormationElementBonusAttack;
            if (IsPureAttacker(candidate.Role))
                score *= config.AutoFormationPureAttackerBonusAttack;
            if (IsSubAttacker(candidate.Role))
                score *= config.AutoFormationSubAttackerBonusAttack;
            break;
        case 2:
            score = candidate.Defense;
            if (mayTakeElementBonus && isRecommended(candidate.Element))
                score *= config.AutoFormationElementBonusDefense;
            if (IsPureDefender(candidate.Role))
                score *= config.AutoFormationPureDefenderBonusDefense;
            if (IsSubDefender(candidate.Role))
                score *= config.AutoFormationSubDefenderBonusDefense;
            break;
        case 3:
            score = candidate.Restoration;
            if (mayTakeElementBonus && isRecommended(candidate.Element))
                score *= config.AutoFormationElementBonusRestoration;
            if (IsPureSupport(candidate.Role))
                score *= config.AutoFormationSupportBonusRestoration;
            break;
        default: break;
        }
        scored.emplace_back(score, candidate);
    }
    if (index >= 0 && index <= 3)
        std::ranges::stable_sort(scored, [](const auto& a, const auto& b) {
            // Highest score first. Equal scores are ordered by id, so the same roster gives the
            // same pick whatever order the owned characters are stored in.
            return a.first != b.first ? a.first > b.first : a.second.CharacterId < b.second.CharacterId;
        });
    else
        LOG.Error("GetAutoFormationCharacter - does not support index {}", index);
    // In an unsupported slot the scores are all 0 and unsorted, so this returns the first unpicked
    // candidate in list order, after the error has been logged.
    for (const auto& [score, candidate] : scored)
        if (std::ranges::find(selectedCharacterIDs, candidate.CharacterId) == selectedCharacterIDs.end())
            return candidate.CharacterId;
    return {};
}

bool SquadMenuDisplaySubstate::HasRecommendElement(const std::vector<std::string>& characterIds) const {
    if (!recommendElements || !gameDataManager)
        return false;
    for (const std::string& id : characterIds) {
        // While the line-up is being formed, the slots not yet filled are empty strings in this
        // list.
        if (id.empty())
            continue;
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        if (data && !data->ElementTypes.empty() &&
            std::ranges::find(*recommendElements, data->ElementTypes.front()) != recommendElements->end())
            return true;
    }
    return false;
}

} // namespace pellinor
