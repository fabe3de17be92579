/*
 * Holds what a character's statistics page needs to show numbers, preview a change and carry out
 * an upgrade. Button handlers lead to one of three panels, for level, quality and limit break; the
 * end of each panel's load leads straight to the method that fills it. The picked materials, the
 * price and the maximum-level flag are members, read from outside through const accessors. Backend
 * results come in through separate handlers, and routines taking shared snapshots of the
 * statistics present them.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/currency_id.h"
#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/data/character/character_stat_info.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class CharacterStatInfoVisualizer;

/// The stats tab: an owned character's statistics with its level up, quality advance and limit break, or a
/// previewed character's statistics at a given progression.
class CharacterStatInfoState : public BaseCadetMenuSubstate {
public:
    static constexpr double HOLD_TIME_THRESHOLD = 1.0;
    // Raising and lowering have separate intervals, though both are 0.2, so one pace can change
    // without touching the other.
    static constexpr double USING_COUNT_INCREASE_INTERVAL = 0.2;
    static constexpr double USING_COUNT_DECREASE_INTERVAL = 0.2;
    static constexpr double BLOCK_INPUT_INTERVAL = 1.0;

    /// One experience material of the picker. 0 ≤ UsingCount ≤ InventoryCount always holds.
    struct UpgradeLevelMaterialInfo {
        // With an InventoryCount of 3 the pick may run from 0 to 3. Code that writes either number
        // has to keep the pair within that range.
        int UsingCount = 0;
        int InventoryCount = 0;
        int XPAmount = 0;
    };

    using BaseCadetMenuSubstate::BaseCadetMenuSubstate;
    using BaseCadetMenuSubstate::PopulateUI;
    // Declared here and defined elsewhere, because destroying the owned visualizer needs its full
    // type and this header only forward declares it.
    ~CharacterStatInfoState() override;

    // Derived from CurrentSubstate, so the index and the enum entry cannot drift apart.
    // CadetMenuVisualizer looks up the same TypeIndex in its tab sets to decide which layers the
    // page shows.
    int Type() const override { return CurrentSubstate()->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Stats; }
    // The PopulateUI overrides in this class would hide the base's other overloads of that name;
    // the using-declaration above keeps those callable.
    void PopulateUI() override;
    void SetSubmenu(CadetMenuSubmenuEnum submenu) override;
    void CleanupStateCoroutines() override;
    // The flag says which page is meant: the owned character's handlers pass false and the
    // preview's handlers pass true.
    void HideRoleTooltipDescriptionPanel(bool isPreview);
    /// Closes an open upgrade panel back to the statistics; answers whether one was open.
    bool TryCloseUpgradePanel();
    bool IsShowingRoleTooltip() const { return isShowingRoleTooltip; }

    // Hands out a reference to the owning pointer. The caller gains no ownership, has to allow for
    // an empty pointer and must not keep the reference beyond this state's life.
    const Owned<CharacterStatInfoVisualizer>& Visualizer() const { return characterStatInfoVisualizer; }
    // This is the live map, so later picks change what the caller sees; copy it if the values must
    // stay fixed.
    const Map<std::string, UpgradeLevelMaterialInfo>& UpgradeLevelMaterialUsages() const {
        return upgradeLevelMaterialUsages;
    }
    int LevelUpPrice() const { return levelUpPrice; }
    bool IsPreviewXPStatReachMaxLevel() const { return isPreviewXPStatReachMaxLevel; }
    const Shared<CharacterStatInfo>& SelectedCharacterStatInfo() const { return selectedCharacterStatInfo; }
    /// The soft currency that the picked experience costs; experience beyond the level cap is not paid for.
    static int GetLevelUpPrice(int xpGained, int xpToCurrencyMultiplier, bool isReachMaxLevel,
                               int maxLevelCumulativeXPRequired, int currentXP);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    void Subscribe();
    void Unsubscribe();
    void LoadSound();
    void UnloadSound();
    void PlaySound(const char* soundId, bool isFade = false);
    void LogError(std::string_view message) const override;

    /// The saved progression, without the bond and squad-element bonuses.
    void SetOverrideStatConfigWithUserData();
    /// The saved progression with the experience, the quality or the limit break replaced.
    struct PreviewProgression {
        // An empty optional means "not replaced", which a plain 0 could not express. Setting only
        // XP to 500 previews that experience with the saved quality and limit break.
        std::optional<int> XP, Quality, LimitBreak;
    };
    // The result can be empty. TryGetStatInfo accepts the optional as it is, so callers can pass
    // it on without a check of their own.
    [[nodiscard]] std::optional<OverrideStatConfig> TryGetPreviewOverrideStatConfig(std::string_view operation,
                                                                                    PreviewProgression preview) const;
    [[nodiscard]] std::optional<OverrideStatConfig> TryGetPreviewXPOverrideStatConfig(int xpGained) const;
    [[nodiscard]] std::optional<OverrideStatConfig> TryGetPreviewQualityOverrideStatConfig(int previewQuality) const;
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetPreviewLimitBreakOverrideStatConfig(int previewLimitBreak) const;
    [[nodiscard]] Shared<CharacterStatInfo> GetPreviewStatInfo(int xpGained) const;
    /// The statistics under `config`; a missing configuration or result is logged for `operation`.
    [[nodiscard]] Shared<CharacterStatInfo> TryGetStatInfo(std::string_view operation,
                                                           const std::optional<OverrideStatConfig>& config) const;
    [[nodiscard]] Shared<CharacterStatInfo> TryGetCurrentStatInfo() const;

    // Level up
    void DoLoadPanelComponentsProcess();
    void OnLevelUpButtonClicked();
    // Filling is separate from the end of loading, so the panel can be filled again without
    // another load.
    void OnLoadUIUpgradeStatPanelComponentsCompleted() { PopulateUIUpgradeStatPanel(); }
    void PopulateUIUpgradeStatPanel();
    void UpdatePreviewLevel();
    void OnMaterialButtonPointerDown(std::string materialID);
    void OnMaterialButtonPointerUp();
    void OnDecreaseMaterialButtonPointerDown(std::string materialID);
    void OnDecreaseMaterialButtonPointerUp();
    // The ID is taken by value because a coroutine keeps its parameters across suspensions; a
    // reference could outlive the caller's string.
    Routine IncreaseUsingCountRoutine(std::string materialID);
    Routine DecreaseUsingCountRoutine(std::string materialID);
    void PlayFillingGaugeSound();
    void OnAutoSelectButtonClicked();
    void OnCancelLevelUpButtonClicked();
    void OnConfirmLevelUpButtonClicked();
    void SendLevelUpRequestToBackend();
    Routine BlockLevelUpButtonInputRoutine();
    void OnCharacterXPUpdatedFromItem(bool isSuccess, const Map<std::string, int>& newItems);
    void SendAnalyticLevelUp() const;
    void ShowUICharacterLevelUpgradeResult(Shared<CharacterStatInfo> updated, const Map<std::string, int>& newItems);
    // Takes its own copy of the items, unlike the plain method above, since the caller's map may
    // be gone when the routine resumes.
    Routine ShowCharacterLevelUpgradeResultRoutine(Shared<CharacterStatInfo> updated, Map<std::string, int> newItems);
    Routine ShowUICharacterLevelUpgradePopupRoutine(Shared<CharacterStatInfo> updated);
    Routine ShowUICharacterLevelNotificationRoutine();
    void ShowUICharacterLevelNewItemsRoutine(const Map<std::string, int>& newItems);
    void OnCharacterLevelUpgradePopupShowFinished() { isCharacterLevelUpgradePopupShowFinished = true; }
    void OnNotificationPopupClosed();
    void OnRequestLimitBreakSound() { PlaySound(SoundConfigKeys::UISFX::Progress::CHARACTER_UPGRADE_SFX_SOUND_ID); }

    // Quality advance and limit break
    void OnAdvanceButtonClicked();
    void OnLoadUIAdvanceQualityPanelComponentsCompleted() { PopulateUIAdvanceQualityPanel(); }
    void PopulateUIAdvanceQualityPanel();
    void OnConfirmAdvanceButtonClicked();
    void OnUpgradeCharacterQualityFinished(bool isSuccess);
    void OnLimitBreakButtonClicked();
    void OnLoadUILimitBreakPanelComponentsCompleted() { PopulateUILimitBreakPanel(); }
    void PopulateUILimitBreakPanel();
    void OnConfirmLimitBreakButtonClicked();
    void OnCharacterLimitBreakUpdated();
    void OnUpgradeFailed(int path);
    void OnCancelUpgradePanel();
    // Shared pointers keep both sets of numbers alive while the routine is suspended, even if
    // selectedCharacterStatInfo is replaced meanwhile.
    Routine ShowUpgradeResultRoutine(Shared<CharacterStatInfo> before, Shared<CharacterStatInfo> after,
                                     bool isLimitBreak);

    // Page, preview and tooltip
    void ShowRoleTooltipDescriptionPanel(bool isPreview);
    void OnRoleInfoButtonClicked() { ShowRoleTooltipDescriptionPanel(false); }
    void OnPreviewRoleInfoButtonClicked() { ShowRoleTooltipDescriptionPanel(true); }
    void OnBlockInputBGButtonPressed() { HideRoleTooltipDescriptionPanel(false); }
    void OnPreviewBlockInputBGButtonPressed() { HideRoleTooltipDescriptionPanel(true); }
    void OnPreviewMinLevelButtonClicked();
    void OnPreviewMaxLevelButtonClicked();
    void OnPreviewBackButtonClicked();

    Owned<CharacterStatInfoVisualizer> characterStatInfoVisualizer;
    OverrideStatConfig overrideStatConfig;
    // Raising, lowering, input blocking, panel loads and result displays have separate slots, so a
    // handle for one is not overwritten by starting another.
    RoutineSlot loadPanelRoutine, loadLevelUpPanelRoutine, loadAdvancePanelRoutine, loadLimitBreakPanelRoutine,
        increaseRoutine, decreaseRoutine, blockInputRoutine, levelUpResultRoutine, upgradeResultRoutine;
    bool hasIncreaseRoutineStarted = false;
    bool hasDecreaseRoutineStarted = false;
    std::string selectedCharacterShardID;
    Shared<CharacterStatInfo> selectedCharacterStatInfo;
    /// The cadet whose statistics the page last showed.
    std::string populatedCharacterId;
    CurrencyId limitBreakCurrency = CurrencyId::SoftCurrency;
    int limitBreakPrice = 0;
    int requiredCharacterShardAmount = 0;
    int xpToCurrencyMultiplier = 0;
    bool isPreviewXPStatReachMaxLevel = false;
    Map<std::string, UpgradeLevelMaterialInfo> upgradeLevelMaterialUsages;
    int levelUpPrice = 0;
    bool isLevelUpButtonInputBlocked = false;
    bool isDisableRewardPopup = false;
    bool isAutoSelect = false;
    // One flag serves both tooltips, so it does not tell whether the owned or the preview one is
    // open.
    bool isShowingRoleTooltip = false;
    // The show-finished handler sets this to true and does not clear it. It has to be cleared
    // before another popup, or the old value would count for the new one.
    bool isCharacterLevelUpgradePopupShowFinished = false;
    bool isCharacterLevelUpgradeNotificationHided = false;
    Guid soundLoadId;
    // Empty while no play result is held, so test each before using it.
    std::optional<PlaySoundResult> fillingGaugeSoundResult, gaugeMaxSoundResult;
    Shared<CharacterStatInfo> statInfoBeforeUpgrade;
};

} // namespace pellinor
