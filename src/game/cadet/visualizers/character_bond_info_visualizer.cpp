/*
 * Runs the bond tab's page and the 3D models that stand beside it. Load starts a routine that
 * requests the page, and the page's callback hides the panel and relays its events to this
 * object's own. PopulateBondPanel turns progression data into the panel's model through the
 * converter, whose index and id lookup is shared by the selection methods. Models are rented from
 * a pool into numbered slots, with one load routine per slot. Init must run before the other
 * calls, and Dispose undoes it in an order that the steps depend on.
 */
#include "game/cadet/visualizers/character_bond_info_visualizer.h"

#include "engine/core/enum_names.h"

#include "game/app/game_controller.h"
#include "game/cadet/showcase_character.h"
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/widgets/ui_bond_panels.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

CharacterBondInfoVisualizer::CharacterBondInfoVisualizer() = default;
CharacterBondInfoVisualizer::~CharacterBondInfoVisualizer() = default;

void CharacterBondInfoVisualizer::Init(Ref<CadetCanvasVisualizer> canvasVisualizer) {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        characterManager = game->GetCharacterManager().Get();
    // The parameter is moved from here, so the next line has to read the member.
    cadetCanvasVisualizer = std::move(canvasVisualizer);
    bondCharacterModelContainer = cadetCanvasVisualizer ? cadetCanvasVisualizer->BondCharacterContainer() : nullptr;
    showcaseCharacterPool = MakeOwned<ShowcaseCharacterPool>();
    showcaseCharacterPool->Initialize();
    showcaseCharacterDict.clear();
    loadModelRoutines.clear();
    currentState = State::None;
    // Built last because it takes the two managers fetched above. PopulateBondPanel and the lookup
    // methods dereference it without a check, so they need Init to have run.
    bondInfoUIModelConverter.emplace(gameDataManager, characterManager);
}

void CharacterBondInfoVisualizer::Load() {
    if (currentState != State::None) {
        LogError(fmt::format("Load: Can't perform loading process in {} state.", EnumName(currentState)));
        return;
    }
    // Unload puts the state back to None but leaves the routine alone, so a load that is still
    // waiting gets past the state check and is caught here.
    if (loadPageRoutine.IsRunning()) {
        LogError("Load: Can't perform loading process due to loadPageRoutine is not null.");
        return;
    }
    loadPageRoutine.Restart(LoadPlayerCharacterBondPanel());
}

Routine CharacterBondInfoVisualizer::LoadPlayerCharacterBondPanel() {
    if (isLoadPageCalled) {
        LogError("LoadPlayerCharacterBondPanel: Load process should not be called multiple times without unloading.");
        co_return;
    }
    // Tells Unload that there is a request to give back, even if the page has not arrived yet.
    isLoadPageCalled = true;
    currentState = State::Loading;
    if (!uiPageLoader)
        co_return;
    // Cleared before the request: if the callback ran inside LoadUIPage, clearing it afterwards
    // would wipe out the arrival.
    isPageArrived = false;
    bondPageLoadedId =
        uiPageLoader->LoadUIPage(UIPageEnum::PlayerCharacterBond, Bind(this, [this](Ref<BaseUIPage> page) {
                                     isPageArrived = true;
                                     // The loader hands over a base page. A page of another type
                                     // gives null here, which is logged, and nothing is
                                     // subscribed.
                                     bondPanel = dynamic_cast<UIPlayerCharacterBondInfoPanel*>(page.Get());
                                     if (!bondPanel) {
                                         LogError("LoadPlayerCharacterBondPanel: panel can not be null.");
                                         return;
                                     }
                                     bondPanel->Init();
                                     // Behind the character page, whose list and tabs stay on top.
                                     bondPanel->GetTransform()->SetAsFirstSibling();
                                     // The page stays hidden until Show is called, so loading it
                                     // does not bring up the tab.
                                     bondPanel->Hide();
                                     Subscribe();
                                 }));
    // The second condition ends the wait when the loader has finished without delivering a page;
    // with the flag alone, a failed load would wait forever.
    co_await WaitUntil([this] { return isPageArrived || uiPageLoader->IsLoadDone(bondPageLoadedId); });
    // The loader can be done before the callback has run, so the callback gets one more frame to
    // arrive.
    if (!isPageArrived)
        co_await NextFrame();
    // Loaded means that the attempt has ended, not that there is a panel. That is why the methods
    // below still test bondPanel.
    currentState = State::Loaded;
}

// Forwards the panel's events to the events of the same name on this object, so listeners need not
// know when the page is loaded. It dereferences bondPanel and is called from the page callback
// after the null check.
void CharacterBondInfoVisualizer::Subscribe() {
    UIPlayerCharacterBondInfoPanel& panel = *bondPanel;
    panel.EventDropdownValueChanged.Relay(this, EventDropdownValueChanged);
    panel.EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    panel.EventCharacterNodeClicked.Relay(this, EventCharacterNodeClicked);
    panel.EventStatPartnerInfoButtonClicked.Relay(this, EventStatPartnerInfoButtonClicked);
    panel.EventTooltipBackgroundButtonClicked.Relay(this, EventTooltipBackgroundButtonClicked);
}

void CharacterBondInfoVisualizer::Unsubscribe() {
    if (!bondPanel)
        return;
    // The events have different argument types, so they are handled through their common base. The
    // relays were registered under this object, which is the key for removing them. An event added
    // to Subscribe needs an entry here too.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &bondPanel->EventDropdownValueChanged, &bondPanel->EventSortButtonClicked,
             &bondPanel->EventCharacterNodeClicked, &bondPanel->EventStatPartnerInfoButtonClicked,
             &bondPanel->EventTooltipBackgroundButtonClicked})
        event->Remove(this);
}

// Can be called in any state: without an earlier load it just sets the state to None. The id is
// cleared so that the same page is not released twice, and a later Load can then start afresh.
void CharacterBondInfoVisualizer::Unload() {
    if (isLoadPageCalled) {
        isLoadPageCalled = false;
        if (uiPageLoader && !bondPageLoadedId.IsEmpty())
            uiPageLoader->UnloadUIPage(bondPageLoadedId);
        bondPanel = nullptr;
        bondPageLoadedId = {};
    }
    currentState = State::None;
}

void CharacterBondInfoVisualizer::Show() {
    if (!bondPanel)
        return LogError("Show: bond panel is missing.");
    bondPanel->Show();
}

void CharacterBondInfoVisualizer::Hide() {
    if (!bondPanel)
        return LogError("Hide: bond panel is missing.");
    bondPanel->Hide();
}

// Only stores the choice. The list changes order at the next PopulateBondPanel, which passes both
// values to the converter.
void CharacterBondInfoVisualizer::InitSorting(SortType type, bool isSortAscending) {
    CurrentSortType = type;
    IsSortAscending = isSortAscending;
    IsInitSorting = true;
}

// Re-sorting while a partner is shown keeps that partner selected at its new place.
void CharacterBondInfoVisualizer::PopulateBondPanel(const std::string& characterID,
                                                    const std::vector<std::string>& dropdownList,
                                                    const BondRow& bondsProgression) {
    // The id must be read before the new model is created, because the index refers to the order
    // now on screen. For example, with partner B at index 2 and a new sort that puts B at 0, B is
    // remembered here, found at 0 below, and node 0 is selected.
    if (currentSelectedNodeIndex && !bondInfoUIModelConverter->CurrentCharacterSelectionNodeModelList().empty())
        previousSelectedCharacterId = GetCurrentCharacterIdByIndex(*currentSelectedNodeIndex);
    const UIPlayerCharacterBondInfoPanelModel model = bondInfoUIModelConverter->CreateUIBondModel(
        characterID, dropdownList, CurrentSortType, IsSortAscending, bondsProgression);
    if (bondPanel)
        bondPanel->PopulateBondPanel(&model);
    if (previousSelectedCharacterId.empty())
        return;
    // Taken and cleared in one step, so a remembered partner is restored once and does not return
    // in a later populate after the selection was reset.
    const std::string previous = std::exchange(previousSelectedCharacterId, {});
    const int index = GetCurrentCharacterIndexByID(previous);
    SetSelectedNodeAtIndex(index, characterID, previous);
}

std::string CharacterBondInfoVisualizer::GetCurrentCharacterIdByIndex(int index) const {
    // The lookup is used in both directions, here from index to id and in the next method from id
    // to index, so both answers follow the order of the last created model.
    const std::optional<std::string> id = bondInfoUIModelConverter->CharacterIndexAndIdLookupDict().TryGetValue(index);
    if (!id) {
        LogError(fmt::format(" invalid index {} in lookup dict", index));
        return {};
    }
    return *id;
}

int CharacterBondInfoVisualizer::GetCurrentCharacterIndexByID(const std::string& id) const {
    const std::optional<int> index = bondInfoUIModelConverter->CharacterIndexAndIdLookupDict().TryGetKey(id);
    if (!index) {
        LogError(fmt::format(" There's no character with id {} in lookup dict", id));
        return 0;
    }
    return *index;
}

void CharacterBondInfoVisualizer::SetSelectedNodeAtIndex(int nodeIndex, const std::string& characterId,
                                                         const std::string& partnerCharacterId) {
    if (!bondPanel)
        return;
    // The old node is cleared before the new one is set. When both are the same index, the reverse
    // order would wipe the selection just made.
    if (currentSelectedNodeIndex)
        bondPanel->SetSelectedNodeAtIndex(*currentSelectedNodeIndex, UINodeSelectedModel::Empty, false, false);
    bondPanel->SetSelectedNodeAtIndex(
        nodeIndex, bondInfoUIModelConverter->CreateSelectedNodeModel(characterId, partnerCharacterId), true, true);
    currentSelectedNodeIndex = nodeIndex;
}

void CharacterBondInfoVisualizer::PopulateStatPanel(const std::string& characterID,
                                                    const std::string& partnerCharacterID) {
    if (!bondPanel)
        return;
    const std::optional<UIBondStatPanelModel> model =
        bondInfoUIModelConverter->CreateUIStatModel(characterID, partnerCharacterID);
    // Without a model the panel is still called, with null, so that it and not this method decides
    // how a pair without stats looks.
    bondPanel->PopulateStatPanel(model ? &*model : nullptr);
}

void CharacterBondInfoVisualizer::OpenStatInfoPanel() {
    if (bondPanel)
        bondPanel->OpenStatInfoPanel();
}

void CharacterBondInfoVisualizer::CloseStatInfoPanel() {
    if (bondPanel)
        bondPanel->CloseStatInfoPanel();
}

void CharacterBondInfoVisualizer::SetIsDisableDragging(bool isDisable) {
    if (bondPanel)
        bondPanel->SetIsDisableDragging(isDisable);
}

void CharacterBondInfoVisualizer::ShowStatPartnerTooltip() {
    if (bondPanel)
        bondPanel->ShowStatPartnerTooltip();
}

void CharacterBondInfoVisualizer::HideStatPartnerTooltip() {
    if (bondPanel)
        bondPanel->HideStatPartnerTooltip();
}

void CharacterBondInfoVisualizer::DepopulateStatPanel() {
    if (bondPanel)
        bondPanel->DepopulateStatPanel();
}

void CharacterBondInfoVisualizer::ResetPartnerSelection() {
    if (!bondPanel)
        return;
    // With the index gone, the next PopulateBondPanel has no partner to remember and restores
    // none.
    currentSelectedNodeIndex.reset();
    bondPanel->ResetPartnerSelectionSize();
}

void CharacterBondInfoVisualizer::Depopulate() {
    if (!bondPanel)
        return;
    bondPanel->Depopulate();
    ResetAllCharacterRotation();
}

bool CharacterBondInfoVisualizer::TryGetCharacterSelectionNodeWorldPositionByIndex(int index, Vector3& worldPos) const {
    // Zeroed first, so the caller's variable holds no old position when the panel is missing and
    // false is returned.
    worldPos = {0, 0, 0};
    if (!bondPanel) {
        LogError("TryGetCharacterSelectionNodeWorldPositionByIndex: BondPanel is missing");
        return false;
    }
    return bondPanel->TryGetCharacterSelectionNodeWorldPositionByIndex(index, worldPos);
}

// Gives the slot's model back to the pool, or does nothing if the slot is empty. It does not stop
// a running load; SetCharacterModel and Dispose do that before they call it.
void CharacterBondInfoVisualizer::ClearSlot(int index) {
    const auto* shown = showcaseCharacterDict.TryGet(index);
    if (!shown)
        return;
    if (const Ref<ShowcaseCharacter> model = shown->second) {
        model->Dispose();
        model->Return();
    }
    // Erased last, because shown points into this map and is invalid afterwards.
    showcaseCharacterDict.erase(index);
}

void CharacterBondInfoVisualizer::SetCharacterModel(int index, bool isPartnerCharacter,
                                                    const std::string& characterId) {
    // Stopped before any early return. If B is still loading and an empty id arrives, no new
    // routine replaces the old one, so B would otherwise appear in the slot just emptied. The
    // index operator also creates the routine slot on first use.
    loadModelRoutines[index].Stop();
    if (const auto* shown = showcaseCharacterDict.TryGet(index)) {
        if (shown->first == characterId)
            return;
        // The old model goes at once and not when its replacement arrives, so the slot is empty
        // while the new one loads.
        ClearSlot(index);
    }
    if (characterId.empty()) {
        if (cadetCanvasVisualizer)
            cadetCanvasVisualizer->SetBgMemberCharacter(index, nullptr);
        return;
    }
    loadModelRoutines[index].Restart(LoadCharacterModel(index, isPartnerCharacter, characterId));
}

// A newer request for the slot stops this one, so only the last character asked for arrives there.
Routine CharacterBondInfoVisualizer::LoadCharacterModel(int index, bool isPartnerCharacter, std::string characterId) {
    // An id without asset data, like a rental that yields no model, ends the routine quietly and
    // leaves the slot empty.
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!asset || !showcaseCharacterPool)
        co_return;
    Ref<ShowcaseCharacter> rented;
    bool isRented = false;
    co_await showcaseCharacterPool->Rent(asset->ShowcaseCharacterModelPath,
                                         Bind(this, [&rented, &isRented](Ref<ShowcaseCharacter> model) {
                                             rented = std::move(model);
                                             isRented = true;
                                         }));
    if (!isRented || !rented)
        co_return;
    // The model is initialized and put in its bond mode before it is placed on screen. It is
    // recorded in the dictionary first, which is how ClearSlot later finds it to return it.
    rented->Initialize();
    rented->SetCharacterToCadetBondMode(isPartnerCharacter);
    showcaseCharacterDict[index] = {characterId, rented};
    if (cadetCanvasVisualizer)
        cadetCanvasVisualizer->SetBgMemberCharacter(index, rented->GetTransform());
}

void CharacterBondInfoVisualizer::ResetAllCharacterRotation() {
    if (bondCharacterModelContainer)
        bondCharacterModelContainer->ResetAllCharactersRotation();
}

void CharacterBondInfoVisualizer::SetActiveLeftCharacterDragging(bool isActive) {
    if (bondCharacterModelContainer)
        bondCharacterModelContainer->SetActiveLeftCharacter(isActive);
}

void CharacterBondInfoVisualizer::SetActiveRightCharacterDragging(bool isActive) {
    if (bondCharacterModelContainer)
        bondCharacterModelContainer->SetActiveRightCharacter(isActive);
}

// The entry is written when the model has arrived, so a slot that is still loading gives an empty
// id. IsLoadingModel tells that case from an empty slot.
std::string CharacterBondInfoVisualizer::SlotCharacterId(int index) const {
    const auto* shown = showcaseCharacterDict.TryGet(index);
    return shown ? shown->first : std::string();
}

bool CharacterBondInfoVisualizer::IsLoadingModel(int index) const {
    // Uses find because the index operator would insert a routine slot, which a const query cannot
    // do.
    const auto found = loadModelRoutines.find(index);
    return found != loadModelRoutines.end() && found->second.IsRunning();
}

// The order matters. Events are removed and the panel disposed while bondPanel is still set, since
// Unload clears it. Routines are stopped before the slots are emptied, so that no load can fill
// one again, and the models go back before their pool is disposed.
void CharacterBondInfoVisualizer::Dispose() {
    Unsubscribe();
    if (bondCharacterModelContainer) {
        bondCharacterModelContainer->ResetAllCharactersRotation();
        bondCharacterModelContainer = nullptr;
    }
    if (bondPanel)
        std::exchange(bondPanel, nullptr)->Dispose();
    if (currentState != State::None)
        Unload();
    // Must come before uiPageLoader is cleared below, because the routine's wait condition
    // dereferences it.
    loadPageRoutine.Stop();
    loadModelRoutines.clear();
    for (const int index : showcaseCharacterDict.Keys())
        ClearSlot(index);
    showcaseCharacterDict.clear();
    if (showcaseCharacterPool)
        std::exchange(showcaseCharacterPool, nullptr)->Dispose();
    if (bondInfoUIModelConverter)
        bondInfoUIModelConverter->Dispose();
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    characterManager = nullptr;
    cadetCanvasVisualizer = nullptr;
    previousSelectedCharacterId.clear();
    currentSelectedNodeIndex.reset();
}

void CharacterBondInfoVisualizer::LogError(std::string_view message) const {
    // The message is passed as an argument and not as the format, so braces in an id or text are
    // not read as placeholders.
    Logger("{0}| ", "CharacterBondInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
