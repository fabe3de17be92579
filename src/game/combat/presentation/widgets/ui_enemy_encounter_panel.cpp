#include "game/combat/presentation/widgets/ui_enemy_encounter_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UIAlertPanel);
REGISTER_COMPONENT(UIEnemyIntroductionPanel);
REGISTER_COMPONENT(UIEnemyEncounterPanel);

void UIAlertPanel::Describe(Fields& fields) {
    fields("alertObject", alertObject);
    fields("animator", animator);
}

void UIAlertPanel::SetAnimatorSpeed(float speed) {
    if (animator)
        animator->SetSpeed(speed);
}

void UIEnemyIntroductionPanel::Describe(Fields& fields) {
    fields("enemyNameText", enemyNameText);
    fields("animator", animator);
}

void UIEnemyIntroductionPanel::ShowIntro(const std::string& localizedNameString) {
    enemyNameText->SetText(localizedNameString);
    ResetAndSetTrigger(animator.Get(), SHOW_ALERT_TRIGGER_HASH);
}

void UIEnemyIntroductionPanel::HideIntro() {
    ResetAndSetTrigger(animator.Get(), HIDE_ALERT_TRIGGER_HASH);
}

void UIEnemyIntroductionPanel::PlayDangerTag() {
    ResetAndSetTrigger(animator.Get(), DANGER_ALERT_TRIGGER_HASH);
}

void UIEnemyEncounterPanel::Describe(Fields& fields) {
    fields("alertPanel", alertPanel);
    fields("enemyIntroductionPanel", enemyIntroductionPanel);
}

} // namespace pellinor
