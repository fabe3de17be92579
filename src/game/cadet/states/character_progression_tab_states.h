#pragma once

#include "game/cadet/states/base_cadet_menu_substate.h"

namespace pellinor {

/// A tab of the character screen whose own page belongs to character progression. Until that page is there, the tab
/// reports itself loaded a frame after entry and shows what the character screen itself draws for it.
class BaseCharacterProgressionTabState : public BaseCadetMenuSubstate {
public:
    using BaseCadetMenuSubstate::BaseCadetMenuSubstate;
    using BaseCadetMenuSubstate::PopulateUI;

    int Type() const override { return CurrentSubstate()->TypeIndex; }
    void Initialize() override;
    void CleanupStateCoroutines() override { loadRoutine.Stop(); }

protected:
    void OnEnterState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    Routine ReportLoaded();

    RoutineSlot loadRoutine;
};

class CharacterEnhancementState : public BaseCharacterProgressionTabState {
public:
    using BaseCharacterProgressionTabState::BaseCharacterProgressionTabState;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Enhancement; }
};

} // namespace pellinor
