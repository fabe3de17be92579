/*
 * Runs the bond tab as a small state machine nested in a tab state. The tab owns the visualizer,
 * the inner machine and the chosen partner's id, while the two inner states either list the
 * partners or show one pair. Entering the tab starts a routine that loads the visualizer and only
 * then builds the machine, because the inner states take their visualizer reference when
 * constructed. Clicks reach the active inner state through the visualizer's events; it writes the
 * partner id into the tab and redraws. Both inner states subscribe on entry and unsubscribe on
 * exit, so input goes to the one being shown.
 */
#include "game/cadet/states/character_bond_info_state.h"

#include "game/app/game_controller.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/visualizers/character_bond_info_visualizer.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::Cadet;

} // namespace

// The visualizer and menu handler are read from the tab once, here, so an inner state must be
// built after the tab has its visualizer. Without a parent both stay null, and the methods that
// use them return early or skip that step.
BaseCharacterBondInfoState::BaseCharacterBondInfoState(const CharacterBondStateParam& param)
    : BaseStateWithParent<CharacterBondInfoState>(param.EventHandler), StateController(param.BondStateController),
      GameController(param.GameController) {
    if (const Ref<CharacterBondInfoState> parent = ParentState()) {
        BondInfoVisualizer = parent->Visualizer().Get();
        CadetMenuHandler = parent->GetCadetMenuHandler();
    }
}

// References are only dropped here: the visualizer is owned by the tab, which disposes it itself.
void BaseCharacterBondInfoState::Dispose() {
    StateController = nullptr;
    GameController = nullptr;
    BondInfoVisualizer = nullptr;
    CadetMenuHandler = nullptr;
    BaseStateWithParent<CharacterBondInfoState>::Dispose();
}

// The event module is looked up again on each entry and dropped on exit. A missing module is
// logged but doesn't stop the state, since later uses check it first.
void BaseCharacterBondInfoState::OnEnterState() {
    BaseStateWithParent<CharacterBondInfoState>::OnEnterState();
    if (GameController && GameController->GetGameEventServiceManager())
        CadetEventServiceModule =
            GameController->GetGameEventServiceManager()->TryGetEventServiceModule(EVENT_MODULE_ID);
    if (!CadetEventServiceModule)
        LogError(fmt::format("{}: Event module {} doesn't exist.", Name(), EVENT_MODULE_ID));
}

// Clears the module reference, so a derived state has to remove its module listeners before it
// calls this.
void BaseCharacterBondInfoState::OnExitState() {
    BaseStateWithParent<CharacterBondInfoState>::OnExitState();
    CadetEventServiceModule = nullptr;
}

void BaseCharacterBondInfoState::LogEnterState() {
    Log(fmt::format("CharacterBondInfoStateController: Entered {} state", Name()));
}

void BaseCharacterBondInfoState::LogExitState() {
    Log(fmt::format("CharacterBondInfoStateController: Exit {} state", Name()));
}

// Only other cadets that the player owns are listed, in the order of the selected character's bond progression.
void BaseCharacterBondInfoState::PopulateBondPanel() {
    const Ref<CharacterBondInfoState> parent = ParentState();
    if (!parent || !BondInfoVisualizer || !GameController || !GameController->GetUserDataManager())
        return;
    // A label's position is the index that OnDropdownValueChanged casts to CharacterBondSortType,
    // so this order and the enum's values have to agree.
    const std::vector<std::string> dropdownItems{LocalizationKeys::Cadet::Bond::CHARACTER_SORT_XP,
                                                 LocalizationKeys::Cadet::Bond::CHARACTER_SORT_ALPHABET};
    const std::string characterId = parent->SelectedCharacterID();
    const PlayerCharacter& characters = GameController->GetUserDataManager()->UserData().GetPlayerCharacter();
    Shared<PlayerCharacterModel> model;
    // The scan compares each model's own CharacterID, not the map key, and passes over null
    // entries.
    for (const auto& [id, owned] : characters.OwnedCharacters())
        if (owned && owned->CharacterID == characterId) {
            model = owned;
            break;
        }
    if (!model) {
        LogError(fmt::format("BaseCharacterBondInfoState: Cannot get player character with id - {}", characterId));
        return;
    }
    // With stored bonds A:50, B:20 and C:5, selected cadet A and owned cadets A and B, only B:20
    // is left. A cadet without a bond record still gets the panel filled, with an empty list.
    BondRow progression;
    if (model->CharacterBondsProgression)
        for (const auto& [partnerId, xp] : *model->CharacterBondsProgression)
            // A cadet is nobody's partner of itself, whatever the stored bonds say.
            if (partnerId != characterId && characters.OwnedCharacters().contains(partnerId))
                progression[partnerId] = xp;
    BondInfoVisualizer->PopulateBondPanel(characterId, dropdownItems, progression);
}

// The sort choice is kept in the visualizer, not in the inner state, so it survives the change
// between list and pair. The list must be built again for it to show.
void BaseCharacterBondInfoState::OnDropdownValueChanged(int index) {
    if (!BondInfoVisualizer)
        return;
    BondInfoVisualizer->SetSortType(CharacterBondSortType(index));
    PopulateBondPanel();
}

void BaseCharacterBondInfoState::OnSortButtonClicked() {
    if (!BondInfoVisualizer)
        return;
    BondInfoVisualizer->SetSortOrder(!BondInfoVisualizer->IsSortAscending);
    PopulateBondPanel();
}

// Declares the way from the list to the pair; the pair state declares the way back.
void CharacterBondPartnerSelectionState::Initialize() {
    BaseCharacterBondInfoState::Initialize();
    AddTransitionTo(CharacterBondStateTypeEnum::PartnerInfo);
}

void CharacterBondPartnerSelectionState::OnEnterState() {
    BaseCharacterBondInfoState::OnEnterState();
    // The flag keeps a repeated entry from adding the handlers twice. It stays false when there is
    // no visualizer, so the exit then has nothing to undo.
    if (!isSubscribed && BondInfoVisualizer) {
        isSubscribed = true;
        BondInfoVisualizer->EventDropdownValueChanged.Add(this,
                                                          &CharacterBondPartnerSelectionState::OnDropdownValueChanged);
        BondInfoVisualizer->EventSortButtonClicked.Add(this, &CharacterBondPartnerSelectionState::OnSortButtonClicked);
        BondInfoVisualizer->EventCharacterNodeClicked.Add(this, &CharacterBondPartnerSelectionState::ChoosePartner);
        // This event lets other code choose a partner by list position, with the same result as a
        // click on its node.
        if (CadetEventServiceModule)
            CadetEventServiceModule->AddListener(Keys::BOND_CHARACTER_INDEX_SELECTED, this,
                                                 &CharacterBondPartnerSelectionState::OnBondCharacterIndexSelected);
    }
    if (!BondInfoVisualizer)
        return;
    // The default sort, highest bond first, is set once per visualizer. Coming back from a pair
    // therefore keeps the order the player had picked.
    if (!BondInfoVisualizer->IsInitSorting)
        BondInfoVisualizer->InitSorting(CharacterBondSortType::XP, false);
    PopulateBondPanel();
    BondInfoVisualizer->ResetAllCharacterRotation();
    BondInfoVisualizer->SetActiveLeftCharacterDragging(true);
    // The pair state turns the right character's dragging on and doesn't turn it off when it
    // exits, so the list does it on entry.
    BondInfoVisualizer->SetActiveRightCharacterDragging(false);
    BondInfoVisualizer->Show();
}

void CharacterBondPartnerSelectionState::OnExitState() {
    if (isSubscribed) {
        isSubscribed = false;
        // Handlers are removed by owner through the common EventBase. An event added in
        // OnEnterState has to be named here too, or its handler would stay attached after the
        // exit.
        if (BondInfoVisualizer)
            for (EventBase* event : std::initializer_list<EventBase*>{&BondInfoVisualizer->EventDropdownValueChanged,
                                                                      &BondInfoVisualizer->EventSortButtonClicked,
                                                                      &BondInfoVisualizer->EventCharacterNodeClicked})
                event->Remove(this);
        if (CadetEventServiceModule)
            CadetEventServiceModule->RemoveListener(Keys::BOND_CHARACTER_INDEX_SELECTED, this);
    }
    BaseCharacterBondInfoState::OnExitState();
}

// The tab calls this when its UI is filled again, for example for another cadet. Unlike
// OnEnterState, it discards the player's sort choice.
void CharacterBondPartnerSelectionState::RepopulateBondPanel() {
    if (!BondInfoVisualizer)
        return;
    BondInfoVisualizer->SetSortType(CharacterBondSortType::XP);
    BondInfoVisualizer->SetSortOrder(false);
    PopulateBondPanel();
}

bool CharacterBondPartnerSelectionState::TryGetCharacterSelectionNodeWorldPositionByIndex(int index,
                                                                                          Vector3& worldPos) const {
    // Zeroed first, so the caller has a defined position even when the result is false.
    worldPos = {0, 0, 0};
    if (!BondInfoVisualizer) {
        LogError("TryGetCharacterSelectionNodeWorldPositionByIndex: BondInfoVisualizer is null");
        return false;
    }
    return BondInfoVisualizer->TryGetCharacterSelectionNodeWorldPositionByIndex(index, worldPos);
}

// A parameter that doesn't hold an int gives an empty optional, and the event is ignored.
void CharacterBondPartnerSelectionState::OnBondCharacterIndexSelected(const std::any& param) {
    if (const std::optional<int> index = GameEvents::TryGetParam<int>(param))
        ChoosePartner(*index);
}

void CharacterBondPartnerSelectionState::ChoosePartner(int index) {
    const Ref<CharacterBondInfoState> parent = ParentState();
    if (!parent || !BondInfoVisualizer)
        return;
    const std::string id = BondInfoVisualizer->GetCurrentCharacterIdByIndex(index);
    // Stored before the state changes, because the pair state reads this id on entry to find the
    // node to select.
    parent->SetSelectedPartnerCharacterID(id);
    // Paired with ExitBondDetail, which the pair state calls when it exits.
    if (CadetMenuHandler)
        CadetMenuHandler->ToBondDetail();
    if (CadetEventServiceModule)
        CadetEventServiceModule->RaiseEvent(Keys::BOND_CHARACTER_SELECTED, id);
    // The change comes last, because leaving this state clears CadetEventServiceModule, which the
    // event above still needs.
    if (StateController)
        StateController->ChangeState(CharacterBondStateTypeEnum::PartnerInfo);
}

void CharacterBondPartnerInfoState::Initialize() {
    BaseCharacterBondInfoState::Initialize();
    AddTransitionTo(CharacterBondStateTypeEnum::PartnerSelection);
}

void CharacterBondPartnerInfoState::OnEnterState() {
    BaseCharacterBondInfoState::OnEnterState();
    if (!BondInfoVisualizer)
        return;
    if (!isSubscribed) {
        isSubscribed = true;
        BondInfoVisualizer->EventDropdownValueChanged.Add(this, &CharacterBondPartnerInfoState::OnDropdownValueChanged);
        BondInfoVisualizer->EventSortButtonClicked.Add(this, &CharacterBondPartnerInfoState::OnSortButtonClicked);
        BondInfoVisualizer->EventCharacterNodeClicked.Add(this, &CharacterBondPartnerInfoState::SetSelectedNodeAtIndex);
        // The tooltip handlers are lambdas, but they are registered under this owner, so
        // Remove(this) in OnExitState detaches them as well.
        BondInfoVisualizer->EventStatPartnerInfoButtonClicked.Add(
            this, [this] { BondInfoVisualizer->ShowStatPartnerTooltip(); });
        BondInfoVisualizer->EventTooltipBackgroundButtonClicked.Add(
            this, [this] { BondInfoVisualizer->HideStatPartnerTooltip(); });
        if (CadetEventServiceModule)
            CadetEventServiceModule->AddListener(Keys::BOND_CHARACTER_INDEX_SELECTED, this,
                                                 &CharacterBondPartnerInfoState::OnBondCharacterIndexSelected);
    }
    // The choice arrives as an id and is turned into a list index here, because a position depends
    // on the current sort while the id doesn't. SetSelectedNodeAtIndex then fills the node, the
    // partner model and the stat panel in one go.
    if (const Ref<CharacterBondInfoState> parent = ParentState())
        SetSelectedNodeAtIndex(
            BondInfoVisualizer->GetCurrentCharacterIndexByID(parent->SelectedPartnerCharacterID().value_or("")));
    BondInfoVisualizer->HideStatPartnerTooltip();
    BondInfoVisualizer->OpenStatInfoPanel();
    BondInfoVisualizer->ResetAllCharacterRotation();
    BondInfoVisualizer->SetActiveRightCharacterDragging(true);
}

// The index is resolved to an id against the list as currently sorted. Storing that id in the tab
// also puts the partner's model into the second showcase slot, so model, highlighted node and
// stats all follow the same id.
void CharacterBondPartnerInfoState::SetSelectedNodeAtIndex(int index) {
    const Ref<CharacterBondInfoState> parent = ParentState();
    if (!parent || !BondInfoVisualizer)
        return;
    const std::string id = BondInfoVisualizer->GetCurrentCharacterIdByIndex(index);
    parent->SetSelectedPartnerCharacterID(id);
    BondInfoVisualizer->SetSelectedNodeAtIndex(index, parent->SelectedCharacterID(), id);
    BondInfoVisualizer->PopulateStatPanel(parent->SelectedCharacterID(), id);
}

// Does what a node click does and then raises BOND_CHARACTER_SELECTED. A click in this state goes
// straight to SetSelectedNodeAtIndex and raises no event.
void CharacterBondPartnerInfoState::OnBondCharacterIndexSelected(const std::any& param) {
    const std::optional<int> index = GameEvents::TryGetParam<int>(param);
    if (!index || !BondInfoVisualizer)
        return;
    SetSelectedNodeAtIndex(*index);
    if (CadetEventServiceModule)
        CadetEventServiceModule->RaiseEvent(Keys::BOND_CHARACTER_SELECTED,
                                            BondInfoVisualizer->GetCurrentCharacterIdByIndex(*index));
}

// Works from the stored ids alone, so unlike SetSelectedNodeAtIndex it neither sets the partner
// model again nor touches the node selection.
void CharacterBondPartnerInfoState::RepopulateStatPanel() {
    const Ref<CharacterBondInfoState> parent = ParentState();
    if (!parent || !BondInfoVisualizer)
        return;
    BondInfoVisualizer->PopulateStatPanel(parent->SelectedCharacterID(),
                                          parent->SelectedPartnerCharacterID().value_or(""));
}

// Leaving the tab from here still takes the canvases out of the bond-detail layout.
void CharacterBondPartnerInfoState::OnExitState() {
    // Cleared through the setter, not by resetting the field, so the partner's showcase slot
    // receives the empty id as well.
    if (const Ref<CharacterBondInfoState> parent = ParentState())
        parent->SetSelectedPartnerCharacterID({});
    if (BondInfoVisualizer) {
        BondInfoVisualizer->CloseStatInfoPanel();
        BondInfoVisualizer->ResetPartnerSelection();
    }
    // Undoes the ToBondDetail call made in ChoosePartner, whichever way the pair is left.
    if (CadetMenuHandler)
        CadetMenuHandler->ExitBondDetail();
    if (isSubscribed) {
        isSubscribed = false;
        if (BondInfoVisualizer)
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &BondInfoVisualizer->EventDropdownValueChanged, &BondInfoVisualizer->EventSortButtonClicked,
                     &BondInfoVisualizer->EventCharacterNodeClicked,
                     &BondInfoVisualizer->EventStatPartnerInfoButtonClicked,
                     &BondInfoVisualizer->EventTooltipBackgroundButtonClicked})
                event->Remove(this);
        if (CadetEventServiceModule)
            CadetEventServiceModule->RemoveListener(Keys::BOND_CHARACTER_INDEX_SELECTED, this);
    }
    BaseCharacterBondInfoState::OnExitState();
}

CharacterBondInfoStateController::CharacterBondInfoStateController(CharacterBondInfoState* ownerState,
                                                                   pellinor::GameController* gameController)
    : pellinor::StateController(ownerState) {
    // The machine passes itself twice: as the handler the states are attached to, and as the
    // controller on which they call ChangeState.
    const CharacterBondStateParam param{this, this, gameController};
    AddState<CharacterBondPartnerSelectionState>(param);
    AddState<CharacterBondPartnerInfoState>(param);
    // Runs after both states are added, since each one's Initialize names the other as a
    // transition target.
    InitializeStates();
}

// Defined here because the header only forward-declares the visualizer type that an Owned member
// has to destroy.
CharacterBondInfoState::~CharacterBondInfoState() = default;

void CharacterBondInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::AnimaGear,
                               CadetMenuSubstateTypeEnum::Enhancement, CadetMenuSubstateTypeEnum::Skills,
                               CadetMenuSubstateTypeEnum::Profile});
}

void CharacterBondInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    // A new visualizer is made for each visit, because OnExitState disposes the previous one.
    characterBondInfoVisualizer = MakeOwned<CharacterBondInfoVisualizer>();
    characterBondInfoVisualizer->Init(cadetMenuHandler ? cadetMenuHandler->GetCadetCanvasVisualizer() : nullptr);
    if (cadetEventServiceModule)
        cadetEventServiceModule->AddListener(Keys::SET_IS_BOND_CURVE_LAYOUT_DISABLE, this,
                                             &CharacterBondInfoState::OnCurveLayoutDisableStatus);
    // Loading takes more than one frame. Until the routine is through, bondStateController is null
    // and PopulateUI leaves the panel alone.
    mainRoutine.Restart(MainRoutine());
}

Routine CharacterBondInfoState::MainRoutine() {
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    // Load is started only from the None state, so a visualizer that is already loading or loaded
    // isn't asked again.
    if (characterBondInfoVisualizer->CurrentState() == CharacterBondInfoVisualizer::State::None)
        characterBondInfoVisualizer->Load();
    // The condition reads the visualizer at every check, so this routine must not outlive it;
    // CleanupStateCoroutines stops the routine.
    co_await WaitUntil(
        [this] { return characterBondInfoVisualizer->CurrentState() == CharacterBondInfoVisualizer::State::Loaded; });
    characterBondInfoVisualizer->SetCharacterModel(SHOWCASE_SELECTED_CHARACTER_INDEX, false, selectedCharacterID());
    // Built only now, because the inner states copy the visualizer reference in their constructors
    // and start using it as soon as the machine enters the partner list.
    bondStateController = MakeOwned<CharacterBondInfoStateController>(this, gameController.Get());
    bondStateController->InitStateMachine();
    // Reported last, when the model is set and the partner list has been started.
    TriggerEventLoadComponentCompleted();
}

// True turns dragging off and false turns it on again. A parameter of another type, or an event
// before the visualizer exists, changes nothing.
void CharacterBondInfoState::OnCurveLayoutDisableStatus(const std::any& param) {
    if (const std::optional<bool> isDisable = GameEvents::TryGetParam<bool>(param))
        if (characterBondInfoVisualizer)
            characterBondInfoVisualizer->SetIsDisableDragging(*isDisable);
}

void CharacterBondInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterBondInfoVisualizer || !bondStateController)
        return;
    // A pair is of the cadet it was chosen for: another cadet from the list goes back to that cadet's partners.
    if (IsInPartnerInfoState() &&
        characterBondInfoVisualizer->SlotCharacterId(SHOWCASE_SELECTED_CHARACTER_INDEX) != selectedCharacterID())
        GoToPartnerSelectionState();
    // This overwrites the slot's character, so it has to follow the comparison above. With A in
    // the slot and B selected, the tab returns to the list; with A in both, as after a change of
    // language, the open pair stays.
    characterBondInfoVisualizer->SetCharacterModel(SHOWCASE_SELECTED_CHARACTER_INDEX, false, selectedCharacterID());
    if (auto* selection = dynamic_cast<CharacterBondPartnerSelectionState*>(bondStateController->CurrentState().Get()))
        selection->RepopulateBondPanel();
    // Filled again over an open pair (a change of language): its texts follow.
    else if (auto* pair = dynamic_cast<CharacterBondPartnerInfoState*>(bondStateController->CurrentState().Get()))
        pair->RepopulateStatPanel();
}

// The bond tab is offered only for owned characters.
void CharacterBondInfoState::PopulateUI(const PreviewCharacterModel& /*previewCharacterModel*/,
                                        bool /*isPreviewButtonEnable*/, bool /*isPreviewMaxLevel*/) {}

// Null until MainRoutine has built the machine, and again after the tab is left.
Ref<BaseState> CharacterBondInfoState::GetCurrentState() const {
    return bondStateController ? bondStateController->CurrentState() : nullptr;
}

// The id is stored even without a visualizer; only the model update is skipped.
void CharacterBondInfoState::SetSelectedPartnerCharacterID(const std::string& id) {
    selectedPartnerCharacterID = id;
    if (!characterBondInfoVisualizer)
        return;
    characterBondInfoVisualizer->SetCharacterModel(SHOWCASE_PARTNER_CHARACTER_INDEX, true, id);
    characterBondInfoVisualizer->ResetAllCharacterRotation();
}

void CharacterBondInfoState::GoToPartnerSelectionState() {
    if (bondStateController)
        bondStateController->ChangeState(CharacterBondStateTypeEnum::PartnerSelection);
}

// False also while the tab is still loading, when there is no machine yet.
bool CharacterBondInfoState::IsInPartnerInfoState() const {
    return bondStateController &&
           dynamic_cast<CharacterBondPartnerInfoState*>(bondStateController->CurrentState().Get()) != nullptr;
}

void CharacterBondInfoState::OnExitState() {
    if (cadetEventServiceModule)
        cadetEventServiceModule->RemoveListener(Keys::SET_IS_BOND_CURVE_LAYOUT_DISABLE, this);
    // std::exchange empties the member before Dispose runs, so code called back during the
    // disposal finds null and returns instead of using a half-disposed visualizer.
    if (characterBondInfoVisualizer)
        std::exchange(characterBondInfoVisualizer, nullptr)->Dispose();
    if (bondStateController)
        std::exchange(bondStateController, nullptr)->Dispose();
    // Cleared after the machine is disposed, because the pair state's exit also writes this field.
    selectedPartnerCharacterID = std::string();
    BaseCadetMenuSubstate::OnExitState();
}

void CharacterBondInfoState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    mainRoutine.Stop();
}

// Repeats the releases of OnExitState for a tab disposed without being left. After a normal exit
// both members are already null, and nothing is disposed twice.
void CharacterBondInfoState::Dispose() {
    if (characterBondInfoVisualizer)
        std::exchange(characterBondInfoVisualizer, nullptr)->Dispose();
    if (bondStateController)
        std::exchange(bondStateController, nullptr)->Dispose();
    BaseCadetMenuSubstate::Dispose();
}

} // namespace pellinor
