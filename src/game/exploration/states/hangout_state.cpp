/*
 * Runs the menu in which the player picks a partner for a met character, sends the hangout request
 * and sees the bond gained. Entering the state resolves the services, subscribes the handlers and
 * starts a routine that waits for splash art and sounds before it fills the view. The view's
 * events then change the selection, the sorting or the popups, and StartHangout caches the bond
 * before the request goes out. When the met set is updated, the result popup is built by comparing
 * that cached bond with the new one. OnExitState reports the talk and undoes the entry.
 */
#include "game/exploration/states/hangout_state.h"

#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/backend/enums/stat_enums.h"
#include "game/data/character/bond_xp_helper.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/dialog_data.h"
#include "game/data/records/progression_data.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/exploration/exploration_controller.h"
#include "game/exploration/hangout_manager.h"
#include "game/exploration/input/exploration_input_handler.h"
#include "game/exploration/states/exploration_state.h"
#include "game/exploration/visualizers/hangout_visualizer.h"
#include "game/exploration/widgets/ui_hangout_popups.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

namespace {
constexpr const char* BOND_MENU_SOUND = SoundConfigKeys::UISFX::Interaction::BOND_MENU_SFX_SOUND_ID;
constexpr const char* BOND_ACTIVATED_SOUND = SoundConfigKeys::UISFX::Interaction::BOND_ACTIVATED_SFX_SOUND_ID;
constexpr const char* BOND_LEVEL_UP_SOUND = SoundConfigKeys::UISFX::Interaction::BOND_LEVEL_UP_SFX_SOUND_ID;
} // namespace

// The event service manager is taken from the controller here, so a null controller leaves it null
// and OnEnterState then finds no event module.
BaseHangoutState::BaseHangoutState(const HangoutStateParam& param)
    : BaseStateWithParent<ExplorationState>(param.EventHandler), hangoutStateController(param.HangoutStateController),
      gameController(param.GameController), hangoutVisualizer(param.HangoutVisualizer),
      gameEventServiceManager(param.GameController ? param.GameController->GetGameEventServiceManager().Get()
                                                   : nullptr) {}

void BaseHangoutState::OnEnterState() {
    BaseStateWithParent::OnEnterState();
    // The module is looked up on each entry because OnExitState drops the pointer.
    if (gameEventServiceManager)
        hangoutEventServiceModule = gameEventServiceManager->TryGetEventServiceModule(HANGOUT_EVENT_MODULE_ID);
    // A missing module is logged and not fatal: Subscribe, Unsubscribe and the populated event
    // each test the pointer, so the menu works without the module's events.
    if (!hangoutEventServiceModule)
        LogError("BaseHangoutState: Can't get service event module with id hangout/module");
}

void BaseHangoutState::OnExitState() {
    hangoutEventServiceModule = nullptr;
    BaseStateWithParent::OnExitState();
}

// After this the state can't be entered again, since HangoutState::OnEnterState uses the
// visualizer and the controller without a null test.
void BaseHangoutState::Dispose() {
    BaseStateWithParent::Dispose();
    hangoutStateController = nullptr;
    gameController = nullptr;
    hangoutVisualizer = nullptr;
    gameEventServiceManager = nullptr;
}

void BaseHangoutState::LogEnterState() {
    Log("BaseHangoutState: Entered " + Name() + " state");
}

void BaseHangoutState::LogExitState() {
    Log("BaseHangoutState: Exit " + Name() + " state");
}

HangoutState::HangoutState(const HangoutStateParam& param) : BaseHangoutState(param) {
    UI_SFX_HASHSET = {BOND_MENU_SOUND, BOND_ACTIVATED_SOUND, BOND_LEVEL_UP_SOUND};
}

// Defaulted here and not in the header, where LoadingVisualizer is only forward declared;
// destroying the owned member needs its full type.
HangoutState::~HangoutState() = default;

void HangoutState::OnEnterState() {
    // The base has to run first, because it sets the event module that Subscribe adds a listener
    // to.
    BaseHangoutState::OnEnterState();
    hangoutVisualizer->HideHangoutBalloon();
    // These pointers are resolved again on each entry and set to null on exit, so handlers and
    // helpers may use them only while the state is active.
    explorationInputHandler = SharedContext::Get<ExplorationInputHandler>();
    explorationController = SharedContext::Get<ExplorationController>();
    optionSettingController = gameController->GetOptionSettingController().Get();
    gameDataManager = gameController->GetGameDataManager();
    userDataManager = gameController->GetUserDataManager();
    hangoutManager = gameController->GetHangoutManager().Get();
    gameDataSoundManager = gameController->GetGameDataSoundManager().Get();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Exploration input stays off for as long as the menu is open; OnExitState turns it on again.
    if (explorationInputHandler)
        explorationInputHandler->DeactivateInput();
    if (explorationController)
        explorationController->OnHangoutOpened();
    // Subscribing comes before the routine starts, so view events raised while the UI is being
    // filled already reach their handlers.
    Subscribe();
    populateUIRoutine.Restart(PopulateUI());
}

void HangoutState::Subscribe() {
    // This event leads to the result popup. Without an exploration controller there is neither a
    // met character nor a request, and the subscription is left out.
    if (explorationController)
        subscriptions.Add(explorationController->EventAlreadyHangoutCharacterUpdated, this,
                          &HangoutState::OnAlreadyHangoutCharacterUpdated);
    HangoutVisualizer& view = *hangoutVisualizer;
    subscriptions.Add(view.EventSelectedHangoutCharacterChanged, this,
                      &HangoutState::OnSelectedHangoutCharacterChanged);
    subscriptions.Add(view.EventStartHangoutButtonClicked, this, &HangoutState::OnStartHangoutButtonClicked);
    subscriptions.Add(view.EventCancelHangoutButtonClicked, this, &HangoutState::OnCancelHangoutButtonClicked);
    subscriptions.Add(view.EventCharacterSelectionButtonClicked, this,
                      &HangoutState::OnCharacterSelectionButtonClicked);
    subscriptions.Add(view.EventConfirmCharacterButtonClicked, this, &HangoutState::OnConfirmCharacterButtonClicked);
    subscriptions.Add(view.EventSortDropDownValueChanged, this, &HangoutState::OnSortDropDownValueChanged);
    subscriptions.Add(view.EventSortDirectionButtonClicked, this, &HangoutState::OnSortDirectionButtonClicked);
    subscriptions.Add(view.EventPopupDisableToggleValueChanged, this, &HangoutState::OnPopupDisableToggleValueChanged);
    subscriptions.Add(view.EventPopupConfirmButtonClicked, this, &HangoutState::OnPopupConfirmButtonClicked);
    subscriptions.Add(view.EventPopupCancelButtonClicked, this, &HangoutState::OnPopupCancelButtonClicked);
    subscriptions.Add(view.EventResultPopupCompleted, this, &HangoutState::OnResultPopupCompleted);
    subscriptions.Add(view.EventResultLevelUpShown, this, &HangoutState::OnResultLevelUpShown);
    if (hangoutManager)
        subscriptions.Add(hangoutManager->EventHangoutCompleted, this, &HangoutState::OnHangoutCompleted);
    // Lets a module event toggle the candidate list the same way the view's own button does. This
    // listener is not held in subscriptions, so Unsubscribe has to remove it by its key.
    if (hangoutEventServiceModule)
        hangoutEventServiceModule->AddListener(GameEventKeys::Hangout::CHARACTER_SELECTION_BUTTON_CLICKED, this,
                                               &HangoutState::OnModuleCharacterSelectionButtonClicked);
}

void HangoutState::Unsubscribe() {
    subscriptions.Clear();
    // The module may have been disposed before this state exits, so that is checked before the
    // listener is removed.
    if (hangoutEventServiceModule && !hangoutEventServiceModule->IsDisposed())
        hangoutEventServiceModule->RemoveListener(GameEventKeys::Hangout::CHARACTER_SELECTION_BUTTON_CLICKED, this);
}

// Only asks the parent to close the panel; the cleanup itself is in OnExitState. Does nothing when
// there is no parent.
void HangoutState::Close() {
    if (const Ref<ExplorationState> parent = ParentState())
        parent->CloseHangoutCharacterSelectionPanel();
}

// Reads who was met and who the player walks as, waits for the assets, then fills the view in a
// fixed order. It runs as a routine so that the wait doesn't block, and OnExitState stops it if
// the menu closes first.
Routine HangoutState::PopulateUI() {
    const Ref<ExplorationCharacterController> met =
        explorationController ? explorationController->NearestAvailableHangoutCharacter() : nullptr;
    const Ref<ExplorationCharacterController> walker =
        explorationController ? explorationController->PlayerCharacter() : nullptr;
    hangoutCharacterId = met ? met->CharacterId() : "";
    explorationCharacterId = walker ? walker->CharacterId() : "";
    // Both ids are needed: one is the met character whose bonds are listed, the other the default
    // partner. With either missing, the menu closes before it requests art or sounds.
    if (hangoutCharacterId.empty() || explorationCharacterId.empty()) {
        LogError(fmt::format("{}| {}: exploration character Id and hangout character Id can't be null or empty",
                             ClassName(), "PopulateUI"));
        Close();
        co_return;
    }
    // The flags are shared between this routine and the callbacks, so a callback can still write
    // to its flag after the routine has been stopped.
    const Shared<bool> isSpawned = MakeShared<bool>(false);
    // Starts as true when there is no sound manager, because no load callback would come and the
    // wait below would never end.
    const Shared<bool> isSoundLoaded = MakeShared<bool>(gameDataSoundManager == nullptr);
    hangoutVisualizer->SpawnHangoutTargetSplashArt(hangoutCharacterId, Bind(this, [isSpawned] { *isSpawned = true; }));
    // The id of the load is kept so that OnExitState can unload the same set.
    if (gameDataSoundManager)
        soundLoadId =
            gameDataSoundManager->LoadSoundId(UI_SFX_HASHSET, Bind(this, [isSoundLoaded] { *isSoundLoaded = true; }));
    // Both loads run side by side and may finish in either order. A callback that fires before
    // this line is also seen, since the condition reads the flags and doesn't wait for a signal.
    co_await WaitUntil([isSpawned, isSoundLoaded] { return *isSpawned && *isSoundLoaded; });
    // The order matters: the node list reads the sort types set here, and the partner button reads
    // the selection that the node list makes. The first list build leaves the button alone, so the
    // explicit call fills it once and raises the populated event.
    PopulateSortingArea();
    PopulateHangoutCharacterSelectionNodeList(true);
    PopulateHangoutCharacterSelectionButton(true);
    PopulateHangoutInteractingCharacter();
    // The flag and the view are both set to closed, so that the next click on the selection button
    // opens the list.
    isCharacterSelectionOpen = false;
    hangoutVisualizer->HideCharacterSelectionList();
    hangoutVisualizer->ShowCharacterSelectionPanel();
    PlaySound(BOND_MENU_SOUND);
}

// Silent when there is no sound manager, so callers don't need to check.
void HangoutState::PlaySound(const std::string& soundId) const {
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(soundId, true, false, false);
}

// Resets sorting to bond level, descending, on each opening; a choice made in an earlier visit
// isn't kept.
void HangoutState::PopulateSortingArea() {
    currentSortingTypeIndex = 0;
    isSortAscending = false;
    // The position in this list is the dropdown index: 0 is bond level and 2 is name. The texts
    // below are built in the same order, so reordering the types moves the options with them.
    characterSelectionSortTypes = {HangoutCharacterSortingTypeEnum::BondLevel,
                                   HangoutCharacterSortingTypeEnum::BondType, HangoutCharacterSortingTypeEnum::Name,
                                   HangoutCharacterSortingTypeEnum::Element, HangoutCharacterSortingTypeEnum::Role};
    std::vector<std::string> texts;
    for (const HangoutCharacterSortingTypeEnum type : characterSelectionSortTypes)
        texts.emplace_back(type->OptionTextKey);
    hangoutVisualizer->PopulateSorting(texts, currentSortingTypeIndex, isSortAscending);
}

// Logs a missing pair and returns nothing, so callers can skip the pair without logging again. An
// XP of zero is a valid result and differs from a missing one.
std::optional<float> HangoutState::TryGetBondXP(const std::string& metCharacterId, const std::string& partnerId) const {
    const std::optional<float> xp =
        userDataManager->UserData().GetPlayerCharacter().TryGetBondXPByCharacterId(metCharacterId, partnerId);
    if (!xp)
        LogError(fmt::format("{}| {}: fail to get bond XP for hangoutCharacterId[{}] and selectedCharacterId[{}]",
                             ClassName(), "TryGetBondXP", metCharacterId, partnerId));
    return xp;
}

// Every rebuild keeps the player's pick when it is still listed, so that the marked node, the partner button and the
// partner sent agree.
void HangoutState::PopulateHangoutCharacterSelectionNodeList(bool isFirstBuild) {
    // Collects one entry for each owned character that has a data record, a bond XP value and a
    // bond type with the met character. One that lacks any of these is skipped, and the rest are
    // still listed.
    std::vector<HangoutCharacterSelectionNodeInfoModel> infos;
    const Map<int, Shared<BondXPData>>& levels = gameDataManager->GetBondXPData();
    for (const auto& [id, owned] : userDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
        // The met character may also be owned, but it can't be its own partner.
        if (id == hangoutCharacterId)
            continue;
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        if (!data) {
            LogError(fmt::format("{}| {}: fail to get character data for character Id {}", ClassName(),
                                 "PopulateHangoutCharacterSelectionNodeList", id));
            continue;
        }
        const std::optional<float> xp = TryGetBondXP(hangoutCharacterId, id);
        if (!xp)
            continue;
        const GameDataManager::BondLevelProgress level = gameDataManager->GetBondLevelByXP(*xp);
        // The requirement comes from the row after the current level. A pair at level 3 reads row
        // 4; if there is no such row, the pointer is null and the entry gets a requirement of 0.
        const Shared<BondXPData>* next = levels.TryGet(level.Level + 1);
        const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(hangoutCharacterId, id);
        if (!bond)
            continue;
        // BondXP here is the pair's total and the next requirement is cumulative, so the two
        // compare directly. The partner button's model uses XP within the current level instead,
        // so values must not be copied between the two.
        infos.push_back({.CharacterId = id,
                         .Role = data->Role,
                         .ElementType = data->ElementTypes.empty() ? ElementTypeEnum{} : data->ElementTypes.front(),
                         .BondLevel = level.Level,
                         .BondXP = *xp,
                         .NextBondLevelXPRequired = next ? float((*next)->CumulativeXPRequired) : 0.0f,
                         .IsMaxLevel = level.IsMaxLevel,
                         .BondType = bond});
    }
    // With no candidates, the view and the current selection are left as they are.
    if (infos.empty())
        return;
    const bool isPickListed =
        std::ranges::any_of(infos, [this](const auto& info) { return info.CharacterId == selectedCharacterId; });
    // The first build picks the character the player walks as, and so does a rebuild whose pick is
    // no longer listed. If that is the met character itself, the first candidate is taken, in the
    // order of the owned characters and not in the sorted order, because only the view receives
    // the sort type.
    if (isFirstBuild || !isPickListed)
        selectedCharacterId =
            explorationCharacterId != hangoutCharacterId ? explorationCharacterId : infos.front().CharacterId;
    hangoutVisualizer->PopulateHangoutCharacterSelectionNodeList(
        infos, characterSelectionSortTypes.at(currentSortingTypeIndex), isSortAscending);
    hangoutVisualizer->SetHangoutCharacterSelectionDefaultNode(selectedCharacterId);
    // A rebuild may have replaced the pick, so the button is refreshed, but without raising the
    // populated event again. On the first build PopulateUI does this itself.
    if (!isFirstBuild)
        PopulateHangoutCharacterSelectionButton(false);
}

// Describes the selected pair as it is now and as it would be after one hangout. Returns nothing
// when the pair has no bond XP or no bond type; both cases are logged.
std::optional<HangoutSelectedCharacterInfoModel> HangoutState::BuildSelectedCharacterInfo() const {
    const std::optional<float> xp = TryGetBondXP(hangoutCharacterId, selectedCharacterId);
    if (!xp)
        return std::nullopt;
    const GameDataManager::BondLevelProgress level = gameDataManager->GetBondLevelByXP(*xp);
    const float hangoutXP = gameDataManager->GetHangoutBondXP();
    const Shared<BondXPData> top = gameDataManager->GetMaxLevelBondXPData();
    // Compares totals. With 50 XP for a hangout and a top level at 500, a pair at 460 reaches 510
    // and counts as reaching the maximum, while one at 440 reaches 490 and doesn't. Without a top
    // record, only the current level decides.
    const bool isReachingMax = level.IsMaxLevel || (top && hangoutXP + *xp >= float(top->CumulativeXPRequired));
    const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(hangoutCharacterId, selectedCharacterId);
    if (!bond) {
        LogError(fmt::format("{}| {}: fail to get bond type for character Id {} & {}", ClassName(),
                             "BuildSelectedCharacterInfo", hangoutCharacterId, selectedCharacterId));
        return std::nullopt;
    }
    // The XP values are measured within the current level. The expected value isn't capped, so it
    // can exceed the level's requirement: 80 XP into a level that needs 100, plus 50 for the
    // hangout, gives 130.
    return HangoutSelectedCharacterInfoModel{.CharacterId = selectedCharacterId,
                                             .BondLevel = level.Level,
                                             .BondXP = level.CurrentLevelXP,
                                             .ExpectedBondXP = hangoutXP + level.CurrentLevelXP,
                                             .NextBondLevelXPRequired = level.NextLevelXPRequired,
                                             .IsMaxLevel = level.IsMaxLevel,
                                             .IsReachingMaxLevel = isReachingMax,
                                             .BondType = bond};
}

// Leaves the button unchanged when nothing is selected or the pair's data is missing. The event
// carries the same model as the button and is raised only on request, which is once per opening,
// from PopulateUI.
void HangoutState::PopulateHangoutCharacterSelectionButton(bool isRaisingEvent) {
    if (selectedCharacterId.empty())
        return;
    const std::optional<HangoutSelectedCharacterInfoModel> info = BuildSelectedCharacterInfo();
    if (!info)
        return;
    hangoutVisualizer->PopulateHangoutCharacterSelectionButton(*info);
    if (isRaisingEvent && hangoutEventServiceModule)
        hangoutEventServiceModule->RaiseEvent(GameEventKeys::Hangout::CHARACTER_SELECTION_POPULATED, *info);
}

void HangoutState::PopulateHangoutInteractingCharacter() {
    const Shared<HangoutCharacterDialogData> dialog =
        gameDataManager->TryGetHangoutCharacterDialogData(hangoutCharacterId);
    if (!dialog)
        return LogError(fmt::format("{}| {}: fail to get hangout dialog for character id {}", ClassName(),
                                    "PopulateHangoutInteractingCharacter", hangoutCharacterId));
    // One of the character's two greeting lines is drawn at random: a draw of 0 takes the first,
    // any other the second. The reference points into the dialog record, which the local pointer
    // keeps alive until the view has been filled.
    const std::string& key =
        Random::Range(0, 2) == 0 ? dialog->FirstDialogLocalizationName : dialog->SecondDialogLocalizationName;
    hangoutVisualizer->PopulateHangoutInteractingCharacter({hangoutCharacterId, key, CharacterStatusEnum::None});
}

// An empty id is ignored, so a valid pick is never replaced by nothing.
void HangoutState::OnSelectedHangoutCharacterChanged(const std::string& characterId) {
    if (characterId.empty())
        return;
    selectedCharacterId = characterId;
    PopulateHangoutCharacterSelectionButton(false);
}

// Also called through the module event, so the flag is the one record of whether the list is open.
// Each path that hides the list has to clear it as well, or the next click would seem to do
// nothing.
void HangoutState::OnCharacterSelectionButtonClicked() {
    isCharacterSelectionOpen = !isCharacterSelectionOpen;
    isCharacterSelectionOpen ? hangoutVisualizer->ShowCharacterSelectionList()
                             : hangoutVisualizer->HideCharacterSelectionList();
}

// The pick was already stored when the node was selected, so confirming only closes the list.
void HangoutState::OnConfirmCharacterButtonClicked() {
    isCharacterSelectionOpen = false;
    hangoutVisualizer->HideCharacterSelectionList();
}

void HangoutState::OnSortDropDownValueChanged(int index) {
    // The index is checked before it is stored because the node list reads the sort type with
    // at(), which throws when out of range. With five types, 0 to 4 are accepted; any other value
    // keeps the current sorting.
    if (index < 0 || index >= Count(characterSelectionSortTypes))
        return LogError(fmt::format("{}: Invalid index {} for sorting types.", "OnSortDropDownValueChanged", index));
    currentSortingTypeIndex = index;
    PopulateHangoutCharacterSelectionNodeList(false);
}

void HangoutState::OnSortDirectionButtonClicked() {
    isSortAscending = !isSortAscending;
    hangoutVisualizer->SetSortDirection(isSortAscending);
    PopulateHangoutCharacterSelectionNodeList(false);
}

// Asks for confirmation first unless the player has turned the popup off. Without the settings
// controller the request is sent at once.
void HangoutState::OnStartHangoutButtonClicked() {
    if (optionSettingController && optionSettingController->IsHangoutConfirmPopupEnable()) {
        hangoutVisualizer->PopulateConfirmPopup(selectedCharacterId, hangoutCharacterId);
        hangoutVisualizer->ShowHangoutConfirmPopup();
        return;
    }
    StartHangout();
}

void HangoutState::OnPopupDisableToggleValueChanged(bool isOn) {
    // The toggle means "don't show again", so the setting is its inverse: switching it on stores
    // false, and the next start skips the popup.
    if (optionSettingController)
        optionSettingController->SetHangoutConfirmPopupEnable(!isOn);
}

void HangoutState::OnPopupConfirmButtonClicked() {
    hangoutVisualizer->HideHangoutConfirmPopup();
    StartHangout();
}

void HangoutState::OnPopupCancelButtonClicked() {
    hangoutVisualizer->HideHangoutConfirmPopup();
}

void HangoutState::OnCancelHangoutButtonClicked() {
    Close();
}

// Sends the request for the selected pair and covers the screen until OnHangoutCompleted or the
// exit removes the loading circle.
void HangoutState::StartHangout() {
    hangoutVisualizer->HideCharacterSelectionPanel();
    // Must come before the request, since the result is measured against the XP and the unlock
    // condition as they were before it.
    CacheBondProgression();
    loadingVisualizer->EnableLoadingCircleScreen();
    // Set before the call, so that a reply arriving during the call is still recognized as
    // belonging to this visit.
    isWaitingForHangoutReply = true;
    if (explorationController)
        explorationController->StartCharacterHangout(selectedCharacterId, hangoutCharacterId);
}

// Stores what CreateHangoutResultPopupModel later compares with: the pair's XP and whether its
// side story condition already holds.
void HangoutState::CacheBondProgression() {
    if (!userDataManager)
        return;
    if (hangoutCharacterId.empty())
        return LogError(fmt::format("{}| {}: can't cache bond progression due to hangout character id is null or empty",
                                    ClassName(), "CacheBondProgression"));
    const std::optional<float> xp = userDataManager->UserData().GetPlayerCharacter().TryGetBondXPByCharacterId(
        hangoutCharacterId, selectedCharacterId);
    // A pair without a record counts as 0 XP. That case also returns before the unlock condition
    // is looked up.
    currentBondXP = xp.value_or(0);
    if (!xp)
        return LogError(fmt::format("{}| {}: can't cache bond progression due to {} don't have bondprogression with {}",
                                    ClassName(), "CacheBondProgression", selectedCharacterId, hangoutCharacterId));
    cachedConditionGroup =
        gameDataManager->TryGetHangoutSideStoryUnlockConditionForCharacterPair(hangoutCharacterId, selectedCharacterId);
    // The condition is evaluated now because the hangout may change its outcome; a story counts as
    // new only if this is false here and the same check passes afterwards.
    if (cachedConditionGroup)
        cachedHasHungout = GameConditionHelper::IsPassGameCondition(cachedConditionGroup);
}

// Ends the wait whatever the outcome. Because the flag is cleared here, the met-set update has to
// arrive before this event for the result to be shown.
void HangoutState::OnHangoutCompleted(const std::optional<Set<std::string>>& alreadyHangoutCharacterIds) {
    loadingVisualizer->DisableLoadingCircleScreen();
    isWaitingForHangoutReply = false;
    // Only a reply that carries the met ids marks the visit as a hangout in the report sent on
    // exit.
    if (alreadyHangoutCharacterIds)
        hangoutAnalyticParams.IsHangout = true;
}

// A met-set update that this menu did not ask for (a daily refetch) shows no result.
void HangoutState::OnAlreadyHangoutCharacterUpdated() {
    if (isWaitingForHangoutReply)
        PopulateAndShowHangoutResult();
}

// Builds the popup from the refreshed player data; the selected partner goes on the left and the
// met character on the right.
void HangoutState::PopulateAndShowHangoutResult() {
    if (selectedCharacterId.empty() || hangoutCharacterId.empty())
        return LogError(fmt::format("PopulateAndShowHangoutResult : missing either or both hangout characters | {}, {}",
                                    selectedCharacterId, hangoutCharacterId));
    const std::optional<UIHangoutResultPopupModel> model =
        CreateHangoutResultPopupModel(selectedCharacterId, hangoutCharacterId);
    // Without a result to show the menu closes as after one, so that the player is never left without a way out.
    if (!model)
        return Close();
    hangoutVisualizer->PopulateAndShowHangoutResultPopup(*model);
    PlaySound(BOND_ACTIVATED_SOUND);
    // The switch comes from the game data and is applied after the popup has been filled, so it
    // overrides a story unlock text that the model may have set.
    if (const Shared<ForceDisableConfigs>& switches = gameDataManager->TryGetForceDisableConfig();
        switches && switches->DisableHangoutText)
        hangoutVisualizer->ForceDisableStoryUnlockText();
}

// Combines the two characters' looks with the bond's change. The starting XP and the unlock state
// come from CacheBondProgression and not from the arguments, so a call before StartHangout counts
// from 0 XP and reports no unlock.
std::optional<UIHangoutResultPopupModel> HangoutState::CreateHangoutResultPopupModel(const std::string& leftId,
                                                                                     const std::string& rightId) const {
    UIHangoutResultPopupModel model;
    // Both sides go through the same steps; the pointer in each pair selects the half of the model
    // to fill. A missing record on either side gives up the whole result.
    for (const auto& [id, slot] :
         {std::pair{leftId, &model.LeftCharacterModel}, std::pair{rightId, &model.RightCharacterModel}}) {
        const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(id);
        if (!data) {
            LogError(fmt::format("{}| {}: gameData doesn't contain playable character data for ID {}", ClassName(),
                                 "CreateHangoutResultPopupModel", id));
            return std::nullopt;
        }
        const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(id);
        if (!asset) {
            LogError(fmt::format("{}| {}: gameData doesn't contain playable character asset data for ID {}",
                                 ClassName(), "CreateHangoutResultPopupModel", id));
            return std::nullopt;
        }
        UIHangoutResultPopupModel::UIHangoutResultCharacterModel character;
        character.CharacterIconAtlasName = asset->CharacterIconAtlas;
        character.CharacterIconSpriteName = asset->CharacterIconName;
        character.CharacterBgIconAtlasName =
            std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityBGAtlas)->AtlasName);
        character.CharacterFrameIconAtlasName =
            std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityAtlas)->AtlasName);
        // Without a rarity the two sprite names stay unset, and the character is still shown.
        if (data->CharacterRarity) {
            character.CharacterBgIconSpriteName = std::string(data->CharacterRarity->BackgroundIconName);
            character.CharacterFrameIconSpriteName = std::string(data->CharacterRarity->CharacterFrameIconName);
        }
        character.CharacterLocalizationNameKey = asset->LocalizedNameKey;
        *slot = character;
    }
    // This total is read after the hangout; currentBondXP holds the one from before.
    const std::optional<float> finalXp =
        userDataManager->UserData().GetPlayerCharacter().TryGetBondXPByCharacterId(leftId, rightId);
    if (!finalXp) {
        LogError(fmt::format("{}| {}: failed to get bond xp for character pair : {}, {}", ClassName(),
                             "CreateHangoutResultPopupModel", leftId, rightId));
        return std::nullopt;
    }
    const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(leftId, rightId);
    // The bonus table is looked up only for a valid bond type, so one null test covers both a
    // missing type and a missing table.
    const Table<BondData, int>* bonuses = bond ? gameDataManager->TryGetBondDataByType(bond) : nullptr;
    if (!bonuses) {
        LogError(fmt::format("{}| {}: failed to get bond type for character pair : {}, {}", ClassName(),
                             "CreateHangoutResultPopupModel", leftId, rightId));
        return std::nullopt;
    }
    // Reports an unlock only on the change from not met to met. If the condition already held
    // before the request, or the pair has none, the popup names no story.
    if (!cachedHasHungout && cachedConditionGroup && GameConditionHelper::IsPassGameCondition(cachedConditionGroup)) {
        const Shared<StoryModeChapterData> chapter =
            gameDataManager->TryGetHangoutSideStoryChapterForCharacterPair(hangoutCharacterId, selectedCharacterId);
        if (!chapter) {
            LogError(fmt::format("{}| {}: failed to get stage data from stage id : {}", ClassName(),
                                 "CreateHangoutResultPopupModel", cachedConditionGroup->ID));
            return std::nullopt;
        }
        model.UnlockedStageNameKey = chapter->LocalizationName;
    }
    const BondXpHelper::Table& requirements = gameDataManager->GetBondXPData();
    // Takes the levels achieved between the cached and the new total, so a hangout that passes two
    // levels can list two bonuses.
    for (const Shared<BondXPData>& level : BondXpHelper::GetLevelsAchieved(currentBondXP, *finalXp, requirements)) {
        const Shared<BondData>* bonus = bonuses->TryGet(level->Level);
        // A level without a bonus row or bonus type adds no stat line; it doesn't end the list.
        if (!bonus || !(*bonus)->LevelBonusType)
            continue;
        model.StatGainTextModels.push_back({LocalizationHelper::GetLocalizedString(
                                                (*bonus)->LevelBonusType->AffectedCharacterStatType->LocalizationKey),
                                            fmt::format("{}", (*bonus)->LevelBonusValue)});
    }
    // A missing color is logged and the model keeps its default, since the result can be shown
    // without it.
    if (const std::optional<Color> color = bond->TryGetXPColor())
        model.BondColor = *color;
    else
        LogError(fmt::format("{}| {}: Unable to find bond color for bond type {}.", ClassName(),
                             "CreateHangoutResultPopupModel", bond.Value()));
    // The popup receives both totals and the full requirement table, which is enough to work out
    // each level between them.
    model.BondInitialXp = currentBondXP;
    model.BondTargetXp = *finalXp;
    model.BondXpRequirements = requirements;
    return model;
}

void HangoutState::OnResultLevelUpShown() {
    PlaySound(BOND_LEVEL_UP_SOUND);
}

void HangoutState::OnResultPopupCompleted() {
    hangoutVisualizer->HideHangoutResultPopup();
    Close();
}

// Reports and records the talk first, then releases the view and the services. The ids, the
// managers and the event module have to stay valid until their last use here, so the order of the
// steps matters.
void HangoutState::OnExitState() {
    hangoutAnalyticParams.CharacterId = hangoutCharacterId;
    hangoutAnalyticParams.UseAutoPath = hangoutVisualizer->IsInteractHangoutCharacterWithAutoNavigate();
    if (hangoutManager && !hangoutCharacterId.empty()) {
        // Read before FinishTalkWithHangoutCharacter is called for the same character, so that the
        // answer describes the state before this talk was finished.
        hangoutAnalyticParams.IsFirstTimeToday =
            hangoutManager->IsFirstTimeTalkWithHangoutCharacter(hangoutCharacterId);
        // Analytics is optional; the talk is finished below whether or not a report was sent.
        if (const Ref<PelAnalyticsHandler>& analytics = gameController->GetPelAnalyticsHandler())
            analytics->SendHeadquarterHangoutTalk(hangoutAnalyticParams.CharacterId, hangoutAnalyticParams.IsHangout,
                                                  hangoutAnalyticParams.IsFirstTimeToday,
                                                  hangoutAnalyticParams.AlreadyHangout,
                                                  hangoutAnalyticParams.UseAutoPath);
        hangoutManager->FinishTalkWithHangoutCharacter(hangoutCharacterId);
    }
    if (explorationController)
        explorationController->SetActiveNavmeshObstacleOfNearestHangoutCharacter(true);
    // Unloads only what PopulateUI asked for. If the menu closed before the load was requested,
    // there is no id and nothing to release.
    if (soundLoadId && gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(*soundLoadId);
    soundLoadId.reset();
    // Must come before the base exit, which drops the event module that the listener is removed
    // from.
    Unsubscribe();
    // Stopped before the pointers are cleared; a routine still waiting for assets would otherwise
    // resume and use null managers.
    populateUIRoutine.Stop();
    hangoutVisualizer->DepopulateHangoutCharacterSelection();
    hangoutVisualizer->DespawnSplashArt();
    // Covers leaving while a request is still pending, when OnHangoutCompleted has not removed the
    // loading circle.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (explorationController)
        explorationController->OnHangoutClosed();
    if (explorationInputHandler)
        explorationInputHandler->ActivateInput();
    explorationController = nullptr;
    optionSettingController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    hangoutManager = nullptr;
    explorationInputHandler = nullptr;
    // The selection and the cached bond belong to one meeting, so they are cleared to keep the
    // next visit from starting with them.
    hangoutCharacterId.clear();
    explorationCharacterId.clear();
    selectedCharacterId.clear();
    cachedConditionGroup = nullptr;
    cachedHasHungout = false;
    currentBondXP = 0;
    hangoutVisualizer->ShowHangoutBalloon();
    // The base runs last, in reverse of the entry order.
    BaseHangoutState::OnExitState();
}

HangoutStateController::HangoutStateController(ExplorationState* parentState, GameController& gameController,
                                               HangoutVisualizer* hangoutVisualizer)
    : StateController(parentState) {
    // The controller passes itself twice, as the state's event handler and as its controller. The
    // state has to be added before InitializeStates is called.
    AddState<HangoutState>(HangoutStateParam{this, this, &gameController, hangoutVisualizer});
    InitializeStates();
}

void HangoutStateController::InitStateMachine() {
    // Starts the machine in its only state. The constructor doesn't do this, so the menu stays
    // closed until this is called.
    StartStateMachine(HangoutStateTypeEnum::Hangout);
}

// Casts the machine's current state, so it is meant for use after InitStateMachine.
Ref<HangoutState> HangoutStateController::GetHangoutState() const {
    return CurrentState().As<HangoutState>();
}

} // namespace pellinor
