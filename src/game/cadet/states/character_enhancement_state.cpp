/*
 * Drives the enhancement tab, where the player locks slots, rerolls the rest or buys one chosen
 * stat for one slot, and watches the result. A request sets enhanceState and shows the loading
 * circle; the answer comes back later through the character manager's events, and enhanceState
 * decides which presentation routine plays. The state returns to Idle when that routine ends, the
 * request fails or the tab is cleaned up, and handlers that check isEnhancing() turn input away
 * until then. The visualizers are made on entry and released on exit, so callbacks that finish
 * later check them again. A warning about losing high tiers can be silenced until the next daily
 * reset, which is remembered in the preferences.
 */
#include "game/cadet/states/character_enhancement_state.h"

#include "engine/core/enum_names.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/models/character_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/visualizers/enhancement_popup_visualizers.h"
#include "game/cadet/visualizers/main_enhancement_panel_visualizer.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/cached_inventory_state_model.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {

namespace {

constexpr std::string_view INVENTORY_MENU_STATE_KEY = "InventoryMenuState";
// These ids go to the end of the header's currency list, after the enhancement materials.
const std::vector<std::string> DEFAULT_HEADER_CURRENCY_IDS{std::string(CurrencyId::SoftCurrency.Value())};

} // namespace

CharacterEnhancementState::CharacterEnhancementState(const CadetSubstateParam& param) : BaseCadetMenuSubstate(param) {}

CharacterEnhancementState::~CharacterEnhancementState() = default;

void CharacterEnhancementState::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterEnhancementState").On(LogChannel::All).Error("{}", message);
}

void CharacterEnhancementState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::Skills,
                               CadetMenuSubstateTypeEnum::Bond, CadetMenuSubstateTypeEnum::Profile,
                               CadetMenuSubstateTypeEnum::AnimaGear});
    lockSlots = {};
}

// ---- visits

void CharacterEnhancementState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    // Read on every visit, so a warning silenced in an earlier session stays silenced.
    UpdateWarningResetTime();
    enhanceState = EnhanceStateEnum::Idle;
    const Shared<EnhancementConfig> config = gameDataManager() ? gameDataManager()->GetEnhancementConfig() : nullptr;
    // Without a config the warning still works, with tier A as its threshold.
    highTierThreshold = config ? config->HighTierThreshold : EnhancementTierEnum::A;
    enhancementVisualizer = MakeOwned<MainEnhancementPanelVisualizer>();
    enhancementVisualizer->Init(cadetMenuHandler);
    enhanceSelectionPanelVisualizer = MakeOwned<EnhanceSelectionPanelVisualizer>();
    enhanceSelectionPanelVisualizer->Init();
    enhancementChanceInfoVisualizer = MakeOwned<EnhancementChanceInfoVisualizer>();
    enhancementChanceInfoVisualizer->Init();
    // Has to follow the creation of the visualizers, because their events are what it attaches to.
    // A visualizer that is null at this point would simply be skipped.
    Subscribe();
    // Runs before the load below, which needs maxSlot to know how many slots to build.
    UpdateSelectedCharacterEnhanceParams();
    lockSlots.clear();
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    // The panel is filled and the tab reported as loaded only in the callback, once the slots
    // exist.
    enhancementVisualizer->LoadMainEnhancementPanel(maxSlot, Bind(this, [this] {
                                                        PopulateMainPanel();
                                                        TriggerEventLoadComponentCompleted();
                                                    }));
}

void CharacterEnhancementState::OnExitState() {
    // The screen leaves the enhance view's layout with the tab, so that the next tab has its list.
    if (IsEnhancePanelOpen() && cadetMenuHandler)
        cadetMenuHandler->ExitAnimaGearUpgrade();
    // Goes before the visualizers are released, since the handlers are removed through them.
    Unsubscribe();
    enhanceState = EnhanceStateEnum::Idle;
    availableSlotCount = lockableSlotCount = maxSlot = presetIndex = 0;
    if (enhancementVisualizer) {
        enhancementVisualizer->DepopulateMainEnhancementPanel();
        enhancementVisualizer->Hide();
        std::exchange(enhancementVisualizer, nullptr)->Dispose();
    }
    if (enhanceSelectionPanelVisualizer)
        std::exchange(enhanceSelectionPanelVisualizer, nullptr)->Dispose();
    if (enhancementChanceInfoVisualizer)
        std::exchange(enhancementChanceInfoVisualizer, nullptr)->Dispose();
    // The tab can be left while a request is pending. Its answer would no longer reach this state
    // after Unsubscribe, so the circle is taken down here.
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    highTierThreshold = {};
    isShowWarning = false;
    selectionStat = {};
    selectionSlot = 0;
    BaseCadetMenuSubstate::OnExitState();
}

// A stopped presentation never reaches its own last line, which sets Idle. Without the reset here,
// the tab would go on refusing input.
void CharacterEnhancementState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    enhanceState = EnhanceStateEnum::Idle;
    gearLoadRoutine.Stop();
    presentationRoutine.Stop();
}

// Covers a state disposed without OnExitState. After a normal exit the visualizers are null
// already, and only the remaining sources are unsubscribed again.
void CharacterEnhancementState::Dispose() {
    Unsubscribe();
    if (enhancementVisualizer)
        std::exchange(enhancementVisualizer, nullptr)->Dispose();
    if (enhanceSelectionPanelVisualizer)
        std::exchange(enhanceSelectionPanelVisualizer, nullptr)->Dispose();
    if (enhancementChanceInfoVisualizer)
        std::exchange(enhancementChanceInfoVisualizer, nullptr)->Dispose();
    lockSlots.clear();
    BaseCadetMenuSubstate::Dispose();
}

void CharacterEnhancementState::Subscribe() {
    if (enhancementVisualizer) {
        MainEnhancementPanelVisualizer& main = *enhancementVisualizer;
        main.EventDetailsButtonClicked.Add(this, &CharacterEnhancementState::OnDetailsButtonClicked);
        main.EventInfoButtonClicked.Add(this, &CharacterEnhancementState::OnInfoButtonClicked);
        main.EventEnhanceButtonClicked.Add(this, &CharacterEnhancementState::OnEnhanceButtonClicked);
        main.EventLockSlotButtonClicked.Add(this, &CharacterEnhancementState::OnLockSlotButtonClicked);
        main.EventSelectButtonClicked.Add(this, &CharacterEnhancementState::OnSelectButtonClicked);
        main.ConfirmPopupVisualizer()->EventConfirmButtonClicked.Add(
            this, &CharacterEnhancementState::OnEnhanceWarningPopupConfirmButtonClicked);
        main.ConfirmPopupVisualizer()->EventCheckBoxValueChanged.Add(
            this, &CharacterEnhancementState::OnEnhanceWarningPopupCheckBoxValueChanged);
    }
    if (enhanceSelectionPanelVisualizer) {
        EnhanceSelectionPanelVisualizer& selection = *enhanceSelectionPanelVisualizer;
        selection.EventConfirmButtonClicked.Add(this,
                                                &CharacterEnhancementState::OnEnhanceSelectionConfirmButtonClicked);
        selection.EventSlotClicked.Add(this, &CharacterEnhancementState::OnEnhanceSelectionSlotClicked);
        selection.EventStatClicked.Add(this, &CharacterEnhancementState::OnEnhanceSelectionStatClicked);
        selection.EventCloseButtonClicked.Add(this, &CharacterEnhancementState::OnEnhanceSelectionCloseButtonClicked);
        selection.ConfirmPopupVisualizer()->EventConfirmButtonClicked.Add(
            this, &CharacterEnhancementState::OnEnhanceSelectionConfirmPopupConfirmButtonClicked);
    }
    // Results and failures arrive through these two events, not through the return value of the
    // request, so a request without this subscription would leave the tab waiting.
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterEnhancementUpdated.Add(this,
                                                         &CharacterEnhancementState::OnCharacterEnhancementUpdated);
        characters->EventCharacterUpgradeFailed.Add(this, &CharacterEnhancementState::OnCharacterUpgradeFailed);
    }
    // Lets other code open the details through the event module, besides the panel's own button.
    if (cadetEventServiceModule)
        cadetEventServiceModule->AddListener(GameEventKeys::Cadet::ENHANCEMENT_DETAIL_BUTTON_CLICKED, this,
                                             &CharacterEnhancementState::OnModuleDetailButtonClicked);
    // The header bar is reached through the menu handler and isn't released with this tab, so
    // Unsubscribe has to detach the handler explicitly.
    if (cadetMenuHandler && cadetMenuHandler->GetHeaderBarVisualizer())
        cadetMenuHandler->GetHeaderBarVisualizer()->EventCurrencyButtonClicked.Add(
            this, &CharacterEnhancementState::OnCurrencyButtonClicked);
}

// Called from both OnExitState and Dispose, so each source is checked before use and a second call
// does no harm. A handler added in Subscribe needs its counterpart here.
void CharacterEnhancementState::Unsubscribe() {
    if (enhancementVisualizer) {
        enhancementVisualizer->EventDetailsButtonClicked.Remove(this);
        enhancementVisualizer->EventInfoButtonClicked.Remove(this);
        enhancementVisualizer->EventEnhanceButtonClicked.Remove(this);
        enhancementVisualizer->EventLockSlotButtonClicked.Remove(this);
        enhancementVisualizer->EventSelectButtonClicked.Remove(this);
        if (const auto& confirm = enhancementVisualizer->ConfirmPopupVisualizer()) {
            confirm->EventConfirmButtonClicked.Remove(this);
            confirm->EventCheckBoxValueChanged.Remove(this);
        }
    }
    if (enhanceSelectionPanelVisualizer) {
        enhanceSelectionPanelVisualizer->EventConfirmButtonClicked.Remove(this);
        enhanceSelectionPanelVisualizer->EventSlotClicked.Remove(this);
        enhanceSelectionPanelVisualizer->EventStatClicked.Remove(this);
        enhanceSelectionPanelVisualizer->EventCloseButtonClicked.Remove(this);
        if (const auto& confirm = enhanceSelectionPanelVisualizer->ConfirmPopupVisualizer())
            confirm->EventConfirmButtonClicked.Remove(this);
    }
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterEnhancementUpdated.Remove(this);
        characters->EventCharacterUpgradeFailed.Remove(this);
    }
    if (cadetEventServiceModule)
        cadetEventServiceModule->RemoveListener(GameEventKeys::Cadet::ENHANCEMENT_DETAIL_BUTTON_CLICKED, this);
    if (cadetMenuHandler && cadetMenuHandler->GetHeaderBarVisualizer())
        cadetMenuHandler->GetHeaderBarVisualizer()->EventCurrencyButtonClicked.Remove(this);
}

// ---- parameters and population

Shared<PlayerCharacterModel> CharacterEnhancementState::FindSelectedCharacter() const {
    // Null stands both for missing user data and for a cadet that isn't unlocked; callers treat
    // the two alike.
    return userDataManager()
               ? userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterID())
               : nullptr;
}

void CharacterEnhancementState::UpdateSelectedCharacterEnhanceParams() {
    const Shared<EnhancementConfig> config = gameDataManager() ? gameDataManager()->GetEnhancementConfig() : nullptr;
    // Set before the mode check, because a preview also needs the number of slots to build, while
    // the remaining values exist only for a player's own cadet.
    maxSlot = config ? config->MaxSlots : 0;
    if (currentCadetMode() != CadetMode::Player)
        return;
    const Shared<PlayerCharacterModel> character = FindSelectedCharacter();
    if (!character) {
        LogError("Selected character id:" + selectedCharacterID() + " could not be found or not unlocked");
        return;
    }
    // Lock handling, requests and presentations work from this cached model and the counts below,
    // so this method runs again after every successful enhance and whenever the tab is filled for
    // a cadet.
    selectedCharacter = character;
    availableSlotCount = CharacterHelper::GetAvailableEnhancementSlots(*character);
    lockableSlotCount = CharacterHelper::GetLockableEnhancementSlots(*character);
    presetIndex = character->EnhancementPresetIndex;
}

void CharacterEnhancementState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    // Filled again over the enhance view of the same cadet, where the cadet list is hidden (a change of language): the
    // view and its locks stay, and its texts follow, unless an enhance is being shown, which fills the slots itself.
    if (IsEnhancePanelOpen() && selectedCharacter && selectedCharacter->CharacterID == selectedCharacterID()) {
        if (const Shared<PlayerCharacterModel> character = FindSelectedCharacter();
            character && enhanceState == EnhanceStateEnum::Idle)
            enhancementVisualizer->RefillMainEnhancementPanel(*character, presetIndex, lockSlots);
        return;
    }
    // Another cadet has its own slot counts and preset, and locks chosen for the previous one mean
    // nothing here, so the counts are read again and the locks dropped before the panel is filled.
    UpdateSelectedCharacterEnhanceParams();
    lockSlots.clear();
    LoadGearModelThen(Bind(this, [this] { PopulateMainPanel(); }));
}

void CharacterEnhancementState::PopulateUI(const PreviewCharacterModel& previewCharacterModel,
                                           bool /*isPreviewButtonEnable*/, bool /*isPreviewMaxLevel*/) {
    // The preview is copied into the callback, because it runs after the model has loaded, when
    // the caller's reference may no longer be valid. The visualizer is checked again for the same
    // reason: the tab may have been left meanwhile.
    LoadGearModelThen(Bind(this, [this, preview = previewCharacterModel] {
        if (!enhancementVisualizer)
            return;
        enhancementVisualizer->PopulatePreviewMainEnhancementPanel(preview);
        enhancementVisualizer->Show();
    }));
}

// Runs as a callback after loading, so mode, visualizer and character are all looked up afresh
// instead of being taken from the time the load began.
void CharacterEnhancementState::PopulateMainPanel() {
    if (currentCadetMode() != CadetMode::Player || !enhancementVisualizer)
        return;
    const Shared<PlayerCharacterModel> character = FindSelectedCharacter();
    if (!character) {
        LogError("Player doesn't unlock playable character ID:" + selectedCharacterID());
        return;
    }
    enhancementVisualizer->PopulateMainEnhancementPanel(*character, presetIndex, lockSlots);
    enhancementVisualizer->Show();
}

void CharacterEnhancementState::LoadGearModelThen(Callback<> continuation) {
    if (!enhancementVisualizer)
        return;
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager() ? gameDataManager()->TryGetPlayableCharacterAssetData(id) : nullptr;
    // Without asset data the panel is hidden and the continuation never runs, so the previous
    // cadet's panel doesn't stay on screen under the new selection.
    if (!asset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        enhancementVisualizer->Hide();
        return;
    }
    // One slot holds the load, so picking another cadet restarts it instead of letting two loads
    // finish in either order.
    gearLoadRoutine.Restart(LoadGearModelRoutine(asset->ShowcaseAnimaGearModelPath, std::move(continuation)));
}

// Both parameters are taken by value, because the coroutine's frame must own them while it is
// suspended; references could dangle by the time it resumes.
Routine CharacterEnhancementState::LoadGearModelRoutine(std::string modelPath, Callback<> continuation) {
    co_await enhancementVisualizer->LoadAnimaGearModel(std::move(modelPath), continuation);
}

void CharacterEnhancementState::PopulatePlayerCadetHeaderCurrencies() {
    const Ref<GameDataManager> data = gameDataManager();
    if (!cadetMenuHandler || !cadetMenuHandler->GetHeaderBarVisualizer() || !data)
        return;
    const std::string id = selectedCharacterID();
    // If the cadet has no material table, or the table has no enhancement entry, the fault is
    // logged and the header keeps the currencies it had.
    const UpgradeMaterialsByType* table = data->TryGetUpgradableMaterialData(id);
    if (!table) {
        LogError("PopulatePlayerCadetHeaderCurrencies: Fail to get upgradable material data of character with id <" +
                 id + ">.");
        return;
    }
    const std::string upgradeType = CharacterUpgradeTypeEnum::Enhancement.Value();
    const auto entry = table->find(upgradeType);
    if (entry == table->end()) {
        LogError("PopulatePlayerCadetHeaderCurrencies: Fail to get upgradable material data of character with id <" +
                 id + "> and upgrade type <" + upgradeType + ">.");
        return;
    }
    std::vector<std::string> ids;
    // Skips empty ids and repeats while keeping the order of first appearance. Materials X, X and
    // Y, then selection item Y, then soft currency S give X, Y, S.
    const auto addOnce = [&ids](const std::string& itemId) {
        if (!itemId.empty() && std::ranges::find(ids, itemId) == ids.end())
            ids.push_back(itemId);
    };
    // Materials of all types and tiers are gathered, so the header doesn't depend on which tier is
    // needed next.
    for (const auto& [materialType, tiers] : entry->second)
        for (const auto& material : tiers)
            addOnce(material.second->Id);
    if (const Shared<EnhancementSelectionConfig> selection = data->GetEnhancementSelectionConfig())
        addOnce(selection->RequireMaterialItemId);
    for (const std::string& currency : DEFAULT_HEADER_CURRENCY_IDS)
        addOnce(currency);
    cadetMenuHandler->GetHeaderBarVisualizer()->SetActiveCurrencies(ids);
}

// ---- views

bool CharacterEnhancementState::IsEnhancePanelOpen() const {
    // False without a visualizer, so callers can ask before entry and after exit.
    return enhancementVisualizer && enhancementVisualizer->IsOnEnhanceState();
}

void CharacterEnhancementState::SwitchMainPanelState() {
    if (enhancementVisualizer)
        enhancementVisualizer->SwitchMainPanelState();
}

// ---- locks and enhance

void CharacterEnhancementState::OnLockSlotButtonClicked(int slotIndex) {
    if (isEnhancing() || !enhancementVisualizer)
        return;
    // With lockableSlotCount 2 and locks on 0 and 3, a click on 1 is ignored; a click on 3 unlocks
    // it, and then 1 can be locked. The unlock test comes first so that a full set can still be
    // reduced.
    if (lockSlots.contains(slotIndex)) {
        enhancementVisualizer->UnlockSlot(slotIndex);
        lockSlots.erase(slotIndex);
    } else if (Count(lockSlots) >= lockableSlotCount) {
        return;
    } else {
        lockSlots.insert(slotIndex);
        enhancementVisualizer->LockSlot(slotIndex);
    }
    // Reached only when a lock really changed; a refused click returns earlier. The button is
    // updated from the new set of locks.
    enhancementVisualizer->UpdateEnhanceButton(selectedCharacter.Get(), lockableSlotCount, lockSlots);
}

void CharacterEnhancementState::OnEnhanceButtonClicked() {
    if (isEnhancing())
        return;
    if (!selectedCharacter) {
        LogError("Selected character is null, enhance can't be perform");
        return;
    }
    // The warning needs both an unlocked slot of high tier and a silence period that is over.
    // Nothing is sent from here in that case: the popup's confirm handler calls EnhanceCharacter,
    // and a cancelled popup leaves everything as it was.
    if (IsIncludeHighTier() && IsPassWarningResetTime()) {
        // The question comes with its box clear, whatever an earlier question that was cancelled had ticked.
        isShowWarning = false;
        if (enhancementVisualizer)
            enhancementVisualizer->ShowEnhanceWarningPopup();
        return;
    }
    EnhanceCharacter();
}

void CharacterEnhancementState::EnhanceCharacter() {
    if (!selectedCharacter || !characterManager())
        return;
    // Set before the request goes out, so an answer that arrives during the call already finds the
    // right state.
    enhanceState = EnhanceStateEnum::Enhancing;
    // The request gets its own list of locks; lockSlots stays, because the presentation and the
    // next enhance use it.
    std::vector<int> locks(lockSlots.begin(), lockSlots.end());
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    // A false return is undone at once. A request that fails later is reported through
    // OnCharacterUpgradeFailed instead.
    if (!characterManager()->EnhanceCharacter(selectedCharacter->CharacterID, selectedCharacter->EnhancementPresetIndex,
                                              locks))
        RecoverFromFailedRequest();
}

bool CharacterEnhancementState::IsIncludeHighTier() const {
    if (!selectedCharacter || selectedCharacter->EnhancementPresets.empty())
        return false;
    // A preset that is missing, or was never enhanced, has nothing to lose; the log names it either way, as a fault
    // only where the preset is missing: a cadet's first enhance finds its preset empty.
    const std::optional<EnhancementSlots> enhancements =
        selectedCharacter->TryGetEnhancementsFromPresetIndex(presetIndex);
    if (!enhancements) {
        const std::string message = fmt::format("{0} Enhancements on preset:{1} could not be found",
                                                selectedCharacter->CharacterID, presetIndex);
        if (selectedCharacter->TryGetEnhancementPreset(presetIndex))
            Logger("{0}| ", "CharacterEnhancementState").On(LogChannel::All).Info("{}", message);
        else
            LogError(message);
        return false;
    }
    // No threshold means no tier counts as high, and the player isn't asked.
    if (!highTierThreshold)
        return false;
    // Only a slot that is filled, available and unlocked can lose its tier. With 3 available
    // slots, a threshold value of 4, slot 0 locked and tier values 5, 3 and 4 in slots 0 to 2,
    // slot 0 is skipped, slot 1 is too low, and slot 2 gives true.
    for (const auto& [slot, enhancement] : *enhancements)
        if (enhancement && slot < availableSlotCount && !lockSlots.contains(slot) && enhancement->TierEnum &&
            enhancement->TierEnum->TierValue >= highTierThreshold->TierValue)
            return true;
    return false;
}

// ---- the warning's memory

std::string CharacterEnhancementState::GetWarningResetTimeKey() {
    if (cacheWarningResetTimeKey.empty())
        cacheWarningResetTimeKey = std::string(WARNING_RESET_TIME_KEY_PREFIX) +
                                   (userDataManager() ? userDataManager()->GetUserCode() : std::string());
    return cacheWarningResetTimeKey;
}

void CharacterEnhancementState::UpdateWarningResetTime() {
    const std::string text = Service<Preferences>().GetString(GetWarningResetTimeKey(), "");
    // With nothing stored, the time held in memory is left as it is.
    if (text.empty())
        return;
    // Text that can't be parsed becomes MinValue, which IsPassWarningResetTime counts as passed,
    // so a damaged entry brings the warning back instead of hiding it.
    warningResetTime = DateTime::TryParseExact(text, DATE_TIME_FORMAT).value_or(DateTime::MinValue());
}

// Server time is used, so changing the device clock doesn't matter. With a stored time of 04:00,
// the result is false at 03:59 and at exactly 04:00, and true just after.
bool CharacterEnhancementState::IsPassWarningResetTime() const {
    return warningResetTime == DateTime::MinValue() || warningResetTime < ServerNow();
}

void CharacterEnhancementState::SaveWarningResetTime(DateTime dateTime) {
    Preferences& preferences = Service<Preferences>();
    // Written with the same format that UpdateWarningResetTime parses exactly; changing one
    // without the other would make stored times unreadable.
    preferences.SetString(GetWarningResetTimeKey(), dateTime.ToString(DATE_TIME_FORMAT));
    preferences.Save();
}

void CharacterEnhancementState::OnEnhanceWarningPopupConfirmButtonClicked() {
    // The enhance goes ahead first. What follows only decides about later warnings, so a missing
    // reset manager or reset time costs the player the silence, not the enhance.
    EnhanceCharacter();
    if (!isShowWarning)
        return;
    const Ref<DailyResetTimeManager> reset =
        gameController ? gameController->GetDailyResetTimeManager().Get() : nullptr;
    if (!reset)
        return;
    // With a reset at 04:00 and a server time of 10:00, tomorrow's 04:00 is stored; at 02:00 it is
    // today's 04:00.
    std::optional<DateTime> resetTime = reset->GetDailyResetTime();
    if (!resetTime)
        return;
    // Until the next daily reset: the reset of today may already have passed.
    if (*resetTime <= ServerNow())
        *resetTime = resetTime->AddDays(1);
    SaveWarningResetTime(*resetTime);
    // Read back from the preferences, so the time in use now is the one the next visit will load.
    UpdateWarningResetTime();
}

// ---- results

void CharacterEnhancementState::OnCharacterEnhancementUpdated() {
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    // Refreshed before any presentation, so the animation and slot updates work from the enhanced
    // character and its current slot counts.
    UpdateSelectedCharacterEnhanceParams();
    // The manager raises the same event for both kinds of enhance and gives no hint which it was;
    // the state set when the request was sent tells them apart.
    switch (enhanceState) {
    case EnhanceStateEnum::EnhancingSelection:
        if (gameController && gameController->GetPelAnalyticsHandler() && selectedCharacter)
            gameController->GetPelAnalyticsHandler()->SendMembersEnhancementSelection(
                selectionStat ? selectionStat.Value() : std::string(), selectedCharacter->CharacterID);
        presentationRoutine.Restart(StartEnhanceSelectionAnimationRoutine());
        return;
    case EnhanceStateEnum::Enhancing: presentationRoutine.Restart(StartEnhancingAnimationRoutine()); return;
    // An update came although this tab has no request open, so there is nothing to present and it
    // is only logged.
    case EnhanceStateEnum::Idle: break;
    }
    LogError(fmt::format("{0}, Unsupported enhance state type:{1}", "OnCharacterEnhancementUpdated",
                         EnumName(enhanceState)));
}

void CharacterEnhancementState::OnCharacterUpgradeFailed(CharacterUpgradePath path) {
    // The failure event covers several upgrade paths. Path and state have to match: a failed
    // Enhancement that arrives during EnhancingSelection is left alone, so it can't cut that
    // request short.
    const bool isOurs =
        (path == CharacterUpgradePath::Enhancement && enhanceState == EnhanceStateEnum::Enhancing) ||
        (path == CharacterUpgradePath::EnhancementSelection && enhanceState == EnhanceStateEnum::EnhancingSelection);
    if (isOurs)
        RecoverFromFailedRequest();
}

// Only the state and the loading circle are reset. Locks, slot and stat stay as chosen, so the
// player can try again directly.
void CharacterEnhancementState::RecoverFromFailedRequest() {
    enhanceState = EnhanceStateEnum::Idle;
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
}

Routine CharacterEnhancementState::StartEnhancingAnimationRoutine() {
    // The state stays Enhancing until the animation is over, not just until the answer arrives, so
    // the slots can't be locked or rerolled while they are still being shown.
    enhanceState = EnhanceStateEnum::Enhancing;
    if (enhancementVisualizer)
        co_await enhancementVisualizer->StartEnhanceCharacterRoutine(selectedCharacter, lockSlots, presetIndex,
                                                                     availableSlotCount);
    // Checked again, because the visualizer may have been released while the routine was
    // suspended.
    if (enhancementVisualizer && selectedCharacter)
        enhancementVisualizer->UpdateMainEnhancementDetailButton(selectedCharacter->CharacterID);
    enhanceState = EnhanceStateEnum::Idle;
}

Routine CharacterEnhancementState::StartEnhanceSelectionAnimationRoutine() {
    enhanceState = EnhanceStateEnum::EnhancingSelection;
    // This animation plays on the selection panel. The main panel behind it isn't touched until
    // the single slot is updated further down.
    if (enhanceSelectionPanelVisualizer)
        co_await enhanceSelectionPanelVisualizer->StartEnhanceCharacterRoutine(selectedCharacter, presetIndex,
                                                                               selectionSlot, availableSlotCount);
    const std::string id = selectedCharacter ? selectedCharacter->CharacterID : std::string();
    const std::optional<EnhancementSlots> enhancements =
        selectedCharacter ? selectedCharacter->TryGetEnhancementsFromPresetIndex(presetIndex) : std::nullopt;
    // Each early return from here on sets Idle first; otherwise the buttons would stay blocked
    // after an error.
    if (!enhancements) {
        LogError(fmt::format("{0} Enhancements on preset:{1} could not be found", id, presetIndex));
        enhanceState = EnhanceStateEnum::Idle;
        co_return;
    }
    // The slot has to exist and hold an enhancement, because its value is handed to both panels
    // below.
    const auto found = enhancements->find(selectionSlot);
    if (found == enhancements->end() || !found->second) {
        LogError(
            fmt::format("{0} EnhancementSlot:{1} on preset:{2} could not be found", id, selectionSlot, presetIndex));
        enhanceState = EnhanceStateEnum::Idle;
        co_return;
    }
    if (enhancementVisualizer) {
        // Slots count from zero, so with 3 available slots, slot 3 is passed as unavailable and
        // slot 2 isn't. The lock flag is passed too, so the redraw keeps a lock the player had
        // set.
        enhancementVisualizer->UpdateEnhancePanelSlot(*selectedCharacter, selectionSlot, found->second.Get(),
                                                      selectionSlot >= availableSlotCount,
                                                      lockSlots.contains(selectionSlot));
        enhancementVisualizer->UpdateInfoPanelSlot(selectionSlot, found->second.Get());
    }
    // The request may have used up the required item, so the button is brought up to date before
    // input is allowed again.
    if (enhanceSelectionPanelVisualizer)
        enhanceSelectionPanelVisualizer->UpdateConfirmButton(*selectedCharacter, presetIndex);
    enhanceState = EnhanceStateEnum::Idle;
}

// ---- stat selection

void CharacterEnhancementState::OnSelectButtonClicked() {
    if (isEnhancing() || !enhanceSelectionPanelVisualizer || !gameDataManager())
        return;
    const Rows<EnhancementStatData> stats = gameDataManager()->GetEnhancementStats();
    // Has to be ruled out first, because stats.front() below supplies the preselected stat.
    if (stats.empty()) {
        LogError("OnSelectButtonClicked: the game data has no enhancement stat to choose");
        return;
    }
    enhanceSelectionPanelVisualizer->LoadPopupCanvas();
    // The first stat is copied into the callback, which can run after the local list is gone.
    enhanceSelectionPanelVisualizer->LoadEnhancementSelectionPanel(
        maxSlot, Count(stats), Bind(this, [this, first = stats.front()->StatType] {
            const Shared<PlayerCharacterModel> character = FindSelectedCharacter();
            if (!enhanceSelectionPanelVisualizer || !character)
                return;
            // Slot and stat start from their defaults each time the panel opens; an earlier choice
            // isn't carried over.
            selectionSlot = DEFAULT_ENHANCE_SELECTION_SLOT;
            selectionStat = first;
            enhanceSelectionPanelVisualizer->PopulateEnhanceSelection(*character, presetIndex, selectionSlot,
                                                                      selectionStat);
            enhanceSelectionPanelVisualizer->ShowEnhanceSelection();
        }));
}

void CharacterEnhancementState::OnEnhanceSelectionSlotClicked(int slotIndex) {
    // A second click on the chosen slot changes nothing. Otherwise the old slot is deselected
    // while selectionSlot still names it, and only then is the field overwritten.
    if (isEnhancing() || slotIndex == selectionSlot || !enhanceSelectionPanelVisualizer)
        return;
    enhanceSelectionPanelVisualizer->DeSelectSlot(selectionSlot);
    enhanceSelectionPanelVisualizer->SelectSlot(slotIndex);
    selectionSlot = slotIndex;
}

void CharacterEnhancementState::OnEnhanceSelectionStatClicked(BonusStatTypeEnum bonusStatType) {
    // Works like the slot choice: exactly one stat is selected at a time, and the old one is
    // cleared before the field changes.
    if (isEnhancing() || bonusStatType == selectionStat || !enhanceSelectionPanelVisualizer)
        return;
    enhanceSelectionPanelVisualizer->DeSelectStat(selectionStat);
    enhanceSelectionPanelVisualizer->SelectStat(bonusStatType);
    selectionStat = bonusStatType;
}

void CharacterEnhancementState::OnEnhanceSelectionConfirmButtonClicked() {
    // Nothing is sent yet; the request goes out when the popup opened here is confirmed.
    if (!isEnhancing() && enhanceSelectionPanelVisualizer)
        enhanceSelectionPanelVisualizer->ShowEnhanceSelectionConfirmPopup();
}

void CharacterEnhancementState::OnEnhanceSelectionConfirmPopupConfirmButtonClicked() {
    // EnhanceSelectionCharacter uses selectedCharacter without checking it, so the check has to
    // happen before the call.
    if (!selectedCharacter) {
        LogError("Selected character is null, enhance can't be perform");
        return;
    }
    EnhanceSelectionCharacter();
}

void CharacterEnhancementState::EnhanceSelectionCharacter() {
    if (!characterManager())
        return;
    // This state makes the manager's update event play the selection presentation, and it lets
    // only a failure of the selection path end the request.
    enhanceState = EnhanceStateEnum::EnhancingSelection;
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    // Slot and stat are read from the fields the panel's clicks maintain. They have to stay
    // unchanged until the answer, since the presentation uses selectionSlot again; isEnhancing()
    // keeps the click handlers from altering them.
    if (!characterManager()->EnhanceSelectionCharacter(selectedCharacter->CharacterID, presetIndex, selectionSlot,
                                                       selectionStat))
        RecoverFromFailedRequest();
}

void CharacterEnhancementState::OnEnhanceSelectionCloseButtonClicked() {
    // Closing is refused during an enhance, because its animation runs on this panel.
    if (isEnhancing() || !enhanceSelectionPanelVisualizer)
        return;
    enhanceSelectionPanelVisualizer->HideEnhanceSelection();
    // The panel is unloaded, not just hidden, so OnSelectButtonClicked loads it again for the next
    // use.
    enhanceSelectionPanelVisualizer->UnloadEnhancementSelectionPanel();
}

// ---- chance information and currencies

void CharacterEnhancementState::OnInfoButtonClicked() {
    if (isEnhancing() || !enhancementChanceInfoVisualizer)
        return;
    enhancementChanceInfoVisualizer->LoadPopupCanvas();
    // The popup is loaded on demand and filled in the callback, which checks the visualizer again
    // because the tab may have been left during the load.
    enhancementChanceInfoVisualizer->LoadChanceInfoPopup(Bind(this, [this] {
        if (!enhancementChanceInfoVisualizer)
            return;
        enhancementChanceInfoVisualizer->PopulateChanceInfo();
        enhancementChanceInfoVisualizer->ShowChanceInfo();
    }));
}

void CharacterEnhancementState::OnCurrencyButtonClicked(const std::string& itemId) {
    const auto container = MakeShared<AdditionalDataContainer>();
    Map<InventoryGroupEnum, InventoryTabStatusModel> status;
    // The clicked item's id goes into the tab status, so the inventory receives both the
    // GearMaterial group and the item it was opened for.
    status.TryAdd(InventoryGroupEnum::GearMaterial, InventoryTabStatusModel{itemId});
    // Stored as std::any, so whoever reads this key has to cast to exactly
    // CachedInventoryStateModel.
    container->AdditionalData.TryAdd(std::string(INVENTORY_MENU_STATE_KEY),
                                     std::any(CachedInventoryStateModel(InventoryGroupEnum::GearMaterial, status)));
    OnNavigateToInventoryClicked(container);
}

} // namespace pellinor
