/*
 * Declares one tab of the cadet menu as a substate that holds the player's picks and the progress
 * of a request, while three visualizers it owns carry the display. Clicks arrive in the private
 * handlers, requests have separate entry points for a plain enhance and a stat selection, and the
 * outcome comes back through an update handler or a failure handler. The shared enhanceState tells
 * these steps whether a request is still in progress, and the long-running work is held in routine
 * slots next to it.
 */
#pragma once

#include "engine/core/date_time.h"
#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/cadet/states/base_cadet_menu_substate.h"

namespace pellinor {

class EnhanceSelectionPanelVisualizer;
class EnhancementChanceInfoVisualizer;
class MainEnhancementPanelVisualizer;
enum class CharacterUpgradePath;
struct PlayerCharacterModel;

/// The enhancement tab: which slots the player locks for the next enhance, the high-tier warning and its
/// do-not-show-again-today memory, the enhance and stat-selection requests, and the presentation of their results.
class CharacterEnhancementState : public BaseCadetMenuSubstate {
public:
    // Any value other than Idle counts as busy in isEnhancing(), so a new enumerator added here is
    // treated as a running request too.
    enum class EnhanceStateEnum { Idle = 0, Enhancing = 1, EnhancingSelection = 2 };

    static constexpr std::string_view WARNING_RESET_TIME_KEY_PREFIX = "ENHANCEMENT_WARNING_RESET_TIME_";
    // Day comes before month, without padding, on a 24-hour clock: 3 April 2031 at five past nine
    // is "3/4/2031 9:05:00". Fractions of a second are not kept.
    static constexpr std::string_view DATE_TIME_FORMAT = "d/M/yyyy H:mm:ss";
    static constexpr int DEFAULT_ENHANCE_SELECTION_SLOT = 0;

    explicit CharacterEnhancementState(const CadetSubstateParam& param);
    // Defined out of line because the visualizers are only forward-declared here, and destroying
    // the owned objects needs their full types.
    ~CharacterEnhancementState() override;
    using BaseCadetMenuSubstate::PopulateUI;

    // Derived from CurrentSubstate(), so the substate is named in one place and the two cannot
    // disagree.
    int Type() const override { return CurrentSubstate()->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Enhancement; }
    void PopulateUI() override;
    void CleanupStateCoroutines() override;

    bool IsEnhancePanelOpen() const;
    void SwitchMainPanelState();
    /// Whether an enhance now would replace an unlocked enhancement of the threshold's tier or better.
    bool IsIncludeHighTier() const;
    /// Whether the warning is due: no time is stored, or it has passed.
    bool IsPassWarningResetTime() const;
    void SaveWarningResetTime(DateTime dateTime);

    // Returns a reference to the owning pointer, as do the next two getters. Ownership stays with
    // this state, so don't keep the reference beyond its lifetime.
    const Owned<MainEnhancementPanelVisualizer>& Visualizer() const { return enhancementVisualizer; }
    const Owned<EnhanceSelectionPanelVisualizer>& SelectionVisualizer() const {
        return enhanceSelectionPanelVisualizer;
    }
    const Owned<EnhancementChanceInfoVisualizer>& ChanceInfoVisualizer() const {
        return enhancementChanceInfoVisualizer;
    }
    EnhanceStateEnum EnhanceState() const { return enhanceState; }
    // This is the live set, not a snapshot; copy it if the locks must stay fixed while the player
    // keeps clicking.
    const Set<int>& LockSlots() const { return lockSlots; }
    int SelectionSlot() const { return selectionSlot; }
    BonusStatTypeEnum SelectionStat() const { return selectionStat; }
    int AvailableSlotCount() const { return availableSlotCount; }
    DateTime WarningResetTime() const { return warningResetTime; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;
    void PopulatePlayerCadetHeaderCurrencies() override;

private:
    bool isEnhancing() const { return enhanceState != EnhanceStateEnum::Idle; }
    void LogError(std::string_view message) const override;
    Shared<PlayerCharacterModel> FindSelectedCharacter() const;
    void UpdateSelectedCharacterEnhanceParams();
    void PopulateMainPanel();
    void LoadGearModelThen(Callback<> continuation);
    void Subscribe();
    void Unsubscribe();
    std::string GetWarningResetTimeKey();
    void UpdateWarningResetTime();

    void OnDetailsButtonClicked() { SwitchMainPanelState(); }
    void OnModuleDetailButtonClicked(const std::any&) { SwitchMainPanelState(); }
    void OnInfoButtonClicked();
    void OnEnhanceButtonClicked();
    void OnLockSlotButtonClicked(int slotIndex);
    void OnSelectButtonClicked();
    void OnEnhanceWarningPopupConfirmButtonClicked();
    // Only records the tick in memory; this handler writes no reset time.
    void OnEnhanceWarningPopupCheckBoxValueChanged(bool value) { isShowWarning = value; }
    void OnEnhanceSelectionConfirmButtonClicked();
    void OnEnhanceSelectionSlotClicked(int slotIndex);
    void OnEnhanceSelectionStatClicked(BonusStatTypeEnum bonusStatType);
    void OnEnhanceSelectionCloseButtonClicked();
    void OnEnhanceSelectionConfirmPopupConfirmButtonClicked();
    void OnCharacterEnhancementUpdated();
    void OnCharacterUpgradeFailed(CharacterUpgradePath path);
    void OnCurrencyButtonClicked(const std::string& itemId);

    void EnhanceCharacter();
    void EnhanceSelectionCharacter();
    /// Back to idle, without the loading circle, when a request did not go or came back refused.
    void RecoverFromFailedRequest();
    Routine StartEnhancingAnimationRoutine();
    Routine StartEnhanceSelectionAnimationRoutine();
    // Both arguments are taken by value so the routine has its own copies while it runs;
    // references could dangle once the caller has returned.
    Routine LoadGearModelRoutine(std::string modelPath, Callback<> continuation);

    Owned<MainEnhancementPanelVisualizer> enhancementVisualizer;
    Owned<EnhanceSelectionPanelVisualizer> enhanceSelectionPanelVisualizer;
    Owned<EnhancementChanceInfoVisualizer> enhancementChanceInfoVisualizer;
    // Separate slots let the presentation, gear load and page load be tracked independently of
    // each other.
    RoutineSlot presentationRoutine;
    RoutineSlot gearLoadRoutine;
    RoutineSlot pageLoadRoutine;
    EnhanceStateEnum enhanceState = EnhanceStateEnum::Idle;
    // Shared ownership keeps the model alive while this state holds it; the pointer is empty until
    // a character has been assigned.
    Shared<PlayerCharacterModel> selectedCharacter;
    Set<int> lockSlots;
    int availableSlotCount = 0;
    int lockableSlotCount = 0;
    int maxSlot = 0;
    int presetIndex = 0;
    int selectionSlot = 0;
    BonusStatTypeEnum selectionStat;
    EnhancementTierEnum highTierThreshold = EnhancementTierEnum::A;
    bool isShowWarning = false;
    // The minimum date stands for "nothing stored": it lies before any real current time, so a
    // check for a passed reset time succeeds.
    DateTime warningResetTime = DateTime::MinValue();
    std::string cacheWarningResetTimeKey;
};

} // namespace pellinor
