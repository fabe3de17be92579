/*
 * Runs the cadet screen, which shows either an owned character or a preview, from loading to
 * teardown. A show call builds fresh visualizers through PrepareShow and starts a chain of loads:
 * canvases, then the page, then the tab's components. The load callbacks set flags, and separate
 * show and navigate coroutines poll those flags before they reveal the screen or change tab. Hide
 * drops the screen but keeps what Init fetched, so another show can follow; Dispose releases both.
 * Init has to run before the first show.
 */
#include "game/cadet/cadet_menu_handler.h"

#include "game/app/game_controller.h"
#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/cadet/states/character_skill_info_state.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/full_body_art_visualizer.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_context.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

namespace CadetKeys = GameEventKeys::Cadet;

} // namespace

// Holds the tabs on which the character's art is loaded, which is Stats alone. ChangeSubstage and
// OnCharacterSelected consult it, so another tab that needs the art has to be added here.
CadetMenuHandler::CadetMenuHandler()
    : CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS{CadetMenuSubstateTypeEnum::Stats->TypeIndex} {}

CadetMenuHandler::~CadetMenuHandler() = default;

void CadetMenuHandler::LogError(std::string_view message) const {
    // The message goes in as an argument and not as the format, so braces inside an id are printed
    // as they stand.
    Logger("{0}| ", "CadetMenuHandler").On(LogChannel::All).Error("{}", message);
}

// Fetches the shared services once and keeps them until Dispose. A service may be absent: the
// pointer then stays null and its users test it before use. Without a GameController there is no
// event manager either, so both module errors below are logged.
void CadetMenuHandler::Init(Ref<HeaderBarVisualizer> headerBar) {
    headerBarVisualizer = std::move(headerBar);
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    gameController = SharedContext::Get<GameController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    stateContextManager = SharedContext::Get<StateContextManager>();
    if (userDataManager) {
        UserDataModel& data = userDataManager->UserData();
        // Items, currency and character data can each change which upgrades are open, so the three
        // events lead to the same refresh. They can fire while no screen is up, which
        // UpdateDotNotifications allows for.
        playerDataSubscriptions.Add(data.GetPlayerInventory().EventPlayerInventoryUpdated, this,
                                    &CadetMenuHandler::UpdateDotNotifications);
        playerDataSubscriptions.Add(data.GetPlayerWallet().EventPlayerWalletUpdated, this,
                                    &CadetMenuHandler::UpdateDotNotifications);
        playerDataSubscriptions.Add(data.GetPlayerCharacter().EventPlayerCharacterUpdated, this,
                                    &CadetMenuHandler::UpdateDotNotifications);
    }
    // The light manager belongs to the lobby and is only borrowed here, so Dispose has to drop the
    // pointer.
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobbyLightManager = &lobby->GetLobbyLightManager();
    if (gameController) {
        gameEventServiceManager = gameController->GetGameEventServiceManager().Get();
        pelAnalyticsHandler = gameController->GetPelAnalyticsHandler();
    }
    if (gameEventServiceManager) {
        cadetEventServiceModule = gameEventServiceManager->TryGetEventServiceModule(CADET_EVENT_MODULE_ID);
        tutorialEventServiceModule = gameEventServiceManager->TryGetEventServiceModule(TUTORIAL_EVENT_MODULE_ID);
    }
    // A missing module is logged and not fatal, since the places that raise events test the
    // pointer again.
    if (!cadetEventServiceModule)
        LogError("ShowPlayerCadetCoroutine: Event module cadet/module doesn't exist.");
    if (!tutorialEventServiceModule)
        LogError("ShowPlayerCadetCoroutine: Event module tutorial/module doesn't exist.");
    if (cadetEventServiceModule) {
        cadetEventServiceModule->AddListener(CadetKeys::CHARACTER_SELECTED, this,
                                             &CadetMenuHandler::OnModuleCharacterSelected);
        cadetEventServiceModule->AddListener(CadetKeys::BACK_BUTTON_CLICKED, this,
                                             &CadetMenuHandler::OnModuleBackButtonClicked);
    }
}

// Undoes Init and any screen still up. The order matters: coroutines stop before the visualizers
// they use are destroyed, and listeners are removed while the pointers to their sources are still
// set.
void CadetMenuHandler::Dispose() {
    selectedCharacterId.clear();
    StopRoutines();
    ClearPreparationFlags();
    DisposeScreen();
    if (rewardPopupVisualizer)
        std::exchange(rewardPopupVisualizer, nullptr)->Dispose();
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    if (headerBarVisualizer && isHeaderBarSubscribed) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    isHeaderBarSubscribed = false;
    headerBarVisualizer = nullptr;
    playerDataSubscriptions.Clear();
    // Needs lobbyLightManager, so it has to run before that pointer is cleared below.
    ResetLobbyLight();
    if (cadetEventServiceModule) {
        cadetEventServiceModule->RemoveListener(CadetKeys::CHARACTER_SELECTED, this);
        cadetEventServiceModule->RemoveListener(CadetKeys::BACK_BUTTON_CLICKED, this);
    }
    cadetEventServiceModule = nullptr;
    tutorialEventServiceModule = nullptr;
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameEventServiceManager = nullptr;
    lobbyLightManager = nullptr;
    stateContextManager = nullptr;
    pelAnalyticsHandler = nullptr;
}

// Owners hide the screen before they show it again; a show over a shown screen starts from a hidden one all the same.
void CadetMenuHandler::PrepareShow() {
    // Hide also resets the selected id, the preview models and the load flags, which is why the
    // show methods store their own values only after PrepareShow returns.
    if (cadetCanvasVisualizer)
        Hide();
    cadetCanvasVisualizer = MakeOwned<CadetCanvasVisualizer>();
    cadetCanvasVisualizer->Init();
    fullBodyArtVisualizer = MakeOwned<FullBodyArtVisualizer>();
    fullBodyArtVisualizer->Init();
    fullBodyArtVisualizer->EventFullBodyArtBackButtonClicked.Add(this,
                                                                 &CadetMenuHandler::OnFullBodyArtBackButtonClicked);
    cadetMenuVisualizer = MakeOwned<CadetMenuVisualizer>();
    // The menu takes a pointer to the canvas visualizer, so the canvas has to be created first.
    cadetMenuVisualizer->Init(cadetCanvasVisualizer.Get());
    CadetMenuVisualizer& view = *cadetMenuVisualizer;
    view.EventCharacterSelected.Add(this, &CadetMenuHandler::OnCharacterSelected);
    view.EventFullBodyArtButtonPressed.Add(this, &CadetMenuHandler::OnFullBodyArtButtonPressed);
    // Pairs each tab button with the tab it opens. A new button needs a row here and an entry in
    // DisposeScreen, which removes these listeners.
    const std::pair<Event<>*, CadetMenuSubstateTypeEnum> tabButtons[] = {
        {&view.EventStatusInfoButtonPressed, CadetMenuSubstateTypeEnum::Stats},
        {&view.EventGearInfoButtonPressed, CadetMenuSubstateTypeEnum::AnimaGear},
        {&view.EventEnhancementButtonPressed, CadetMenuSubstateTypeEnum::Enhancement},
        {&view.EventSkillInfoButtonPressed, CadetMenuSubstateTypeEnum::Skills},
        {&view.EventBondInfoButtonPressed, CadetMenuSubstateTypeEnum::Bond},
        {&view.EventProfileInfoButtonPressed, CadetMenuSubstateTypeEnum::Profile}};
    for (const auto& [event, tab] : tabButtons)
        event->Add(this, [this, tab] { ChangeSubstage(tab); });
    if (stateContextManager) {
        stateContextManager->EnterContext(StateContextEnum::Member);
        // Remembers that the context was entered, so that Hide leaves it once and does not leave a
        // context this screen never entered.
        isMemberContextEntered = true;
    }
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendGenericScreenVisit(ANALYTIC_SCREEN_NAME);
}

// Expects PrepareShow to have created the canvas visualizer and the caller to have set
// currentCadetMode, which OnCanvasesLoaded reads to choose the page. The transition screen covers
// the load until a show coroutine takes it away.
void CadetMenuHandler::StartLoading() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    loadCadetCanvasCoroutine.Restart(
        cadetCanvasVisualizer->LoadUICadetCanvases(Bind(this, &CadetMenuHandler::OnCanvasesLoaded)));
}

void CadetMenuHandler::OnCanvasesLoaded() {
    if (!cadetMenuVisualizer)
        return;
    // A player page needs two loads, the panel and the character list, which run side by side and
    // set separate flags. A preview has no list to choose from and loads its panel only.
    if (currentCadetMode == CadetMode::Player) {
        // The list is built before the loads begin because the selection panel's load takes it as
        // an argument.
        playerCharactersIconAtlasLookup = BuildCharacterList();
        loadPlayerCadetPanelCoroutine.Restart(
            cadetMenuVisualizer->LoadUIPlayerCadetPanelComponents(Bind(this, [this] { OnPageLoaded(true); })));
        loadCharacterSelectPanelCoroutine.Restart(cadetMenuVisualizer->LoadCharacterSelectPanelComponent(
            Bind(this, [this] { isLoadCharacterSelectPanelCompleted = true; }), playerCharactersIconAtlasLookup));
    } else {
        loadPreviewCadetPanelCoroutine.Restart(
            cadetMenuVisualizer->LoadUIPreviewCadetPanelComponents(Bind(this, [this] { OnPageLoaded(false); })));
    }
}

// Finishes the page once its panel is loaded. The completion flag is set as the last step, so a
// coroutine waiting on it finds the light, camera and tab controller already set up.
void CadetMenuHandler::OnPageLoaded(bool isPlayerPage) {
    if (lobbyLightManager && cadetCanvasVisualizer && cadetCanvasVisualizer->CadetLight()) {
        // The light is registered under its mode before the switch, which selects it by that mode.
        lobbyLightManager->RegisterLight(LobbyLightModeEnum::Cadet, cadetCanvasVisualizer->CadetLight().Get());
        lobbyLightManager->ChangeLight(LobbyLightModeEnum::Cadet);
    }
    // Has to come before SetSelectedStateType, because the default tab is read from the controller
    // created here.
    InitCadetMenuSubstateController();
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->SetReferenceCamera(GetRenderCamera().Get());
    if (cadetMenuVisualizer && cadetSubStateController)
        cadetMenuVisualizer->SetSelectedStateType(currentCadetMode, cadetSubStateController->DEFAULT_STATE_TYPE);
    // A preview has its character id from the start, so its art can load now. On a player page the
    // load starts from OnCharacterSelected or ChangeSubstage, once a character has been chosen.
    if (!isPlayerPage)
        DoLoadFullBodyArtProcess();
    (isPlayerPage ? isLoadPlayerCadetCompleted : isLoadPreviewCadetCompleted) = true;
}

// Creates one controller for each screen. An existing one is kept and an error logged, as
// replacing it would drop a controller whose listener is still attached; DisposeScreen clears it
// for the next show.
void CadetMenuHandler::InitCadetMenuSubstateController() {
    if (cadetSubStateController) {
        LogError("InitCadetMenuSubstateController: cadetSubStateController is not null when trying to init");
        return;
    }
    cadetSubStateController = MakeOwned<CadetMenuSubstateController>(gameController.Get(), this);
    cadetSubStateController->EventLoadStateComponentCompleted.Add(this,
                                                                  &CadetMenuHandler::OnLoadStateComponentCompleted);
}

Ref<Camera> CadetMenuHandler::GetRenderCamera() const {
    if (!cadetCanvasVisualizer) {
        LogError("GetRenderCamera: can't get render camera due to missing CadeCanvasVisualizer");
        return nullptr;
    }
    return cadetCanvasVisualizer->GetCamera();
}

// Joins the owned characters with their game data for the selection panel. An id without asset
// data, or one that is not active and playable, is logged and left out: three owned ids with one
// inactive give two entries. Without user or game data the list is empty.
std::vector<CharacterSelectIconDataWithAtlasName> CadetMenuHandler::BuildCharacterList() const {
    std::vector<CharacterSelectIconDataWithAtlasName> list;
    if (!userDataManager || !gameDataManager)
        return list;
    const auto active = gameDataManager->GetAllActivePlayableCharacterData();
    for (const auto& [id, model] : userDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
        const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(id);
        if (!asset) {
            LogError(fmt::format("LoadCharacterAssetData: Failed to get {} character data", id));
            continue;
        }
        const Shared<PlayableCharacterData>* playable = active.TryGet(id);
        // TryGet gives a pointer to a shared pointer, so both levels are tested: the id may be
        // absent, or present with a null record.
        if (!playable || !*playable) {
            LogError("LoadCharacterAssetData: character [" + id + "] does not exists or is inactive in game data");
            continue;
        }
        // An owned id whose model is null still gets an entry, with XP and quality 0.
        list.push_back({id, asset->CombineCharacterIconAtlas, asset->CombineCharacterIconName,
                        LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey), model ? model->XP : 0,
                        (*playable)->CharacterRarity, model ? model->Quality : 0, (*playable)->ElementTypes,
                        (*playable)->Role});
    }
    return list;
}

// The part shared by the player entry points. The mode is set between PrepareShow and
// StartLoading, as the load chain branches on it.
void CadetMenuHandler::ShowPlayer(const std::string& characterID) {
    PrepareShow();
    currentCadetMode = CadetMode::Player;
    StartLoading();
    showPlayerCadetPanelCoroutine.Restart(ShowPlayerCadetPanel(characterID));
}

void CadetMenuHandler::ShowPlayerCadet(const std::string& characterID) {
    ShowPlayerCadetOnSubMenu(characterID, {});
}

void CadetMenuHandler::ShowPlayerCadetOnSubMenu(const std::string& characterID, CadetMenuSubmenuEnum submenu) {
    ShowPlayer(characterID);
    // Navigation can be started at once because its coroutine waits for the show to finish by
    // itself. An empty submenu falls back to the default one.
    navigateSubmenuCoroutine.Restart(NavigateSubmenu(submenu ? submenu : DEFAULT_SUBMENU));
}

void CadetMenuHandler::ShowPlayerCadetOnState(const std::string& characterID, CadetMenuSubstateTypeEnum substate) {
    ShowPlayer(characterID);
    navigateSubstateCoroutine.Restart(NavigateSubstate(substate ? substate : DEFAULT_SUBSTATE));
}

// Shows a character at its highest and lowest values. Both models are made before loading starts,
// so the level toggle later only picks between them and populates again.
void CadetMenuHandler::ShowPreviewCadet(const std::string& characterID) {
    PrepareShow();
    currentCadetMode = CadetMode::MinMaxPreview;
    selectedCharacterId = characterID;
    isPreviewMaxLevel = true;
    std::optional<PreviewCharacterModel> maxModel = TryCreatePreviewCharacterModel(characterID, true);
    std::optional<PreviewCharacterModel> minModel =
        maxModel ? TryCreatePreviewCharacterModel(characterID, false) : std::nullopt;
    if (!maxModel || !minModel) {
        LogError("ShowPreviewCadet: Can't create max level character data for character ID " + characterID);
        return;
    }
    // Stored only after both have been built, so the toggle does not find one side missing.
    maxPreviewCharacterModel = std::move(maxModel);
    minPreviewCharacterModel = std::move(minModel);
    StartLoading();
    showPreviewCadetPanelCoroutine.Restart(ShowPreviewCadetPanel());
}

// Shows exactly the model passed in, with no second level to toggle to. The model is kept as a
// copy, as the coroutine reads it after this call has returned.
void CadetMenuHandler::ShowPreviewCadet(const PreviewCharacterModel& previewCharacterModel) {
    PrepareShow();
    currentCadetMode = CadetMode::FixedPreview;
    fixedPreviewCharacterModel = previewCharacterModel;
    selectedCharacterId = previewCharacterModel.CharacterID;
    StartLoading();
    showPreviewCadetPanelCoroutine.Restart(ShowPreviewCadetPanel());
}

void CadetMenuHandler::ShowPreviewCadet(const Shared<PlayerCharacterModel>& characterModel) {
    // Tested before the other overload runs PrepareShow, so a null model leaves a screen that is
    // already up untouched.
    if (!characterModel) {
        LogError("ShowPreviewCadet: characterModel can't be null");
        return;
    }
    ShowPreviewCadet(PreviewCharacterModel::FromPlayerCharacter(characterModel));
}

// Reveals the player page in two stages: the list and panel are filled once the loads are done,
// and the canvases appear once the art is there. The id is taken by value because the coroutine
// outlives the call that started it, and a reference could dangle across a wait.
Routine CadetMenuHandler::ShowPlayerCadetPanel(std::string requestedCharacterId) {
    co_await WaitUntil([this] {
        return isLoadPlayerCadetCompleted && isLoadCharacterSelectPanelCompleted && isLoadStateComponentCompleted;
    });
    cadetMenuVisualizer->SortAndPopulateCharacterSelectPanel();
    cadetMenuVisualizer->ShowPlayerCadet();
    EnableHeaderBar();
    // A character picked through the event module while the page was loading has already set
    // selectedCharacterId, and that choice wins over the requested one.
    if (selectedCharacterId.empty())
        cadetMenuVisualizer->TriggerDefaultPlayerCharacterButton(requestedCharacterId);
    co_await WaitUntil([this] { return isSelectedCharacterArtPopulated; });
    // Releases the navigate coroutines, which wait for this flag before they change tab.
    isShowCharacterCompleted = true;
    cadetCanvasVisualizer->ShowOverlayUI();
    cadetCanvasVisualizer->ShowCameraUI();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (cadetEventServiceModule)
        cadetEventServiceModule->RaiseEvent(CadetKeys::SHOWED);
}

// Shared by both navigate coroutines. It waits on the last flag of ShowPlayerCadetPanel as well as
// the load flags, so a tab change does not cut into the opening sequence.
Routine CadetMenuHandler::WaitUntilShown() {
    co_await WaitUntil([this] {
        return isLoadPlayerCadetCompleted && isLoadCharacterSelectPanelCompleted && isLoadStateComponentCompleted &&
               isShowCharacterCompleted;
    });
}

Routine CadetMenuHandler::NavigateSubmenu(CadetMenuSubmenuEnum submenu) {
    co_await WaitUntilShown();
    if (submenu) {
        // The tab has to change first, because SetSubmenu below goes to whichever tab is current.
        // Only a submenu that is a child state needs that second step.
        ChangeSubstage(submenu->State);
        if (submenu->IsChildState)
            if (const Ref<BaseCadetMenuSubstate> tab = cadetSubStateController->CurrentTab())
                tab->SetSubmenu(submenu);
    }
    co_await WaitUntil([this] { return isSelectedCharacterArtPopulated; });
    // From here on, a tab whose components finish loading is populated and shown by
    // OnLoadStateComponentCompleted. Before this point, that callback only sets its flag.
    isPopulateUIOnStateChanged = true;
}

// Like NavigateSubmenu, but it stops at the tab and selects nothing inside it.
Routine CadetMenuHandler::NavigateSubstate(CadetMenuSubstateTypeEnum substate) {
    co_await WaitUntilShown();
    if (substate)
        ChangeSubstage(substate);
    co_await WaitUntil([this] { return isSelectedCharacterArtPopulated; });
    isPopulateUIOnStateChanged = true;
}

// The preview counterpart of ShowPlayerCadetPanel. It needs no character list, and it removes the
// transition screen before the art is ready, with the canvases following once the art has arrived.
Routine CadetMenuHandler::ShowPreviewCadetPanel() {
    co_await WaitUntil([this] { return isLoadPreviewCadetCompleted && isLoadStateComponentCompleted; });
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    // Called by hand because isPopulateUIOnStateChanged is still false, so the first component
    // load has not filled the page.
    PopulateUI();
    cadetSubStateController->ShowUI();
    cadetMenuVisualizer->ShowPreviewCadet();
    EnableHeaderBar();
    co_await WaitUntil([this] { return isSelectedCharacterArtPopulated; });
    isPopulateUIOnStateChanged = true;
    cadetCanvasVisualizer->ShowOverlayUI();
    cadetCanvasVisualizer->ShowCameraUI();
}

void CadetMenuHandler::OnModuleCharacterSelected(const std::any& param) {
    // The payload can hold any type; one that is not a string is passed on as an empty id.
    OnCharacterSelected(GameEvents::TryGetParam<std::string>(param).value_or(std::string()));
}

// Makes a character the current one, whether the choice came from the panel or from the event
// module. The id is stored first because the art load and the dot refresh read it from the member
// and not from the parameter.
void CadetMenuHandler::OnCharacterSelected(const std::string& characterId) {
    if (!cadetMenuVisualizer)
        return;
    selectedCharacterId = characterId;
    // On tabs without art the load is left out; ChangeSubstage starts it when the player comes
    // back to Stats.
    if (CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS.contains(CurrentSubstate()->TypeIndex))
        DoLoadFullBodyArtProcess();
    PopulateUI();
    cadetMenuVisualizer->TriggerDefaultPlayerCharacterButton(characterId);
    if (userDataManager)
        userDataManager->UserData().GetPlayerCharacter().RemoveNewOwnedCharacterId(characterId);
    UpdateDotNotifications();
    if (tutorialEventServiceModule)
        tutorialEventServiceModule->RaiseEvent(GameEventKeys::Tutorial::VERIFY_CAN_START);
}

// Switches tabs and loads or frees the art to match. Going from Stats to Skills stops the load and
// unloads the art, and going back loads it again for the selected character. An empty tab, the tab
// already open or a missing controller changes nothing.
void CadetMenuHandler::ChangeSubstage(CadetMenuSubstateTypeEnum subStage) {
    if (!cadetSubStateController || !subStage || subStage == CurrentSubstate())
        return;
    if (CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS.contains(subStage->TypeIndex)) {
        DoLoadFullBodyArtProcess();
    } else {
        // A load still running would otherwise call back onto the released page.
        loadFullBodyArtPanelCoroutine.Stop();
        if (fullBodyArtVisualizer)
            fullBodyArtVisualizer->UnloadUICharacterFullBodyArtPanelComponents();
        if (cadetMenuVisualizer)
            cadetMenuVisualizer->UnsetSplashArt();
    }
    cadetSubStateController->ChangeState(subStage->TypeIndex);
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->SetSelectedStateType(currentCadetMode, subStage->TypeIndex);
}

// Starts loading the art for selectedCharacterId, so the id has to be set beforehand. The slot is
// restarted on each call: picking A and then B quickly leaves the load for B in it.
void CadetMenuHandler::DoLoadFullBodyArtProcess() {
    if (!gameDataManager || !gameDataManager->TryGetPlayableCharacterAssetData(selectedCharacterId)) {
        LogError("DoLoadFullBodyArtProcess: gameData doesn't contain playable character asset data for ID " +
                 selectedCharacterId);
        return;
    }
    if (fullBodyArtVisualizer)
        loadFullBodyArtPanelCoroutine.Restart(fullBodyArtVisualizer->LoadUICharacterFullBodyArtPanelComponents(
            selectedCharacterId, Bind(this, &CadetMenuHandler::OnFullBodyArtLoaded)));
}

void CadetMenuHandler::OnFullBodyArtLoaded() {
    // Set before the data check so that coroutines waiting for the art can go on even when the
    // character has no asset data. It stays true until ClearPreparationFlags, so it tells that a
    // first load has finished, not that the latest one has.
    isSelectedCharacterArtPopulated = true;
    if (fullBodyArtVisualizer)
        fullBodyArtVisualizer->SetRenderCamera(GetRenderCamera().Get());
    if (!gameDataManager || !gameDataManager->TryGetPlayableCharacterAssetData(selectedCharacterId)) {
        // One line for the full-body panel and one for the pages' splash art, as each looks the data up.
        for (int line = 0; line < 2; ++line)
            LogError("PopulateCharacterFullBodyArtPanel: gameData doesn't contain playable character asset data for "
                     "ID " +
                     selectedCharacterId);
        return;
    }
    if (fullBodyArtVisualizer)
        fullBodyArtVisualizer->PopulateUICharacterFullBodyArtPanel(selectedCharacterId);
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->SetSplashArt(selectedCharacterId);
}

// The header bar is hidden while the art fills the screen, and OnFullBodyArtBackButtonClicked
// brings it back.
void CadetMenuHandler::OnFullBodyArtButtonPressed() {
    if (fullBodyArtVisualizer)
        fullBodyArtVisualizer->ShowFullBodyArtPanel();
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

void CadetMenuHandler::OnFullBodyArtBackButtonClicked() {
    if (fullBodyArtVisualizer)
        fullBodyArtVisualizer->HideFullBodyArtPanel();
    if (headerBarVisualizer)
        headerBarVisualizer->EnableHeaderBar();
}

// Called when the components of a tab are ready. During the opening sequence it only records that,
// as the show coroutine fills the page itself; later calls come from tab changes and fill the new
// tab straight away.
void CadetMenuHandler::OnLoadStateComponentCompleted() {
    isLoadStateComponentCompleted = true;
    if (!isPopulateUIOnStateChanged)
        return;
    PopulateUI();
    if (cadetSubStateController)
        cadetSubStateController->ShowUI();
}

// Sends the current character's data to the open tab. Player mode passes no model, a fixed preview
// passes its model, and a min/max preview also passes which end is shown. If the mode has no model
// stored, nothing is populated.
void CadetMenuHandler::PopulateUI() {
    if (!cadetSubStateController)
        return;
    switch (currentCadetMode) {
    case CadetMode::Player: cadetSubStateController->PopulateUI(); break;
    case CadetMode::FixedPreview:
        if (fixedPreviewCharacterModel)
            cadetSubStateController->PopulateUI(*fixedPreviewCharacterModel);
        break;
    case CadetMode::MinMaxPreview:
        if (const std::optional<PreviewCharacterModel> current = CurrentPreviewCharacter())
            cadetSubStateController->PopulateUI(*current, isPreviewMaxLevel);
        break;
    }
}

void CadetMenuHandler::ShowUI() {
    if (cadetSubStateController)
        cadetSubStateController->ShowUI();
}

// Both models already exist, so flipping the flag and populating again is enough. In the other two
// modes the flag does not affect what is shown.
void CadetMenuHandler::ToggleMinMaxLevelButton() {
    isPreviewMaxLevel = !isPreviewMaxLevel;
    PopulateUI();
}

// Rebuilds the panel from the current possessions. New data goes in before the sort, and the
// selection is applied after it, since populating works on the new set of entries.
void CadetMenuHandler::UpdateCharacterSelectionPanel() {
    if (!cadetMenuVisualizer)
        return;
    playerCharactersIconAtlasLookup = BuildCharacterList();
    cadetMenuVisualizer->UpdateCharacterSelectIconData(playerCharactersIconAtlasLookup);
    cadetMenuVisualizer->SortAndPopulateCharacterSelectPanel();
    cadetMenuVisualizer->SetSelectedCharacter(selectedCharacterId);
    UpdateDotNotifications();
}

void CadetMenuHandler::ShowRewardPopup(const Map<std::string, int>* newItems) {
    // Null and an empty map both mean that nothing was gained, so no popup opens.
    if (newItems && !newItems->empty() && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(*newItems);
}

// This and the five methods below put the canvas and the menu into or out of a detail layout
// together. No record is kept here of which layout is active, so each To call needs its matching
// Exit call from the caller.
void CadetMenuHandler::ToSkillUpgrade() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ToSkillUpgrade();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ToSkillUpgrade();
}

void CadetMenuHandler::ExitSkillUpgrade() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ExitSkillUpgrade();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ExitSkillUpgrade();
}

void CadetMenuHandler::ToAnimaGearUpgrade() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ToAnimaGearUpgrade();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ToAnimaGearUpgrade();
}

void CadetMenuHandler::ExitAnimaGearUpgrade() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ExitAnimaGearUpgrade();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ExitAnimaGearUpgrade();
}

void CadetMenuHandler::ToBondDetail() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ToBondDetail();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ToBondDetail();
}

void CadetMenuHandler::ExitBondDetail() {
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->ExitBondDetail();
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->ExitBondDetail();
}

void CadetMenuHandler::EnableTransitionScreen() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
}

Ref<BaseState> CadetMenuHandler::GetCurrentState() const {
    return cadetSubStateController ? cadetSubStateController->CurrentState() : nullptr;
}

// Returns a copy of the model on show, or nothing in player mode. In min/max mode the flag set by
// ToggleMinMaxLevelButton chooses the side.
std::optional<PreviewCharacterModel> CadetMenuHandler::CurrentPreviewCharacter() const {
    switch (currentCadetMode) {
    case CadetMode::MinMaxPreview: return isPreviewMaxLevel ? maxPreviewCharacterModel : minPreviewCharacterModel;
    case CadetMode::FixedPreview: return fixedPreviewCharacterModel;
    case CadetMode::Player: break;
    }
    return std::nullopt;
}

// Asks the open tab and not the controller, and gives the empty value when there is no tab.
CadetMenuSubstateTypeEnum CadetMenuHandler::CurrentSubstate() const {
    const Ref<BaseCadetMenuSubstate> tab = cadetSubStateController ? cadetSubStateController->CurrentTab() : nullptr;
    return tab ? tab->CurrentSubstate() : CadetMenuSubstateTypeEnum();
}

Ref<LoadingVisualizer> CadetMenuHandler::GetLoadingVisualizer() const {
    return loadingVisualizer.Get();
}

Ref<CadetMenuVisualizer> CadetMenuHandler::GetCadetMenuVisualizer() const {
    return cadetMenuVisualizer.Get();
}

Ref<CadetCanvasVisualizer> CadetMenuHandler::GetCadetCanvasVisualizer() const {
    return cadetCanvasVisualizer.Get();
}

Ref<FullBodyArtVisualizer> CadetMenuHandler::GetFullBodyArtVisualizer() const {
    return fullBodyArtVisualizer.Get();
}

// Closes one open panel on the current tab and tells whether it did, so the callers know if the
// click has been used up. With no tab the pointer is null, each dynamic_cast gives null as well,
// and the result is false.
bool CadetMenuHandler::TryCloseStateUpgradePanel() {
    const Ref<BaseCadetMenuSubstate> tab = cadetSubStateController ? cadetSubStateController->CurrentTab() : nullptr;
    if (auto* bond = dynamic_cast<CharacterBondInfoState*>(tab.Get()); bond && bond->IsInPartnerInfoState()) {
        // Partner info lies one level below partner selection, so this steps back one level and
        // stays on the Bond tab.
        bond->GoToPartnerSelectionState();
        return true;
    }
    if (auto* stats = dynamic_cast<CharacterStatInfoState*>(tab.Get()))
        return stats->TryCloseUpgradePanel();
    if (auto* gear = dynamic_cast<CharacterAnimaGearInfoState*>(tab.Get()); gear && gear->IsAnimaGearUpgradePanelOpen) {
        gear->CloseAnimaGearUpgradePanel();
        return true;
    }
    if (auto* enhancement = dynamic_cast<CharacterEnhancementState*>(tab.Get());
        enhancement && enhancement->IsEnhancePanelOpen()) {
        enhancement->SwitchMainPanelState();
        return true;
    }
    if (auto* skills = dynamic_cast<CharacterSkillInfoState*>(tab.Get()); skills && skills->IsSkillUpgradePanelOpen()) {
        skills->CloseSkillUpgradePanel();
        return true;
    }
    return false;
}

bool CadetMenuHandler::TryCloseStateTooltipPanel() {
    const Ref<BaseCadetMenuSubstate> tab = cadetSubStateController ? cadetSubStateController->CurrentTab() : nullptr;
    auto* stats = dynamic_cast<CharacterStatInfoState*>(tab.Get());
    if (!stats || !stats->IsShowingRoleTooltip())
        return false;
    // The argument is true for both preview modes and false for the player's own character.
    stats->HideRoleTooltipDescriptionPanel(currentCadetMode != CadetMode::Player);
    return true;
}

// Undoes one layer for each click. With a role tooltip over an open upgrade panel on Stats, the
// first click hides the tooltip, the second closes the panel if it allows that, and the next one
// asks the owner to hide the menu.
void CadetMenuHandler::OnBackButtonClicked() {
    if (!cadetCanvasVisualizer)
        return;
    if (TryCloseStateTooltipPanel() || TryCloseStateUpgradePanel())
        return;
    EventHideCadetMenu();
}

void CadetMenuHandler::OnMainMenuButtonClicked() {
    if (TryCloseStateTooltipPanel())
        return;
    // The result is ignored on purpose of leaving: unlike the back button, one click both closes
    // an open panel and goes to the main menu. Only a tooltip uses up the click.
    TryCloseStateUpgradePanel();
    EventGoFromCadetToMainMenu();
}

// Fills and shows the header for the current mode. A preview passes the empty currency list, while
// player mode passes no list at all.
void CadetMenuHandler::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    const bool isPlayer = currentCadetMode == CadetMode::Player;
    headerBarVisualizer->Populate(
        std::string(TITLE_KEY), isPlayer, true, true,
        isPlayer ? std::nullopt : std::optional<std::vector<std::string>>(HeaderBarVisualizer::EMPTY_CURRENCIES), false,
        std::nullopt, std::vector<std::string>());
    headerBarVisualizer->EnableHeaderBar();
    // The flag keeps the handlers from being added twice, which would make one back click undo two
    // layers. Hide and Dispose clear it when they remove them.
    if (isHeaderBarSubscribed)
        return;
    isHeaderBarSubscribed = true;
    headerBarVisualizer->EventBackButtonClicked.Add(this, &CadetMenuHandler::OnBackButtonClicked);
    headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &CadetMenuHandler::OnMainMenuButtonClicked);
}

void CadetMenuHandler::UpdateDotNotifications() {
    // Possession events can arrive with no screen up or before a character is chosen, and a
    // preview has no dots, so those cases end here.
    if (currentCadetMode != CadetMode::Player || !cadetMenuVisualizer || selectedCharacterId.empty())
        return;
    cadetMenuVisualizer->UpdateCadetCharacterSelectionDotNotification();
    cadetMenuVisualizer->UpdateCadetInfoTypeButtonDotNotification(selectedCharacterId);
}

// Switches away from the cadet light before unregistering it, so the active mode does not lose its
// light. Each step has its own check, which makes a call without a cadet light harmless.
void CadetMenuHandler::ResetLobbyLight() {
    if (!lobbyLightManager)
        return;
    if (lobbyLightManager->TryGetCurrentLightMode() == LobbyLightModeEnum::Cadet)
        lobbyLightManager->ChangeToPreviousLight();
    if (lobbyLightManager->HasRegisteredLight(LobbyLightModeEnum::Cadet))
        lobbyLightManager->UnregisterLight(LobbyLightModeEnum::Cadet);
}

// A coroutine slot added to the class has to be listed here too, or it would go on running against
// visualizers that DisposeScreen has destroyed.
void CadetMenuHandler::StopRoutines() {
    for (RoutineSlot* slot :
         {&loadCadetCanvasCoroutine, &loadFullBodyArtPanelCoroutine, &loadCharacterSelectPanelCoroutine,
          &loadPlayerCadetPanelCoroutine, &loadPreviewCadetPanelCoroutine, &showPlayerCadetPanelCoroutine,
          &showPreviewCadetPanelCoroutine, &navigateSubmenuCoroutine, &navigateSubstateCoroutine})
        slot->Stop();
}

// Has to go with StopRoutines at teardown. If isLoadPlayerCadetCompleted stayed true, the next
// ShowPlayerCadetPanel would pass that part of its wait before the new page had loaded.
void CadetMenuHandler::ClearPreparationFlags() {
    isLoadPlayerCadetCompleted = isLoadPreviewCadetCompleted = isLoadCharacterSelectPanelCompleted = false;
    isLoadStateComponentCompleted = isSelectedCharacterArtPopulated = isShowCharacterCompleted = false;
    isPopulateUIOnStateChanged = false;
}

// Destroys what belongs to one showing of the screen. Listeners are removed before their
// visualizer is disposed, and each part is tested by itself, so a screen that was only partly
// built can be torn down as well.
void CadetMenuHandler::DisposeScreen() {
    if (cadetCanvasVisualizer)
        std::exchange(cadetCanvasVisualizer, nullptr)->Dispose();
    if (cadetMenuVisualizer) {
        // The events carry different arguments, so they are gathered through their common base.
        // The list has to match the subscriptions made in PrepareShow.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &cadetMenuVisualizer->EventCharacterSelected, &cadetMenuVisualizer->EventFullBodyArtButtonPressed,
                 &cadetMenuVisualizer->EventStatusInfoButtonPressed, &cadetMenuVisualizer->EventGearInfoButtonPressed,
                 &cadetMenuVisualizer->EventEnhancementButtonPressed, &cadetMenuVisualizer->EventSkillInfoButtonPressed,
                 &cadetMenuVisualizer->EventBondInfoButtonPressed, &cadetMenuVisualizer->EventProfileInfoButtonPressed})
            event->Remove(this);
        std::exchange(cadetMenuVisualizer, nullptr)->Dispose();
    }
    if (fullBodyArtVisualizer) {
        fullBodyArtVisualizer->EventFullBodyArtBackButtonClicked.Remove(this);
        std::exchange(fullBodyArtVisualizer, nullptr)->Dispose();
    }
    if (cadetSubStateController) {
        cadetSubStateController->EventLoadStateComponentCompleted.Remove(this);
        std::exchange(cadetSubStateController, nullptr)->Dispose();
    }
}

// Takes the screen down but leaves the services, popups and subscriptions from Init in place for
// the next show. It also runs from PrepareShow when a screen is still up, so it has to clear
// whatever a new show would otherwise inherit.
void CadetMenuHandler::Hide() {
    ResetLobbyLight();
    selectedCharacterId.clear();
    // The bar is shared with other screens, so it is switched off only when a cadet screen exists.
    if (headerBarVisualizer && cadetCanvasVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (headerBarVisualizer && isHeaderBarSubscribed) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    isHeaderBarSubscribed = false;
    if (cadetMenuVisualizer)
        cadetMenuVisualizer->HideCadetMenu();
    // The canvases load asynchronously and may not exist yet if the screen is hidden early, so
    // each is looked up before it is hidden.
    if (cadetCanvasVisualizer && cadetCanvasVisualizer->GetUICadetOverlayCanvas())
        cadetCanvasVisualizer->HideOverlayUI();
    if (cadetCanvasVisualizer && cadetCanvasVisualizer->GetUICadetCameraCanvas())
        cadetCanvasVisualizer->HideCameraUI();
    // Stopped before DisposeScreen, because the coroutines use the visualizers without a null
    // check once their waits end.
    StopRoutines();
    ClearPreparationFlags();
    DisposeScreen();
    if (isMemberContextEntered) {
        if (stateContextManager)
            stateContextManager->ExitContext(StateContextEnum::Member);
        else
            LogError("State context is null when try to exit Member context");
    }
    isMemberContextEntered = false;
    fixedPreviewCharacterModel.reset();
    minPreviewCharacterModel.reset();
    maxPreviewCharacterModel.reset();
}

// Turns skill levels into a skill table for a character of the given quality. Quality and levels
// must lie between 1 and their maximum, both ends included, and one bad level rejects the whole
// table instead of leaving a gap in it.
std::optional<SkillTable>
CadetMenuHandler::TryCreateCharacterSkillProgression(const std::string& characterId, int quality,
                                                     const Map<CharacterSkillTypeEnum, int>& skillLevels) const {
    if (quality < 1 || quality > CharacterHelper::GetCharacterMaxQuality(characterId)) {
        LogError(fmt::format("TryCreateCharacterSkillProgression : Given quality [ {}", quality));
        return std::nullopt;
    }
    SkillTable skills;
    for (const auto& [skill, level] : skillLevels) {
        if (level < 1 || level > CharacterHelper::GetMaxSkillLevel(skill)) {
            LogError(fmt::format("TryCreateCharacterSkillProgression: Given {} skill level [{}] is invalid",
                                 skill.Value(), level));
            return std::nullopt;
        }
        // The second value is true while the quality is too low for the skill: with an unlock
        // quality of 3, quality 2 gives true and quality 3 gives false.
        skills[skill] = SkillModel{level, quality < CharacterHelper::GetQualityToUnlockSkill(skill)};
    }
    return skills;
}

// Builds a preview from game data alone, at either the top or the bottom of each progression. Each
// lookup that fails is logged and ends with nothing, so a caller does not get a half-filled model.
// Without a GameConfig, the maximum case falls back to the minimum for level, limit break and gear
// tier.
std::optional<PreviewCharacterModel> CadetMenuHandler::TryCreatePreviewCharacterModel(const std::string& characterId,
                                                                                      bool isMaxLevel) const {
    if (!gameDataManager)
        return std::nullopt;
    const Shared<GameConfig>& config = gameDataManager->GetGameConfig();
    const Shared<CharacterGlobalConfig>& characterConfig = gameDataManager->GetCharacterGlobalConfig();
    const int level = isMaxLevel && config ? config->MaxLevel : MIN_CHARACTER_PROGRESSION_VALUE;
    // The model stores experience and not a level, so the level is converted through its row of
    // cumulative XP.
    const Shared<CharacterXPData> xpRow = gameDataManager->TryGetCharacterXPDataByLevel(level);
    if (!xpRow) {
        LogError(
            fmt::format("TryCreatePreviewCharacterModel: CharacterXPData doesn't contain data for level {}", level));
        return std::nullopt;
    }
    const Shared<PlayableCharacterData> playable = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!playable) {
        LogError("TryCreatePreviewCharacterModel: Can't get character data for character ID " + characterId);
        return std::nullopt;
    }
    const int limitBreak = isMaxLevel && config ? config->CharacterMaxLimitBreak : MIN_CHARACTER_LIMIT_BREAK_VALUE;
    const int quality = isMaxLevel ? CharacterHelper::GetCharacterMaxQuality(characterId)
                                   : (characterConfig ? characterConfig->StartingQuality : 1);
    const int gearTier = isMaxLevel && config ? config->MaxEquipmentTier : MIN_CHARACTER_PROGRESSION_VALUE;
    // The highest gear level depends on the tier, so the tier's row is needed before a gear level
    // can be chosen.
    const Shared<EquipmentTierMaxLevelData> tierRow = gameDataManager->GetEquipmentTierMaxLevelData().GetOr(gearTier);
    if (!tierRow) {
        LogError(fmt::format(
            "TryCreatePreviewCharacterModel: EquipmentTierMaxLevelData doesn't contain data for tier {}", gearTier));
        return std::nullopt;
    }
    // For example, if the top tier is 5 and its row allows level 50, the maximum preview takes the
    // cumulative XP of level 50, and the three gear slots below receive tier 5 with that XP.
    const int gearLevel = isMaxLevel ? tierRow->MaxLevel : MIN_CHARACTER_PROGRESSION_VALUE;
    const Shared<EquipmentXPData> gearXPRow = gameDataManager->GetEquipmentXPData().GetOr(gearLevel);
    if (!gearXPRow) {
        LogError(fmt::format("TryCreatePreviewCharacterModel: EquipmentXPData doesn't contain data for level {}",
                             gearLevel));
        return std::nullopt;
    }
    AnimaGearPaths gear;
    for (const EquipmentAttributeEnum attribute :
         {EquipmentAttributeEnum::Offensive, EquipmentAttributeEnum::Defensive, EquipmentAttributeEnum::Utility})
        gear[attribute] = EquipmentProgressionModel{gearTier, gearXPRow->CumulativeXPRequired};
    Map<CharacterSkillTypeEnum, int> skillLevels;
    // Goes through the enum's members, so a skill type added there gets a level without a change
    // here.
    for (const CharacterSkillTypeEnum skill : CharacterSkillTypeEnum::Members())
        skillLevels[skill] = isMaxLevel ? CharacterHelper::GetMaxSkillLevel(skill) : MIN_CHARACTER_PROGRESSION_VALUE;
    std::optional<SkillTable> skills = TryCreateCharacterSkillProgression(characterId, quality, skillLevels);
    if (!skills) {
        LogError("TryCreatePreviewCharacterModel: Can't create skill progression");
        return std::nullopt;
    }
    // A character may have several elements; the preview uses the first, or the empty value when
    // there are none.
    const ElementTypeEnum element = playable->ElementTypes.empty() ? ElementTypeEnum() : playable->ElementTypes.front();
    return PreviewCharacterModel(characterId, xpRow->CumulativeXPRequired, quality, limitBreak, element,
                                 std::move(gear), std::move(*skills), {}, 0);
}

} // namespace pellinor
