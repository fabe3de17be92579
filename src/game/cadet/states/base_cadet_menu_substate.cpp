/*
 * Holds the shared behaviour of the character screen's tabs and the state machine that switches
 * between them. The controller builds the tabs from one parameter block, listens for their load
 * reports and passes populate and show calls to the current tab. A tab reaches the rest of the
 * game through the menu handler and the game controller it was given, and sends its navigation
 * requests to the handler. Those references are set in the constructor and cleared in `Dispose`,
 * so the helpers here check them on each call.
 */
#include "game/cadet/states/base_cadet_menu_substate.h"

#include "game/app/game_controller.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/cadet/states/character_profile_info_state.h"
#include "game/cadet/states/character_skill_info_state.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/material_finder_helper.h"
#include "game/shop/shop_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

BaseCadetMenuSubstate::BaseCadetMenuSubstate(const CadetSubstateParam& param)
    : BaseState(param.EventHandler), cadetSubStateController(param.CadetSubstateController),
      gameController(param.GameController), cadetMenuHandler(param.CadetMenuHandler) {
    if (gameController && gameController->GetGameEventServiceManager())
        cadetEventServiceModule =
            gameController->GetGameEventServiceManager()->TryGetEventServiceModule(EVENT_MODULE_ID);
    // A missing module is logged but does not stop construction. The tab lives on with
    // `cadetEventServiceModule` null, so code that uses it has to check first.
    if (!cadetEventServiceModule)
        Logger("{0}: ", "BaseCadetMenuSubstate")
            .On(LogChannel::All)
            .Error("Event module {} doesn't exist.", EVENT_MODULE_ID);
}

BaseCadetMenuSubstate::~BaseCadetMenuSubstate() = default;

void BaseCadetMenuSubstate::Initialize() {
    BaseState::Initialize();
    // The visualizers come from the handler here and not in the constructor, so they are null
    // until `Initialize` has run, and stay null without a handler.
    if (cadetMenuHandler) {
        LoadingVisualizer = cadetMenuHandler->GetLoadingVisualizer();
        CadetMenuVisualizer = cadetMenuHandler->GetCadetMenuVisualizer();
    }
    isDisposed = false;
}

void BaseCadetMenuSubstate::Dispose() {
    // Routines stop first, while the references they may use are still set. The same cleanup also
    // runs in `OnExitState`, so an override must bear being called twice for one tab.
    CleanupStateCoroutines();
    LoadingVisualizer = nullptr;
    CadetMenuVisualizer = nullptr;
    cadetSubStateController = nullptr;
    gameController = nullptr;
    cadetMenuHandler = nullptr;
    isDisposed = true;
    BaseState::Dispose();
}

void BaseCadetMenuSubstate::OnExitState() {
    CleanupStateCoroutines();
    BaseState::OnExitState();
}

void BaseCadetMenuSubstate::LogEnterState() {
    Log(fmt::format("CadetMenuSubstateController: Entered {} state", Name()));
}

void BaseCadetMenuSubstate::LogExitState() {
    Log(fmt::format("CadetMenuSubstateController: Exit {} state", Name()));
}

void BaseCadetMenuSubstate::PopulateUI() {
    PopulatePlayerCadetHeaderCurrencies();
}

void BaseCadetMenuSubstate::PopulateUI(const PreviewCharacterModel& previewCharacterModel) {
    PopulateUI(previewCharacterModel, false, false);
}

// Passing the flag at all turns the preview button on, whatever its value. `PopulateUI(model,
// false)` arrives at the tab's own version as (model, true, false), while `PopulateUI(model)`
// arrives as (model, false, false).
void BaseCadetMenuSubstate::PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewMaxLevel) {
    PopulateUI(previewCharacterModel, true, isPreviewMaxLevel);
}

void BaseCadetMenuSubstate::SetSubmenu(CadetMenuSubmenuEnum /*subState*/) {
    DebugLogHelper::LogError("BaseCadetMenuSubstate| SetSubmenu : Submenu is not implemented");
}

// False when the controller refuses the change, and also after `Dispose`, when there is no
// controller to ask.
bool BaseCadetMenuSubstate::SetState(StateKey state) {
    return cadetSubStateController && cadetSubStateController->ChangeState(state);
}

void BaseCadetMenuSubstate::OnNavigateToInventoryClicked(const Shared<AdditionalDataContainer>& container) {
    if (cadetMenuHandler)
        cadetMenuHandler->OnNavigateToInventory(container);
}

void BaseCadetMenuSubstate::OnMaterialFinderDropAreaButtonClicked(const MaterialFinderNavigationObject& navigation) {
    if (!cadetMenuHandler)
        return;
    // The variant holds one alternative at a time, so at most one branch matches and their order
    // is free. A new kind of destination needs its own branch here, or it ends in the error below
    // and the player stays on this screen.
    if (const auto* act = std::get_if<ActDataMaterialFinderModel>(&navigation))
        cadetMenuHandler->OnNavigateToOperation(*act);
    else if (const auto* recipe = std::get_if<RecipeDataMaterialFinderModel>(&navigation))
        cadetMenuHandler->OnNavigateToAlchemy(*recipe);
    else if (const auto* shop = std::get_if<ShopDataMaterialFinderModel>(&navigation))
        cadetMenuHandler->OnNavigateToShop(*shop);
    else
        Logger("{0}| ", "BaseCadetMenuSubstate")
            .Error("OnMaterialFinderDropAreaButtonClicked: Missing navigation info from Drop Area");
}

Shared<MaterialFinderDropAreaModel>
BaseCadetMenuSubstate::TryCreateMaterialFinderModel(const std::string& itemId) const {
    // Inventory and game data are dereferenced below, so both must exist. The shop manager is
    // handed over as a pointer and is not a condition here.
    if (!gameController || !gameController->GetInventoryManager() || !gameDataManager())
        return nullptr;
    const std::optional<MaterialFinderHelper::MaterialDatas> datas = MaterialFinderHelper::TryGetMaterialDatas(
        *gameController->GetInventoryManager(), *gameDataManager(), gameController->GetShopManager().Get(), itemId);
    // The asset data gives the name and description keys and the item data gives the node, so the
    // model cannot be built without either. The acts, recipe, shop category and price are passed
    // on as found.
    if (!datas || !datas->assetData || !datas->itemData)
        return nullptr;
    std::optional<MaterialFinderDropAreaModel> model = MaterialFinderHelper::ConvertToMaterialFinderModel(
        itemId, datas->assetData->LocalizationNameKey, datas->assetData->LocalizationDescriptionKey,
        MaterialFinderHelper::ConvertToItemNodeModel(*datas->itemData), &datas->actsByMode, datas->recipe,
        datas->shopCategory, datas->productPrice);
    // A conversion that yields nothing becomes null, so callers have a single check for every
    // failure.
    return model ? MakeShared<MaterialFinderDropAreaModel>(std::move(*model)) : nullptr;
}

void BaseCadetMenuSubstate::PopulatePlayerCadetHeaderCurrencies() {
    // Names no currencies of its own. The call in `PopulateUI()` is virtual, so a tab can change
    // the header by overriding just this method.
    if (cadetMenuHandler && cadetMenuHandler->GetHeaderBarVisualizer())
        cadetMenuHandler->GetHeaderBarVisualizer()->SetActiveCurrencies(std::nullopt);
}

// Without a handler the answer is an empty string plus a log entry, so callers should treat an
// empty ID as no selection.
std::string BaseCadetMenuSubstate::GetSelectedCharacterID() const {
    if (!cadetMenuHandler) {
        DebugLogHelper::LogError(
            "BaseCadetMenuSubstate| GetSelectedCharacterID : Handler is missing, can't get selected character ID");
        return {};
    }
    return cadetMenuHandler->SelectedCharacterId();
}

void BaseCadetMenuSubstate::TriggerEventLoadComponentCompleted() {
    // The transition screen goes first, so listeners run with it already disabled. The event fires
    // even without a visualizer, since the controller relies on it to pass the load report on
    // through `OnTabLoaded`.
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingTransitionScreen();
    EventLoadComponentCompleted();
}

void BaseCadetMenuSubstate::AddTransitionsToOtherTabs(std::initializer_list<CadetMenuSubstateTypeEnum> destinations) {
    for (const CadetMenuSubstateTypeEnum destination : destinations)
        AddTransitionTo(destination);
}

// This getter and the ones below ask the game controller each time instead of keeping a copy. They
// return null once the tab is disposed, so check the result before use.
Ref<GameDataManager> BaseCadetMenuSubstate::gameDataManager() const {
    return gameController ? gameController->GetGameDataManager() : nullptr;
}

Ref<UserDataManager> BaseCadetMenuSubstate::userDataManager() const {
    return gameController ? gameController->GetUserDataManager() : nullptr;
}

Ref<CharacterManager> BaseCadetMenuSubstate::characterManager() const {
    return gameController ? gameController->GetCharacterManager().Get() : nullptr;
}

Ref<GameEventServiceManager> BaseCadetMenuSubstate::gameEventServiceManager() const {
    return gameController ? gameController->GetGameEventServiceManager().Get() : nullptr;
}

// Falls back to the player's own mode when there is no handler.
CadetMode BaseCadetMenuSubstate::currentCadetMode() const {
    return cadetMenuHandler ? cadetMenuHandler->CurrentCadetMode() : CadetMode::Player;
}

CadetMenuSubstateController::CadetMenuSubstateController(GameController* gameController,
                                                         CadetMenuHandler* cadetMenuHandler)
    : StateController(nullptr), DEFAULT_STATE_TYPE(CadetMenuSubstateTypeEnum::Stats->TypeIndex) {
    // The block is a local that ends with this constructor, so a tab must copy what it needs, as
    // the base does. The controller fills two roles in it: event handler and substate controller.
    const CadetSubstateParam param{this, this, gameController, cadetMenuHandler};
    AddState<CharacterStatInfoState>(param);
    AddState<CharacterSkillInfoState>(param);
    AddState<CharacterAnimaGearInfoState>(param);
    AddState<CharacterEnhancementState>(param);
    AddState<CharacterProfileInfoState>(param);
    AddState<CharacterBondInfoState>(param);
    InitializeStates();
    // Listening starts before the machine does, because entering the default tab may already
    // report a finished load, which would otherwise be missed.
    for (const auto& [type, state] : states)
        if (auto* tab = dynamic_cast<BaseCadetMenuSubstate*>(state.Get()))
            tab->EventLoadComponentCompleted.Add(this, &CadetMenuSubstateController::OnTabLoaded);
    StartStateMachine(DEFAULT_STATE_TYPE);
}

// Null when there is no current state or it is not a tab; the forwarding methods below then do
// nothing.
Ref<BaseCadetMenuSubstate> CadetMenuSubstateController::CurrentTab() const {
    return dynamic_cast<BaseCadetMenuSubstate*>(CurrentState().Get());
}

void CadetMenuSubstateController::PopulateUI() {
    if (const Ref<BaseCadetMenuSubstate> tab = CurrentTab())
        tab->PopulateUI();
}

void CadetMenuSubstateController::PopulateUI(const PreviewCharacterModel& previewCharacterModel) {
    if (const Ref<BaseCadetMenuSubstate> tab = CurrentTab())
        tab->PopulateUI(previewCharacterModel);
}

void CadetMenuSubstateController::PopulateUI(const PreviewCharacterModel& previewCharacterModel,
                                             bool isPreviewMaxLevel) {
    if (const Ref<BaseCadetMenuSubstate> tab = CurrentTab())
        tab->PopulateUI(previewCharacterModel, isPreviewMaxLevel);
}

void CadetMenuSubstateController::ShowUI() {
    if (const Ref<BaseCadetMenuSubstate> tab = CurrentTab())
        tab->ShowUI();
}

// The current tab exits, and its routines stop, before any tab is disposed.
void CadetMenuSubstateController::Dispose() {
    // Listeners come off before the base disposes the states, so a load report raised during the
    // teardown no longer reaches this controller.
    for (const auto& [type, state] : states)
        if (auto* tab = dynamic_cast<BaseCadetMenuSubstate*>(state.Get()))
            tab->EventLoadComponentCompleted.Remove(this);
    StateController::Dispose();
}

} // namespace pellinor
