/*
 * Puts the skill cut-in, the machina cut-in, the enemy encounter panel and the cut-scene sweep
 * behind one page. Callers run Init before using the skill cut-in, then populate it, show it and
 * hide it, and the page forwards each step. The timings are only stored and handed out here; the
 * callers apply them.
 */
#pragma once

#include "game/combat/presentation/widgets/ui_enemy_encounter_panel.h"
#include "game/combat/presentation/widgets/ui_machina_cutin_panel.h"
#include "game/combat/presentation/widgets/ui_skill_cutin_panels.h"

namespace pellinor {

/// The page over the battle during cut-ins and cut-scene transitions, with the timings that the battle states keep
/// to around a cut-scene.
class UITransitionOverlayCanvas : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetTransitionSpeed(float speed);
    // The speed applies to this sweep alone and is independent of SetTransitionSpeed. Follow it
    // with WaitDefaultCutinFinishRoutine to wait for the sweep to end.
    void PlayDefaultCutin(float animatorSpeed) { defaultCutinTransitionController->PlayTransition(animatorSpeed); }
    Routine WaitDefaultCutinFinishRoutine();
    // Fill the panel before ShowSkillCutin, as the model carries the character panel that is to be
    // shown.
    void PopulateSkillCutin(const UISkillCutinPanelModel& model) { skillCutinPanel->Populate(model); }
    void DepopulateSkillCutin() { skillCutinPanel->Depopulate(); }
    void ShowSkillCutin() { skillCutinPanel->Show(); }
    // The callback is moved on to the panel, which decides when it runs.
    void HideSkillCutin(Callback<> callback) { skillCutinPanel->Hide(std::move(callback)); }

    float StartCrossSkillCutinOffset() const { return startCrossSkillCutinOffset; }
    float MachinaCutinShowDuration() const { return machinaCutinShowDuration; }
    float PostSkipCutsceneCutinDuration() const { return postSkipCutsceneCutinDuration; }
    float PostSkipCutsceneCutoutDuration() const { return postSkipCutsceneCutoutDuration; }
    const Ref<UIEnemyEncounterPanel>& EnemyEncounterPanel() const { return enemyEncounterPanel; }
    const Ref<UIMachinaCutinPanel>& MachinaCutinPanel() const { return machinaCutinPanel; }
    const Ref<UISkillCutinPanel>& SkillCutinPanel() const { return skillCutinPanel; }

private:
    Ref<CutsceneTransitionController> defaultCutinTransitionController;
    Ref<UISkillCutinPanel> skillCutinPanel;
    float startCrossSkillCutinOffset = 0.75f;
    Ref<UIEnemyEncounterPanel> enemyEncounterPanel;
    Ref<UIMachinaCutinPanel> machinaCutinPanel;
    float machinaCutinShowDuration = 0.75f;
    float postSkipCutsceneCutinDuration = 0.25f;
    float postSkipCutsceneCutoutDuration = 0.67f;
};

} // namespace pellinor
