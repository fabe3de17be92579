/*
 * Loads, fills, shows and releases two popups: a table of tier chances with stat ranges, and a
 * panel for picking a slot and a stat. Both build on a base that loads the popup canvas, and
 * LoadPopupCanvas has to come first, because the popup loaders log and stop when no canvas was
 * requested. A loader asks for its page, waits for a flag set by the page callback, then sets up
 * the panel, binds its events and calls back; filling and showing follow. A non-empty load id
 * marks a page as requested, and unloading clears it so that the page can be loaded again.
 */
#include "game/cadet/visualizers/enhancement_popup_visualizers.h"

#include "game/backend/models/character_models.h"
#include "game/cadet/visualizers/enhancement_visualizer_helper.h"
#include "game/data/character/enhancement_helper.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/popups/confirm_popup_visualizer.h"

namespace pellinor {

namespace {

constexpr CharacterRarityEnum DEFAULT_RARITY = CharacterRarityEnum::Rare;
// Sounds that the selection panel requests before it loads its page. An effect played in
// StartEnhanceCharacterRoutine belongs in this set, so that its load is awaited before the panel
// is ready.
const Set<std::string> UISFXs{SoundConfigKeys::UISFX::Progress::ENHANCE_SFX_SOUND_ID};

} // namespace

// ---- popup canvas

void BaseEnhancementPopupVisualizer::Init() {
    isPopupCanvasLoadDone = false;
    PageLoader = SharedContext::Get<UIPageLoader>();
}

// The canvas is released first because UnloadPopupCanvas needs PageLoader to give the page back.
// With the pointer cleared first, the unload call would be skipped.
void BaseEnhancementPopupVisualizer::Dispose() {
    UnloadPopupCanvas();
    PageLoader = nullptr;
}

void BaseEnhancementPopupVisualizer::LoadPopupCanvas() {
    loadCanvasRoutine.Restart(LoadCanvasRoutine());
}

Routine BaseEnhancementPopupVisualizer::LoadCanvasRoutine() {
    // An id is already held, so the page was requested earlier. This run asks for no second copy
    // and at most waits for the first one.
    if (!canvasLoadId.IsEmpty()) {
        if (!PageLoader || !PageLoader->IsLoadDone(canvasLoadId))
            co_await WaitUntil([this] { return isPopupCanvasLoadDone; });
        co_return;
    }
    if (!PageLoader)
        co_return;
    // The routine ends right after the request and does not wait for the page. Later loaders find
    // out through the flag, which the page callback sets.
    canvasLoadId = PageLoader->LoadUIPage(UIPageEnum::PopupCanvas,
                                          Bind(this, [this](const Ref<BaseUIPage>&) { isPopupCanvasLoadDone = true; }));
}

// An empty id means nothing was requested, so a repeated call returns at once. Clearing the id at
// the end lets LoadCanvasRoutine request the canvas afresh, and clearing the flag makes the next
// waiters wait for that new page.
void BaseEnhancementPopupVisualizer::UnloadPopupCanvas() {
    if (canvasLoadId.IsEmpty())
        return;
    loadCanvasRoutine.Stop();
    if (PageLoader)
        PageLoader->UnloadUIPage(canvasLoadId);
    canvasLoadId = {};
    isPopupCanvasLoadDone = false;
}

// ---- chance information

void EnhancementChanceInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}:", "EnhancementChanceInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

void EnhancementChanceInfoVisualizer::Init() {
    BaseEnhancementPopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void EnhancementChanceInfoVisualizer::Dispose() {
    // Must run before the base Dispose, which sets PageLoader to null; unloading the popup's page
    // still needs it.
    UnloadChanceInfoPopup();
    gameDataManager = nullptr;
    BaseEnhancementPopupVisualizer::Dispose();
}

// Ties the data's tiers to the ones the UI can draw. A tier without an entry here is logged and
// left out of the panel model, so adding a tier to the data also means adding it here.
const Map<EnhancementTierEnum, UIEnhancementTierEnum> EnhancementChanceInfoVisualizer::UI_ENHANCEMENT_TIER_LOOKUP = {
    {EnhancementTierEnum::S, UIEnhancementTierEnum::S},
    {EnhancementTierEnum::A, UIEnhancementTierEnum::A},
    {EnhancementTierEnum::B, UIEnhancementTierEnum::B},
    {EnhancementTierEnum::C, UIEnhancementTierEnum::C},
    {EnhancementTierEnum::D, UIEnhancementTierEnum::D}};

// Returns nullopt for a tier that has no entry, which leaves the caller to decide between skipping
// and reporting.
std::optional<UIEnhancementTierEnum> EnhancementChanceInfoVisualizer::TryGetUITier(EnhancementTierEnum tier) {
    if (const UIEnhancementTierEnum* uiTier = UI_ENHANCEMENT_TIER_LOOKUP.TryGet(tier))
        return *uiTier;
    return std::nullopt;
}

void EnhancementChanceInfoVisualizer::LoadChanceInfoPopup(Callback<> callback) {
    loadPopupRoutine.Restart(LoadChanceInfoPopupRoutine(std::move(callback)));
}

// The callback runs only when loading gets through. A missing canvas request, a missing page
// loader or a page of another type ends the routine without it, so a caller must not rely on being
// called back.
Routine EnhancementChanceInfoVisualizer::LoadChanceInfoPopupRoutine(Callback<> callback) {
    // Without a canvas request, nothing here would ever set the flag that the next wait looks at,
    // so the routine stops instead of waiting on it.
    if (CanvasLoadId().IsEmpty()) {
        LogError("LoadPopupCanvas doesn't being call. can not proceed LoadChanceInfoPopupRoutine");
        co_return;
    }
    co_await WaitUntil([this] { return IsPopupCanvasLoadDone(); });
    // The page was requested by an earlier run: wait for it and report, without a second request.
    if (!panelLoadId.IsEmpty()) {
        co_await WaitUntil([this] { return isPanelLoadDone; });
        callback();
        co_return;
    }
    if (!PageLoader)
        co_return;
    // Reset before the request and not after it. If the page callback ran inside LoadUIPage, a
    // later reset would wipe the flag and the wait below would not end.
    isPanelLoadDone = false;
    panelLoadId = PageLoader->LoadUIPage(UIPageEnum::CharacterEnhancementChanceInfo,
                                         Bind(this, [this](const Ref<BaseUIPage>& page) {
                                             // The cast gives null when the page has another type.
                                             // The flag is set either way, so the wait ends and
                                             // the null test after it can log the problem.
                                             chanceInfoPanel = dynamic_cast<UIEnhancementChanceInfoPanel*>(page.Get());
                                             isPanelLoadDone = true;
                                         }));
    co_await WaitUntil([this] { return isPanelLoadDone; });
    if (!chanceInfoPanel) {
        LogError("CharacterEnhancementChanceInfo is loaded but could not be found in page loader");
        co_return;
    }
    // The counts are upper bounds for GetPanelModel, which adds one row per stat and at most one
    // entry per tier. The tier count goes in three times, just as the model has three lists that
    // grow by tier: chances, tier headings and the nodes inside a stat row.
    const int tierCount = gameDataManager ? Count(gameDataManager->GetEnhancementTiers()) : 0;
    const int statCount = gameDataManager ? Count(gameDataManager->GetEnhancementStats()) : 0;
    chanceInfoPanel->Init(tierCount, tierCount, statCount, tierCount);
    chanceInfoPanel->EventCloseButtonClicked.Add(this, &EnhancementChanceInfoVisualizer::OnCloseButtonClicked);
    callback();
}

// Applies the tier's lowest and highest quality percent to the stat's own limits and joins the two
// results. If they print as 1.5 and 3, a percentage stat reads "1.5%-3%" and a flat one "1.5-3". A
// stat without a type counts as flat.
std::string EnhancementChanceInfoVisualizer::GetRangeText(const EnhancementTierData& tier,
                                                          const EnhancementStatData& stat) {
    const float low = EnhancementHelper::CalcEnhanceStatValue(stat.MinStat, stat.MaxStat, tier.MinQualityPercent);
    // Only the upper percent is rounded, with halves going to the even neighbour: 2.5 becomes 2
    // and 3.5 becomes 4. The lower percent is used as it is.
    const float high = EnhancementHelper::CalcEnhanceStatValue(stat.MinStat, stat.MaxStat,
                                                               float(RoundHalfToEven(tier.MaxQualityPercent)));
    const std::string lowText = EnhancementVisualizerHelper::FloatText(low);
    const std::string highText = EnhancementVisualizerHelper::FloatText(high);
    const bool isPercent = stat.StatType && stat.StatType->IsMultiplicativeOrPercent();
    return isPercent ? fmt::format("{0}%-{1}%", lowText, highText) : fmt::format("{0}-{1}", lowText, highText);
}

// Without game data the model stays empty. Otherwise one pass over the tiers fills the chances and
// headings, and a second pass, repeated per stat, fills the ranges.
UIEnhancementChanceInfoPanelModel EnhancementChanceInfoVisualizer::GetPanelModel() const {
    UIEnhancementChanceInfoPanelModel model;
    if (!gameDataManager)
        return model;
    const Rows<EnhancementTierData> tiers = gameDataManager->GetEnhancementTiers();
    // Shared by both passes, so a tier skipped in the headings is skipped in the stat rows as
    // well. Each lookup logs anew: with three stats, one unmapped tier is reported 1 + 3 = 4
    // times.
    const auto uiTierOf = [this](const EnhancementTierData& tier) {
        const std::optional<UIEnhancementTierEnum> uiTier = TryGetUITier(tier.Tier);
        if (!uiTier)
            LogError("UI tier for tier:" + (tier.Tier ? tier.Tier.Value() : std::string()) + " could not be found");
        return uiTier;
    };
    for (const Shared<EnhancementTierData>& tier : tiers)
        if (const std::optional<UIEnhancementTierEnum> uiTier = uiTierOf(*tier)) {
            model.ChanceInfoModels.push_back({*uiTier, tier->LocalizationName, tier->Chance});
            model.TierModels.push_back({*uiTier, tier->LocalizationName});
        }
    for (const Shared<EnhancementStatData>& stat : gameDataManager->GetEnhancementStats()) {
        UIEnhancementChanceStatModel row;
        row.StatNameLocalizationKey = stat->LocalizationName;
        // Walks the same tier list in the same order as above, so the n-th range in a row belongs
        // to the n-th heading. Sorting or filtering one loop alone would put ranges under the
        // wrong tier.
        for (const Shared<EnhancementTierData>& tier : tiers)
            if (const std::optional<UIEnhancementTierEnum> uiTier = uiTierOf(*tier))
                row.StatNodeModels.push_back({*uiTier, GetRangeText(*tier, *stat)});
        model.StatModels.push_back(std::move(row));
    }
    return model;
}

// Does nothing, and logs nothing, while the panel is not there. Call it from the load callback or
// later.
void EnhancementChanceInfoVisualizer::PopulateChanceInfo() {
    if (chanceInfoPanel)
        chanceInfoPanel->Populate(GetPanelModel());
}

void EnhancementChanceInfoVisualizer::ShowChanceInfo() {
    if (chanceInfoPanel)
        chanceInfoPanel->Show();
}

void EnhancementChanceInfoVisualizer::UnloadChanceInfoPopup() {
    if (panelLoadId.IsEmpty())
        return;
    // Stopped before the panel is torn down, so that a load still waiting cannot resume and bind
    // events to a panel that is going away.
    loadPopupRoutine.Stop();
    // The panel is null when unloading starts before the page has arrived. The page request is
    // still given back below, since that depends on the load id alone.
    if (chanceInfoPanel) {
        chanceInfoPanel->EventCloseButtonClicked.Remove(this);
        chanceInfoPanel->Dispose();
    }
    if (PageLoader)
        PageLoader->UnloadUIPage(panelLoadId);
    panelLoadId = {};
    isPanelLoadDone = false;
    chanceInfoPanel = nullptr;
}

// ---- stat selection

EnhanceSelectionPanelVisualizer::EnhanceSelectionPanelVisualizer() = default;
// Defined in this source, where ConfirmPopupVisualizer is a complete type, as destroying an owned
// object requires.
EnhanceSelectionPanelVisualizer::~EnhanceSelectionPanelVisualizer() = default;

void EnhanceSelectionPanelVisualizer::LogError(std::string_view message) const {
    Logger("{0}: ", "EnhanceSelectionPanelVisualizer").On(LogChannel::All).Error("{}", message);
}

void EnhanceSelectionPanelVisualizer::Init() {
    BaseEnhancementPopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameDataSoundManager = SharedContext::Get<GameDataSoundManager>();
    // The qualifier names the type in the namespace, past any class member that shares its name.
    confirmPopupVisualizer = MakeOwned<pellinor::ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
}

// The order matters. The sound manager is cleared after the panel is unloaded, because that step
// releases the sounds through it, and the base goes last because it drops PageLoader.
void EnhanceSelectionPanelVisualizer::Dispose() {
    gameDataManager = nullptr;
    // The member is emptied before Dispose runs on the old object, so code that reaches this class
    // during that call finds null and not a half-disposed popup. The object itself is destroyed at
    // the end of the statement.
    if (confirmPopupVisualizer)
        std::exchange(confirmPopupVisualizer, nullptr)->Dispose();
    UnloadEnhancementSelectionPanel();
    gameDataSoundManager = nullptr;
    BaseEnhancementPopupVisualizer::Dispose();
}

void EnhanceSelectionPanelVisualizer::LoadEnhancementSelectionPanel(int slotCount, int statCount, Callback<> callback) {
    loadPanelRoutine.Restart(LoadEnhancementSelectionPanelRoutine(slotCount, statCount, std::move(callback)));
}

// Follows the chance popup's loader, with the sounds as an extra thing to wait for. Here too the
// failure paths end without the callback, which runs only after the page has arrived.
Routine EnhanceSelectionPanelVisualizer::LoadEnhancementSelectionPanelRoutine(int slotCount, int statCount,
                                                                              Callback<> callback) {
    if (CanvasLoadId().IsEmpty()) {
        LogError("LoadPopupCanvas doesn't being call. can not proceed LoadEnhancementSelectionPanelRoutine");
        co_return;
    }
    // Requested before the wait so that canvas and sound load side by side. The id test keeps a
    // repeated load from requesting the sounds twice.
    if (gameDataSoundManager && soundLoadId.IsEmpty())
        soundLoadId = gameDataSoundManager->LoadSoundId(UISFXs);
    // The sound is waited for only if it was requested and its manager is still there; otherwise
    // the canvas alone decides. Without those two tests a missing manager would be dereferenced or
    // block the panel.
    co_await WaitUntil([this] {
        return IsPopupCanvasLoadDone() &&
               (soundLoadId.IsEmpty() || !gameDataSoundManager || gameDataSoundManager->IsSoundLoaded(soundLoadId));
    });
    if (!panelLoadId.IsEmpty()) {
        co_await WaitUntil([this] { return isPanelLoadDone; });
        callback();
        co_return;
    }
    if (!PageLoader)
        co_return;
    // Cleared ahead of the request for the same reason as in the chance popup: the callback may
    // already set it during the call.
    isPanelLoadDone = false;
    panelLoadId = PageLoader->LoadUIPage(
        UIPageEnum::CharacterEnhancementSelection, Bind(this, [this](const Ref<BaseUIPage>& page) {
            enhanceSelectionPanel = dynamic_cast<UIEnhancementSelectionPanel*>(page.Get());
            isPanelLoadDone = true;
        }));
    co_await WaitUntil([this] { return isPanelLoadDone; });
    if (!enhanceSelectionPanel) {
        LogError("CharacterEnhancementSelection is loaded but could not be found in page loader");
        co_return;
    }
    enhanceSelectionPanel->Init(slotCount, statCount);
    // Three panel events are passed straight on to this class's own events. A chosen stat goes
    // through OnStatSelected instead. Each binding uses this object as its key, and
    // UnloadEnhancementSelectionPanel removes it by that key.
    enhanceSelectionPanel->EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    enhanceSelectionPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    enhanceSelectionPanel->EventSlotSelected.Relay(this, EventSlotClicked);
    enhanceSelectionPanel->EventStatSelected.Add(this, &EnhanceSelectionPanelVisualizer::OnStatSelected);
    callback();
}

void EnhanceSelectionPanelVisualizer::UnloadEnhancementSelectionPanel() {
    // Handled before the test of the panel id, because the sounds are requested earlier than the
    // page. While the routine still waits for the canvas, the panel id is empty and the return
    // below would leave the sounds loaded.
    if (!soundLoadId.IsEmpty()) {
        if (gameDataSoundManager)
            gameDataSoundManager->UnloadSoundId(soundLoadId);
        soundLoadId = {};
    }
    if (panelLoadId.IsEmpty())
        return;
    loadPanelRoutine.Stop();
    if (enhanceSelectionPanel) {
        enhanceSelectionPanel->EventConfirmButtonClicked.Remove(this);
        enhanceSelectionPanel->EventCloseButtonClicked.Remove(this);
        enhanceSelectionPanel->EventSlotSelected.Remove(this);
        enhanceSelectionPanel->EventStatSelected.Remove(this);
        enhanceSelectionPanel->Dispose();
    }
    if (PageLoader)
        PageLoader->UnloadUIPage(panelLoadId);
    panelLoadId = {};
    isPanelLoadDone = false;
    enhanceSelectionPanel = nullptr;
}

// Turns one slot into what the panel draws. A null enhancement means an empty slot; the lock is a
// separate matter, so a slot may be both locked and filled.
UISelectableEnhancementSlotModel EnhanceSelectionPanelVisualizer::GetSlotModel(const PlayerCharacterModel& character,
                                                                               const EnhancementModel* enhancement,
                                                                               bool isLocked, int qualityToUnlock,
                                                                               bool isSelected) const {
    const CharacterRarityEnum rarity = EnhancementVisualizerHelper::RarityOf(character, DEFAULT_RARITY);
    UISelectableEnhancementSlotModel model;
    model.IsEmpty = !enhancement;
    model.IsSlotLocked = isLocked;
    model.DisplayTextLocalizationKey =
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(isLocked, enhancement);
    model.DisplayTextParams = EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(isLocked, enhancement,
                                                                                               rarity, qualityToUnlock);
    model.TierModel = EnhancementVisualizerHelper::GetUIEnhancementTierModel(enhancement);
    model.IsSelected = isSelected;
    // Needs an enhancement as well as an open slot, so an empty slot cannot be picked even when it
    // is unlocked.
    model.IsSelectable = enhancement && !isLocked;
    return model;
}

// Builds the button from the character's present state, so it goes out of date when that state
// changes; UpdateConfirmButton then sends a new one. If the configuration is missing, the amount
// shows as 0.
UIGenericSecondaryButtonModel
EnhanceSelectionPanelVisualizer::GetConfirmButtonModel(const PlayerCharacterModel& playerCharacter,
                                                       int presetIndex) const {
    const Shared<EnhancementSelectionConfig> config =
        gameDataManager ? gameDataManager->GetEnhancementSelectionConfig() : nullptr;
    // Asked per preset, so the answer may differ between two presets of one character. The result
    // is negated when passed on as the model's last argument.
    const bool isPossible = CharacterHelper::IsEnhanceSelectionable(playerCharacter, presetIndex);
    return UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::Cadet::Enhancement::SELECTION_CONFIRM_BUTTON,
                                                  {std::to_string(ENHANCE_SELECTION_ITEM_TEXT_ICON_INDEX),
                                                   std::to_string(config ? config->RequireMaterialItemAmount : 0)},
                                                  !isPossible);
}

// Returns an empty model, without a button, when either configuration is missing. Otherwise it
// lists the slots up to MaxSlots, then the stats, then the confirm button.
UIEnhancementSelectionPanelModel
EnhanceSelectionPanelVisualizer::GetPanelModel(const PlayerCharacterModel& playerCharacter, int presetIndex,
                                               int defaultSlotIndex, BonusStatTypeEnum defaultStatType) const {
    UIEnhancementSelectionPanelModel model;
    const Shared<EnhancementConfig> config = gameDataManager ? gameDataManager->GetEnhancementConfig() : nullptr;
    const Shared<EnhancementSelectionConfig> selection =
        gameDataManager ? gameDataManager->GetEnhancementSelectionConfig() : nullptr;
    if (!config || !selection)
        return model;
    const Shared<EnhancementPresetModel> preset = playerCharacter.TryGetEnhancementPreset(presetIndex);
    const int available = CharacterHelper::GetAvailableEnhancementSlots(playerCharacter);
    // Slot indexes start at 0 and those from the available count upwards are locked. With MaxSlots
    // 5 and 3 available, slots 0, 1 and 2 are open and 3 and 4 are locked.
    for (int k = 0; k < config->MaxSlots; ++k) {
        // Stays null when the preset is missing or has no entry for this index, which GetSlotModel
        // shows as an empty slot. The raw pointer is valid because the preset is held for the
        // whole method.
        const EnhancementModel* enhancement = nullptr;
        if (preset)
            if (const auto found = preset->EnhancementsBySlotIndex.find(k);
                found != preset->EnhancementsBySlotIndex.end())
                enhancement = found->second.Get();
        model.SlotModels.push_back(GetSlotModel(playerCharacter, enhancement, k >= available,
                                                EnhancementHelper::GetCharacterQualityToUnlock(k),
                                                k == defaultSlotIndex));
    }
    // The manager needs no further null test here: both configurations came from it, and without
    // it the method has already returned.
    for (const Shared<EnhancementStatData>& stat : gameDataManager->GetEnhancementStats()) {
        // Uses the one fixed quantity from the selection settings in place of a tier's range, so a
        // stat shows a single value here where the chance popup shows two.
        const float statValue =
            EnhancementHelper::CalcEnhanceStatValue(stat->MinStat, stat->MaxStat, selection->FixedStatQuantity);
        const bool isPercent = stat->StatType && stat->StatType->IsMultiplicativeOrPercent();
        const std::string text =
            NumericValueHelper::GetTruncatedNumberText(statValue, isPercent, std::nullopt, true, false, 0);
        // A stat without a type gets an empty string as its id, the same form in which SelectStat
        // passes a missing stat.
        model.StatModels.push_back({stat->StatType ? stat->StatType.Value() : std::string(), stat->LocalizationName,
                                    fmt::format(fmt::runtime(STAT_VALUE_FORMAT), text),
                                    stat->StatType == defaultStatType});
    }
    model.ButtonModel = GetConfirmButtonModel(playerCharacter, presetIndex);
    return model;
}

void EnhanceSelectionPanelVisualizer::PopulateEnhanceSelection(const PlayerCharacterModel& playerCharacter,
                                                               int presetIndex, int defaultSlotIndex,
                                                               BonusStatTypeEnum defaultStatType) {
    if (enhanceSelectionPanel)
        enhanceSelectionPanel->Populate(GetPanelModel(playerCharacter, presetIndex, defaultSlotIndex, defaultStatType));
}

// Unlike PopulateEnhanceSelection, which quietly skips a missing panel, the show, hide and select
// calls log it. Returning the LogError call is valid because both functions return void.
void EnhanceSelectionPanelVisualizer::ShowEnhanceSelection() {
    if (!enhanceSelectionPanel)
        return LogError("ShowEnhanceSelection Panel is null");
    enhanceSelectionPanel->Show();
}

void EnhanceSelectionPanelVisualizer::HideEnhanceSelection() {
    if (!enhanceSelectionPanel)
        return LogError("HideEnhanceSelection Panel is null");
    enhanceSelectionPanel->Hide();
}

void EnhanceSelectionPanelVisualizer::SelectSlot(int slotIndex) {
    if (!enhanceSelectionPanel)
        return LogError("SelectSlot Panel is null");
    enhanceSelectionPanel->SelectSlot(slotIndex);
}

void EnhanceSelectionPanelVisualizer::DeSelectSlot(int slotIndex) {
    if (!enhanceSelectionPanel)
        return LogError("DeSelectSlot Panel is null");
    enhanceSelectionPanel->DeSelectSlot(slotIndex);
}

// A missing stat is passed on as an empty string, whereas DeSelectStat logs it and leaves the
// panel alone.
void EnhanceSelectionPanelVisualizer::SelectStat(BonusStatTypeEnum bonusStatTypeEnum) {
    if (!enhanceSelectionPanel)
        return LogError("SelectStat Panel is null");
    enhanceSelectionPanel->SelectStat(bonusStatTypeEnum ? bonusStatTypeEnum.Value() : std::string());
}

void EnhanceSelectionPanelVisualizer::DeSelectStat(BonusStatTypeEnum bonusStatTypeEnum) {
    if (!enhanceSelectionPanel)
        return LogError("DeSelectStat Panel is null");
    if (!bonusStatTypeEnum)
        return LogError("Deselect null stat should not happen");
    enhanceSelectionPanel->DeSelectStat(bonusStatTypeEnum.Value());
}

// Sends the button model alone. A full populate would also send the slots and stats again, with
// their default selection.
void EnhanceSelectionPanelVisualizer::UpdateConfirmButton(const PlayerCharacterModel& playerCharacter,
                                                          int presetIndex) {
    if (enhanceSelectionPanel)
        enhanceSelectionPanel->UpdateConfirmButton(GetConfirmButtonModel(playerCharacter, presetIndex));
}

// Neither returns a result nor passes a handler, so the player's answer has to be picked up
// somewhere other than this call.
void EnhanceSelectionPanelVisualizer::ShowEnhanceSelectionConfirmPopup() {
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->ShowConfirmPopup(
            PopupTypeEnum::Confirm,
            ConfirmPopupKeys{
                .descriptionKey = LocalizationKeys::Cadet::Enhancement::SELECTION_WARNING_POPUP_DESC,
                .titleKey = LocalizationKeys::Cadet::Enhancement::SELECTION_WARNING_POPUP_TITLE,
                .confirmButtonKey = LocalizationKeys::System::ConfirmPopup::TITLE,
            });
}

// Plays the intro animation on a slot, swaps in its new content, then plays the outro with the
// sound. The character is taken by value, so it stays alive across the waits even if the caller
// lets go of it.
Routine EnhanceSelectionPanelVisualizer::StartEnhanceCharacterRoutine(Shared<PlayerCharacterModel> playerCharacter,
                                                                      int presetIndex, int slotIndex,
                                                                      int availableSlots) {
    // The first locked index equals the available count: with 3 available, index 2 goes on and
    // index 3 is refused. A negative index passes this test and is caught by the lookup below
    // unless the preset holds such a key.
    if (slotIndex >= availableSlots) {
        LogError("StartEnhanceCharacterRoutine Enhance selection on lock slot should not happen");
        co_return;
    }
    // Used for the log messages only. A null character gives an empty id and a null preset, so it
    // ends in the missing-preset branch.
    const std::string id = playerCharacter ? playerCharacter->CharacterID : std::string();
    const Shared<EnhancementPresetModel> preset =
        playerCharacter ? playerCharacter->TryGetEnhancementPreset(presetIndex) : nullptr;
    if (!preset) {
        LogError(fmt::format("{0} Missing preset index:{1} in character:{2}", "StartEnhanceCharacterRoutine",
                             presetIndex, id));
        co_return;
    }
    const auto found = preset->EnhancementsBySlotIndex.find(slotIndex);
    // A key with a null value is treated like a missing key, since the model below needs an actual
    // enhancement.
    if (found == preset->EnhancementsBySlotIndex.end() || !found->second) {
        LogError(fmt::format("{0} Slot index:{1} could not be found in character:{2} preset:{3}",
                             "StartEnhanceCharacterRoutine", slotIndex, id, presetIndex));
        co_return;
    }
    // Built before the first wait, so the slot will show what the character holds when the routine
    // starts; the new enhancement must be in the model by then. The lock is passed as false
    // because the index test above has ruled it out.
    const UISelectableEnhancementSlotModel model = GetSlotModel(*playerCharacter, found->second.Get(), false, 0, true);
    // The waits capture this local copy, so resetting the member during an unload does not change
    // which panel they ask. They also end once the Ref tests as null, which keeps them from
    // waiting for an animation that will not finish.
    const Ref<UIEnhancementSelectionPanel> panel = enhanceSelectionPanel;
    if (!panel)
        co_return;
    panel->PlayReEnhanceIntroAnim(slotIndex);
    // First wait for the start, then for the end. Asking for completion straight away could read
    // the animator's state from before the animation began.
    co_await WaitUntil([panel, slotIndex] { return !panel || panel->IsReEnhanceIntroAnimPlaying(slotIndex); });
    co_await WaitUntil([panel, slotIndex] { return !panel || panel->IsReEnhanceIntroAnimCompleted(slotIndex); });
    // Tested again because the panel may have gone during the waits, and those end in that case
    // too.
    if (!panel)
        co_return;
    panel->PlayEnhanceOutroAnim(slotIndex);
    // The content changes only after the intro has completed, so the old enhancement stays visible
    // until then.
    panel->UpdateSlot(slotIndex, model);
    if (gameDataSoundManager)
        gameDataSoundManager->StartPlay(SoundConfigKeys::UISFX::Progress::ENHANCE_SFX_SOUND_ID, true, false, false);
    // Nothing follows these two waits. They keep the routine running until the outro is over, so a
    // caller that awaits it continues only after the animation.
    co_await WaitUntil([panel, slotIndex] { return !panel || panel->IsEnhanceOutroAnimPlaying(slotIndex); });
    co_await WaitUntil([panel, slotIndex] { return !panel || panel->IsEnhanceOutroAnimCompleted(slotIndex); });
}

} // namespace pellinor
