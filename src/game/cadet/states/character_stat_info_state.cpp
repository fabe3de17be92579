/*
 * Runs the statistics tab of the cadet menu, filling its page from the player's data or from a
 * preview model and driving an owned cadet's level up, quality advance and limit break. An upgrade
 * starts with a button that loads its panel's components; a confirm then shows the loading circle
 * and calls CharacterManager, whose event starts a routine that plays the result and fills the
 * page again. selectedCharacterStatInfo is the snapshot shared by these steps, and result popups
 * need its values from before the upgrade, so they are filled before PopulateUI replaces it.
 * OnEnterState must create the visualizer before Subscribe, which dereferences it.
 */
#include "game/cadet/states/character_stat_info_state.h"

#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/character_stat_info_visualizer.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace Keys = GameEventKeys::Cadet;
namespace Sounds = SoundConfigKeys::UISFX;

CharacterStatInfoState::~CharacterStatInfoState() = default;

void CharacterStatInfoState::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterStatInfoState").On(LogChannel::All).Error("{}", message);
}

// Charges only for the XP that still counts when the preview reaches the cap. With a multiplier of
// 5, 900 XP now, a cap of 1000 and 300 XP picked, the price is 5 * 100 = 500; the same pick below
// the cap costs 300 * 5 = 1500.
int CharacterStatInfoState::GetLevelUpPrice(int xpGained, int multiplier, bool isReachMaxLevel,
                                            int maxLevelCumulativeXPRequired, int currentXP) {
    // The clamp gives a price of 0, not a negative one, when the current XP is already past the
    // cap. Below the cap maxLevelCumulativeXPRequired is ignored, so the caller may pass the
    // figure of whatever level the preview has.
    if (isReachMaxLevel)
        return multiplier * std::max(0, maxLevelCumulativeXPRequired - currentXP);
    return xpGained * multiplier;
}

// ---- life cycle

void CharacterStatInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::AnimaGear, CadetMenuSubstateTypeEnum::Enhancement,
                               CadetMenuSubstateTypeEnum::Skills, CadetMenuSubstateTypeEnum::Bond,
                               CadetMenuSubstateTypeEnum::Profile});
    upgradeLevelMaterialUsages.clear();
    // The multiplier is read once for the life of the state. Without a game config it keeps the
    // value it had, and UpdatePreviewLevel goes on with that one.
    if (const Ref<GameDataManager> data = gameDataManager(); data && data->GetGameConfig())
        xpToCurrencyMultiplier = data->GetGameConfig()->XPToCurrencyMultiplier;
}

// The order matters: the visualizer has to exist before Subscribe takes a reference to it, and
// loading starts last so that the handlers are in place and the old picks are gone when the
// panel's components arrive.
void CharacterStatInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    characterStatInfoVisualizer = MakeOwned<CharacterStatInfoVisualizer>();
    characterStatInfoVisualizer->Init();
    LoadSound();
    Subscribe();
    upgradeLevelMaterialUsages.clear();
    // An empty id makes the next PopulateUI count as a first filling, not as a change of cadet, so
    // it closes no panel that was asked for on the way in.
    populatedCharacterId.clear();
    isLevelUpButtonInputBlocked = false;
    isDisableRewardPopup = false;
    DoLoadPanelComponentsProcess();
}

// A mode other than Player loads the preview panel. Both loads share one slot and one completion
// callback, so the rest of the menu hears of either through TriggerEventLoadComponentCompleted.
void CharacterStatInfoState::DoLoadPanelComponentsProcess() {
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    const bool isPreview = currentCadetMode() != CadetMode::Player;
    Callback<> completed = Bind(this, [this] { TriggerEventLoadComponentCompleted(); });
    loadPanelRoutine.Restart(isPreview ? characterStatInfoVisualizer->LoadPreviewCharacterPanel(completed)
                                       : characterStatInfoVisualizer->LoadPlayerCharacterPanel(completed));
}

// Events are detached before the visualizer goes, so no manager event reaches a handler that would
// use it halfway through its disposal.
void CharacterStatInfoState::OnExitState() {
    Unsubscribe();
    if (characterStatInfoVisualizer) {
        characterStatInfoVisualizer->HideUICharacterStatInfoPanel();
        // The exchange empties the member before Dispose runs. Handlers that check the pointer
        // then return early, and a later call of the state's own Dispose finds nothing left to
        // dispose of.
        std::exchange(characterStatInfoVisualizer, nullptr)->Dispose();
    }
    UnloadSound();
    if (CadetMenuVisualizer)
        CadetMenuVisualizer->SetBlockInputBGActiveStatus(false);
    // With the flag lowered, the first PopulateUI after the next entry does not take the page for
    // one filled over an open tooltip and does not open the tooltip by itself.
    isShowingRoleTooltip = false;
    upgradeLevelMaterialUsages.clear();
    isLevelUpButtonInputBlocked = false;
    isDisableRewardPopup = false;
    isAutoSelect = false;
    BaseCadetMenuSubstate::OnExitState();
}

// Stops every kind of work this state leaves running between frames: panel loads, held buttons,
// the input block and the result sequences. Stopping the input block midway skips the line that
// lowers isLevelUpButtonInputBlocked; OnEnterState and OnExitState lower it instead.
void CharacterStatInfoState::CleanupStateCoroutines() {
    for (RoutineSlot* slot :
         {&loadPanelRoutine, &loadLevelUpPanelRoutine, &loadAdvancePanelRoutine, &loadLimitBreakPanelRoutine,
          &increaseRoutine, &decreaseRoutine, &blockInputRoutine, &levelUpResultRoutine, &upgradeResultRoutine})
        slot->Stop();
    // The pointer handlers use these flags to decide whether there is a routine to stop, so they
    // go down together with the slots.
    hasIncreaseRoutineStarted = hasDecreaseRoutineStarted = false;
}

// Works after OnExitState as well as without it: the visualizer is disposed of only if the exit
// has not already released it.
void CharacterStatInfoState::Dispose() {
    Unsubscribe();
    if (characterStatInfoVisualizer)
        std::exchange(characterStatInfoVisualizer, nullptr)->Dispose();
    selectedCharacterStatInfo = nullptr;
    upgradeLevelMaterialUsages.clear();
    BaseCadetMenuSubstate::Dispose();
}

// Needs a live visualizer, which it dereferences without a check. The menu visualizer, the
// character manager and the event service are each optional, and Unsubscribe tests for the same
// three.
void CharacterStatInfoState::Subscribe() {
    CharacterStatInfoVisualizer& view = *characterStatInfoVisualizer;
    view.EventLevelUpButtonClicked.Add(this, &CharacterStatInfoState::OnLevelUpButtonClicked);
    view.EventAutoSelectButtonClicked.Add(this, &CharacterStatInfoState::OnAutoSelectButtonClicked);
    view.EventConfirmLevelUpButtonClicked.Add(this, &CharacterStatInfoState::OnConfirmLevelUpButtonClicked);
    view.EventCancelLevelUpButtonClicked.Add(this, &CharacterStatInfoState::OnCancelLevelUpButtonClicked);
    view.EventMaterialButtonPointerDown.Add(this, &CharacterStatInfoState::OnMaterialButtonPointerDown);
    view.EventMaterialButtonPointerUp.Add(this, &CharacterStatInfoState::OnMaterialButtonPointerUp);
    view.EventDecreaseMaterialButtonPointerDown.Add(this, &CharacterStatInfoState::OnDecreaseMaterialButtonPointerDown);
    view.EventDecreaseMaterialButtonPointerUp.Add(this, &CharacterStatInfoState::OnDecreaseMaterialButtonPointerUp);
    view.EventCharacterLevelUpgradePopupShowFinished.Add(
        this, &CharacterStatInfoState::OnCharacterLevelUpgradePopupShowFinished);
    view.EventNotificationPopupClosed.Add(this, &CharacterStatInfoState::OnNotificationPopupClosed);
    view.EventRequestLimitBreakSound.Add(this, &CharacterStatInfoState::OnRequestLimitBreakSound);
    view.EventRoleInfoButtonClicked.Add(this, &CharacterStatInfoState::OnRoleInfoButtonClicked);
    view.EventPreviewRoleInfoButtonClicked.Add(this, &CharacterStatInfoState::OnPreviewRoleInfoButtonClicked);
    view.EventPreviewMinLevelButtonClicked.Add(this, &CharacterStatInfoState::OnPreviewMinLevelButtonClicked);
    view.EventPreviewMaxLevelButtonClicked.Add(this, &CharacterStatInfoState::OnPreviewMaxLevelButtonClicked);
    view.EventPreviewBackButtonClicked.Add(this, &CharacterStatInfoState::OnPreviewBackButtonClicked);
    view.EventAdvanceButtonClicked.Add(this, &CharacterStatInfoState::OnAdvanceButtonClicked);
    view.EventConfirmAdvanceButtonClicked.Add(this, &CharacterStatInfoState::OnConfirmAdvanceButtonClicked);
    // Cancelling an advance and cancelling a limit break only return to the default statistics, so
    // both buttons share one handler and neither touches the player's data.
    view.EventCancelAdvanceButtonClicked.Add(this, &CharacterStatInfoState::OnCancelUpgradePanel);
    view.EventLimitBreakButtonClicked.Add(this, &CharacterStatInfoState::OnLimitBreakButtonClicked);
    view.EventConfirmLimitBreakButtonClicked.Add(this, &CharacterStatInfoState::OnConfirmLimitBreakButtonClicked);
    view.EventCancelLimitBreakButtonClicked.Add(this, &CharacterStatInfoState::OnCancelUpgradePanel);
    view.EventMaterialFinderDropAreaButtonClicked.Add(this,
                                                      &CharacterStatInfoState::OnMaterialFinderDropAreaButtonClicked);
    if (CadetMenuVisualizer) {
        CadetMenuVisualizer->EventBlockInputBGButtonPressed.Add(this,
                                                                &CharacterStatInfoState::OnBlockInputBGButtonPressed);
        CadetMenuVisualizer->EventPreviewBlockInputBGButtonPressed.Add(
            this, &CharacterStatInfoState::OnPreviewBlockInputBGButtonPressed);
    }
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterXPUpdatedFromItem.Add(this, &CharacterStatInfoState::OnCharacterXPUpdatedFromItem);
        characters->EventUpgradeCharacterQualityFinished.Add(
            this, &CharacterStatInfoState::OnUpgradeCharacterQualityFinished);
        characters->EventCharacterLimitBreakUpdated.Add(this, &CharacterStatInfoState::OnCharacterLimitBreakUpdated);
        // This event reports failures of several upgrade paths, and OnUpgradeFailed takes the path
        // as a number, hence the cast. It reacts only to quality and limit break.
        characters->EventCharacterUpgradeFailed.Add(this,
                                                    [this](CharacterUpgradePath path) { OnUpgradeFailed(int(path)); });
    }
    // These keys let other parts of the menu press the buttons by event. They run the very
    // handlers of the buttons, so the mode check and the input block on the confirm hold for them
    // too.
    if (cadetEventServiceModule) {
        cadetEventServiceModule->AddListener(Keys::STAT_INFO_LEVELUP_BUTTON_CLICKED, this,
                                             [this](const std::any&) { OnLevelUpButtonClicked(); });
        cadetEventServiceModule->AddListener(Keys::UPGRADE_AUTO_SELECT_BUTTON_CLICKED, this,
                                             [this](const std::any&) { OnAutoSelectButtonClicked(); });
        cadetEventServiceModule->AddListener(Keys::UPGRADE_LEVELUP_BUTTON_CLICKED, this,
                                             [this](const std::any&) { OnConfirmLevelUpButtonClicked(); });
        // The payload has to hold a bool exactly. For another type any_cast on a pointer gives
        // null, and the flag stays as it was.
        cadetEventServiceModule->AddListener(Keys::SET_IS_DISABLE_REWARD_POPUP, this, [this](const std::any& value) {
            if (const bool* flag = std::any_cast<bool>(&value))
                isDisableRewardPopup = *flag;
        });
    }
}

// Leaves the visualizer's own events alone, since they belong to the visualizer and both callers
// dispose of it right afterwards. It reads nothing from the visualizer, so it can run when that is
// already null.
void CharacterStatInfoState::Unsubscribe() {
    if (CadetMenuVisualizer) {
        CadetMenuVisualizer->EventBlockInputBGButtonPressed.Remove(this);
        CadetMenuVisualizer->EventPreviewBlockInputBGButtonPressed.Remove(this);
    }
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventCharacterXPUpdatedFromItem.Remove(this);
        characters->EventUpgradeCharacterQualityFinished.Remove(this);
        characters->EventCharacterLimitBreakUpdated.Remove(this);
        characters->EventCharacterUpgradeFailed.Remove(this);
    }
    // The list has to match the keys added in Subscribe. A listener added there and left out here
    // would still be called after the tab is closed.
    if (cadetEventServiceModule)
        for (std::string_view key : {Keys::STAT_INFO_LEVELUP_BUTTON_CLICKED, Keys::UPGRADE_AUTO_SELECT_BUTTON_CLICKED,
                                     Keys::UPGRADE_LEVELUP_BUTTON_CLICKED, Keys::SET_IS_DISABLE_REWARD_POPUP})
            cadetEventServiceModule->RemoveListener(key, this);
}

// The whole set is loaded under a single id, which is all that UnloadSound needs to give the
// sounds back. The set covers the button, gauge and result sounds that the handlers below start.
void CharacterStatInfoState::LoadSound() {
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        soundLoadId = sounds->LoadSoundId(Set<std::string>{
            Sounds::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID, Sounds::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID,
            Sounds::Progress::GAUGE_FILL_SFX_SOUND_ID, Sounds::Progress::GAUGE_MAX_SFX_SOUND_ID,
            Sounds::Progress::LEVEL_UP_SFX_SOUND_ID, Sounds::Progress::LIMIT_BREAK_SFX_SOUND_ID,
            Sounds::Progress::CHARACTER_UPGRADE_SFX_SOUND_ID, Sounds::Progress::ADVANCE_SFX_SOUND_ID});
}

// The exchange empties the id as it hands it over, so a second call finds it empty and does not
// unload the set twice.
void CharacterStatInfoState::UnloadSound() {
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
        sounds && !soundLoadId.IsEmpty())
        sounds->UnloadSoundId(std::exchange(soundLoadId, {}));
}

// Drops the handle that StartPlay returns, so it suits sounds that may play to their end. The
// gauge sounds have to be stopped or restarted and are started in PlayFillingGaugeSound instead.
void CharacterStatInfoState::PlaySound(const char* soundId, bool isFade) {
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        sounds->StartPlay(soundId, true, isFade, false);
}

// ---- stat calculation

void CharacterStatInfoState::SetOverrideStatConfigWithUserData() {
    // A default config carries no preview values, so figures calculated with it are the player's
    // current ones. It also wipes what a preview page may have left in the member.
    overrideStatConfig = OverrideStatConfig();
    // Every config built in this state switches off the same two calculations. Current and preview
    // figures are compared side by side, and a config without these flags would show a difference
    // that the upgrade does not cause.
    overrideStatConfig.IsBondStatCalculationDisable = true;
    overrideStatConfig.IsSquadElementStatCalculationDisable = true;
}

// Builds the config of the cadet as it would be after an upgrade: a value set in the preview wins,
// and the player's own fills the rest. For a cadet with 900 XP, quality 3 and limit break 1, a
// preview of quality 4 gives 900, 4 and 1. Returns nothing, with a log naming the operation, when
// the cadet is not unlocked or has no data record.
std::optional<OverrideStatConfig>
CharacterStatInfoState::TryGetPreviewOverrideStatConfig(std::string_view operation, PreviewProgression preview) const {
    const std::string id = selectedCharacterID();
    const Shared<PlayerCharacterModel> character =
        userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id);
    if (!character) {
        LogError(fmt::format("{}: UserDataManager can't get character stat info from {}", operation, id));
        return std::nullopt;
    }
    const Shared<PlayableCharacterData> data = gameDataManager()->TryGetPlayableCharacterData(id);
    if (!data) {
        LogError(fmt::format("{}: GameDataManager can't get playable character data info from {}", operation, id));
        return std::nullopt;
    }
    OverrideStatConfig config(preview.XP.value_or(character->XP), preview.Quality.value_or(character->Quality),
                              preview.LimitBreak.value_or(character->LimitBreak), character->AnimaGearPathsProgression,
                              character->CharacterSkillsProgression, character->EnhancementPresets,
                              character->EnhancementPresetIndex, character->CharacterBondsProgression, data);
    config.IsBondStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    return config;
}

// The config takes total XP, not a gain: 900 owned plus 300 picked is passed as 1200, without a
// cap here. For a cadet that is not unlocked the XP stays empty, and the shared method below finds
// that out again and logs it.
std::optional<OverrideStatConfig> CharacterStatInfoState::TryGetPreviewXPOverrideStatConfig(int xpGained) const {
    const Shared<PlayerCharacterModel> character =
        userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterID());
    return TryGetPreviewOverrideStatConfig("TryGetPreviewXPOverrideStatConfig",
                                           {.XP = character ? std::optional(character->XP + xpGained) : std::nullopt});
}

// Takes the quality to reach, not a number of steps; the advance panel passes the current quality
// plus one.
std::optional<OverrideStatConfig>
CharacterStatInfoState::TryGetPreviewQualityOverrideStatConfig(int previewQuality) const {
    return TryGetPreviewOverrideStatConfig("TryGetPreviewQualityOverrideStatConfig", {.Quality = previewQuality});
}

std::optional<OverrideStatConfig>
CharacterStatInfoState::TryGetPreviewLimitBreakOverrideStatConfig(int previewLimitBreak) const {
    return TryGetPreviewOverrideStatConfig("TryGetPreviewLimitBreakOverrideStatConfig",
                                           {.LimitBreak = previewLimitBreak});
}

// Accepts the empty result of a failed config, so callers can nest the two calls and test only the
// final pointer. Both failures are logged here under the caller's operation name, which is why
// callers may return without a log of their own.
Shared<CharacterStatInfo>
CharacterStatInfoState::TryGetStatInfo(std::string_view operation,
                                       const std::optional<OverrideStatConfig>& config) const {
    if (!config) {
        LogError(
            fmt::format("{}: can't create preview stat override config from {}", operation, selectedCharacterID()));
        return nullptr;
    }
    Shared<CharacterStatInfo> info =
        characterManager()->TryGetPlayerCharacterStatInfo(selectedCharacterID(), nullptr, *config);
    if (!info)
        LogError(fmt::format("{}: can't get character stat info from {}", operation, selectedCharacterID()));
    return info;
}

Shared<CharacterStatInfo> CharacterStatInfoState::GetPreviewStatInfo(int xpGained) const {
    return TryGetStatInfo("GetPreviewStatInfo", TryGetPreviewXPOverrideStatConfig(xpGained));
}

// Calculates from the stored overrideStatConfig, so it gives the player's current figures only
// after PopulateUI has reset that config. It does not log a null result; that is left to the
// caller.
Shared<CharacterStatInfo> CharacterStatInfoState::TryGetCurrentStatInfo() const {
    return characterManager()->TryGetPlayerCharacterStatInfo(selectedCharacterID(), nullptr, overrideStatConfig);
}

// ---- the stat page

void CharacterStatInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterStatInfoVisualizer)
        return;
    // Hidden first on purpose: a lookup that fails below returns before ShowUIPlayerPage, and the
    // page then stays hidden and does not go on showing the figures of the cadet before.
    characterStatInfoVisualizer->HideUICharacterStatInfoPanel();
    // The role tooltip goes with the page, and with it its blocking background and the back button's first press;
    // a page filled again over it (a change of language or of cadet) opens it again on the cadet shown.
    const bool isReopeningRoleTooltip = isShowingRoleTooltip;
    HideRoleTooltipDescriptionPanel(false);
    // Has to come before TryGetCurrentStatInfo, which calculates from the config set here.
    SetOverrideStatConfigWithUserData();
    isPreviewXPStatReachMaxLevel = false;
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterData> data = gameDataManager()->TryGetPlayableCharacterData(id);
    if (!data)
        return LogError("PopulateUI: can't get character data for " + id);
    const Shared<PlayableCharacterAssetData> asset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!asset)
        return LogError("PopulateUI: can't get character asset data for " + id);
    selectedCharacterStatInfo = TryGetCurrentStatInfo();
    if (!selectedCharacterStatInfo)
        return LogError("PopulateUI: can't get character stat info from " + id);
    // Only the presence of the entry matters here. An amount of zero is a value and passes; a
    // failed lookup keeps the page hidden.
    if (!characterManager()->TryGetCharacterShardAmountFromInventory(id))
        return LogError("PopulateUI: can't get character shard amount for " + id + " from inventory ");
    if (!gameDataManager()->TryGetQualityUpgradeRequirementData(data->CharacterRarity,
                                                                selectedCharacterStatInfo->Quality))
        return LogError(fmt::format("PopulateUI: can't get quality upgrade requirement data for {}",
                                    selectedCharacterStatInfo->Quality));
    // The three badge states are worked out anew at each filling, so they follow the materials
    // that an upgrade has just spent.
    characterStatInfoVisualizer->PopulateUIPlayerCharacterStatInfoPanel(
        asset->LocalizedNameKey, *selectedCharacterStatInfo, data->GetHighlightedStats(),
        CharacterDotNotificationHelper::GetCharacterLevelUpgradeStatus(id).HasNotification(),
        CharacterDotNotificationHelper::GetCharacterQualityUpgradeStatus(id).HasNotification(),
        CharacterDotNotificationHelper::GetCharacterLimitBreakUpgradeStatus(id).HasNotification());
    characterStatInfoVisualizer->ShowUIPlayerPage();
    if (isReopeningRoleTooltip)
        ShowRoleTooltipDescriptionPanel(false);
    // Stores the new id and compares it with the old one in one go. From empty to A is a first
    // filling, from A to A a refresh, and only from A to B a change of cadet.
    const std::string previousCharacterId = std::exchange(populatedCharacterId, id);
    const bool isOtherCharacter = !previousCharacterId.empty() && previousCharacterId != id;
    if (const Ref<UIPlayerCharacterStatInfoPanel>& panel = characterStatInfoVisualizer->PlayerPanel()) {
        // Another cadet opens on its statistics: a panel chosen for the cadet before, or still loading, closes.
        if (isOtherCharacter) {
            // The loads are stopped before the panel is closed; a load that finished later would
            // call its completion handler for a panel chosen for the cadet before.
            for (RoutineSlot* slot : {&loadLevelUpPanelRoutine, &loadAdvancePanelRoutine, &loadLimitBreakPanelRoutine})
                slot->Stop();
            if (panel->ShownSubPanel() != CadetMenuSubmenuEnum::Stats)
                OnCancelUpgradePanel();
        }
        // Filled again over an open advance or limit break of the same cadet (a change of language): that panel is
        // filled again too. The level up keeps its picks, and its texts follow by themselves.
        else if (panel->ShownSubPanel() == CadetMenuSubmenuEnum::StatsAdvance)
            PopulateUIAdvanceQualityPanel();
        else if (panel->ShownSubPanel() == CadetMenuSubmenuEnum::StatsLimitBreak)
            PopulateUILimitBreakPanel();
    }
    characterStatInfoVisualizer->RefreshAdvanceResultTexts();
}

// Fills the page from the preview model alone, so the cadet need not be unlocked. It leaves
// populatedCharacterId and the upgrade panels untouched, since those belong to the player page.
void CharacterStatInfoState::PopulateUI(const PreviewCharacterModel& preview, bool isPreviewButtonEnable,
                                        bool isPreviewMaxLevel) {
    if (!characterStatInfoVisualizer)
        return;
    characterStatInfoVisualizer->HideUICharacterStatInfoPanel();
    const bool isReopeningRoleTooltip = isShowingRoleTooltip;
    HideRoleTooltipDescriptionPanel(true);
    const Shared<PlayableCharacterData> data = gameDataManager()->TryGetPlayableCharacterData(preview.CharacterID);
    if (!data)
        return LogError("SetOverrideStatConfigWithPreviewData: can't get character stat info from " +
                        preview.CharacterID);
    // The preview's config stays in the member, so a later TryGetCurrentStatInfo would calculate
    // with it until PopulateUI() resets it. A null pointer stands in the place of the bond
    // progression, and bond figures are switched off just below.
    overrideStatConfig =
        OverrideStatConfig(preview.XP, preview.Quality, preview.LimitBreak, preview.AnimaGearPathsProgression(),
                           preview.CharacterSkillsProgression(), preview.EnhancementPresets(),
                           preview.EnhancementPresetIndex, nullptr, data);
    overrideStatConfig.IsBondStatCalculationDisable = true;
    overrideStatConfig.IsSquadElementStatCalculationDisable = true;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager()->TryGetPlayableCharacterAssetData(preview.CharacterID);
    if (!asset)
        return LogError("PopulateUI: can't get character asset data for " + preview.CharacterID);
    selectedCharacterStatInfo =
        characterManager()->TryGetPlayerCharacterStatInfo(preview.CharacterID, nullptr, overrideStatConfig);
    if (!selectedCharacterStatInfo)
        return LogError("PopulateUI: can't get character stat info from " + preview.CharacterID);
    characterStatInfoVisualizer->PopulateUIPreviewCharacterStatInfoPanel(
        asset->LocalizedNameKey, *selectedCharacterStatInfo, data->GetHighlightedStats(), isPreviewButtonEnable,
        isPreviewMaxLevel);
    characterStatInfoVisualizer->ShowUIPreviewPage();
    if (isReopeningRoleTooltip)
        ShowRoleTooltipDescriptionPanel(true);
}

// The request is passed on only while a visualizer exists, which means between entering and
// leaving the state; outside that time it is dropped.
void CharacterStatInfoState::SetSubmenu(CadetMenuSubmenuEnum submenu) {
    if (characterStatInfoVisualizer)
        characterStatInfoVisualizer->SetInitialSubmenu(submenu);
}

// True means that an upgrade panel was open and has been closed by this call. False covers the
// default statistics, the preview mode and a page that is not loaded, and in those cases nothing
// changes.
bool CharacterStatInfoState::TryCloseUpgradePanel() {
    if (!characterStatInfoVisualizer || !characterStatInfoVisualizer->PlayerPanel() ||
        currentCadetMode() != CadetMode::Player ||
        characterStatInfoVisualizer->PlayerPanel()->ShownSubPanel() == CadetMenuSubmenuEnum::Stats)
        return false;
    OnCancelUpgradePanel();
    return true;
}

// Returns to the default statistics without clearing the picked tickets;
// PopulateUIUpgradeStatPanel clears them when it fills the panel anew. The cap flag is lowered
// because OnMaterialButtonPointerDown refuses each press while it is set.
void CharacterStatInfoState::OnCancelUpgradePanel() {
    isPreviewXPStatReachMaxLevel = false;
    if (characterStatInfoVisualizer && characterStatInfoVisualizer->PlayerPanel())
        characterStatInfoVisualizer->PlayerPanel()->ShowUIDefaultStatInfoPanel();
}

// Reads the role from the current snapshot, so the page must have been filled first. Without a
// snapshot it returns before raising the flag, and the hide call that follows later then has
// nothing to do.
void CharacterStatInfoState::ShowRoleTooltipDescriptionPanel(bool isPreview) {
    if (!selectedCharacterStatInfo || !selectedCharacterStatInfo->BaseCharacterData || !characterStatInfoVisualizer)
        return;
    const CharacterRoleEnum role = selectedCharacterStatInfo->BaseCharacterData->Role;
    if (isPreview) {
        characterStatInfoVisualizer->ShowUIPreviewRoleDescriptionPanel(role);
        if (CadetMenuVisualizer)
            CadetMenuVisualizer->SetPreviewBlockInputBGActiveStatus(true);
    } else {
        characterStatInfoVisualizer->ShowUIRoleDescriptionPanel(role);
        if (CadetMenuVisualizer)
            CadetMenuVisualizer->SetBlockInputBGActiveStatus(true);
    }
    isShowingRoleTooltip = true;
}

// Does nothing unless a tooltip is up, so the page fillings can call it each time. isPreview has
// to name the page on which the tooltip was opened: the flag does not record which one, and it is
// lowered either way.
void CharacterStatInfoState::HideRoleTooltipDescriptionPanel(bool isPreview) {
    if (!isShowingRoleTooltip)
        return;
    if (characterStatInfoVisualizer) {
        if (isPreview)
            characterStatInfoVisualizer->HideUIPreviewRoleDescriptionPanel();
        else
            characterStatInfoVisualizer->HideUIRoleDescriptionPanel();
    }
    if (CadetMenuVisualizer) {
        if (isPreview)
            CadetMenuVisualizer->SetPreviewBlockInputBGActiveStatus(false);
        else
            CadetMenuVisualizer->SetBlockInputBGActiveStatus(false);
    }
    isShowingRoleTooltip = false;
}

// Both level buttons call the same toggle. Which level comes next is decided by the menu handler,
// not by the button that was pressed.
void CharacterStatInfoState::OnPreviewMinLevelButtonClicked() {
    if (cadetMenuHandler)
        cadetMenuHandler->ToggleMinMaxLevelButton();
}

void CharacterStatInfoState::OnPreviewMaxLevelButtonClicked() {
    if (cadetMenuHandler)
        cadetMenuHandler->ToggleMinMaxLevelButton();
}

void CharacterStatInfoState::OnPreviewBackButtonClicked() {
    if (cadetMenuHandler)
        cadetMenuHandler->TriggerPreviewBackButton();
}

// ---- level up

void CharacterStatInfoState::OnLevelUpButtonClicked() {
    // The check on the mode is needed although the button sits on the player page, because
    // STAT_INFO_LEVELUP_BUTTON_CLICKED can start this handler as well.
    if (currentCadetMode() != CadetMode::Player || !characterStatInfoVisualizer)
        return;
    loadLevelUpPanelRoutine.Restart(characterStatInfoVisualizer->LoadUIUpgradeStatInfoPanelComponents(
        Bind(this, &CharacterStatInfoState::OnLoadUIUpgradeStatPanelComponentsCompleted)));
}

void CharacterStatInfoState::PopulateUIUpgradeStatPanel() {
    if (!characterStatInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterAssetData> asset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!asset)
        return LogError("PopulateUIUpgradeStatPanel: can't get character asset data for " + id);
    // Read again at each filling, so XP gained by the upgrade before counts towards the next
    // preview and its price.
    selectedCharacterStatInfo = TryGetCurrentStatInfo();
    if (!selectedCharacterStatInfo)
        return LogError("PopulateUIUpgradeStatPanel: can't get character stat info from " + id);
    UIUpgradeStatInfoModel model;
    model.CharacterNameLocalizedKey = asset->LocalizedNameKey;
    model.CharacterStat = *selectedCharacterStatInfo;
    // Filling the panel starts a new selection. After a level up this matters because the old
    // counts refer to tickets that are already spent, and the stock is read again from the
    // inventory below.
    upgradeLevelMaterialUsages.clear();
    for (const auto& [material, info] : characterManager()->GetActiveUpgradeLevelMaterialsFromInventory(
             LevelUpgradeMaterialSubtype::CharacterTicket, false)) {
        // An entry holds the picked count, the stock and the XP of one piece, in that order. Three
        // tickets of 100 XP start as 0, 3, 100, and the handlers move only the first number,
        // between 0 and the stock.
        upgradeLevelMaterialUsages[material->ID] = {0, info.Amount, material->XPAmount};
        model.Materials.push_back({material->ID, material->ItemAtlasName, material->IconSpriteName, material->XPAmount,
                                   info.Amount, TryCreateMaterialFinderModel(material->ID)});
    }
    // Cap flag and price are results of UpdatePreviewLevel. They go back to the values of an empty
    // selection here, because that method runs only once a pick changes.
    isPreviewXPStatReachMaxLevel = false;
    levelUpPrice = 0;
    characterStatInfoVisualizer->PopulateUIUpgradeStatInfoPanel(model);
}

// Works out the whole preview anew from the picks instead of adding to the last one, so raising,
// lowering and auto select can share it. It must run after each change of a count: it sets the cap
// flag that the handlers and sounds read, and the price that the confirm sends.
void CharacterStatInfoState::UpdatePreviewLevel() {
    const std::string id = selectedCharacterID();
    const std::optional<LevelInfo> levelInfo = characterManager()->TryGetPlayerCharacterLevelInfo(id);
    if (!levelInfo || !selectedCharacterStatInfo)
        return LogError("UpdatePreviewLevel: can't get character stat info from " + id);
    // Two tickets of 100 XP and one of 500 give 2 * 100 + 1 * 500 = 700 XP.
    int xpGained = 0;
    for (const auto& [materialId, usage] : upgradeLevelMaterialUsages)
        xpGained += usage.XPAmount * usage.UsingCount;
    const Shared<CharacterStatInfo> preview = GetPreviewStatInfo(xpGained);
    if (!preview)
        return LogError("UpdatePreviewLevel: previewCharacterStatInfo is null");
    // The record belongs to the level reached in the preview. At the cap its cumulative XP is the
    // limit that GetLevelUpPrice charges up to; below the cap the figure has no influence on the
    // price.
    const Shared<CharacterXPData> xpRecord = gameDataManager()->TryGetCharacterXPDataByLevel(preview->Level);
    if (!xpRecord)
        return LogError(fmt::format("UpdatePreviewLevel: can't get character xp data from {}", preview->Level));
    isPreviewXPStatReachMaxLevel = preview->IsReachMaxLevel;
    levelUpPrice = GetLevelUpPrice(xpGained, xpToCurrencyMultiplier, preview->IsReachMaxLevel,
                                   xpRecord->CumulativeXPRequired, selectedCharacterStatInfo->XP);
    const bool hasEnoughCurrency =
        userDataManager()->UserData().GetPlayerWallet().HasEnoughCurrency(levelUpPrice, CurrencyId::SoftCurrency);
    characterStatInfoVisualizer->UpdatePreviewLevelUp(*levelInfo, *selectedCharacterStatInfo, *preview, levelUpPrice,
                                                      hasEnoughCurrency, xpGained);
}

// One press adds one piece at once, and the routine started at the end adds more while the button
// is held. Nothing is added at the cap or when the stock is used up.
void CharacterStatInfoState::OnMaterialButtonPointerDown(std::string materialID) {
    if (isPreviewXPStatReachMaxLevel)
        return;
    // The two held-button routines work on the same counts, so the opposite one is stopped before
    // this one begins.
    if (hasDecreaseRoutineStarted)
        decreaseRoutine.Stop();
    const auto entry = upgradeLevelMaterialUsages.find(materialID);
    if (entry == upgradeLevelMaterialUsages.end())
        return LogError(
            "OnMaterialButtonPointerDown: upgradeLevelMaterialUsages doesn't contain material info for ID " +
            materialID);
    UpgradeLevelMaterialInfo& usage = entry->second;
    if (usage.UsingCount >= usage.InventoryCount)
        return;
    // A change by hand ends the automatic selection. The flag goes into the analytics event of the
    // level up.
    isAutoSelect = false;
    usage.UsingCount += 1;
    // The preview comes before the sound because it sets the cap flag, and PlayFillingGaugeSound
    // chooses between the filling sound and the full sound by that flag.
    UpdatePreviewLevel();
    characterStatInfoVisualizer->SetMaterialButtonUsingCount(usage.UsingCount);
    PlayFillingGaugeSound();
    hasIncreaseRoutineStarted = true;
    increaseRoutine.Restart(IncreaseUsingCountRoutine(materialID));
}

// Counts frame time up to HOLD_TIME_THRESHOLD and then adds one piece per interval, until the
// button is released, the stock is used up or the cap is reached. The id is taken by value because
// the routine lives on after the pointer handler has returned.
Routine CharacterStatInfoState::IncreaseUsingCountRoutine(std::string materialID) {
    if (!upgradeLevelMaterialUsages.contains(materialID)) {
        LogError("IncreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                 materialID);
        co_return;
    }
    const int bound = upgradeLevelMaterialUsages[materialID].InventoryCount;
    double holdTime = 0;
    // The entry is looked up again on each turn because the map may be cleared while the routine
    // waits. The test for the key comes first: operator[] would otherwise insert an empty entry
    // for a material that is gone.
    while (upgradeLevelMaterialUsages.contains(materialID) &&
           upgradeLevelMaterialUsages[materialID].UsingCount < bound) {
        if (holdTime < HOLD_TIME_THRESHOLD) {
            holdTime += Clock::DeltaTime();
        } else {
            // The sound comes before the test for the cap on purpose. If the third piece reaches
            // the cap, the fourth turn plays the full sound, adds nothing and ends the routine.
            PlayFillingGaugeSound();
            if (isPreviewXPStatReachMaxLevel)
                co_return;
            // The reference is taken inside the turn and not kept across a co_await, since
            // clearing the map during the wait would leave it dangling.
            UpgradeLevelMaterialInfo& usage = upgradeLevelMaterialUsages[materialID];
            usage.UsingCount += 1;
            UpdatePreviewLevel();
            characterStatInfoVisualizer->SetMaterialButtonUsingCount(usage.UsingCount);
            // Together with the NextFrame below, a step takes the interval plus one frame.
            co_await WaitSeconds(USING_COUNT_INCREASE_INTERVAL);
        }
        co_await NextFrame();
    }
}

// The filling sound is cut off with the release, as it may last longer than the press. The full
// sound has a handle of its own and plays on.
void CharacterStatInfoState::OnMaterialButtonPointerUp() {
    if (!hasIncreaseRoutineStarted)
        return;
    increaseRoutine.Stop();
    if (fillingGaugeSoundResult)
        fillingGaugeSoundResult->Stop();
}

// The mirror of the increase, with one difference: it does not look at the cap flag. Taking a
// piece away is how a selection leaves the cap, and UpdatePreviewLevel then lowers the flag so
// that pieces can be added again.
void CharacterStatInfoState::OnDecreaseMaterialButtonPointerDown(std::string materialID) {
    if (hasIncreaseRoutineStarted)
        increaseRoutine.Stop();
    const auto entry = upgradeLevelMaterialUsages.find(materialID);
    if (entry == upgradeLevelMaterialUsages.end())
        return LogError(
            "OnDecreaseMaterialButtonPointerDown: upgradeLevelMaterialUsages doesn't contain material info for ID " +
            materialID);
    UpgradeLevelMaterialInfo& usage = entry->second;
    if (usage.UsingCount < 1)
        return;
    isAutoSelect = false;
    usage.UsingCount -= 1;
    UpdatePreviewLevel();
    characterStatInfoVisualizer->SetMaterialButtonUsingCount(usage.UsingCount);
    PlaySound(Sounds::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID);
    hasDecreaseRoutineStarted = true;
    decreaseRoutine.Restart(DecreaseUsingCountRoutine(materialID));
}

// Follows the same two phases as the increase, but counts down to zero and needs no stock figure.
// The first piece was already taken by the pointer handler; this routine takes the ones after it.
Routine CharacterStatInfoState::DecreaseUsingCountRoutine(std::string materialID) {
    if (!upgradeLevelMaterialUsages.contains(materialID)) {
        LogError("DecreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                 materialID);
        co_return;
    }
    double holdTime = 0;
    // The key test guards the lookup behind it, as in the increase: && stops at a missing key, so
    // no empty entry is created.
    while (upgradeLevelMaterialUsages.contains(materialID) && upgradeLevelMaterialUsages[materialID].UsingCount >= 1) {
        if (holdTime < HOLD_TIME_THRESHOLD) {
            holdTime += Clock::DeltaTime();
        } else {
            UpgradeLevelMaterialInfo& usage = upgradeLevelMaterialUsages[materialID];
            usage.UsingCount -= 1;
            UpdatePreviewLevel();
            characterStatInfoVisualizer->SetMaterialButtonUsingCount(usage.UsingCount);
            PlaySound(Sounds::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID);
            co_await WaitSeconds(USING_COUNT_DECREASE_INTERVAL);
        }
        co_await NextFrame();
    }
}

// There is no sound to stop here, because the minus click is started through PlaySound, which
// keeps no handle.
void CharacterStatInfoState::OnDecreaseMaterialButtonPointerUp() {
    if (hasDecreaseRoutineStarted)
        decreaseRoutine.Stop();
}

// Below the cap plays the plus click together with the filling sound; at the cap plays only the
// full sound. The sound of the step before is stopped first, so quick steps of a held button do
// not pile up.
void CharacterStatInfoState::PlayFillingGaugeSound() {
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    if (!sounds)
        return;
    if (fillingGaugeSoundResult && fillingGaugeSoundResult->IsPlaying())
        fillingGaugeSoundResult->Stop();
    if (isPreviewXPStatReachMaxLevel) {
        if (gaugeMaxSoundResult && gaugeMaxSoundResult->IsPlaying())
            gaugeMaxSoundResult->Stop();
        gaugeMaxSoundResult = sounds->StartPlay(Sounds::Progress::GAUGE_MAX_SFX_SOUND_ID, true, false, false);
        return;
    }
    sounds->StartPlay(Sounds::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID, true, false, false);
    // The handle is kept so that releasing the button, or the next step, can stop the sound.
    fillingGaugeSoundResult = sounds->StartPlay(Sounds::Progress::GAUGE_FILL_SFX_SOUND_ID, true, true, false);
}

// Lets CharacterManager choose the tickets that bring the cadet to the highest level its present
// limit break allows, then runs the same preview as picking by hand. At that level already, it
// returns without a change.
void CharacterStatInfoState::OnAutoSelectButtonClicked() {
    if (!selectedCharacterStatInfo || !characterStatInfoVisualizer)
        return;
    // The target depends on the limit break and not on the level table alone: the record gives the
    // highest level, and that level's cumulative XP is what the selection aims at.
    const Shared<LimitBreakMaxLevelData> limit =
        gameDataManager()->GetPlayerCharacterLimitBreakData().GetOr(selectedCharacterStatInfo->LimitBreak);
    if (!limit)
        return LogError(fmt::format("OnAutoSelectButtonClicked: can't get limit break data from {}",
                                    selectedCharacterStatInfo->LimitBreak));
    if (selectedCharacterStatInfo->IsReachMaxLevel)
        return;
    const Shared<CharacterXPData> maxXP = gameDataManager()->TryGetCharacterXPDataByLevel(limit->MaxLevel);
    if (!maxXP)
        return LogError(fmt::format("OnAutoSelectButtonClicked: can't get character xp data from {}", limit->MaxLevel));
    const Map<Shared<UpgradeLevelMaterialData>, int> picked =
        characterManager()->TryGetAutoUpgradeLevelMaterialsFromInventory(
            maxXP->CumulativeXPRequired, selectedCharacterStatInfo->XP, LevelUpgradeMaterialSubtype::CharacterTicket);
    if (picked.empty())
        return LogError("OnAutoSelectButtonClicked: can't get auto upgrade character level material for " +
                        selectedCharacterID());
    Map<std::string, int> counts;
    for (const auto& [material, count] : picked) {
        counts[material->ID] = count;
        // The count used for the preview and the request is held to the stock recorded when the
        // panel was filled. A chosen material without an entry in the map gets no count there.
        if (auto entry = upgradeLevelMaterialUsages.find(material->ID); entry != upgradeLevelMaterialUsages.end())
            entry->second.UsingCount = std::min(count, entry->second.InventoryCount);
    }
    // Remembered before UpdatePreviewLevel changes the flag. A press that brings the selection to
    // the cap plays the full sound, and a further press at the cap stays silent.
    const bool wasAtMax = isPreviewXPStatReachMaxLevel;
    isAutoSelect = true;
    UpdatePreviewLevel();
    characterStatInfoVisualizer->UpdateUpgradeMaterialButtonsFromAutoSelect(counts);
    if (!wasAtMax)
        PlayFillingGaugeSound();
}

void CharacterStatInfoState::OnCancelLevelUpButtonClicked() {
    OnCancelUpgradePanel();
}

// A confirm that comes while the block is up is dropped, whether it comes from the button or by
// event, so a quick double tap does not send the same tickets twice.
void CharacterStatInfoState::OnConfirmLevelUpButtonClicked() {
    if (isLevelUpButtonInputBlocked)
        return;
    SendLevelUpRequestToBackend();
    blockInputRoutine.Restart(BlockLevelUpButtonInputRoutine());
}

void CharacterStatInfoState::SendLevelUpRequestToBackend() {
    const std::string id = selectedCharacterID();
    if (id.empty())
        return LogError("SendLevelUpRequestToBackend: selected character id is empty");
    CharacterManager::Amounts items;
    // The map also holds the materials that were offered but not picked. With counts of 2 and 0,
    // only the first goes into the request.
    for (const auto& [materialId, usage] : upgradeLevelMaterialUsages)
        if (usage.UsingCount != 0)
            items[materialId] = usage.UsingCount;
    // The price is the one that UpdatePreviewLevel worked out last, so it belongs to the counts
    // gathered above.
    const CharacterManager::Amounts currencyUsages{
        {std::string(CurrencyId(CurrencyId::SoftCurrency).Value()), levelUpPrice}};
    // OnCharacterXPUpdatedFromItem takes the circle down again, on success and on failure alike.
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    characterManager()->UpdateCharacterXPFromItem(id, currencyUsages, items);
}

// The block lasts a fixed time and does not wait for the answer to the request; while the request
// runs, the loading circle is up.
Routine CharacterStatInfoState::BlockLevelUpButtonInputRoutine() {
    isLevelUpButtonInputBlocked = true;
    co_await WaitSeconds(BLOCK_INPUT_INTERVAL);
    isLevelUpButtonInputBlocked = false;
}

void CharacterStatInfoState::OnCharacterXPUpdatedFromItem(bool isSuccess, const Map<std::string, int>& newItems) {
    // Comes before each early return, so a failed upgrade does not leave the loading circle
    // standing.
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    if (!isSuccess || !selectedCharacterStatInfo) {
        // Whoever waits for the notification (the level-up tutorial) learns that none is coming.
        if (cadetEventServiceModule)
            cadetEventServiceModule->RaiseEvent(Keys::LEVEL_UP_FAILED);
        return;
    }
    // Kept in a local and not written to selectedCharacterStatInfo, because the result routine
    // compares the two to show the levels before and after.
    const Shared<CharacterStatInfo> updated = TryGetCurrentStatInfo();
    if (!updated)
        return LogError("OnCharacterXPUpdatedFromItem: can't get character stat info from " +
                        selectedCharacterStatInfo->CharacterID);
    SendAnalyticLevelUp();
    ShowUICharacterLevelUpgradeResult(updated, newItems);
    PlaySound(Sounds::Progress::LEVEL_UP_SFX_SOUND_ID);
}

void CharacterStatInfoState::SendAnalyticLevelUp() const {
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        analytics->SendMembersLevelup(isAutoSelect);
}

void CharacterStatInfoState::ShowUICharacterLevelUpgradeResult(Shared<CharacterStatInfo> updated,
                                                               const Map<std::string, int>& newItems) {
    levelUpResultRoutine.Restart(ShowCharacterLevelUpgradeResultRoutine(std::move(updated), newItems));
}

// Both arguments are taken by value. The items arrive by reference from the event and are needed
// only after several waits, when the event's own map may be gone.
Routine CharacterStatInfoState::ShowCharacterLevelUpgradeResultRoutine(Shared<CharacterStatInfo> updated,
                                                                       Map<std::string, int> newItems) {
    // Must run before PopulateUI, which replaces selectedCharacterStatInfo with the new figures
    // and would leave nothing to compare.
    characterStatInfoVisualizer->PopulateUILevelUpResultPopups(*selectedCharacterStatInfo, *updated);
    co_await ShowUICharacterLevelUpgradePopupRoutine(updated);
    PopulateUI();
    // What follows depends on the new level: at the cap the limit break panel opens if one is
    // left, and below it the level panel is filled again for the next tickets.
    if (updated->IsReachMaxLevel) {
        // At the last cap nothing is left to upgrade here: the spent pick must not stay open to be confirmed again.
        if (!updated->IsReachMaxLimitBreak)
            OnLimitBreakButtonClicked();
        else
            OnCancelUpgradePanel();
    } else {
        PopulateUIUpgradeStatPanel();
    }
    // The rewards wait until the player has closed the notification, so the two popups do not lie
    // over each other.
    co_await ShowUICharacterLevelNotificationRoutine();
    ShowUICharacterLevelNewItemsRoutine(newItems);
}

// An upgrade can add XP without reaching the next level. From level 12 to 12 the popup is skipped
// and the routine goes straight on; from 12 to 14 it is shown and waited for.
Routine CharacterStatInfoState::ShowUICharacterLevelUpgradePopupRoutine(Shared<CharacterStatInfo> updated) {
    if (selectedCharacterStatInfo->Level >= updated->Level)
        co_return;
    // Lowered before the popup opens. The flag is still true from the popup before, and the wait
    // below would otherwise end at once.
    isCharacterLevelUpgradePopupShowFinished = false;
    characterStatInfoVisualizer->ShowUICharacterLevelUpgradePopup();
    co_await WaitUntil([this] { return isCharacterLevelUpgradePopupShowFinished; });
    characterStatInfoVisualizer->HideUICharacterLevelUpgradePopup();
}

// An ordinary function in spite of its name, so nothing waits for it. It shows nothing for an
// empty list, or while SET_IS_DISABLE_REWARD_POPUP has switched the popup off.
void CharacterStatInfoState::ShowUICharacterLevelNewItemsRoutine(const Map<std::string, int>& newItems) {
    if (isDisableRewardPopup)
        return;
    if (!newItems.empty() && cadetMenuHandler)
        cadetMenuHandler->ShowRewardPopup(&newItems);
}

// Shared by all three upgrades, so LEVEL_UP_NOTIFICATION_SHOWN is also raised after an advance and
// a limit break. It ends when OnNotificationPopupClosed sets the flag, which is lowered before the
// panel is shown.
Routine CharacterStatInfoState::ShowUICharacterLevelNotificationRoutine() {
    isCharacterLevelUpgradeNotificationHided = false;
    characterStatInfoVisualizer->ShowUIUpgradeNotificationPanel();
    // Raised after the panel is shown, so a listener that reacts at once finds it already up.
    if (cadetEventServiceModule)
        cadetEventServiceModule->RaiseEvent(Keys::LEVEL_UP_NOTIFICATION_SHOWN);
    co_await WaitUntil([this] { return isCharacterLevelUpgradeNotificationHided; });
}

void CharacterStatInfoState::OnNotificationPopupClosed() {
    isCharacterLevelUpgradeNotificationHided = true;
    if (cadetEventServiceModule)
        cadetEventServiceModule->RaiseEvent(Keys::NOTIFICATION_POPUP_HIDED);
}

// ---- quality advance

void CharacterStatInfoState::OnAdvanceButtonClicked() {
    // Looks up the records only to learn which two atlases the panel needs, and starts no load if
    // one is missing. PopulateUIAdvanceQualityPanel gathers the figures and the requirements
    // itself.
    if (currentCadetMode() != CadetMode::Player || !characterStatInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    const Shared<PlayerCharacterUpgradeMaterialData> materials =
        gameDataManager()->TryGetCharacterUpgradeMaterialData(id);
    if (!materials)
        return LogError("OnAdvanceButtonClicked: gameData doesn't contain upgrade material data for ID " + id);
    const Shared<CharacterShardData> shard = gameDataManager()->TryGetCharacterShardData(materials->Shards);
    if (!shard)
        return LogError("OnAdvanceButtonClicked: gameData doesn't contain character shard data for ID " +
                        materials->Shards);
    const Shared<PlayableCharacterAssetData> asset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!asset)
        return LogError("OnAdvanceButtonClicked: gameData doesn't contain playable character asset data for ID " + id);
    loadAdvancePanelRoutine.Restart(characterStatInfoVisualizer->LoadUIAdvanceQualityInfoPanelComponents(
        asset->SkillIconAtlas, shard->ItemAtlasName,
        Bind(this, &CharacterStatInfoState::OnLoadUIAdvanceQualityPanelComponentsCompleted)));
}

// Fills the panel for a cadet at the last quality too: costs stay 0, there is no next quality, and
// IsMaxQuality tells the visualizer so. A failed lookup returns before the panel or the stored
// shard values are changed.
void CharacterStatInfoState::PopulateUIAdvanceQualityPanel() {
    constexpr std::string_view OPERATION = "PopulateUIAdvanceQualityPanel";
    if (!characterStatInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    selectedCharacterStatInfo = TryGetCurrentStatInfo();
    if (!selectedCharacterStatInfo)
        return LogError("PopulateUIAdvanceQualityPanel: can't populate ui upgrade stat panel selectedCharacterStatInfo "
                        "is null");
    const std::optional<int> ownedShards = characterManager()->TryGetCharacterShardAmountFromInventory(id);
    if (!ownedShards)
        return LogError("PopulateUIAdvanceQualityPanel: can't get character shard amount for " + id);
    const Shared<PlayableCharacterData> data = gameDataManager()->TryGetPlayableCharacterData(id);
    if (!data)
        return LogError("PopulateUIAdvanceQualityPanel: Can't get player character data for character " + id);
    const CharacterStatInfo& stat = *selectedCharacterStatInfo;
    int requiredShards = 0;
    int requiredCoins = 0;
    std::optional<CharacterStatInfo> nextQuality;
    // The record of a quality holds what it takes to go from it to the next, as the badges read it.
    const auto requirement =
        gameDataManager()->TryGetQualityUpgradeRequirementData(data->CharacterRarity, stat.Quality);
    // The record is demanded at the last quality as well, though its costs are read only below it.
    if (!requirement)
        return LogError(fmt::format("{}: can't get quality upgrade requirement data for {}", OPERATION, stat.Quality));
    if (!stat.IsReachMaxQuality) {
        requiredShards = requirement->CharacterShardsRequire;
        // Currency and amount are paired by position, so the loop ends with the shorter list. Only
        // soft currency is summed: with currencies soft, other, soft and amounts 100, 5, the
        // result is 100, since the third entry has no amount.
        for (size_t i = 0; i < requirement->Currencies.size() && i < requirement->CurrenciesAmount.size(); i++)
            if (requirement->Currencies[i] == CurrencyId::SoftCurrency)
                requiredCoins += requirement->CurrenciesAmount[i];
        // Asks for the cadet with its quality raised by one and all else unchanged, so the panel
        // shows what the advance alone brings. TryGetStatInfo has already logged a failure.
        const Shared<CharacterStatInfo> next =
            TryGetStatInfo(OPERATION, TryGetPreviewQualityOverrideStatConfig(stat.Quality + 1));
        if (!next)
            return;
        nextQuality = *next;
    }
    const Shared<PlayerCharacterUpgradeMaterialData> materials =
        gameDataManager()->TryGetCharacterUpgradeMaterialData(id);
    if (!materials)
        return LogError("PopulateUIAdvanceQualityPanel: gameData doesn't contain upgrade material data for ID " + id);
    const Shared<CharacterShardData> shard = gameDataManager()->TryGetCharacterShardData(materials->Shards);
    if (!shard)
        return LogError("PopulateUIAdvanceQualityPanel: gameData doesn't contain character shard data for ID " +
                        materials->Shards);
    const Shared<PlayableCharacterAssetData> asset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!asset)
        return LogError("PopulateUIAdvanceQualityPanel: gameData doesn't contain playable character asset data for "
                        "ID " +
                        id);
    selectedCharacterShardID = materials->Shards;
    requiredCharacterShardAmount = requiredShards;
    UIAdvanceQualityInfoModel model;
    model.TitleKey = LocalizationKeys::Cadet::CompleteNotification::ADVANCEMENT_COMPLETE_TEXT;
    model.CharacterNameLocalizedKey = asset->LocalizedNameKey;
    model.CharacterStat = stat;
    model.NextQualityCharacterStat = nextQuality;
    model.IsMaxQuality = stat.IsReachMaxQuality;
    model.OwnedCharacterShardAmount = *ownedShards;
    model.RequiredCharacterShardAmount = requiredShards;
    model.RequiredSoftCurrencyAmount = requiredCoins;
    model.IsEnoughSoftCurrency =
        userDataManager()->UserData().GetPlayerWallet().HasEnoughCurrency(requiredCoins, CurrencyId::SoftCurrency);
    model.ShardAtlasName = shard->ItemAtlasName;
    model.ShardSpriteName = shard->IconSpriteName;
    characterStatInfoVisualizer->PopulateUIAdvanceQualityInfoPanel(model);
}

void CharacterStatInfoState::OnConfirmAdvanceButtonClicked() {
    if (selectedCharacterID().empty())
        return LogError("OnConfirmAdvanceButtonClicked: selectedCharacterID could not be null or empty before send "
                        "upgrade quality request to backend");
    if (!selectedCharacterStatInfo || selectedCharacterStatInfo->IsReachMaxQuality)
        return;
    // Keeps the figures from before the request for the result popup. A pointer that is set also
    // marks an upgrade as under way, and the answer handlers do nothing without it.
    statInfoBeforeUpgrade = selectedCharacterStatInfo;
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    characterManager()->UpgradeCharacterQuality(selectedCharacterID());
}

// Failure can also arrive through OnUpgradeFailed, which clears the snapshot. In either case the
// circle goes down and no result is shown.
void CharacterStatInfoState::OnUpgradeCharacterQualityFinished(bool isSuccess) {
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    if (!isSuccess || !statInfoBeforeUpgrade)
        return;
    const Shared<CharacterStatInfo> updated = TryGetCurrentStatInfo();
    if (!updated)
        return;
    PlaySound(Sounds::Progress::ADVANCE_SFX_SOUND_ID);
    // The exchange hands the snapshot to the routine and clears the member, so a second event for
    // the same upgrade does not play the result again.
    upgradeResultRoutine.Restart(
        ShowUpgradeResultRoutine(std::exchange(statInfoBeforeUpgrade, nullptr), updated, false));
}

// ---- limit break

void CharacterStatInfoState::OnLimitBreakButtonClicked() {
    if (currentCadetMode() != CadetMode::Player || !characterStatInfoVisualizer)
        return;
    // Read again because the result routine of a level up calls this handler directly. At the last
    // limit break there is no further step to offer, and the handler returns.
    selectedCharacterStatInfo = TryGetCurrentStatInfo();
    if (!selectedCharacterStatInfo || selectedCharacterStatInfo->IsReachMaxLimitBreak)
        return;
    const std::string id = selectedCharacterID();
    // Limit break requirements are asked for by the step to reach, while those of a quality are
    // stored under the present one. At 2, a limit break looks up 3 and an advance looks up 2.
    const std::optional<UpgradeRequirements> requirements = characterManager()->TryGetUpgradeRequirements(
        id, CharacterUpgradeTypeEnum::LimitBreak, selectedCharacterStatInfo->LimitBreak + 1);
    if (!requirements)
        return LogError("OnLimitBreakButtonClicked: gameData doesn't contain upgrade material data for ID " + id);
    // The panel preloads the first material's atlas; the materials of a limit break share it.
    std::string materialAtlasName;
    if (!requirements->UpgradeMaterials.empty()) {
        const std::string& materialId = requirements->UpgradeMaterials.begin()->first;
        const Shared<BaseUpgradeMaterialData> material = gameDataManager()->TryGetUpgradeMaterialData(materialId);
        if (!material)
            return LogError("OnLimitBreakButtonClicked: gameData doesn't contain material asset data for ID " +
                            materialId);
        materialAtlasName = material->ItemAtlasName;
    }
    // PopulateUILimitBreakPanel and the confirm use this currency but do not set it, so this
    // handler has to run before them.
    if (!requirements->Currencies.empty())
        limitBreakCurrency = requirements->Currencies.begin()->second.CurrencyId;
    loadLimitBreakPanelRoutine.Restart(characterStatInfoVisualizer->LoadUILimitBreakInfoPanelComponents(
        materialAtlasName, Bind(this, &CharacterStatInfoState::OnLoadUILimitBreakPanelComponentsCompleted)));
}

// The panel shows one step: the present cadet, the same cadet with one limit break more, and the
// highest level before and after. Any lookup that fails leaves the panel as it was.
void CharacterStatInfoState::PopulateUILimitBreakPanel() {
    constexpr std::string_view OPERATION = "PopulateUILimitBreakPanel";
    if (!characterStatInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    selectedCharacterStatInfo = TryGetCurrentStatInfo();
    if (!selectedCharacterStatInfo)
        return LogError(
            "PopulateUILimitBreakPanel: can't populate ui upgrade stat panel selectedCharacterStatInfo is null");
    const CharacterStatInfo& stat = *selectedCharacterStatInfo;
    if (stat.IsReachMaxLimitBreak)
        return;
    const std::optional<UpgradeRequirements> requirements =
        characterManager()->TryGetUpgradeRequirements(id, CharacterUpgradeTypeEnum::LimitBreak, stat.LimitBreak + 1);
    if (!requirements)
        return LogError(fmt::format("PopulateUILimitBreakPanel: can't get limit break requirement data for {}",
                                    stat.LimitBreak + 1));
    const Shared<CharacterStatInfo> next =
        TryGetStatInfo(OPERATION, TryGetPreviewLimitBreakOverrideStatConfig(stat.LimitBreak + 1));
    if (!next)
        return;
    const Shared<PlayableCharacterAssetData> asset = gameDataManager()->TryGetPlayableCharacterAssetData(id);
    if (!asset)
        return LogError("PopulateUILimitBreakPanel: gameData doesn't contain playable character asset data for ID " +
                        id);
    const auto& limits = gameDataManager()->GetPlayerCharacterLimitBreakData();
    const auto maxLevelOf = [&](int limitBreak) -> std::optional<int> {
        if (const auto data = limits.GetOr(limitBreak))
            return data->MaxLevel;
        LogError(
            fmt::format("{}: gameData doesn't contain limit break data for limit break : {}", OPERATION, limitBreak));
        return std::nullopt;
    };
    const std::optional<int> maxLevelBefore = maxLevelOf(stat.LimitBreak);
    // The second lookup runs only if the first one succeeded, so a single missing record gives a
    // single log line. Testing maxLevelAfter alone then covers both.
    const std::optional<int> maxLevelAfter = maxLevelBefore ? maxLevelOf(next->LimitBreak) : std::nullopt;
    if (!maxLevelAfter)
        return;
    UILimitBreakInfoModel model;
    model.TitleKey = LocalizationKeys::Cadet::CompleteNotification::LIMIT_BREAK_COMPLETE_TEXT;
    model.CharacterNameLocalizedKey = asset->LocalizedNameKey;
    model.CharacterStat = stat;
    model.NextLimitBreakStat = *next;
    model.MaxLevelBefore = *maxLevelBefore;
    model.MaxLevelAfter = *maxLevelAfter;
    // Only the first currency of the requirements counts, matching the one remembered when the
    // panel was opened. Without currencies the price is 0.
    limitBreakPrice = requirements->Currencies.empty() ? 0 : requirements->Currencies.begin()->second.RequiredAmount;
    model.IsEnoughCurrency =
        userDataManager()->UserData().GetPlayerWallet().HasEnoughCurrency(limitBreakPrice, limitBreakCurrency);
    // A copy, because the requirements are const and each entry gets a finder model added before
    // conversion.
    Map<std::string, UpgradeMaterialInfo> materials = requirements->UpgradeMaterials;
    for (auto& [materialId, material] : materials)
        material.MaterialFinderModel = TryCreateMaterialFinderModel(materialId);
    model.UpgradeItemGroupModels =
        CharacterStatInfoVisualizer::ConvertUpgradeMaterialInfoToUIUpgradeItemGroupModelArray(materials);
    model.Price = limitBreakPrice;
    // Owning the materials is not enough: the cadet must also stand at the highest level of its
    // present limit break.
    model.IsUpgradeValid = stat.IsReachMaxLevel && requirements->IsReachRequirement;
    characterStatInfoVisualizer->PopulateUILimitBreakInfoPanel(model);
}

void CharacterStatInfoState::OnConfirmLimitBreakButtonClicked() {
    if (selectedCharacterID().empty())
        return LogError("OnConfirmLimitBreakButtonClicked: selectedCharacterID could not be null or empty before send "
                        "limit break request to backend");
    // Stays empty if no limit break with a currency has been opened. The request is keyed by the
    // currency's name, so it cannot be built without one.
    if (!limitBreakCurrency)
        return LogError("OnConfirmLimitBreakButtonClicked: limitBreakCurrency could not be null or empty before send "
                        "limit break request to backend");
    if (!selectedCharacterStatInfo)
        return;
    statInfoBeforeUpgrade = selectedCharacterStatInfo;
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingCircleScreen();
    // Sends the price that the panel showed, as PopulateUILimitBreakPanel stored it.
    characterManager()->UpgradeCharacterLimitBreak(selectedCharacterID(),
                                                   {{std::string(limitBreakCurrency.Value()), limitBreakPrice}});
}

// The event carries no success flag. A refusal comes through OnUpgradeFailed, which clears the
// snapshot, so an update without a snapshot is no result of this page and only takes the circle
// down.
void CharacterStatInfoState::OnCharacterLimitBreakUpdated() {
    if (LoadingVisualizer)
        LoadingVisualizer->DisableLoadingCircleScreen();
    if (!statInfoBeforeUpgrade)
        return;
    const Shared<CharacterStatInfo> updated = TryGetCurrentStatInfo();
    if (!updated)
        return;
    upgradeResultRoutine.Restart(
        ShowUpgradeResultRoutine(std::exchange(statInfoBeforeUpgrade, nullptr), updated, true));
}

void CharacterStatInfoState::OnUpgradeFailed(int path) {
    // A refused advance or limit break keeps its panel; the error popup says why.
    if (path == int(CharacterUpgradePath::LimitBreak) || path == int(CharacterUpgradePath::Quality)) {
        if (LoadingVisualizer)
            LoadingVisualizer->DisableLoadingCircleScreen();
        // Dropping the snapshot ends the attempt; an update that arrives later is then not shown
        // as the result of the refused upgrade. A failed level up is not handled here, since its
        // own event reports success or failure.
        statInfoBeforeUpgrade = nullptr;
    }
}

// Holds its own pointers to both snapshots, because PopulateUI replaces selectedCharacterStatInfo
// partway through. A limit break plays a popup and then the notification; an advance shows only
// the notification.
Routine CharacterStatInfoState::ShowUpgradeResultRoutine(Shared<CharacterStatInfo> before,
                                                         Shared<CharacterStatInfo> after, bool isLimitBreak) {
    if (isLimitBreak) {
        const auto& limits = gameDataManager()->GetPlayerCharacterLimitBreakData();
        const auto maxBefore = limits.GetOr(before->LimitBreak);
        const auto maxAfter = limits.GetOr(after->LimitBreak);
        // Shows the change of the highest level, for example 40 to 50. If a limit break has no
        // record, the cadet's own level takes its place, so the popup can still be filled.
        characterStatInfoVisualizer->PopulateUILimitBreakResultPopups(maxBefore ? maxBefore->MaxLevel : before->Level,
                                                                      maxAfter ? maxAfter->MaxLevel : after->Level,
                                                                      *before, *after);
        PlaySound(Sounds::Progress::LIMIT_BREAK_SFX_SOUND_ID);
        // The limit break borrows the level popup and its finished flag, so the flag has to be
        // lowered here as well before the wait.
        isCharacterLevelUpgradePopupShowFinished = false;
        characterStatInfoVisualizer->ShowUICharacterLevelUpgradePopup();
        co_await WaitUntil([this] { return isCharacterLevelUpgradePopupShowFinished; });
        characterStatInfoVisualizer->HideUICharacterLevelUpgradePopup();
    } else {
        characterStatInfoVisualizer->PopulateUIAdvanceQualityNotificationPanel(*before, *after);
    }
    PopulateUI();
    if (isLimitBreak) {
        // The higher cap makes tickets usable again, so the level panel is filled with the new
        // figures. An advance fills its own panel again instead, with the costs of the next
        // quality.
        PopulateUIUpgradeStatPanel();
    } else {
        PopulateUIAdvanceQualityPanel();
        // The list sorts by quality and its badges count shards, so both change with the advance.
        if (cadetMenuHandler)
            cadetMenuHandler->UpdateCharacterSelectionPanel();
    }
    // Comes last, so the page and its panel already hold the new figures when the player closes
    // the notification.
    co_await ShowUICharacterLevelNotificationRoutine();
}

} // namespace pellinor
