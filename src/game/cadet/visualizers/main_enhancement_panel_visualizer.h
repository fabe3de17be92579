#pragma once

#include "engine/core/guid.h"
#include "game/cadet/widgets/ui_enhancement_panels.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class CadetMenuHandler;
class CharacterManager;
class ConfirmPopupVisualizer;
class GameDataManager;
class GameDataSoundManager;
class UIPageLoader;
struct EnhancementModel;
struct EnhancementPresetModel;
struct PlayerCharacterModel;
struct PreviewCharacterModel;

/// The enhancement tab's page: it builds both views from the character, its active preset and the locked slots,
/// relays the page's buttons, asks the high-tier warning, shows the gear's 3D model and plays an enhance result slot by
/// slot.
class MainEnhancementPanelVisualizer : public Object {
public:
    static constexpr float ENHANCE_ANIM_DELAY_OFFSET = 0.3f; // seconds between two slots' starts

    Event<int> EventLockSlotButtonClicked;
    Event<> EventDetailsButtonClicked;
    Event<> EventEnhanceButtonClicked;
    Event<> EventSelectButtonClicked;
    Event<> EventInfoButtonClicked;

    MainEnhancementPanelVisualizer();
    ~MainEnhancementPanelVisualizer() override;

    void Init(Ref<CadetMenuHandler> cadetMenuHandler);
    void Dispose();
    void LoadMainEnhancementPanel(int slotCount, Callback<> callback);
    void Show();
    void Hide();
    void DepopulateMainEnhancementPanel();

    void PopulateMainEnhancementPanel(const PlayerCharacterModel& playerCharacter, int presetIndex,
                                      const Set<int>& lockSlots);
    /// The same panels filled again in the view they show, as a change of language needs.
    void RefillMainEnhancementPanel(const PlayerCharacterModel& playerCharacter, int presetIndex,
                                    const Set<int>& lockSlots);
    void PopulatePreviewMainEnhancementPanel(const PreviewCharacterModel& previewCharacter);
    void UpdateInfoPanelSlot(int slotIndex, const EnhancementModel* enhancementModel);
    void UpdateEnhancePanelSlot(const PlayerCharacterModel& playerCharacter, int slotIndex,
                                const EnhancementModel* enhancementModel, bool isSlotLocked, bool isEnhancementLocked);
    void UpdateEnhanceButton(const PlayerCharacterModel* playerCharacter, int lockableSlotCount,
                             const Set<int>& lockSlots);
    void UpdateMainEnhancementDetailButton(const std::string& characterId);

    bool IsOnEnhanceState() const;
    void SwitchMainPanelState();
    /// These three leave the character screen as it is.
    void GoToInfoState();
    void GoToEnhanceState();
    void SetHighlightDetailButtonStatus(bool status);
    void LockSlot(int slotIndex);
    void UnlockSlot(int slotIndex);

    void ShowEnhanceWarningPopup();
    /// The same address keeps the model and its rotation; another one replaces it.
    Routine LoadAnimaGearModel(std::string animaGearModelPath, Callback<> onLoadCompleted);
    /// The character is already patched from the reply.
    Routine StartEnhanceCharacterRoutine(Shared<PlayerCharacterModel> playerCharacter, Set<int> lockSlots,
                                         int presetIndex, int availableSlots);

    const Owned<pellinor::ConfirmPopupVisualizer>& ConfirmPopupVisualizer() const { return confirmPopupVisualizer; }
    const Ref<UIMainEnhancementPanel>& Page() const { return enhancementPanel; }
    bool IsPresenting() const { return slotRoutines.has_value(); }

    // The models, for the page and for tests.
    static UIEnhancementInfoPanelModel GetUIInfoPanelModel(const EnhancementPresetModel* preset,
                                                           int availableSlotCount);
    static std::optional<UIEnhancementInfoSlotModel> GetUIInfoSlotModel(const EnhancementModel* enhancementModel);
    UIEnhancementPanelModel GetUIEnhancementPanelModel(const PlayerCharacterModel& playerCharacter,
                                                       const Set<int>& lockSlots, const EnhancementPresetModel* preset,
                                                       int characterLevel) const;
    UIEnhancementPanelEnhanceButtonModel GetEnhanceButtonModel(const PlayerCharacterModel* playerCharacter,
                                                               int lockableSlotCount, const Set<int>& lockSlots,
                                                               bool isEnhanced, bool isEnhanceable) const;
    /// The footer: locked below the level, else empty or enhanced; only the enhanced text names the lockable slots.
    static std::string GetEnhancePanelInfoDisplayTextLocalizationKey(bool isEnhanceable, bool isEnhanced);
    static std::optional<std::vector<std::string>>
    GetEnhancePanelInfoDisplayTextParams(bool isEnhanceable, bool isEnhanced, int lockableSlotCount);
    /// Every slot in order; those from `availableSlotCount` on wait for a higher quality.
    static std::vector<std::optional<UILockableStatEnhancementSlotModel>>
    GetUIEnhancementSlotModels(const PlayerCharacterModel& playerCharacter, const EnhancementPresetModel* preset,
                               int maxSlots, int availableSlotCount, const Set<int>& lockSlots);
    /// The stat selection needs an enhanced preset.
    static UIGenericSecondaryButtonModel GetSelectButtonModel(bool isEnhanced);
    static UILockableStatEnhancementSlotModel GetUIEnhancementSlotModel(const PlayerCharacterModel& playerCharacter,
                                                                        const EnhancementModel* enhancement,
                                                                        bool isSlotLocked, bool isEnhancementLocked,
                                                                        int qualityToUnlock);

private:
    Routine LoadMainEnhancementPanelRoutine(int slotCount, Callback<> callback);
    Routine SlotEnhancingRoutine(int slotIndex, UILockableStatEnhancementSlotModel model);
    void UnloadMainEnhancementPanel();
    void AttachPageEvents();
    void DetachPageEvents();
    int CharacterLevelOf(const PlayerCharacterModel& character) const;
    void LogError(std::string_view message) const;

    Ref<CharacterManager> characterManager;
    Ref<GameDataManager> gameDataManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<AssetManager> assetManager;
    Ref<UIPageLoader> pageLoader;
    Ref<CadetMenuHandler> cadetMenuHandler;
    Ref<UIMainEnhancementPanel> enhancementPanel;
    Guid loadId;
    Guid soundLoadId;
    bool isEnhanced = false;
    std::optional<std::vector<RoutineSlot>> slotRoutines;
    RoutineSlot pageLoadRoutine;
    Shared<AssetObjectHandle> animaGearModelHandle;
    std::string animaGearModelPath;
    Owned<pellinor::ConfirmPopupVisualizer> confirmPopupVisualizer;
};

} // namespace pellinor
