/*
 * Runs one visit to the pact member page, from picking a lender to storing the borrowed character
 * in the preset. Entering builds the views, subscribes and starts a routine that waits for
 * suggestions, merges them with friends by player code, loads the page and previews a first
 * lender. Clicks then edit a clone of the active preset, so the squad manager's own presets stay
 * untouched until a confirm, directly or through a popup, reaches the save. The save changes the
 * manager step by step, rolls back from saved copies on failure and sends the preset. Leaving
 * releases everything that belongs to the visit.
 */
#include "game/squad/states/squad_menu_pact_member_substate.h"

#include "game/cadet/cadet_menu_handler.h"
#include "game/services/analytics/pel_analytics_handler.h"

#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_controller.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/friend_manager.h"
#include "game/social/states/player_profile_states.h"
#include "game/squad/visualizers/squad_pact_member_visualizer.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {
namespace {

// Raised on the squad event module once the page is visible, at the very end of the entering
// routine.
constexpr std::string_view PACT_MEMBER_PANEL_SHOWED = "squad/pact-member-panel-showed";

// A null squad, a missing rental and a rental with an empty id all count as having none, so
// callers may read RentedCharacter->Id once this has returned true.
bool HasRentedCharacter(const SquadInfo* squad) {
    return squad && squad->RentedCharacter && !squad->RentedCharacter->Id.empty();
}

} // namespace

SquadMenuPactMemberSubstate::SquadMenuPactMemberSubstate(const SquadSubstateParam& param)
    : BaseSquadMenuSubstate(param) {}

// Defaulted here and not in the header, where the visualizer classes are only forward declared;
// destroying the owned members needs the full types.
SquadMenuPactMemberSubstate::~SquadMenuPactMemberSubstate() = default;

void SquadMenuPactMemberSubstate::Initialize() {
    BaseSquadMenuSubstate::Initialize();
    // Display is the only state this step moves to; ChangeToDisplay relies on this transition.
    AddTransitionTo(SquadMenuSubstateTypeEnum::Display);
}

// Builds what the visit needs, in an order that matters: managers and views first, then the
// subscriptions that use them, then the routine that waits for those events.
void SquadMenuPactMemberSubstate::OnEnterState() {
    BaseSquadMenuSubstate::OnEnterState();
    isPanelShown = false;
    friendManager = SharedContext::Get<FriendManager>();
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobbyLightManager = &lobby->GetLobbyLightManager();
    if (lobbyLightManager)
        lobbyLightManager->ChangeLight(LobbyLightModeEnum::SquadPactMember);
    pactMemberVisualizer = MakeOwned<SquadPactMemberVisualizer>();
    pactMemberVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    // Must follow the creation of pactMemberVisualizer, which Subscribe dereferences unchecked,
    // and precede the routine, which would otherwise wait for answers that nobody receives.
    Subscribe();
    enterStateRoutine.Restart(EnterStateProcess());
}

// Undoes OnEnterState and clears the visit's state, so that the next entry starts from the
// defaults. It also runs after an early exit, when the page may never have been loaded or shown.
void SquadMenuPactMemberSubstate::OnExitState() {
    // Stopped first, because the routine uses the visualizers and the squad copies that are
    // released below.
    enterStateRoutine.Stop();
    // Needs friendManager and pactMemberVisualizer still set, so it comes before both are cleared.
    Unsubscribe();
    HideCadetMenu();
    HidePlayerProfileMenu();
    SquadEventModule = nullptr;
    friendManager = nullptr;
    // Pairs with the ChangeLight call made on entering; lobbyLightManager is cleared only after
    // the light has been put back.
    if (lobbyLightManager)
        lobbyLightManager->ChangeToPreviousLight();
    lobbyLightManager = nullptr;
    if (pactMemberVisualizer) {
        pactMemberVisualizer->HidePanel();
        pactMemberVisualizer->Depopulate();
        // The exchange empties the member before Dispose runs, so anything called during disposal
        // finds null and not a half-disposed view.
        std::exchange(pactMemberVisualizer, nullptr)->Dispose();
    }
    if (loadingVisualizer) {
        loadingVisualizer->DisableLoadingCircleScreen();
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    }
    friendModelLookup.reset();
    originalSquadInfo = nullptr;
    currentSquadInfo = nullptr;
    friendSuggestionModels.reset();
    currentSortType = DEFAULT_CHARACTER_SORT_TYPE;
    currentIsSortAscending = DEFAULT_CHARACTER_IS_SORT_ASCENDING;
    currentRentalPlayerCode.clear();
    isGetSuggestionCompleted = isSquadCharacterLoaded = isPanelShown = false;
    BaseSquadMenuSubstate::OnExitState();
}

// Each event added here needs its counterpart in Unsubscribe. The friend manager and the scene may
// be absent, but the page's visualizer must exist.
void SquadMenuPactMemberSubstate::Subscribe() {
    if (friendManager)
        friendManager->EventGetPactMemberSuggestionCompleted.Add(
            this, &SquadMenuPactMemberSubstate::OnGetPactMemberSuggestionCompleted);
    if (squadSceneVisualizer)
        squadSceneVisualizer->EventCharacterIsLoaded.Add(this, &SquadMenuPactMemberSubstate::OnCharacterIsLoaded);
    SquadPactMemberVisualizer& view = *pactMemberVisualizer;
    view.EventSortTypeDropdownValueChanged.Add(this, &SquadMenuPactMemberSubstate::OnSortTypeDropdownValueChanged);
    view.EventSortAscendingButtonClicked.Add(this, &SquadMenuPactMemberSubstate::OnSortAscendingButtonClicked);
    view.EventNodeButtonClicked.Add(this, &SquadMenuPactMemberSubstate::OnNodeButtonClicked);
    view.EventNodeInfoButtonClicked.Add(this, &SquadMenuPactMemberSubstate::OnNodeInfoButtonClicked);
    view.EventCharacterDetailClicked.Add(this, &SquadMenuPactMemberSubstate::OnCharacterDetailClicked);
    view.EventConfirmButtonClicked.Add(this, &SquadMenuPactMemberSubstate::OnConfirmButtonClicked);
    view.EventCloseButtonClicked.Add(this, &SquadMenuPactMemberSubstate::OnCloseButtonClicked);
}

void SquadMenuPactMemberSubstate::Unsubscribe() {
    if (friendManager)
        friendManager->EventGetPactMemberSuggestionCompleted.Remove(this);
    if (squadSceneVisualizer)
        squadSceneVisualizer->EventCharacterIsLoaded.Remove(this);
    if (!pactMemberVisualizer)
        return;
    SquadPactMemberVisualizer& view = *pactMemberVisualizer;
    // The page's events have different signatures, so they are handled through their common base.
    // An event newly added in Subscribe has to be added to this list too, or its handler would
    // stay registered.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &view.EventSortTypeDropdownValueChanged, &view.EventSortAscendingButtonClicked,
             &view.EventNodeButtonClicked, &view.EventNodeInfoButtonClicked, &view.EventCharacterDetailClicked,
             &view.EventConfirmButtonClicked, &view.EventCloseButtonClicked})
        event->Remove(this);
}

// Common way out for cancel, failure and success. The loading circle is switched off here because
// the entering routine can leave while it is still showing.
void SquadMenuPactMemberSubstate::ChangeToDisplay() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    SetState(SquadMenuSubstateTypeEnum::Display->TypeIndex);
}

// Prepares the page behind the loading circle. Each failure goes back to the display step and
// returns at once, so nothing below runs without a preset, a lender or a loaded panel.
Routine SquadMenuPactMemberSubstate::EnterStateProcess() {
    loadingVisualizer->EnableLoadingCircleScreen();
    originalSquadInfo = squadManager ? squadManager->TryGetActiveSquadInfo(squadType) : nullptr;
    if (!originalSquadInfo || !friendManager) {
        ChangeToDisplay();
        co_return;
    }
    // Lenders are tried out on this clone, so discarding needs no restore: the manager's preset
    // has not changed.
    currentSquadInfo = originalSquadInfo->Clone();
    // Cleared before the request. If the answer came within the call itself, clearing afterwards
    // would erase it and the wait would never end.
    isGetSuggestionCompleted = false;
    friendManager->GetPactMemberSuggestion();
    co_await WaitUntil([this] { return isGetSuggestionCompleted; });

    GenerateFriendModelLookup();
    // The lookup has a value here even with no lenders, since GenerateFriendModelLookup creates
    // the map first.
    if (friendModelLookup->empty()) {
        Log("No friend available, change to squad display state.");
        ChangeToDisplay();
        co_return;
    }
    co_await pactMemberVisualizer->LoadUISquadPactMember(friendModelLookup->Values());
    // The load reports no result of its own here; a missing panel is how its failure shows.
    if (!pactMemberVisualizer->Panel()) {
        MethodLog().Error("The pact member page could not be loaded.");
        ChangeToDisplay();
        co_return;
    }

    currentSortType = DEFAULT_CHARACTER_SORT_TYPE;
    currentIsSortAscending = DEFAULT_CHARACTER_IS_SORT_ASCENDING;
    // Populate returns the player code of the lender it starts with, which becomes the current
    // choice and is placed in the clone just below.
    currentRentalPlayerCode =
        pactMemberVisualizer->Populate(friendModelLookup->Values(), currentSortType, currentIsSortAscending);
    if (!TryAddRentalCharacterToSquad(currentRentalPlayerCode, *currentSquadInfo, true)) {
        ChangeToDisplay();
        co_return;
    }
    // Reset before the scene is asked to load, for the same reason as the suggestion flag. Without
    // a scene the wait is skipped, as nothing would raise the loaded event.
    isSquadCharacterLoaded = false;
    if (squadSceneVisualizer) {
        squadSceneVisualizer->SetCameraCurrentCharacterIndex(SquadManager::PACT_MEMBER_CHARACTER_INDEX);
        squadSceneVisualizer->SetSquadCharacters(currentSquadInfo, false);
        co_await WaitUntil([this] { return isSquadCharacterLoaded; });
    }

    loadingVisualizer->DisableLoadingCircleScreen();
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetCameraOnCharacter(true);
    // The panel appears only after the characters have loaded and the circle is gone. The module
    // event follows last, so its listeners can count on a visible panel.
    pactMemberVisualizer->ShowPanel();
    isPanelShown = true;
    SquadEventModule = FindSquadEventModule();
    if (SquadEventModule)
        SquadEventModule->RaiseEvent(PACT_MEMBER_PANEL_SHOWED);
}

// Merges friends and suggested players into one map keyed by player code. If code A is in both
// lists, the friend's model is the one kept and the suggestion is ignored. Null models are
// skipped.
void SquadMenuPactMemberSubstate::GenerateFriendModelLookup() {
    // Replaces whatever map was there with an empty one, so the optional holds a value even if
    // both sources give nothing.
    friendModelLookup.emplace();
    // Friends come first; a player code that is already there keeps its first entry.
    if (const std::optional<std::vector<Shared<FriendModel>>> friends =
            friendManager ? friendManager->GetFriendList() : std::nullopt)
        for (const Shared<FriendModel>& model : *friends)
            if (model)
                friendModelLookup->TryAdd(model->Code, model);
    if (friendSuggestionModels)
        for (const Shared<FriendSuggestionModel>& model : *friendSuggestionModels)
            if (model)
                friendModelLookup->TryAdd(model->Code, model);
}

// Marks the request as finished even when it failed. The waiting routine then goes on, and the
// page can still open with friends alone.
void SquadMenuPactMemberSubstate::OnGetPactMemberSuggestionCompleted(
    bool isSuccess, const std::vector<Shared<FriendSuggestionModel>>& list) {
    if (!isSuccess)
        MethodLog().Error("Fail to get rental character suggestion from backend.");
    friendSuggestionModels = list;
    isGetSuggestionCompleted = true;
}

// Serves two cases: it releases the entering routine's wait, and it turns the camera to the
// character again after a later change of lender reloads the squad.
void SquadMenuPactMemberSubstate::OnCharacterIsLoaded() {
    isSquadCharacterLoaded = true;
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetCameraOnCharacter(true);
}

// Looks up the lender and hands the lent character to the squad manager, which writes it into the
// given squadInfo. An unknown code, a null model or a lender without a lent character gives false.
// The flag is passed on unchanged: true while lenders are tried out, false when saving.
bool SquadMenuPactMemberSubstate::TryAddRentalCharacterToSquad(const std::string& playerCode, SquadInfo& squadInfo,
                                                               bool isIgnoreAmongSquadValidation) {
    const Shared<BaseFriendModel>* found = friendModelLookup ? friendModelLookup->TryGet(playerCode) : nullptr;
    if (!found || !*found || !(*found)->RentalCharacter) {
        MethodLog().Error("Fail to find rental character from friend with player code <{}>.", playerCode);
        return false;
    }
    const BaseFriendModel& model = **found;
    if (!squadManager || !squadManager->TryAddRentalCharacterToSquad(squadInfo, model.Code, model.RentalCharacter.Get(),
                                                                     isIgnoreAmongSquadValidation)) {
        MethodLog().Error("Fail to add rental character with id <{}> to squad.", model.RentalCharacter->Id);
        return false;
    }
    return true;
}

// Tries another lender on the clone. If that is refused, the method returns before touching the
// code, the highlight or the scene, so the earlier choice stays selected.
void SquadMenuPactMemberSubstate::OnNodeButtonClicked(std::string playerCode) {
    if (!currentSquadInfo || !TryAddRentalCharacterToSquad(playerCode, *currentSquadInfo, true))
        return;
    // The save looks the lender up again by this code, so it must name the last lender that was
    // accepted.
    currentRentalPlayerCode = playerCode;
    pactMemberVisualizer->PopulateSelectionUpdate(playerCode);
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetSquadCharacters(currentSquadInfo, false);
}

void SquadMenuPactMemberSubstate::OnSortTypeDropdownValueChanged(int dropdownIndex) {
    // The index is cast directly, so the dropdown entry at index n has to stand for the enum value
    // n. Reordering either side alone would sort by the wrong key.
    currentSortType = static_cast<CharacterSortTypeEnum>(dropdownIndex);
    // The current lender's code goes along so the selection can be kept while the list is
    // reordered.
    pactMemberVisualizer->PopulateSortingUpdate(currentSortType, currentIsSortAscending, currentRentalPlayerCode);
}

void SquadMenuPactMemberSubstate::OnSortAscendingButtonClicked() {
    currentIsSortAscending = !currentIsSortAscending;
    pactMemberVisualizer->PopulateSortingUpdate(currentSortType, currentIsSortAscending, currentRentalPlayerCode);
}

void SquadMenuPactMemberSubstate::OnNodeInfoButtonClicked(std::string playerCode) {
    const Ref<PlayerProfileMenuHandler> profile =
        squadMenuHandler ? squadMenuHandler->GetPlayerProfileMenuHandler() : nullptr;
    // The shown flag blocks a second open, which would register the hide handler twice.
    if (!profile || playerCode.empty() || isPlayerProfileShown)
        return;
    if (pactMemberVisualizer)
        pactMemberVisualizer->HidePanel();
    profile->ShowPlayerProfile(playerCode, true);
    profile->EventHidePlayerProfileMenu.Add(this, &SquadMenuPactMemberSubstate::OnHidePlayerProfileMenu);
    isPlayerProfileShown = true;
}

// Runs when the profile is closed from its own side: reports the squad screen as visited again,
// brings the panel back, then drops the subscription through HidePlayerProfileMenu.
void SquadMenuPactMemberSubstate::OnHidePlayerProfileMenu() {
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        analytics->SendGenericScreenVisit(SquadMenuHandler::ANALYTIC_SCREEN_NAME);
    if (pactMemberVisualizer)
        pactMemberVisualizer->ShowPanel();
    HidePlayerProfileMenu();
}

void SquadMenuPactMemberSubstate::HidePlayerProfileMenu() {
    const Ref<PlayerProfileMenuHandler> profile =
        squadMenuHandler ? squadMenuHandler->GetPlayerProfileMenuHandler() : nullptr;
    // The exchange comes first in the condition, so the flag is cleared even if the handler is
    // gone. With no profile open the method does nothing, which lets OnExitState call it
    // unconditionally.
    if (!std::exchange(isPlayerProfileShown, false) || !profile)
        return;
    // Removed before Hide, so a hide event raised by that call cannot lead back into
    // OnHidePlayerProfileMenu.
    profile->EventHidePlayerProfileMenu.Remove(this);
    profile->Hide();
}

// Previews the character of the currently chosen lender, taken from the lookup and not from the
// edited preset. The panel is hidden meanwhile and returns in OnHideCadetMenu.
void SquadMenuPactMemberSubstate::OnCharacterDetailClicked() {
    const Shared<BaseFriendModel>* found =
        friendModelLookup ? friendModelLookup->TryGet(currentRentalPlayerCode) : nullptr;
    if (!found || !*found || !(*found)->RentalCharacter) {
        MethodLog().Error("Fail to get rental character from friend with player code <{}>.", currentRentalPlayerCode);
        return;
    }
    const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr;
    if (!cadetMenu)
        return;
    if (pactMemberVisualizer)
        pactMemberVisualizer->HidePanel();
    cadetMenu->ShowPreviewCadet(PreviewCharacterModel::FromRentalCharacter((*found)->RentalCharacter));
    cadetMenu->EventHideCadetMenu.Add(this, &SquadMenuPactMemberSubstate::OnHideCadetMenu);
    isCadetMenuShown = true;
}

void SquadMenuPactMemberSubstate::OnHideCadetMenu() {
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        analytics->SendGenericScreenVisit(SquadMenuHandler::ANALYTIC_SCREEN_NAME);
    if (pactMemberVisualizer)
        pactMemberVisualizer->ShowPanel();
    HideCadetMenu();
}

void SquadMenuPactMemberSubstate::HideCadetMenu() {
    const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr;
    // Works like HidePlayerProfileMenu: the flag is cleared in any case, and the handler is
    // removed before the menu is hidden.
    if (!std::exchange(isCadetMenuShown, false) || !cadetMenu)
        return;
    cadetMenu->EventHideCadetMenu.Remove(this);
    cadetMenu->Hide();
}

// Asks for confirmation when a preset other than squadIndex already has a pact member. While
// editing preset 2, a rental in preset 0 brings up the popup, but one in preset 2 does not, as it
// is simply replaced. True means a popup is open and the caller must wait for its answer.
bool SquadMenuPactMemberSubstate::ShowPopupPactMemberAlreadyExist(int squadIndex) {
    const Shared<SquadTypeInfo> typeInfo = squadManager ? squadManager->TryGetSquadTypeInfo(squadType) : nullptr;
    if (!typeInfo) {
        MethodLog().Error("Fail to get squad type info of squad type <{}>.", squadType.Value());
        return false;
    }
    const bool hasOther = std::ranges::any_of(typeInfo->Squads, [squadIndex](const Shared<SquadInfo>& squad) {
        return squad && squad->SquadIndex != squadIndex && HasRentedCharacter(squad.Get());
    });
    if (!hasOther)
        return false;
    currentConfirmPopupType = ConfirmPopupType::PactMemberAlreadyExist;
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm, {.descriptionKey = LocalizationKeys::Squad::PACT_MEMBER_ALREADY_EXIST_POPUP_TEXT,
                                 .titleKey = LocalizationKeys::Squad::PACT_MEMBER_ALREADY_EXIST_POPUP_TITLE});
    return true;
}

// Asks for confirmation when the borrowed character's id is already used in the presets of this
// type. Like the check above, it returns true only if it has opened a popup.
bool SquadMenuPactMemberSubstate::ShowPopupCharacterAlreadyExist() {
    const Shared<SquadTypeInfo> typeInfo = squadManager ? squadManager->TryGetSquadTypeInfo(squadType) : nullptr;
    if (!typeInfo) {
        MethodLog().Error("Fail to get squad type info of squad type <{}>.", squadType.Value());
        return false;
    }
    if (!HasRentedCharacter(currentSquadInfo.Get()) || !originalSquadInfo)
        return false;
    const std::string& id = currentSquadInfo->RentedCharacter->Id;
    const auto holds = [&id](const SquadInfo& squad) { return Contains(squad.Characters, id); };
    // An id found in the original preset does not count if it is that preset's own rental. With
    // "c7" already borrowed there, borrowing "c7" from another lender raises no question; with
    // "c7" as the player's own character, it does.
    const bool ownInOriginal = holds(*originalSquadInfo) && !(HasRentedCharacter(originalSquadInfo.Get()) &&
                                                              originalSquadInfo->RentedCharacter->Id == id);
    const bool inOther = std::ranges::any_of(typeInfo->Squads, [&](const Shared<SquadInfo>& squad) {
        return squad && squad->SquadIndex != originalSquadInfo->SquadIndex && holds(*squad);
    });
    if (!ownInOriginal && !inOther)
        return false;
    currentConfirmPopupType = ConfirmPopupType::CharacterAlreadyExist;
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm, {.descriptionKey = LocalizationKeys::Squad::CHARACTER_ALREADY_EXIST_POPUP_TEXT,
                                 .titleKey = LocalizationKeys::Squad::CHARACTER_ALREADY_EXIST_POPUP_TITLE});
    return true;
}

void SquadMenuPactMemberSubstate::OnConfirmButtonClicked() {
    // The checks short-circuit, so at most one popup opens. Confirming either one leads straight
    // to the save, without running the other check.
    if (!currentSquadInfo || ShowPopupPactMemberAlreadyExist(currentSquadInfo->SquadIndex) ||
        ShowPopupCharacterAlreadyExist())
        return;
    SaveSquadAndChangeToDisplayState();
}

void SquadMenuPactMemberSubstate::OnCloseButtonClicked() {
    // With nothing borrowed in the clone there is nothing to lose, so the page closes without
    // asking.
    if (!HasRentedCharacter(currentSquadInfo.Get())) {
        ChangeToDisplay();
        return;
    }
    currentConfirmPopupType = ConfirmPopupType::PactMemberDiscardChange;
    confirmPopupVisualizer->ShowConfirmPopup(PopupTypeEnum::Confirm,
                                             {.descriptionKey = LocalizationKeys::Squad::PACT_MEMBER_DISCARD_POPUP_TEXT,
                                              .titleKey = LocalizationKeys::Squad::PACT_MEMBER_DISCARD_POPUP_TITLE});
}

void SquadMenuPactMemberSubstate::OnConfirmPopupConfirmButtonClicked() {
    // The type is taken and reset in one step, so one popup's answer cannot be applied twice. None
    // falls to the default branch and is only logged.
    const ConfirmPopupType type = std::exchange(currentConfirmPopupType, ConfirmPopupType::None);
    switch (type) {
    case ConfirmPopupType::CharacterAlreadyExist:
    case ConfirmPopupType::PactMemberAlreadyExist: SaveSquadAndChangeToDisplayState(); break;
    case ConfirmPopupType::PactMemberDiscardChange: ChangeToDisplay(); break;
    default: MethodLog().Error("Popup type <{}> is not supported.", static_cast<int>(type)); break;
    }
}

// Puts the saved presets back before the state changes, so the display step does not start from a
// half-finished edit.
void SquadMenuPactMemberSubstate::Rollback(const std::vector<Shared<SquadInfo>>& saved) {
    RestoreSquadInfos(saved);
    ChangeToDisplay();
}

// Applies the choice to the squad manager in steps: take the character out of this squad type,
// take out another preset's pact member, add the rental to a clone, store it and send it. A
// failure in any step before sending restores all presets through Rollback.
void SquadMenuPactMemberSubstate::SaveSquadAndChangeToDisplayState() {
    if (!squadManager || !currentSquadInfo || !originalSquadInfo)
        return;
    // Taken before the first change, because both Rollback and the answer's failure branch restore
    // from it.
    const std::vector<Shared<SquadInfo>> saved = GetSquadInfos();
    if (HasRentedCharacter(currentSquadInfo.Get()) &&
        !squadManager->TryRemoveCharacterFromSquadType(squadType, currentSquadInfo->RentedCharacter->Id)) {
        MethodLog().Error("Fail to remove existing character from the squad of type <{}>.", squadType.Value());
        Rollback(saved);
        return;
    }
    const auto otherPact = std::ranges::find_if(saved, [this](const Shared<SquadInfo>& squad) {
        return squad && squad->SquadIndex != originalSquadInfo->SquadIndex && HasRentedCharacter(squad.Get());
    });
    if (otherPact != saved.end() &&
        !squadManager->TryRemoveCharacterFromSquad(squadType, (*otherPact)->SquadIndex,
                                                   SquadManager::PACT_MEMBER_CHARACTER_INDEX)) {
        MethodLog().Error("Fail to remove existing pact member character from the squad of type <{}>.",
                          squadType.Value());
        Rollback(saved);
        return;
    }
    const auto savedCurrent = std::ranges::find_if(saved, [this](const Shared<SquadInfo>& squad) {
        return squad && squad->SquadIndex == currentSquadInfo->SquadIndex;
    });
    const Shared<SquadInfo> clone = savedCurrent != saved.end() ? (*savedCurrent)->Clone() : currentSquadInfo->Clone();
    if (!TryAddRentalCharacterToSquad(currentRentalPlayerCode, *clone, false)) {
        MethodLog().Error("Fail to add rental character from player with cod <{}> to squad.", currentRentalPlayerCode);
        Rollback(saved);
        return;
    }
    // Stored locally before sending, since the request below names the preset only by type and
    // index and is not given its contents.
    if (!squadManager->TrySaveSquad(squadType, clone->SquadIndex, clone.Get())) {
        MethodLog().Error("Fail to save current squad.");
        Rollback(saved);
        return;
    }
    // The answer may come after this step has gone: it restores through the squad manager from its own copies,
    // and changes the step only while this one is still current.
    const Ref<SquadMenuPactMemberSubstate> self = this;
    const Ref<SquadManager> manager = squadManager;
    const SquadTypeEnum type = squadType;
    squadManager->UpdateSquadPreset(squadType, clone->SquadIndex,
                                    Bind(squadManager.Get(), [self, manager, type, saved](bool isSuccess) {
                                        // A refused request restores each saved preset first.
                                        // Success and failure then both lead to the display step.
                                        if (!isSuccess)
                                            for (const Shared<SquadInfo>& copy : saved)
                                                if (copy)
                                                    manager->TrySaveSquad(type, copy->SquadIndex, copy.Get());
                                        // The self check covers a step that no longer exists, and
                                        // IsStateActive one that exists but has been left;
                                        // changing state in the latter case would pull the player
                                        // out of another step.
                                        if (self && self->IsStateActive())
                                            self->ChangeToDisplay();
                                    }));
}

} // namespace pellinor
