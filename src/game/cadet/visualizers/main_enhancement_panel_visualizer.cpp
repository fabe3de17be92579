/*
 * Drives one character enhancement page: loads it, fills its two views with models built from a
 * character, a preset and a set of locked slots, and passes its button clicks on as events.
 * Filling and view calls do nothing until the page has arrived, so loading comes first, after the
 * services are fetched. Whether the preset was already enhanced is remembered between calls; it
 * picks the button text and the intro animation. An enhance result plays slot by slot, each slot
 * on its own routine, and the remembered state changes once they have all ended.
 */
#include "game/cadet/visualizers/main_enhancement_panel_visualizer.h"

#include "engine/core/format.h"

#include "engine/render/particle_system.h"
#include "game/app/game_controller.h"
#include "game/backend/models/character_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/cadet/visualizers/enhancement_visualizer_helper.h"
#include "game/cadet/widgets/gi_anima_gear_effect.h"
#include "game/cadet/widgets/ui_cadet_canvases.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/enhancement_helper.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {

namespace {

// Stands in where no rarity is known: the info view builds its texts from an enhancement alone,
// and the enhance view passes this as the fallback to RarityOf.
constexpr CharacterRarityEnum DEFAULT_RARITY = CharacterRarityEnum::Rare;
// Loaded together with the page and released with it. SlotEnhancingRoutine plays this same id, so
// a new sound used there belongs in this set too.
const Set<std::string> UISFXs{SoundConfigKeys::UISFX::Progress::ENHANCE_SFX_SOUND_ID};

constexpr std::string_view FOOTER_LOCKED_KEY = LocalizationKeys::Cadet::Enhancement::FOOTER_LOCK_DESC;
constexpr std::string_view FOOTER_EMPTY_KEY = LocalizationKeys::Cadet::Enhancement::FOOTER_UNLOCK_EMPTY_DESC;
constexpr std::string_view FOOTER_ENHANCED_KEY = LocalizationKeys::Cadet::Enhancement::FOOTER_UNLOCK_ENHANCED_DESC;
constexpr std::string_view SELECT_BUTTON_KEY = LocalizationKeys::Cadet::Enhancement::SELECT_BUTTON;
constexpr std::string_view ENHANCE_BUTTON_ENHANCED_KEY = LocalizationKeys::Cadet::Enhancement::ENHANCE_BUTTON_ENHANCED;
constexpr std::string_view ENHANCE_BUTTON_EMPTY_KEY = LocalizationKeys::Cadet::Enhancement::ENHANCE_BUTTON_EMPTY;

// Gives null both for a missing preset and for a slot with no entry, so callers treat the two
// alike as an empty slot. The pointer is borrowed from the preset, which must outlive its use.
const EnhancementModel* SlotOf(const EnhancementPresetModel* preset, int slotIndex) {
    if (!preset)
        return nullptr;
    const auto found = preset->EnhancementsBySlotIndex.find(slotIndex);
    return found == preset->EnhancementsBySlotIndex.end() ? nullptr : found->second.Get();
}

// An empty id gives no dot and never reaches the notification helper.
bool IsDotShown(const std::string& characterId) {
    return !characterId.empty() &&
           CharacterDotNotificationHelper::GetCharacterEnhancementUpgradeStatus(characterId).HasNotification();
}

} // namespace

// Constructor and destructor are defined here rather than in the header, which merely
// forward-declares the popup class that this object owns.
MainEnhancementPanelVisualizer::MainEnhancementPanelVisualizer() = default;
MainEnhancementPanelVisualizer::~MainEnhancementPanelVisualizer() = default;

// The message goes in as an argument of a fixed format, so braces inside it are printed as they
// are. Callers that need values format them beforehand.
void MainEnhancementPanelVisualizer::LogError(std::string_view message) const {
    Logger("{0}: ", "MainEnhancementPanelVisualizer").On(LogChannel::All).Error("{}", message);
}

// Must run before a page is loaded, since the load needs the page loader fetched here. Without a
// game controller the character manager stays unset, and the enhance button is then built without
// upgrade requirements.
void MainEnhancementPanelVisualizer::Init(Ref<CadetMenuHandler> handler) {
    cadetMenuHandler = std::move(handler);
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        characterManager = game->GetCharacterManager().Get();
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameDataSoundManager = SharedContext::Get<GameDataSoundManager>();
    assetManager = SharedContext::Get<AssetManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
    confirmPopupVisualizer = MakeOwned<pellinor::ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
}

// Unloading the page uses the page loader and the sound manager, so it has to come before those
// references are cleared. The popup and the gear handle are moved out of their members first, so
// the members are already null while the old objects are being shut down.
void MainEnhancementPanelVisualizer::Dispose() {
    if (confirmPopupVisualizer)
        std::exchange(confirmPopupVisualizer, nullptr)->Dispose();
    UnloadMainEnhancementPanel();
    characterManager = nullptr;
    gameDataManager = nullptr;
    gameDataSoundManager = nullptr;
    pageLoader = nullptr;
    isEnhanced = false;
    // Clearing the optional also makes IsPresenting() false, so a later enhance is not refused as
    // still running.
    slotRoutines.reset();
    if (animaGearModelHandle)
        std::exchange(animaGearModelHandle, nullptr)->Release();
    animaGearModelPath.clear();
    assetManager = nullptr;
    cadetMenuHandler = nullptr;
}

// ---- page

void MainEnhancementPanelVisualizer::LoadMainEnhancementPanel(int slotCount, Callback<> callback) {
    // The load is held in one routine slot, so that unloading can stop it while it still waits.
    pageLoadRoutine.Restart(LoadMainEnhancementPanelRoutine(slotCount, std::move(callback)));
}

Routine MainEnhancementPanelVisualizer::LoadMainEnhancementPanelRoutine(int slotCount, Callback<> callback) {
    // A set id means a load was already requested, so no second page is asked for and the callback
    // runs at once.
    if (!loadId.IsEmpty()) {
        callback();
        co_return;
    }
    // The callback is skipped here, as it is below when the page can't be found, so a caller must
    // not count on it to learn of a failed load.
    if (!pageLoader)
        co_return;
    // The cast yields null when the page that arrives is of another type; the check after the wait
    // then reports it as not found.
    loadId = pageLoader->LoadUIPage(UIPageEnum::CharacterEnhancement, Bind(this, [this](Ref<BaseUIPage> page) {
                                        enhancementPanel = dynamic_cast<UIMainEnhancementPanel*>(page.Get());
                                    }));
    if (gameDataSoundManager)
        soundLoadId = gameDataSoundManager->LoadSoundId(UISFXs);
    // Page and sound load side by side and both must be ready. The sound is left out of the
    // condition when none was requested or the manager is gone, so a missing sound service can't
    // hold up the page.
    co_await WaitUntil([this] {
        return pageLoader->IsLoadDone(loadId) &&
               (soundLoadId.IsEmpty() || !gameDataSoundManager || gameDataSoundManager->IsSoundLoaded(soundLoadId));
    });
    // The page callback may come a frame after the load reports done.
    if (!enhancementPanel)
        co_await NextFrame();
    if (!enhancementPanel) {
        LogError("MainEnhancementPanel is loaded but could not be found in page laoder");
        co_return;
    }
    // The slots are set up before the events are attached and before the callback, which may fill
    // the page straight away.
    enhancementPanel->Init(slotCount);
    // Over the character page, between its list and its tabs.
    enhancementPanel->GetTransform()->SetAsLastSibling();
    AttachPageEvents();
    callback();
}

// Forwards the page's clicks to this object's own events, so listeners can subscribe before the
// page exists. Each relay is registered under this object and needs a matching Remove in
// DetachPageEvents; add or drop them in pairs.
void MainEnhancementPanelVisualizer::AttachPageEvents() {
    enhancementPanel->EventDetailsButtonClicked.Relay(this, EventDetailsButtonClicked);
    const Ref<UIEnhancementPanel>& view = enhancementPanel->EnhancePanel();
    view->EventInfoButtonClicked.Relay(this, EventInfoButtonClicked);
    view->EventEnhanceButtonClicked.Relay(this, EventEnhanceButtonClicked);
    view->EventEnhanceSelectionButtonClicked.Relay(this, EventSelectButtonClicked);
    view->EventLockSlotButtonClicked.Relay(this, EventLockSlotButtonClicked);
}

void MainEnhancementPanelVisualizer::DetachPageEvents() {
    enhancementPanel->EventDetailsButtonClicked.Remove(this);
    if (const Ref<UIEnhancementPanel>& view = enhancementPanel->EnhancePanel()) {
        view->EventInfoButtonClicked.Remove(this);
        view->EventEnhanceButtonClicked.Remove(this);
        view->EventEnhanceSelectionButtonClicked.Remove(this);
        view->EventLockSlotButtonClicked.Remove(this);
    }
}

// The load id tells whether there is anything to undo, so a second call returns at once. The id is
// set as soon as a load is requested, which lets this cancel a page that is still on its way.
void MainEnhancementPanelVisualizer::UnloadMainEnhancementPanel() {
    if (loadId.IsEmpty())
        return;
    // Stopped first, so the waiting load can't resume, attach events and call back for a page that
    // is being taken down.
    pageLoadRoutine.Stop();
    // The page may not have arrived yet; the loader is still told to unload the request below.
    if (enhancementPanel) {
        DetachPageEvents();
        enhancementPanel->Dispose();
    }
    if (pageLoader)
        pageLoader->UnloadUIPage(loadId);
    if (gameDataSoundManager && !soundLoadId.IsEmpty())
        gameDataSoundManager->UnloadSoundId(soundLoadId);
    // The ids are cleared after the unload calls that need them. An empty load id is what allows
    // the next load to start afresh.
    loadId = {};
    soundLoadId = {};
    enhancementPanel = nullptr;
}

void MainEnhancementPanelVisualizer::Show() {
    if (enhancementPanel)
        enhancementPanel->Show();
}

void MainEnhancementPanelVisualizer::Hide() {
    if (enhancementPanel)
        enhancementPanel->Hide();
}

void MainEnhancementPanelVisualizer::DepopulateMainEnhancementPanel() {
    if (enhancementPanel)
        enhancementPanel->Depopulate();
}

// ---- models

int MainEnhancementPanelVisualizer::CharacterLevelOf(const PlayerCharacterModel& character) const {
    // The level isn't stored on the character but derived from its XP. Without game data it is 0.
    return gameDataManager ? gameDataManager->GetCharacterLevel(character.XP).Level : 0;
}

// A preset that is missing or not enhanced gives a model with no slots at all. Otherwise there is
// one entry per available slot, in order, and a slot without an enhancement stays as an empty
// entry. With 3 available slots and nothing in slot 1, the list is filled, empty, filled, so list
// positions still match slot indices.
UIEnhancementInfoPanelModel MainEnhancementPanelVisualizer::GetUIInfoPanelModel(const EnhancementPresetModel* preset,
                                                                                int availableSlotCount) {
    UIEnhancementInfoPanelModel model;
    if (!preset || !preset->IsEnhanced())
        return model;
    for (int k = 0; k < availableSlotCount; ++k)
        model.UIEnhancementInfoSlotModels.push_back(GetUIInfoSlotModel(SlotOf(preset, k)));
    return model;
}

std::optional<UIEnhancementInfoSlotModel>
MainEnhancementPanelVisualizer::GetUIInfoSlotModel(const EnhancementModel* enhancementModel) {
    // No enhancement means no model, which the info panel gets as an empty entry and
    // UpdateInfoPanelSlot takes as nothing to do.
    if (!enhancementModel)
        return std::nullopt;
    UIEnhancementInfoSlotModel model;
    model.StatInfoLocalizationKey =
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(false, enhancementModel);
    // The info view never shows a slot as locked, hence the false and the quality of 0. Missing
    // parameters become an empty list.
    model.StatInfoParams =
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(false, enhancementModel, DEFAULT_RARITY, 0)
            .value_or(std::vector<std::string>{});
    model.TierModel =
        EnhancementVisualizerHelper::GetUIEnhancementTierModel(enhancementModel).value_or(UIEnhancementTierModel{});
    return model;
}

UILockableStatEnhancementSlotModel
MainEnhancementPanelVisualizer::GetUIEnhancementSlotModel(const PlayerCharacterModel& playerCharacter,
                                                          const EnhancementModel* enhancement, bool isSlotLocked,
                                                          bool isEnhancementLocked, int qualityToUnlock) {
    // The two locks differ: a locked slot lies beyond those the character has available, while a
    // locked enhancement is one the caller put in the lock set. Both can be passed independently,
    // and the text depends on the slot lock alone.
    const CharacterRarityEnum rarity = EnhancementVisualizerHelper::RarityOf(playerCharacter, DEFAULT_RARITY);
    UILockableStatEnhancementSlotModel model;
    model.IsEmpty = !enhancement;
    model.IsSlotLocked = isSlotLocked;
    model.DisplayTextLocalizationKey =
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(isSlotLocked, enhancement);
    model.DisplayTextParams = EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(
        isSlotLocked, enhancement, rarity, qualityToUnlock);
    model.TierModel = EnhancementVisualizerHelper::GetUIEnhancementTierModel(enhancement);
    model.IsEnhancementLocked = isEnhancementLocked;
    return model;
}

UIEnhancementPanelEnhanceButtonModel
MainEnhancementPanelVisualizer::GetEnhanceButtonModel(const PlayerCharacterModel* playerCharacter,
                                                      int lockableSlotCount, const Set<int>& lockSlots, bool isEnhanced,
                                                      bool isEnhanceable) const {
    // The cost depends on how many slots are locked, capped at what the character may lock: 3
    // locks with 2 lockable slots ask for the requirements of level 2.
    const int level = std::min(Count(lockSlots), lockableSlotCount);
    const std::optional<UpgradeRequirements> requirements =
        characterManager ? characterManager->TryGetUpgradeRequirements(playerCharacter ? playerCharacter->CharacterID
                                                                                       : std::string(),
                                                                       CharacterUpgradeTypeEnum::Enhancement, level)
                         : std::nullopt;
    // Without requirements or materials the button shows a cost of 0 and no icon. With several
    // materials just the first in the map's order is shown.
    std::string costText = "0", atlasName, iconName;
    if (requirements && !requirements->UpgradeMaterials.empty()) {
        const UpgradeMaterialInfo& first = requirements->UpgradeMaterials.begin()->second;
        costText = ToText(first.RequiredAmount, "N0");
        if (first.UpgradeMaterialData) {
            atlasName = first.UpgradeMaterialData->ItemAtlasName;
            iconName = first.UpgradeMaterialData->IconSpriteName;
        }
    }
    // Unknown requirements count as met, so the level check alone then decides.
    const bool isReached = !requirements || requirements->IsReachRequirement;
    // The last value is the negated condition: it is true when either the character's level or the
    // requirements fall short.
    UIEnhancementPanelEnhanceButtonModel model{
        atlasName, iconName, costText, std::string(isEnhanced ? ENHANCE_BUTTON_ENHANCED_KEY : ENHANCE_BUTTON_EMPTY_KEY),
        !(isEnhanceable && isReached)};
    // The coin cost is filled in just when it is above zero; otherwise those fields keep their
    // defaults. Needing 500 with 300 owned sets the text for 500 and marks it as short.
    if (requirements) {
        const auto coins = requirements->Currencies.find(std::string(CurrencyId(CurrencyId::SoftCurrency).Value()));
        if (coins != requirements->Currencies.end() && coins->second.RequiredAmount > 0) {
            model.CoinCostText = ToText(coins->second.RequiredAmount, "N0");
            model.IsCoinCostShort = coins->second.OwnedAmount < coins->second.RequiredAmount;
        }
    }
    return model;
}

UIEnhancementPanelModel MainEnhancementPanelVisualizer::GetUIEnhancementPanelModel(
    const PlayerCharacterModel& playerCharacter, const Set<int>& lockSlots, const EnhancementPresetModel* preset,
    int characterLevel) const {
    // Without a config the unlock level and the slot count are both 0, so the model has no slots.
    const Shared<EnhancementConfig> config = gameDataManager ? gameDataManager->GetEnhancementConfig() : nullptr;
    UIEnhancementPanelModel model;
    model.UnlockLevel = config ? config->CharacterEnhanceableLevel : 0;
    model.IsEnhanceable = characterLevel >= model.UnlockLevel;
    const int lockable = CharacterHelper::GetLockableEnhancementSlots(playerCharacter);
    const int available = CharacterHelper::GetAvailableEnhancementSlots(playerCharacter);
    // Taken from the preset passed in and not from the remembered member, so the model always
    // describes that preset, even while an older state is still being animated.
    const bool enhanced = preset && preset->IsEnhanced();
    model.InfoDisplayTextLocalizationKey = GetEnhancePanelInfoDisplayTextLocalizationKey(model.IsEnhanceable, enhanced);
    model.InfoDisplayTextParams = GetEnhancePanelInfoDisplayTextParams(model.IsEnhanceable, enhanced, lockable);
    model.UIEnhancementSlotModels =
        GetUIEnhancementSlotModels(playerCharacter, preset, config ? config->MaxSlots : 0, available, lockSlots);
    model.UIEnhanceButtonModel =
        GetEnhanceButtonModel(&playerCharacter, lockable, lockSlots, enhanced, model.IsEnhanceable);
    model.UISelectButtonModel = GetSelectButtonModel(enhanced);
    return model;
}

// The level check wins: an enhanced preset on a character below the unlock level still gets the
// locked text.
std::string MainEnhancementPanelVisualizer::GetEnhancePanelInfoDisplayTextLocalizationKey(bool isEnhanceable,
                                                                                          bool isEnhanced) {
    return std::string(!isEnhanceable ? FOOTER_LOCKED_KEY : isEnhanced ? FOOTER_ENHANCED_KEY : FOOTER_EMPTY_KEY);
}

std::optional<std::vector<std::string>>
MainEnhancementPanelVisualizer::GetEnhancePanelInfoDisplayTextParams(bool isEnhanceable, bool isEnhanced,
                                                                     int lockableSlotCount) {
    if (isEnhanceable && isEnhanced)
        return std::vector<std::string>{std::to_string(lockableSlotCount)};
    return std::nullopt;
}

std::vector<std::optional<UILockableStatEnhancementSlotModel>>
MainEnhancementPanelVisualizer::GetUIEnhancementSlotModels(const PlayerCharacterModel& playerCharacter,
                                                           const EnhancementPresetModel* preset, int maxSlots,
                                                           int availableSlotCount, const Set<int>& lockSlots) {
    // With 5 slots at most and 3 available, slots 0 to 2 are open and slots 3 and 4 are built as
    // locked, with the quality that unlocks them. Unlike the info list, which stops at the
    // available slots, this one covers the full maximum.
    std::vector<std::optional<UILockableStatEnhancementSlotModel>> slots;
    for (int k = 0; k < maxSlots; ++k)
        slots.push_back(GetUIEnhancementSlotModel(playerCharacter, SlotOf(preset, k), k >= availableSlotCount,
                                                  lockSlots.contains(k),
                                                  EnhancementHelper::GetCharacterQualityToUnlock(k)));
    return slots;
}

UIGenericSecondaryButtonModel MainEnhancementPanelVisualizer::GetSelectButtonModel(bool isEnhanced) {
    return UIGenericSecondaryButtonModel::FromKey(std::string(SELECT_BUTTON_KEY), {}, !isEnhanced);
}

// ---- filling

void MainEnhancementPanelVisualizer::PopulateMainEnhancementPanel(const PlayerCharacterModel& playerCharacter,
                                                                  int presetIndex, const Set<int>& lockSlots) {
    if (!enhancementPanel)
        return;
    const Shared<EnhancementPresetModel> preset = playerCharacter.TryGetEnhancementPreset(presetIndex);
    // Remembered for later calls: UpdateEnhanceButton picks its text by it, and
    // SlotEnhancingRoutine its intro animation.
    isEnhanced = preset && preset->IsEnhanced();
    const int level = CharacterLevelOf(playerCharacter);
    const int available = CharacterHelper::GetAvailableEnhancementSlots(playerCharacter);
    UIMainEnhancementPanelModel model;
    model.UIEnhancementInfoPanelModel = GetUIInfoPanelModel(preset.Get(), available);
    model.UIEnhancementPanelModel = GetUIEnhancementPanelModel(playerCharacter, lockSlots, preset.Get(), level);
    model.IsHideDetailButton = false;
    model.IsShowDetailNotification = IsDotShown(playerCharacter.CharacterID);
    enhancementPanel->Populate(model);
}

void MainEnhancementPanelVisualizer::RefillMainEnhancementPanel(const PlayerCharacterModel& playerCharacter,
                                                                int presetIndex, const Set<int>& lockSlots) {
    if (!enhancementPanel)
        return;
    // Goes through the update calls rather than Populate, and leaves the remembered enhanced state
    // and the detail button alone.
    const Shared<EnhancementPresetModel> preset = playerCharacter.TryGetEnhancementPreset(presetIndex);
    enhancementPanel->UpdateInfoPanel(
        GetUIInfoPanelModel(preset.Get(), CharacterHelper::GetAvailableEnhancementSlots(playerCharacter)));
    enhancementPanel->UpdateEnhancePanel(
        GetUIEnhancementPanelModel(playerCharacter, lockSlots, preset.Get(), CharacterLevelOf(playerCharacter)));
}

void MainEnhancementPanelVisualizer::PopulatePreviewMainEnhancementPanel(
    const PreviewCharacterModel& previewCharacter) {
    if (!enhancementPanel)
        return;
    // A preview has no player character behind it, so the slot count comes from its quality.
    const int available = CharacterHelper::GetAvailableEnhancementSlots(previewCharacter.Quality);
    const EnhancementPresetTable& presets = previewCharacter.EnhancementPresets();
    const auto found = presets.find(previewCharacter.EnhancementPresetIndex);
    const EnhancementPresetModel* preset = found == presets.end() ? nullptr : found->second.Get();
    // The enhance panel model stays at its defaults, and the detail button is hidden because a
    // preview offers no way to enhance.
    UIMainEnhancementPanelModel model;
    model.UIEnhancementInfoPanelModel = GetUIInfoPanelModel(preset, available);
    model.IsHideDetailButton = true;
    enhancementPanel->Populate(model);
}

void MainEnhancementPanelVisualizer::UpdateInfoPanelSlot(int slotIndex, const EnhancementModel* enhancementModel) {
    // A null enhancement leaves the slot showing what it showed before; this call can't be used to
    // clear it.
    if (const std::optional<UIEnhancementInfoSlotModel> model = GetUIInfoSlotModel(enhancementModel);
        model && enhancementPanel)
        enhancementPanel->UpdateInfoPanelSlot(slotIndex, *model);
}

void MainEnhancementPanelVisualizer::UpdateEnhancePanelSlot(const PlayerCharacterModel& playerCharacter, int slotIndex,
                                                            const EnhancementModel* enhancementModel, bool isSlotLocked,
                                                            bool isEnhancementLocked) {
    if (enhancementPanel)
        enhancementPanel->UpdateEnhancePanelSlot(
            slotIndex, GetUIEnhancementSlotModel(playerCharacter, enhancementModel, isSlotLocked, isEnhancementLocked,
                                                 EnhancementHelper::GetCharacterQualityToUnlock(slotIndex)));
}

void MainEnhancementPanelVisualizer::UpdateEnhanceButton(const PlayerCharacterModel* playerCharacter,
                                                         int lockableSlotCount, const Set<int>& lockSlots) {
    if (!enhancementPanel)
        return;
    // Here a missing config or character makes the button not enhanceable. The enhanced text comes
    // from the state remembered at the last fill or finished enhance, as no preset is passed in.
    const Shared<EnhancementConfig> config = gameDataManager ? gameDataManager->GetEnhancementConfig() : nullptr;
    const bool isEnhanceable =
        playerCharacter && config && CharacterLevelOf(*playerCharacter) >= config->CharacterEnhanceableLevel;
    enhancementPanel->EnhancePanel()->UpdateEnhanceButton(
        GetEnhanceButtonModel(playerCharacter, lockableSlotCount, lockSlots, isEnhanced, isEnhanceable));
}

void MainEnhancementPanelVisualizer::UpdateMainEnhancementDetailButton(const std::string& characterId) {
    if (enhancementPanel)
        enhancementPanel->UpdateDetailButton(IsDotShown(characterId));
}

// ---- views and slots

bool MainEnhancementPanelVisualizer::IsOnEnhanceState() const {
    return enhancementPanel &&
           enhancementPanel->CurrentState() == UIMainEnhancementPanel::UIEnhancementStateEnum::Enhance;
}

void MainEnhancementPanelVisualizer::GoToInfoState() {
    if (enhancementPanel)
        enhancementPanel->GoToInfoState();
}

void MainEnhancementPanelVisualizer::GoToEnhanceState() {
    if (enhancementPanel)
        enhancementPanel->GoToEnhanceState();
}

void MainEnhancementPanelVisualizer::SetHighlightDetailButtonStatus(bool status) {
    if (enhancementPanel)
        enhancementPanel->SetHighlightDetailsButtonStatus(status);
}

// Toggles between the two views and, unlike GoToInfoState and GoToEnhanceState, also tells the
// menu handler to enter or leave the gear upgrade. The page changes first, then the handler is
// told.
void MainEnhancementPanelVisualizer::SwitchMainPanelState() {
    if (!enhancementPanel)
        return;
    switch (enhancementPanel->CurrentState()) {
    case UIMainEnhancementPanel::UIEnhancementStateEnum::Info:
        enhancementPanel->GoToEnhanceState();
        if (cadetMenuHandler)
            cadetMenuHandler->ToAnimaGearUpgrade();
        return;
    case UIMainEnhancementPanel::UIEnhancementStateEnum::Enhance:
        enhancementPanel->GoToInfoState();
        if (cadetMenuHandler)
            cadetMenuHandler->ExitAnimaGearUpgrade();
        return;
    }
    // Both known states return from the switch, so this is reached just for a value outside them.
    LogError(fmt::format("State Type:{0} is not supported", int(enhancementPanel->CurrentState())));
}

void MainEnhancementPanelVisualizer::LockSlot(int slotIndex) {
    if (enhancementPanel)
        enhancementPanel->EnhancePanel()->Lock(slotIndex);
}

void MainEnhancementPanelVisualizer::UnlockSlot(int slotIndex) {
    if (enhancementPanel)
        enhancementPanel->EnhancePanel()->Unlock(slotIndex);
}

// Shows the question and returns without waiting for an answer; callers can reach the popup
// through ConfirmPopupVisualizer().
void MainEnhancementPanelVisualizer::ShowEnhanceWarningPopup() {
    if (!confirmPopupVisualizer)
        return;
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Confirm, ConfirmPopupKeys{
                                    .descriptionKey = LocalizationKeys::Cadet::Enhancement::WARNING_POPUP_DESC,
                                    .titleKey = LocalizationKeys::Cadet::Enhancement::WARNING_POPUP_TITLE,
                                    .confirmButtonKey = LocalizationKeys::System::ConfirmPopup::TITLE,
                                    .isShowCheckBox = true,
                                    .isCheckBoxChecked = false,
                                    .checkBoxTextKey = LocalizationKeys::System::ConfirmPopup::DO_NOT_SHOW_AGAIN_TODAY,
                                });
}

// ---- gear model and presentation

Routine MainEnhancementPanelVisualizer::LoadAnimaGearModel(std::string modelPath, Callback<> onLoadCompleted) {
    // Another path drops the old model: its instance is hidden, the handle released and the stored
    // path cleared, so handle and path keep describing the same model. An empty path therefore
    // removes the model without loading a new one.
    if (animaGearModelHandle && animaGearModelPath != modelPath) {
        if (const Ref<SceneObject>& instance = animaGearModelHandle->Asset())
            instance->SetActive(false);
        std::exchange(animaGearModelHandle, nullptr)->Release();
        animaGearModelPath.clear();
    }
    const Ref<CadetCanvasVisualizer> canvas = cadetMenuHandler ? cadetMenuHandler->GetCadetCanvasVisualizer() : nullptr;
    const Ref<GIRotatableModelContainer> container = canvas ? canvas->AnimaGearContainer() : nullptr;
    // Skipped when the handle was kept, which is how the same model keeps its rotation. A new
    // model starts with the container's rotation reset.
    if (!animaGearModelHandle && assetManager && container && !modelPath.empty()) {
        container->ResetModelRotation();
        animaGearModelPath = modelPath;
        animaGearModelHandle = assetManager->InstantiateAsync(modelPath, container->ModelContainer().Get());
    }
    // A kept handle may still be loading from an earlier call, so it is waited for as well. Its
    // instance is activated again each time.
    if (animaGearModelHandle) {
        co_await WaitUntil([this] { return animaGearModelHandle->IsDone(); });
        // The model takes the layer that the screen's camera draws.
        if (const Ref<SceneObject>& instance = animaGearModelHandle->Asset(); instance && container) {
            instance->SetActive(true);
            instance->SetLayerRecursively(container->ModelContainer()->GetSceneObject()->Layer());
        } else {
            LogError(fmt::format("LoadAnimaGearModel: animaGear[{}] load failed", modelPath));
        }
    }
    // Runs after a failed load and when there was nothing to load too, so it signals the end of
    // the attempt and not that a model is there.
    onLoadCompleted();
}

Routine MainEnhancementPanelVisualizer::StartEnhanceCharacterRoutine(Shared<PlayerCharacterModel> playerCharacter,
                                                                     Set<int> lockSlots, int presetIndex,
                                                                     int availableSlots) {
    // The list of slot routines doubles as the busy flag, so a second enhance is refused until the
    // first one has finished and reset it.
    if (slotRoutines) {
        LogError("StartEnhanceCharacterRoutine Enhance routine still running");
        co_return;
    }
    const Shared<EnhancementPresetModel> preset =
        playerCharacter ? playerCharacter->TryGetEnhancementPreset(presetIndex) : nullptr;
    if (!preset || !enhancementPanel) {
        LogError(fmt::format("{0} Missing preset index:{1}", "StartEnhanceCharacterRoutine", presetIndex));
        co_return;
    }
    // Both models are built up front from the character, which already carries the new result. The
    // remembered state still describes the preset before this enhance.
    const UIEnhancementInfoPanelModel infoModel = GetUIInfoPanelModel(preset.Get(), availableSlots);
    const UIEnhancementPanelModel enhanceModel =
        GetUIEnhancementPanelModel(*playerCharacter, lockSlots, preset.Get(), CharacterLevelOf(*playerCharacter));
    if (const Ref<CadetCanvasVisualizer> canvas =
            cadetMenuHandler ? cadetMenuHandler->GetCadetCanvasVisualizer() : nullptr)
        if (const Ref<ParticleSystem> vfx = canvas->EnhanceWeaponVFX())
            vfx->Play();
    if (const Ref<SceneObject> gear = animaGearModelHandle ? animaGearModelHandle->Asset() : nullptr)
        if (const Ref<GIAnimaGearEffect> effect = gear->GetComponent<GIAnimaGearEffect>())
            effect->PlayEnhanceVFX();
    // The info view takes the result at once, whereas the enhance view reveals it slot by slot
    // below.
    enhancementPanel->UpdateInfoPanel(infoModel);
    // Created before the first wait, so that IsPresenting() is true for the whole presentation.
    slotRoutines.emplace();
    for (int i = 0; i < Count(enhanceModel.UIEnhancementSlotModels); ++i) {
        // Locked enhancements and unavailable slots don't animate. With 4 slots, 3 available and
        // slot 1 locked, slots 0 and 2 play, and slot 2 starts 0.3 seconds after slot 0.
        if (lockSlots.contains(i) || i >= availableSlots || !enhanceModel.UIEnhancementSlotModels[size_t(i)])
            continue;
        slotRoutines->emplace_back();
        slotRoutines->back().Restart(SlotEnhancingRoutine(i, *enhanceModel.UIEnhancementSlotModels[size_t(i)]));
        co_await WaitSeconds(ENHANCE_ANIM_DELAY_OFFSET);
    }
    // Waiting on them one after another still ends with the slowest, since a routine that has
    // already finished passes at once.
    for (size_t i = 0; i < slotRoutines->size(); ++i)
        co_await WaitWhile([this, i] { return slotRoutines && (*slotRoutines)[i].IsRunning(); });
    slotRoutines.reset();
    // Set after the slot routines have ended, because they read the old value to choose their
    // intro. Moving it earlier would play a first enhance as a repeated one.
    isEnhanced = preset->IsEnhanced();
    // A full update at the end brings in what the slot animations don't touch, such as the footer
    // text, the button costs and the slots that were skipped.
    if (enhancementPanel)
        enhancementPanel->UpdateEnhancePanel(enhanceModel);
}

Routine MainEnhancementPanelVisualizer::SlotEnhancingRoutine(int slotIndex, UILockableStatEnhancementSlotModel model) {
    // Each wait below also ends when the view is gone, so the routine doesn't hang if the page is
    // closed in the middle of an animation.
    const Ref<UIEnhancementPanel> view = enhancementPanel ? enhancementPanel->EnhancePanel() : nullptr;
    if (!view)
        co_return;
    if (isEnhanced) {
        view->PlayReEnhanceIntroAnim(slotIndex);
        // Two waits in a row: the first sees the animation start, so that the second doesn't test
        // for completion before it has begun. The other animations here follow the same pattern.
        co_await WaitUntil([view, slotIndex] { return !view || view->IsReEnhanceIntroAnimPlaying(slotIndex); });
        co_await WaitUntil([view, slotIndex] { return !view || view->IsReEnhanceIntroAnimCompleted(slotIndex); });
    } else {
        view->PlayEnhanceIntroAnim(slotIndex);
        co_await WaitUntil([view, slotIndex] { return !view || view->IsEnhanceIntroAnimPlaying(slotIndex); });
        co_await WaitUntil([view, slotIndex] { return !view || view->IsEnhanceIntroAnimCompleted(slotIndex); });
    }
    if (!view)
        co_return;
    // The new stat is put in as the outro starts, so the slot keeps its old content through the
    // whole intro.
    view->PlayEnhanceOutroAnim(slotIndex);
    view->UpdateSlot(slotIndex, &model);
    // Played once for each animated slot, in time with that slot's reveal.
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(SoundConfigKeys::UISFX::Progress::ENHANCE_SFX_SOUND_ID, true, false, false);
    // The routine lasts until the outro is over, which keeps the final panel update in
    // StartEnhanceCharacterRoutine from cutting into it.
    co_await WaitUntil([view, slotIndex] { return !view || view->IsEnhanceOutroAnimPlaying(slotIndex); });
    co_await WaitUntil([view, slotIndex] { return !view || view->IsEnhanceOutroAnimCompleted(slotIndex); });
}

} // namespace pellinor
