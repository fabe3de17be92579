/*
 * Binds the overlay's panels and timings to their fields and passes lifecycle and speed calls on
 * to the two cut-in panels.
 */
#include "game/combat/presentation/widgets/ui_transition_overlay_canvas.h"

namespace pellinor {

REGISTER_COMPONENT(UITransitionOverlayCanvas);

void UITransitionOverlayCanvas::Describe(Fields& fields) {
    fields("defaultCutinTransitionController", defaultCutinTransitionController);
    fields("skillCutinPanel", skillCutinPanel);
    // The timings are optional fields, as the class gives each a default value.
    fields.Optional("startCrossSkillCutinOffset", startCrossSkillCutinOffset);
    fields("enemyEncounterPanel", enemyEncounterPanel);
    fields("machinaCutinPanel", machinaCutinPanel);
    fields.Optional("machinaCutinShowDuration", machinaCutinShowDuration);
    fields.Optional("postSkipCutsceneCutinDuration", postSkipCutsceneCutinDuration);
    fields.Optional("postSkipCutsceneCutoutDuration", postSkipCutsceneCutoutDuration);
}

void UITransitionOverlayCanvas::Init() {
    skillCutinPanel->Init();
    machinaCutinPanel->Init();
}

// Unlike Init, this accepts panels that are absent, so teardown also works when a reference is
// gone.
void UITransitionOverlayCanvas::Dispose() {
    if (skillCutinPanel)
        skillCutinPanel->Dispose();
    if (machinaCutinPanel)
        machinaCutinPanel->Dispose();
}

// The default transition isn't touched here: it takes its speed with each PlayDefaultCutin call.
void UITransitionOverlayCanvas::SetTransitionSpeed(float speed) {
    skillCutinPanel->SetAnimatorSpeed(speed);
    machinaCutinPanel->SetAnimatorSpeed(speed);
}

Routine UITransitionOverlayCanvas::WaitDefaultCutinFinishRoutine() {
    co_await defaultCutinTransitionController->WaitTransitionFinishRoutine();
}

} // namespace pellinor
