/*
 * Declares the enhancement tab's two popups on a common base that loads and unloads the canvas
 * they open in. Each popup loads its own panel through a routine that takes a callback, and has
 * one method that builds the panel's model and others that populate and show the panel. The chance
 * information closes itself, while the stat selection raises events and leaves the response to
 * their listeners. The selection also owns a confirm popup and runs the routine for the chosen
 * slot's change.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/character_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/cadet/widgets/ui_enhancement_popups.h"

namespace pellinor {

class ConfirmPopupVisualizer;
class GameDataManager;
class GameDataSoundManager;
class UIPageLoader;
struct EnhancementStatData;
struct EnhancementTierData;
struct PlayerCharacterModel;

/// The base of the enhancement tab's popups: the popup canvas that they open in.
class BaseEnhancementPopupVisualizer : public Object {
public:
    virtual void Init();
    virtual void Dispose();
    void LoadPopupCanvas();
    void UnloadPopupCanvas();

    const Guid& CanvasLoadId() const { return canvasLoadId; }
    bool IsPopupCanvasLoadDone() const { return isPopupCanvasLoadDone; }

protected:
    Ref<UIPageLoader> PageLoader;

private:
    Routine LoadCanvasRoutine();

    Guid canvasLoadId;
    RoutineSlot loadCanvasRoutine;
    bool isPopupCanvasLoadDone = false;
};

/// The chance information: each tier's chance and each statistic's range in each tier, from the game data alone.
class EnhancementChanceInfoVisualizer : public BaseEnhancementPopupVisualizer {
public:
    // Filled with 10 and 20, this reads 10-20 and the percent format below reads 10%-20%. The
    // percent sign there is plain text and scales nothing, so a value of 0.1 would read 0.1% and
    // not 10%.
    static constexpr std::string_view FLAT_STAT_TEXT_FORMAT = "{0}-{1}";
    static constexpr std::string_view PERCENT_STAT_TEXT_FORMAT = "{0}%-{1}%";
    /// The game data's tiers as the popup shows them.
    static const Map<EnhancementTierEnum, UIEnhancementTierEnum> UI_ENHANCEMENT_TIER_LOOKUP;

    void Init() override;
    void Dispose() override;
    void LoadChanceInfoPopup(Callback<> callback);
    void PopulateChanceInfo();
    void ShowChanceInfo();
    void UnloadChanceInfoPopup();

    // The result is optional, so a caller has to handle a tier that yields no UI tier before using
    // it.
    [[nodiscard]] static std::optional<UIEnhancementTierEnum> TryGetUITier(EnhancementTierEnum tier);
    UIEnhancementChanceInfoPanelModel GetPanelModel() const;
    /// The values that a tier can give a statistic.
    static std::string GetRangeText(const EnhancementTierData& tier, const EnhancementStatData& stat);

    const Ref<UIEnhancementChanceInfoPanel>& Popup() const { return chanceInfoPanel; }

private:
    // The callback is taken by value because a coroutine keeps its by-value parameters in its own
    // frame, where they outlive the call that started it.
    Routine LoadChanceInfoPopupRoutine(Callback<> callback);
    // Closing goes straight to the unload without telling an owner, unlike the selection panel's
    // close button, which has an event.
    void OnCloseButtonClicked() { UnloadChanceInfoPopup(); }
    void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    Guid panelLoadId;
    bool isPanelLoadDone = false;
    Ref<UIEnhancementChanceInfoPanel> chanceInfoPanel;
    RoutineSlot loadPopupRoutine;
};

/// The stat selection: every slot of the preset, every statistic with the value it would give and the confirm button
/// with the material's cost. It relays the choices to the tab and plays the change of the chosen slot.
class EnhanceSelectionPanelVisualizer : public BaseEnhancementPopupVisualizer {
public:
    static constexpr int ENHANCE_SELECTION_ITEM_TEXT_ICON_INDEX = 11; // the material's inline icon
    // The value's text replaces {0} between the gradient's opening and closing tags, so 46 keeps
    // its digits and only gains the colouring. The raw string lets the quotes around the
    // gradient's name stand unescaped.
    static constexpr std::string_view STAT_VALUE_FORMAT =
        R"(<gradient="GradientText_RarityTier_5_Vertical">{0}</gradient>)";

    Event<int> EventSlotClicked;
    Event<BonusStatTypeEnum> EventStatClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventConfirmButtonClicked;

    // ConfirmPopupVisualizer is only forward declared here, so the constructor and destructor are
    // defined out of line, where the owned popup's type can be complete.
    EnhanceSelectionPanelVisualizer();
    ~EnhanceSelectionPanelVisualizer() override;

    void Init() override;
    void Dispose() override;
    void LoadEnhancementSelectionPanel(int slotCount, int statCount, Callback<> callback);
    void UnloadEnhancementSelectionPanel();
    void PopulateEnhanceSelection(const PlayerCharacterModel& playerCharacter, int presetIndex, int defaultSlotIndex,
                                  BonusStatTypeEnum defaultStatType);
    void ShowEnhanceSelection();
    void HideEnhanceSelection();
    // No field here holds the chosen slot or statistic, so the caller has to remember the choice
    // and name the old one to the matching deselect method when it changes.
    void SelectSlot(int slotIndex);
    void DeSelectSlot(int slotIndex);
    void SelectStat(BonusStatTypeEnum bonusStatTypeEnum);
    void DeSelectStat(BonusStatTypeEnum bonusStatTypeEnum);
    void UpdateConfirmButton(const PlayerCharacterModel& playerCharacter, int presetIndex);
    void ShowEnhanceSelectionConfirmPopup();
    // The character is shared by value, so the routine's frame keeps the model alive while it is
    // suspended. A reference could dangle once the caller returned.
    Routine StartEnhanceCharacterRoutine(Shared<PlayerCharacterModel> playerCharacter, int presetIndex, int slotIndex,
                                         int availableSlots);

    UIEnhancementSelectionPanelModel GetPanelModel(const PlayerCharacterModel& playerCharacter, int presetIndex,
                                                   int defaultSlotIndex, BonusStatTypeEnum defaultStatType) const;
    UIGenericSecondaryButtonModel GetConfirmButtonModel(const PlayerCharacterModel& playerCharacter,
                                                        int presetIndex) const;

    // The accessor has the same name as the class and hides it inside this scope, so the type
    // needs its pellinor:: qualifier here and on the field.
    const Owned<pellinor::ConfirmPopupVisualizer>& ConfirmPopupVisualizer() const { return confirmPopupVisualizer; }
    const Ref<UIEnhancementSelectionPanel>& Popup() const { return enhanceSelectionPanel; }

private:
    Routine LoadEnhancementSelectionPanelRoutine(int slotCount, int statCount, Callback<> callback);
    UISelectableEnhancementSlotModel GetSlotModel(const PlayerCharacterModel& playerCharacter,
                                                  const struct EnhancementModel* enhancement, bool isLocked,
                                                  int qualityToUnlock, bool isSelected) const;
    // The panel reports a statistic as text, which is turned back into the enum so that listeners
    // of EventStatClicked never handle strings. The text therefore has to be a name that
    // FromString understands.
    void OnStatSelected(const std::string& bonusStatType) {
        EventStatClicked(BonusStatTypeEnum::FromString(bonusStatType));
    }
    void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Guid panelLoadId;
    Guid soundLoadId;
    bool isPanelLoadDone = false;
    Ref<UIEnhancementSelectionPanel> enhanceSelectionPanel;
    RoutineSlot loadPanelRoutine;
    Owned<pellinor::ConfirmPopupVisualizer> confirmPopupVisualizer;
};

} // namespace pellinor
