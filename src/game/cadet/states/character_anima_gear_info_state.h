#pragma once

#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/cadet/visualizers/character_anima_gear_info_visualizer.h"
#include "game/data/character/character_stat_info.h"

namespace pellinor {

/// The anima gear tab: an owned character's three gears, with each gear's tier, level and bonus, and the bonus
/// total of all three over the gear's 3D model.
class CharacterAnimaGearInfoState : public BaseCadetMenuSubstate {
public:
    static constexpr int ANIMA_GEAR_MIN_LEVEL = 1;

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

    const Owned<CharacterAnimaGearInfoVisualizer>& Visualizer() const { return characterAnimaGearInfoVisualizer; }
    const AnimaGearInfos& CachedAnimaGearInfos() const { return cachedAnimaGearInfos; }
    EquipmentAttributeEnum SelectedEquipmentAttribute() const { return selectedEquipmentAttribute; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    void LogError(std::string_view message) const override;
    void PopulatePanel();
    void PopulateSelectedGearInfo();
    void OnAnimaGearButtonPressed(EquipmentAttributeEnum attribute);
    void OnAnimaGearXPUpdatedFromItem(const Map<std::string, int>& newItems);
    void OnAnimaGearTierUpdated();
    void Subscribe();
    void Unsubscribe();
    const AnimaGearInfoModel* FindGearInfo(EquipmentAttributeEnum attribute) const;
    Routine LoadModelThenPopulate(std::string modelPath);

    Owned<CharacterAnimaGearInfoVisualizer> characterAnimaGearInfoVisualizer;
    RoutineSlot loadRoutine;
    OverrideStatConfig overrideStatConfig;
    EquipmentAttributeEnum selectedEquipmentAttribute = EquipmentAttributeEnum::None;
    AnimaGearInfos cachedAnimaGearInfos;
};

} // namespace pellinor
