#pragma once

#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/cadet/visualizers/character_anima_gear_info_visualizer.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_stat_info.h"

namespace pellinor {

/// The anima gear tab: an owned character's three gears, with each gear's tier, level and bonus, and the bonus
/// total of all three over the gear's 3D model. Pressing a gear opens its upgrade panel: gear tickets and soft
/// currency raise its XP up to the cap of its tier, and at the cap the tier advances against the tier's materials.
class CharacterAnimaGearInfoState : public BaseCadetMenuSubstate {
public:
    static constexpr int ANIMA_GEAR_MIN_LEVEL = 1;
    static constexpr float HOLD_TIME_THRESHOLD = 1.0f;
    static constexpr float USING_COUNT_INCREASE_INTERVAL = 0.2f;
    static constexpr float USING_COUNT_DECREASE_INTERVAL = 0.2f;

    /// One gear ticket of the current pick.
    struct UpgradeLevelMaterialInfo {
        int UsingCount = 0;
        int InventoryCount = 0;
        int XPAmount = 0;
    };

    explicit CharacterAnimaGearInfoState(const CadetSubstateParam& param);
    ~CharacterAnimaGearInfoState() override;
    using BaseCadetMenuSubstate::PopulateUI;

    int Type() const override { return CurrentSubstate()->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::AnimaGear; }
    void PopulateUI() override;
    void CleanupStateCoroutines() override;

    /// Reads the selected character's three gears, from its own progression or from `overridePathProgression`;
    /// a missing record ends the read with the paths filled so far.
    void UpdateAnimaGearInfos(const AnimaGearPaths* overridePathProgression = nullptr);

    bool IsAnimaGearUpgradePanelOpen = false;
    void CloseAnimaGearUpgradePanel();

    const Owned<CharacterAnimaGearInfoVisualizer>& Visualizer() const { return characterAnimaGearInfoVisualizer; }
    const Map<std::string, UpgradeLevelMaterialInfo>& MaterialUsages() const { return upgradeGearLevelMaterialUsages; }
    int LevelUpPrice() const { return levelUpPrice; }
    bool IsPreviewReachMaxLevel() const { return isPreviewXPStatReachMaxLevel; }
    const AnimaGearInfos& CachedAnimaGearInfos() const { return cachedAnimaGearInfos; }
    EquipmentAttributeEnum SelectedEquipmentAttribute() const { return selectedEquipmentAttribute; }
    const OverrideStatConfig& CurrentOverrideStatConfig() const { return overrideStatConfig; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    void LogError(std::string_view message) const override;
    void PopulatePanel();
    Routine LoadPreviewModelThenPopulate(std::string modelPath, PreviewCharacterModel previewCharacterModel,
                                         bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    void PopulatePreviewCharacterUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                                    bool isPreviewMaxLevel);
    void PopulatePreviewAnimaGearInfoPanel(EquipmentAttributeEnum attribute,
                                           const PreviewCharacterModel& previewCharacterModel);
    void PopulateSelectedGearInfo();
    void OnAnimaGearButtonPressed(EquipmentAttributeEnum attribute);
    void OnAnimaGearXPUpdatedFromItem(const Map<std::string, int>& newItems);
    void OnAnimaGearTierUpdated();
    void Subscribe();
    void Unsubscribe();
    const AnimaGearInfoModel* FindGearInfo(EquipmentAttributeEnum attribute) const;
    Routine LoadModelThenPopulate(std::string modelPath);
    [[nodiscard]] std::optional<BonusStatInfo> TryCreateCurrentBonusStatInfo() const;
    BonusStatInfo GetAnimaGearBonusStat(int level, int tier) const;
    void PopulateUpgradePanel();
    void UpdateAnimaGearPreviewLevel();
    void OnMaterialButtonPointerDown(const std::string& materialID);
    void OnMaterialButtonPointerUp();
    void OnDecreaseMaterialButtonPointerDown(const std::string& materialID);
    void OnDecreaseMaterialButtonPointerUp();
    void OnCancelButtonPressed();
    void OnAutoSelectButtonPressed();
    void OnConfirmLevelUpButtonPressed();
    void OnConfirmLimitBreakButtonPressed();
    Routine IncreaseUsingCountRoutine(std::string materialID);
    Routine DecreaseUsingCountRoutine(std::string materialID);

    Owned<CharacterAnimaGearInfoVisualizer> characterAnimaGearInfoVisualizer;
    RoutineSlot loadRoutine;
    RoutineSlot increaseRoutine;
    RoutineSlot decreaseRoutine;
    OverrideStatConfig overrideStatConfig;
    EquipmentAttributeEnum selectedEquipmentAttribute = EquipmentAttributeEnum::None;
    AnimaGearInfos cachedAnimaGearInfos;
    Map<std::string, UpgradeLevelMaterialInfo> upgradeGearLevelMaterialUsages;
    int levelUpPrice = 0;
    int xpToCurrencyMultiplier = 0;
    bool isPreviewXPStatReachMaxLevel = false;
    bool isDefaultGearButtonTriggered = false;
};

} // namespace pellinor
