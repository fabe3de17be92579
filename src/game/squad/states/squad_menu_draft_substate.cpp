/*
 * Edits the characters of one preset while the draft panel is open, then sends the preset or puts
 * back the copies taken at opening. Entering the state creates the panel and starts loading it;
 * the panel's handlers, the active squad and the copies follow once loading completes. Edits go
 * through squadManager to the squad itself, and a successful one calls SetSquadData, which redraws
 * the list, the cards and the 3D scene. Pact members taken out during the draft are parked in
 * outsideSquadRentedCharacters so that they can be picked again. Leaving to the character screen
 * hides the panel and hands over the header bar until that screen closes.
 */
#include "game/squad/states/squad_menu_draft_substate.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/state/state_controller.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/lobby_light_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/visualizers/squad_draft_visualizer.h"
#include "game/squad/visualizers/squad_scene_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::Squad;

// These are localization keys, not display text; they are copied into std::string where a popup or
// toast takes them.
constexpr std::string_view ARENA_DEFENSE_EMPTY_SQUAD =
    LocalizationKeys::MainMenu::Operation::Arena::Defense::CANNOT_SAVE_EMPTY_SQUAD;
constexpr std::string_view INVALID_SLOT_TITLE = LocalizationKeys::Squad::PACT_MEMBER_INVALID_SLOT_POPUP_TITLE;
constexpr std::string_view INVALID_SLOT_TEXT = LocalizationKeys::Squad::PACT_MEMBER_INVALID_SLOT_POPUP_TEXT;
constexpr std::string_view ALREADY_EXIST_TITLE = LocalizationKeys::Squad::CHARACTER_ALREADY_EXIST_POPUP_TITLE;
constexpr std::string_view ALREADY_EXIST_TEXT = LocalizationKeys::Squad::CHARACTER_ALREADY_EXIST_POPUP_TEXT;

} // namespace

SquadMenuDraftSubstate::SquadMenuDraftSubstate(const SquadSubstateParam& param) : BaseSquadMenuSubstate(param) {}
// Defaulted in this file because the full SquadDraftVisualizer type, which the owned panel needs
// for its destruction, is included here.
SquadMenuDraftSubstate::~SquadMenuDraftSubstate() = default;

void SquadMenuDraftSubstate::Initialize() {
    BaseSquadMenuSubstate::Initialize();
    // Without a lobby controller the light manager stays null, and the light changes on entering
    // and leaving are skipped.
    if (const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>())
        lobbyLightManager = &lobby->GetLobbyLightManager();
    AddTransitionTo(SquadMenuSubstateTypeEnum::Display);
    outsideSquadRentedCharacters.clear();
}

// Repeats the cleanup of OnExitState, so it also works when the state is disposed while still
// active. Unsubscribe comes first because it needs the panel to remove its handlers from. After a
// normal exit the steps find a cleared flag and a null panel and do nothing.
void SquadMenuDraftSubstate::Dispose() {
    Unsubscribe();
    loadRoutine.Stop();
    StopBonusElementTooltip();
    // The member is emptied before Dispose runs, so code reached during disposal sees no panel,
    // and a second cleanup has nothing left to dispose.
    if (draftVisualizer)
        std::exchange(draftVisualizer, nullptr)->Dispose();
    lobbyLightManager = nullptr;
    currentSquadInfo = nullptr;
    outsideSquadRentedCharacters.clear();
    currentSquadIndex = currentCharacterIndex = 0;
    latestCharacterSlotClicked.clear();
    isLatestCharacterSlotRentedCharacter = isPanelShown = false;
    BaseSquadMenuSubstate::Dispose();
}

void SquadMenuDraftSubstate::OnEnterState() {
    BaseSquadMenuSubstate::OnEnterState();
    // Stays false through loading and turns true only when OnLoadUISquadDraftCompleted has shown
    // the panel.
    isPanelShown = false;
    if (lobbyLightManager)
        lobbyLightManager->ChangeLight(LobbyLightModeEnum::SquadDraft);
    draftVisualizer = MakeOwned<SquadDraftVisualizer>();
    draftVisualizer->Initialize();
    FillHeaderBar();
    // Loading finishes later, so anything that needs the panel's contents or the active squad
    // belongs in the completion handler, not here.
    loadRoutine.Restart(
        draftVisualizer->LoadUISquadDraft(Bind(this, &SquadMenuDraftSubstate::OnLoadUISquadDraftCompleted)));
    SubscribeEventHeaderBar();
}

void SquadMenuDraftSubstate::OnExitState() {
    // Must run before the panel is disposed and before SquadEventModule is cleared below, since it
    // removes handlers from both.
    Unsubscribe();
    // Leaving the draft takes the character screen that it opened with it.
    if (isCadetMenuSubscribed)
        if (const Ref<CadetMenuHandler> cadetMenu =
                squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr)
            cadetMenu->Hide();
    UnsubscribeCadetMenu();
    loadRoutine.Stop();
    StopBonusElementTooltip();
    if (draftVisualizer)
        std::exchange(draftVisualizer, nullptr)->Dispose();
    // Parked pact members belong to one visit to the draft; the next visit starts with none.
    outsideSquadRentedCharacters.clear();
    if (lobbyLightManager)
        lobbyLightManager->ChangeToPreviousLight();
    SquadEventModule = nullptr;
    isPanelShown = false;
    BaseSquadMenuSubstate::OnExitState();
}

// Called on entry and again when the character screen closes, because that screen changes the
// header bar while it is open.
void SquadMenuDraftSubstate::FillHeaderBar() {
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->Populate(GetHeaderBarSettings().TitleLocalizationKey, false, true, true,
                                  std::vector<std::string>(), false);
    headerBarVisualizer->EnableHeaderBar();
}

// The flag keeps a second call from registering each handler twice, which would run every action
// double. An event added here must also be listed in Unsubscribe.
void SquadMenuDraftSubstate::Subscribe() {
    if (isSubscribed || !draftVisualizer)
        return;
    isSubscribed = true;
    SquadDraftVisualizer& view = *draftVisualizer;
    view.EventNextCharacterButtonClicked.Add(this, &SquadMenuDraftSubstate::OnNextCharacterButtonClicked);
    view.EventPreviousCharacterButtonClicked.Add(this, &SquadMenuDraftSubstate::OnPreviousCharacterButtonClicked);
    view.EventDropdownValueChanged.Add(this, &SquadMenuDraftSubstate::OnDropdownValueChanged);
    view.EventSortTypeButtonClicked.Add(this, &SquadMenuDraftSubstate::OnSortTypeButtonClicked);
    view.EventBeginDragCharacter.Add(this, &SquadMenuDraftSubstate::OnBeginDragCharacter);
    view.EventEndDragCharacter.Add(this, &SquadMenuDraftSubstate::OnEndDragCharacter);
    view.EventCharacterSlotButtonClicked.Add(this, &SquadMenuDraftSubstate::OnCharacterSlotButtonClicked);
    view.EventDeployCardButtonClicked.Add(this, &SquadMenuDraftSubstate::OnDeployCardButtonClicked);
    view.EventSwapCharacterCard.Add(this, &SquadMenuDraftSubstate::OnSwapCharacterCard);
    view.EventCharacterAddByDrag.Add(this, &SquadMenuDraftSubstate::OnCharacterAddByDrag);
    view.EventBonusElementButtonClicked.Add(this, &SquadMenuDraftSubstate::OnBonusElementButtonClicked);
    view.EventDetailButtonClicked.Add(this, &SquadMenuDraftSubstate::OnDetailButtonClicked);
    view.EventConfirmButtonClicked.Add(this, &SquadMenuDraftSubstate::OnConfirmButtonClicked);
    view.EventConfirmChangeButtonClicked.Add(this, &SquadMenuDraftSubstate::OnConfirmChangeButtonClicked);
    view.EventDiscardChangeButtonClicked.Add(this, &SquadMenuDraftSubstate::OnDiscardChangeButtonClicked);
    if (squadSceneVisualizer)
        squadSceneVisualizer->EventCharacterIsLoaded.Add(this, &SquadMenuDraftSubstate::OnCharacterIsLoaded);
    // The module is optional: without it the draft works the same and just hears no tutorial
    // events.
    if (SquadEventModule) {
        SquadEventModule->AddListener(Keys::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, this,
                                      &SquadMenuDraftSubstate::OnModuleCharacterSlotSelected);
        SquadEventModule->AddListener(Keys::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED, this,
                                      &SquadMenuDraftSubstate::OnModuleConfirmButtonClicked);
    }
}

// Safe to call repeatedly, as both OnExitState and Dispose do: the flag lets only the first call
// after a Subscribe through.
void SquadMenuDraftSubstate::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (draftVisualizer) {
        SquadDraftVisualizer& view = *draftVisualizer;
        // The events carry different argument types, so they are gathered as EventBase pointers,
        // whose Remove needs only the listener.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNextCharacterButtonClicked, &view.EventPreviousCharacterButtonClicked,
                 &view.EventDropdownValueChanged, &view.EventSortTypeButtonClicked, &view.EventBeginDragCharacter,
                 &view.EventEndDragCharacter, &view.EventCharacterSlotButtonClicked, &view.EventDeployCardButtonClicked,
                 &view.EventSwapCharacterCard, &view.EventCharacterAddByDrag, &view.EventBonusElementButtonClicked,
                 &view.EventDetailButtonClicked, &view.EventConfirmButtonClicked, &view.EventConfirmChangeButtonClicked,
                 &view.EventDiscardChangeButtonClicked})
            event->Remove(this);
    }
    if (squadSceneVisualizer)
        squadSceneVisualizer->EventCharacterIsLoaded.Remove(this);
    if (SquadEventModule)
        for (const std::string_view key :
             {Keys::TUTORIAL_DRAFT_CHARACTER_SLOT_SELECTED, Keys::TUTORIAL_DRAFT_CONFIRM_BUTTON_CLICKED})
            SquadEventModule->RemoveListener(key, this);
}

void SquadMenuDraftSubstate::OnLoadUISquadDraftCompleted() {
    // Looked up before Subscribe, which attaches the tutorial listeners only if the module is
    // already set.
    SquadEventModule = FindSquadEventModule();
    Subscribe();
    currentSquadInfo = squadManager ? squadManager->TryGetActiveSquadInfo(squadType) : nullptr;
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetAuroraActiveStatus(false);
    // With no active squad there is nothing to edit, so the state goes straight back to the
    // display. The handlers are already attached by then, and OnExitState removes them.
    if (!currentSquadInfo) {
        ChangeToDisplay();
        return;
    }
    // Taken before the first edit. Back compares against these copies, and discard, main menu and
    // a refused save on leaving restore them.
    originalSquadInfos = GetSquadInfos();
    currentSquadIndex = currentSquadInfo->SquadIndex;
    draftVisualizer->AddDropdownOptions(SquadVisualizerHelper::GetCharacterSortTypeDropdownOptions());
    // The sort settings are set before OnSelectCharacterNumber, because that call reaches
    // SetSquadData, which sorts the list by them. Set later, the first list would be sorted by the
    // values of an earlier visit.
    currentDropdown = CharacterSortTypeEnum::Level;
    isOrderDown = true;
    // Opens on the place that the squad menu handler has recorded, or on the first one without a
    // handler.
    OnSelectCharacterNumber(squadMenuHandler ? squadMenuHandler->CurrentCharacterSlotIndex() : FIRST_CHARACTER_INDEX);
    draftVisualizer->ShowDraftPanel();
    draftVisualizer->ToggleCharacterNumber(currentCharacterIndex);
    // Set before the handler and the tutorial are told, so a listener that checks whether the
    // panel is up gets true.
    isPanelShown = true;
    if (squadMenuHandler)
        squadMenuHandler->OnDraftMenuLoadCompleted(this);
    if (SquadEventModule)
        SquadEventModule->RaiseEvent(Keys::DISPLAY_DRAFT_PANEL_SHOWED);
}

// An owned character without a playable data record is logged and left out, since the list could
// not describe it. Without a gameDataManager that applies to each owned character, and the result
// is empty.
std::vector<std::string> SquadMenuDraftSubstate::GetOwnedCharacterIds() const {
    std::vector<std::string> ids;
    if (!userDataManager)
        return ids;
    for (const auto& [id, character] : userDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
        if (gameDataManager && gameDataManager->TryGetPlayableCharacterData(id))
            ids.push_back(id);
        else
            Logger().Error("SquadMenuDraftSubstate : GetOwnedCharacterDatas - No playable character data with id {}.",
                           id);
    }
    return ids;
}

// Redraws everything from the squad's current contents instead of patching single cards, so each
// edit needs just this one call. It does nothing until the panel exists and a squad has been
// found.
void SquadMenuDraftSubstate::SetSquadData() {
    if (!draftVisualizer || !currentSquadInfo)
        return;
    const CharacterDatas datas = GetCharacterDatas(*currentSquadInfo);
    // The list receives all presets of the type and not just the edited one, along with the parked
    // pact members, which no longer stand in a preset.
    const std::vector<Shared<SquadInfo>> copies = GetSquadInfos();
    const std::vector<std::string> ownedIds = GetOwnedCharacterIds();
    draftVisualizer->SetCharacterSlotData(&ownedIds, &copies, &outsideSquadRentedCharacters);
    draftVisualizer->SetupSquad(currentSquadInfo.Get(), &datas.PlayerCharacters, &datas.PlayableCharacters,
                                currentCharacterIndex);
    // The border follows the place's new look, empty or filled.
    draftVisualizer->ToggleCharacterNumber(currentCharacterIndex);
    // The slots were just filled anew, so the chosen order has to be applied again.
    OnDropdownValueChanged(static_cast<int>(currentDropdown));
    if (squadSceneVisualizer) {
        // The camera's place is chosen before the characters are handed over; OnCharacterIsLoaded
        // moves the camera once a model is there.
        squadSceneVisualizer->SetCameraCurrentCharacterIndex(currentCharacterIndex);
        squadSceneVisualizer->SetSquadCharacters(currentSquadInfo, false);
    }
    if (SquadEventModule)
        SquadEventModule->RaiseEvent(Keys::DISPLAY_SELECT_CHARACTER_SHOWED);
}

void SquadMenuDraftSubstate::OnSelectCharacterNumber(int characterIndex) {
    currentCharacterIndex = characterIndex;
    // SetSquadData also moves the border, but returns early when there is no squad, so the border
    // is moved here first.
    if (draftVisualizer)
        draftVisualizer->ToggleCharacterNumber(characterIndex);
    SetSquadData();
}

void SquadMenuDraftSubstate::OnNextCharacterButtonClicked() {
    // Wraps around: from the last place the next one is the first, so the index never runs past
    // the end of the squad.
    OnSelectCharacterNumber(currentCharacterIndex == LAST_CHARACTER_INDEX ? FIRST_CHARACTER_INDEX
                                                                          : currentCharacterIndex + 1);
}

void SquadMenuDraftSubstate::OnPreviousCharacterButtonClicked() {
    // The mirror of the step forward: from the first place it goes to the last instead of to a
    // negative index.
    OnSelectCharacterNumber(currentCharacterIndex == FIRST_CHARACTER_INDEX ? LAST_CHARACTER_INDEX
                                                                           : currentCharacterIndex - 1);
}

// The camera waits for this event because SetSquadCharacters may still be loading the model when
// SetSquadData returns.
void SquadMenuDraftSubstate::OnCharacterIsLoaded() {
    if (squadSceneVisualizer)
        squadSceneVisualizer->SetCameraOnCharacter(false);
}

// Serves both as the dropdown's handler and as the way to sort again, which SetSquadData and the
// sort button use. The option's position is cast straight to the enum, so the dropdown options
// must keep the order of CharacterSortTypeEnum.
void SquadMenuDraftSubstate::OnDropdownValueChanged(int index) {
    currentDropdown = static_cast<CharacterSortTypeEnum>(index);
    if (!draftVisualizer)
        return;
    // The direction is handed over first so that the sort on the next line already uses it.
    draftVisualizer->SetIsOrderDown(isOrderDown);
    draftVisualizer->SortCharacter(currentDropdown);
}

void SquadMenuDraftSubstate::OnSortTypeButtonClicked() {
    // The draft opens with true, so the first press gives false and the second gives true again.
    // The sort type itself stays as it was.
    isOrderDown = !isOrderDown;
    OnDropdownValueChanged(static_cast<int>(currentDropdown));
}

// The aura under the pointer is switched on only for the length of a drag, where it marks the card
// that a drop would hit.
void SquadMenuDraftSubstate::OnBeginDragCharacter() {
    if (draftVisualizer)
        draftVisualizer->SetCharacterCardShowAuraOnPointerEnter(true);
}

void SquadMenuDraftSubstate::OnEndDragCharacter() {
    if (draftVisualizer)
        draftVisualizer->SetCharacterCardShowAuraOnPointerEnter(false);
}

void SquadMenuDraftSubstate::OnSwapCharacterCard(int firstIndex, int secondIndex) {
    if (!currentSquadInfo || !squadManager)
        return;
    // Checked before the manager is asked, so a refused swap leaves both the squad and the scene
    // untouched.
    if (IsSwapMovingPactMember(*currentSquadInfo, firstIndex, secondIndex)) {
        Logger().Info("SquadMenuDraftSubstate : OnSwapCharacterCard - A pact member keeps its place.");
        return;
    }
    if (squadManager->TrySwapSquadCharacterIndex(*currentSquadInfo, firstIndex, secondIndex))
        SetSquadData();
}

// The event carries no rental flag, so a dropped character is added as the player's own. The place
// is the card it was dropped on, which need not be the chosen one. The panel is redrawn only if
// the manager accepted it.
void SquadMenuDraftSubstate::OnCharacterAddByDrag(int characterIndex, std::string characterId) {
    if (currentSquadInfo && squadManager &&
        squadManager->TryAddCharacterToSquad(*currentSquadInfo, characterId, characterIndex))
        SetSquadData();
}

void SquadMenuDraftSubstate::OnModuleCharacterSlotSelected(const std::any& param) {
    // The pointer form of any_cast yields null when the payload has another type, so such an event
    // is ignored instead of throwing. The type must match exactly: a const char* payload would not
    // count as a std::string. The character is taken as the player's own, not as a rented one.
    if (const std::string* id = std::any_cast<std::string>(&param))
        OnCharacterSlotButtonClicked(*id, false);
}

void SquadMenuDraftSubstate::OnModuleConfirmButtonClicked(const std::any& /*param*/) {
    OnConfirmButtonClicked();
}

// The player may own a character with the same id as the pact member, so an id alone does not tell
// which one is meant. Callers compare this result with the rental flag of the click.
bool SquadMenuDraftSubstate::IsPactMemberOf(const SquadInfo& squad, const std::string& characterId) const {
    return squad.RentedCharacter && squad.RentedCharacter->Id == characterId;
}

void SquadMenuDraftSubstate::OnCharacterSlotButtonClicked(std::string characterId, bool isRentedCharacter) {
    // Remembered before the checks, because confirming the "already exists" popup replays this
    // click and has no other source for it.
    latestCharacterSlotClicked = characterId;
    isLatestCharacterSlotRentedCharacter = isRentedCharacter;
    if (!currentSquadInfo || ShowPopupPactMemberInvalidSlot(characterId, isRentedCharacter))
        return;
    // The question about duplicates is asked only for squad types that forbid one character in
    // several presets. For other types the click goes straight to the edit.
    if (squadType && !squadType->IsAllowSameCharacterAmongSquads &&
        ShowPopupCharacterAlreadyExist(characterId, isRentedCharacter))
        return;
    DefaultCharacterSlotButtonClicked(characterId, isRentedCharacter);
}

bool SquadMenuDraftSubstate::ShowPopupPactMemberInvalidSlot(const std::string& characterId, bool isRentedCharacter) {
    const SquadInfo& squad = *currentSquadInfo;
    const bool isPactMemberSlot = currentCharacterIndex == SquadManager::PACT_MEMBER_CHARACTER_INDEX;
    // Outside the pact member's place a rented character is refused outright. In that place, one
    // of the player's own is refused only if it already stands in this squad while a different
    // pact member is present. For example, with rented A as pact member and own B in another
    // place, tapping B here shows the popup, while tapping own C, who is not in the squad, passes.
    const bool isInvalid = isPactMemberSlot
                               ? !isRentedCharacter && squad.RentedCharacter &&
                                     squad.RentedCharacter->Id != characterId && squad.HasCharacter(characterId)
                               : isRentedCharacter;
    if (!isInvalid)
        return false;
    // Set before the popup is shown, since the confirm handler decides by this value what to do.
    // For this type it does nothing further: the popup is only a notice, and the click is dropped.
    currentConfirmPopupType = ConfirmPopupType::PactMemberInvalidSlot;
    confirmPopupVisualizer->ShowConfirmPopup(PopupTypeEnum::Confirm, {.descriptionKey = std::string(INVALID_SLOT_TEXT),
                                                                      .titleKey = std::string(INVALID_SLOT_TITLE)});
    return true;
}

bool SquadMenuDraftSubstate::ShowPopupCharacterAlreadyExist(const std::string& characterId, bool isRentedCharacter) {
    const SquadInfo& squad = *currentSquadInfo;
    const bool isPactMember = IsPactMemberOf(squad, characterId);
    // True when the same id is in this squad as the other kind. If own A stands here and rented A
    // is tapped, or the reverse, the player is asked first.
    const bool isOtherKindHere = isRentedCharacter ? squad.HasCharacter(characterId) && !isPactMember : isPactMember;
    const Shared<SquadTypeInfo> typeInfo = squadManager ? squadManager->TryGetSquadTypeInfo(squadType) : nullptr;
    // Looks for the character in the other presets of the type. While preset 0 is edited and A
    // also stands in preset 2, tapping A asks before it is taken from there. The edited preset is
    // skipped, since a character already in it is handled by clearing or swapping.
    const bool isInOtherPreset =
        typeInfo && std::ranges::any_of(typeInfo->Squads, [&](const Shared<SquadInfo>& other) {
            return other && other->SquadIndex != squad.SquadIndex && other->HasCharacter(characterId);
        });
    if (!isOtherKindHere && !isInOtherPreset)
        return false;
    currentConfirmPopupType = ConfirmPopupType::CharacterAlreadyExist;
    confirmPopupVisualizer->ShowConfirmPopup(PopupTypeEnum::Confirm, {.descriptionKey = std::string(ALREADY_EXIST_TEXT),
                                                                      .titleKey = std::string(ALREADY_EXIST_TITLE)});
    return true;
}

// Carries out a click that passed the checks or was confirmed. Depending on the chosen place it
// clears it, swaps it with another, replaces its character or fills it.
void SquadMenuDraftSubstate::DefaultCharacterSlotButtonClicked(const std::string& clickedCharacterId,
                                                               bool isClickedRentedCharacter) {
    if (!currentSquadInfo || !squadManager)
        return;
    // Resolved before anything is removed, because a removal can take the rental record out of its
    // preset. The lookup covers the presets first and then the pact members parked during this
    // draft. If neither knows the id, the click ends with an error and the squad is unchanged.
    Shared<SquadRentedCharacterInfo> rented;
    if (isClickedRentedCharacter) {
        rented = squadManager->TryGetRentedCharacterFromSquadType(squadType, clickedCharacterId);
        if (!rented)
            if (const Shared<SquadRentedCharacterInfo>* outside =
                    outsideSquadRentedCharacters.TryGet(clickedCharacterId))
                rented = *outside;
        if (!rented) {
            MethodLog().Error(
                "Clicked character slot with id <{}> is rented character, but found no rented character with "
                "that id among squad type <{}>.",
                clickedCharacterId, squadType.Value());
            return;
        }
    }
    SquadInfo& squad = *currentSquadInfo;
    // A copy, not a reference: the removals below change this place while the id is still needed.
    const std::string standing = squad.Characters.at(currentCharacterIndex);
    if (!standing.empty()) {
        // Both id and kind must match. Tapping rented A while own A stands here is a replacement,
        // not a request to clear the place.
        if (standing == clickedCharacterId && IsPactMemberOf(squad, standing) == isClickedRentedCharacter) {
            // Tapping the chosen place's character again clears the place.
            if (TryRemoveCharacterFromCurrentSquad(standing))
                SetSquadData();
            return;
        }
        // Runs only when the chosen place is taken. With place 0 chosen and holding A, and B in
        // place 2, tapping B finds i = 2 and swaps, so B stands in 0 and A in 2. Removing and
        // adding instead would drop A from the squad.
        for (int i = 0; i < Count(squad.Characters); ++i)
            if (i != currentCharacterIndex && squad.Characters[i] == clickedCharacterId &&
                IsPactMemberOf(squad, clickedCharacterId) == isClickedRentedCharacter) {
                if (squadManager->TrySwapSquadCharacterIndex(squad, i, currentCharacterIndex))
                    SetSquadData();
                return;
            }
        // The old character must be out before the new one goes in. If the manager refuses, the
        // click stops here.
        if (!TryRemoveCharacterFromCurrentSquad(standing))
            return;
    }
    // Order matters: for types without duplicates the character first leaves whichever preset
    // holds it, and only then joins this one. If the removal fails, the add is not tried.
    if (TryRemoveCharacterFromSquadType(clickedCharacterId) &&
        TryAddCharacterToCurrentSquad(clickedCharacterId, rented))
        SetSquadData();
}

// Returns true without doing anything when the type allows the same character in several presets,
// so the caller can go on to the add. It uses squadManager unchecked, so the caller must have
// tested it.
bool SquadMenuDraftSubstate::TryRemoveCharacterFromSquadType(const std::string& characterId) {
    if (!squadType || squadType->IsAllowSameCharacterAmongSquads)
        return true;
    // Fetched before the removal, after which the presets can no longer supply it.
    const Shared<SquadRentedCharacterInfo> rented =
        squadManager->TryGetRentedCharacterFromSquadType(squadType, characterId);
    if (!squadManager->TryRemoveCharacterFromSquadType(squadType, characterId))
        return false;
    // Keeps the pact member available for a later pick. If this very click puts it into the edited
    // preset, TryAddCharacterToCurrentSquad takes it out of the parked set again.
    if (rented)
        outsideSquadRentedCharacters[characterId] = rented;
    return true;
}

bool SquadMenuDraftSubstate::TryAddCharacterToCurrentSquad(const std::string& characterId,
                                                           Shared<SquadRentedCharacterInfo> rented) {
    // No place is passed for a rented character: clicks on one outside the pact member's place
    // were already refused by ShowPopupPactMemberInvalidSlot. The parameter is a shared handle
    // held by value, so the record outlives the erase on the next line.
    if (rented) {
        outsideSquadRentedCharacters.erase(characterId);
        return squadManager->TryAddRentalCharacterToSquad(*currentSquadInfo, rented->OwnerCode, rented.Get(), true);
    }
    return squadManager->TryAddCharacterToSquad(*currentSquadInfo, characterId, currentCharacterIndex);
}

bool SquadMenuDraftSubstate::TryRemoveCharacterFromCurrentSquad(const std::string& characterId) {
    // The handle is copied first, because after the removal the squad may no longer hold it. It is
    // parked only if the removal succeeded; otherwise the pact member would be in the squad and in
    // the parked set at once.
    const Shared<SquadRentedCharacterInfo> rented =
        IsPactMemberOf(*currentSquadInfo, characterId) ? currentSquadInfo->RentedCharacter : nullptr;
    if (!squadManager->TryRemoveCharacterFromSquad(*currentSquadInfo, characterId))
        return false;
    if (rented)
        outsideSquadRentedCharacters[characterId] = rented;
    return true;
}

// Returns the key of the message to show, or nullopt when the squad may be saved. An arena defense
// squad with 0 characters yields the key and one with a single character yields nullopt; other
// types may be saved empty.
std::optional<std::string> SquadMenuDraftSubstate::IsValidSquad(const SquadInfo& squadInfo) const {
    if (squadType == SquadTypeEnum::ArenaDefense && squadInfo.CharacterCount() == 0)
        return std::string(ARENA_DEFENSE_EMPTY_SQUAD);
    return std::nullopt;
}

// Both callbacks test draftVisualizer again because they can run after this call, when the panel
// may be gone. Without a squad the bonus passed is 0.
void SquadMenuDraftSubstate::OnBonusElementButtonClicked() {
    OpenBonusElementTooltip(
        currentSquadInfo ? currentSquadInfo->BonusElement : 0, "SquadMenuDraftSubstate",
        [this](std::string_view key, std::string count, std::string text) {
            if (draftVisualizer)
                draftVisualizer->SetAndOpenBonusElementTooltip(key, count, text);
        },
        [this] {
            if (draftVisualizer)
                draftVisualizer->CloseBonusElementTooltip();
        });
}

void SquadMenuDraftSubstate::OnConfirmButtonClicked() {
    if (!currentSquadInfo)
        return;
    if (const std::optional<std::string> toast = IsValidSquad(*currentSquadInfo)) {
        toastPopupVisualizer->ShowToastMessage(*toast);
        return;
    }
    // The draft stays open until the reply arrives, so that a refusal leaves the player with the
    // edits still on screen.
    SaveSquad(false);
}

void SquadMenuDraftSubstate::OnConfirmChangeButtonClicked() {
    if (!currentSquadInfo)
        return;
    if (const std::optional<std::string> toast = IsValidSquad(*currentSquadInfo)) {
        toastPopupVisualizer->ShowToastMessage(*toast);
        return;
    }
    // Answers the question about unsaved changes with yes: the state changes right away and the
    // reply is handled in the background.
    SaveSquad(true);
}

// Sends the edited preset and reacts to the reply. The flag decides both when the state changes
// and whether a refusal restores the presets.
void SquadMenuDraftSubstate::SaveSquad(bool isChangeStateAtOnce) {
    if (!squadManager)
        return;
    // The reply may come when this state is no longer active, so the callback gets its own
    // references and values instead of reading members through this.
    const Ref<SquadMenuDraftSubstate> self = this;
    const Ref<SquadManager> manager = squadManager;
    const SquadTypeEnum type = squadType;
    // After the confirm button a refusal leaves the draft as edited; after the unsaved-changes question the player
    // has already left, so a refusal puts the presets back as they were when the draft opened.
    std::vector<Shared<SquadInfo>> snapshot;
    // The callback holds its own clones, so a new visit to the draft that refills
    // originalSquadInfos cannot change what a late refusal restores.
    if (isChangeStateAtOnce)
        for (const Shared<SquadInfo>& copy : originalSquadInfos)
            if (copy)
                snapshot.push_back(copy->Clone());
    // Bound to the manager rather than to this state, because the presets must be restored even
    // after the draft was left. The state is touched only if it still exists and is active.
    squadManager->UpdateSquadPreset(
        squadType, currentSquadIndex,
        Bind(squadManager.Get(), [self, manager, type, snapshot, isChangeStateAtOnce](bool isSuccess) {
            if (!isSuccess) {
                // The snapshot is empty after the confirm button, so this loop runs only for a
                // save made while leaving. The redraw after it matters if the draft is open when
                // the refusal arrives.
                for (const Shared<SquadInfo>& copy : snapshot)
                    manager->TrySaveSquad(type, copy->SquadIndex, copy.Get());
                if (self && self->IsStateActive())
                    self->SetSquadData();
                return;
            }
            // On success only the confirm button still has to change state; the other path did so
            // when it sent the request.
            if (!isChangeStateAtOnce && self && self->IsStateActive())
                self->ChangeToDisplay();
        }));
    if (isChangeStateAtOnce)
        ChangeToDisplay();
}

void SquadMenuDraftSubstate::ChangeToDisplay() {
    SetState(SquadMenuSubstateTypeEnum::Display->TypeIndex);
}

void SquadMenuDraftSubstate::OnBackButtonClicked() {
    // Only the edited preset is compared with its copy, found by SquadIndex and not by position,
    // because the list may contain null entries. If it differs, the popup opens and the state
    // stays; the confirm and discard handlers take over from there.
    if (currentSquadInfo) {
        const auto snapshot = std::ranges::find_if(originalSquadInfos, [this](const Shared<SquadInfo>& copy) {
            return copy && copy->SquadIndex == currentSquadInfo->SquadIndex;
        });
        if (snapshot != originalSquadInfos.end() &&
            SquadManager::CheckIfSquadIsChanged(*currentSquadInfo, **snapshot)) {
            if (draftVisualizer)
                draftVisualizer->ToggleConfirmPopup(true);
            return;
        }
    }
    // Restores the whole set even though the edited preset is unchanged, since a tap may have
    // taken a character out of another preset.
    RestoreSquadInfos(originalSquadInfos);
    ChangeToDisplay();
}

void SquadMenuDraftSubstate::OnDiscardChangeButtonClicked() {
    RestoreSquadInfos(originalSquadInfos);
    ChangeToDisplay();
}

// Going to the main menu does not ask about unsaved edits: the copies are restored first, and then
// the handler takes over.
void SquadMenuDraftSubstate::OnMainMenuButtonClicked() {
    RestoreSquadInfos(originalSquadInfos);
    if (squadMenuHandler)
        squadMenuHandler->OnBackButtonClicked(true);
}

void SquadMenuDraftSubstate::OnConfirmPopupConfirmButtonClicked() {
    // The type is reset as it is read, so each popup can be confirmed once. A further confirm
    // without a new popup would find None and only log an error.
    const ConfirmPopupType type = std::exchange(currentConfirmPopupType, ConfirmPopupType::None);
    switch (type) {
    case ConfirmPopupType::PactMemberInvalidSlot: break;
    case ConfirmPopupType::CharacterAlreadyExist:
        // Replays the remembered click past both checks, which would otherwise open the same popup
        // again.
        DefaultCharacterSlotButtonClicked(latestCharacterSlotClicked, isLatestCharacterSlotRentedCharacter);
        break;
    default: MethodLog().Error("Popup type <{}> is not supported.", static_cast<int>(type)); break;
    }
}

// The character screen opens over the draft, and drives the header bar while it is shown.
void SquadMenuDraftSubstate::NavigateToCadetMenu(std::optional<std::string> characterId) {
    // Without an id the character in the chosen place is used. If that place is empty, the method
    // returns below before hiding the panel, so the draft stays as it is.
    if (!characterId && currentSquadInfo)
        characterId = currentSquadInfo->Characters.at(currentCharacterIndex);
    const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr;
    if (!characterId || characterId->empty() || !cadetMenu)
        return;
    if (draftVisualizer)
        draftVisualizer->HideDraftPanel();
    // A pact member is rented, so it is shown as a preview built from the rental record instead of
    // being looked up among the player's own characters.
    if (currentSquadInfo && IsPactMemberOf(*currentSquadInfo, *characterId))
        cadetMenu->ShowPreviewCadet(PreviewCharacterModel::FromRentalCharacter(currentSquadInfo->RentedCharacter));
    else
        cadetMenu->ShowPlayerCadetOnSubMenu(*characterId, {});
    // Released while the character screen is open; otherwise its back button would also reach the
    // draft. OnHideCadetMenu subscribes again.
    UnsubscribeEventHeaderBar();
    // Opening the screen a second time before it was unsubscribed must not attach the two handlers
    // twice.
    if (isCadetMenuSubscribed)
        return;
    isCadetMenuSubscribed = true;
    cadetMenu->EventHideCadetMenu.Add(this, &SquadMenuDraftSubstate::OnHideCadetMenu);
    cadetMenu->EventGoFromCadetToMainMenu.Add(this, &SquadMenuDraftSubstate::OnGoFromCadetToMainMenu);
}

// The flag is cleared even if the handler is gone, so a later opening can subscribe afresh.
// Repeated calls return at once, which lets the close handlers and OnExitState both call this.
void SquadMenuDraftSubstate::UnsubscribeCadetMenu() {
    if (!std::exchange(isCadetMenuSubscribed, false))
        return;
    if (const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr) {
        cadetMenu->EventHideCadetMenu.Remove(this);
        cadetMenu->EventGoFromCadetToMainMenu.Remove(this);
    }
}

// Brings the draft back in the state it was left in: the panel reappears, the header bar gets the
// draft's title and its events return to this state. The edits made so far are kept.
void SquadMenuDraftSubstate::OnHideCadetMenu() {
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        analytics->SendGenericScreenVisit(SquadMenuHandler::ANALYTIC_SCREEN_NAME);
    if (const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr)
        cadetMenu->Hide();
    UnsubscribeCadetMenu();
    if (draftVisualizer)
        draftVisualizer->ShowDraftPanel();
    FillHeaderBar();
    SubscribeEventHeaderBar();
    // The cadet may have been raised meanwhile.
    SetSquadData();
}

// Closes the character screen and then follows the draft's own way to the main menu, so unsaved
// edits are dropped here too.
void SquadMenuDraftSubstate::OnGoFromCadetToMainMenu() {
    if (const Ref<CadetMenuHandler> cadetMenu = squadMenuHandler ? squadMenuHandler->GetCadetMenuHandler() : nullptr)
        cadetMenu->Hide();
    UnsubscribeCadetMenu();
    OnMainMenuButtonClicked();
}

} // namespace pellinor
