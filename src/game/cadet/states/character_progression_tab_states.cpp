#include "game/cadet/states/character_progression_tab_states.h"

namespace pellinor {

void BaseCharacterProgressionTabState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    for (const CadetMenuSubstateTypeEnum tab : CadetMenuSubstateTypeEnum::Members())
        if (tab != CadetMenuSubstateTypeEnum::Error && tab != CurrentSubstate())
            AddTransitionTo(tab);
}

void BaseCharacterProgressionTabState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    loadRoutine.Restart(ReportLoaded());
}

// The controller subscribes to the tab after creating it, which enters the first tab: the report waits a frame.
Routine BaseCharacterProgressionTabState::ReportLoaded() {
    co_await NextFrame();
    TriggerEventLoadComponentCompleted();
}

void BaseCharacterProgressionTabState::PopulateUI(const PreviewCharacterModel& /*previewCharacterModel*/,
                                                  bool /*isPreviewButtonEnable*/, bool /*isPreviewMaxLevel*/) {}

} // namespace pellinor
