#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// The warning that a boss is closing in.
class UIAlertPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void ShowAlert() { alertObject->SetActive(true); }
    void HideAlert() { alertObject->SetActive(false); }
    /// The alert plays at the battle's speed.
    void SetAnimatorSpeed(float speed);
    bool IsAlertShown() const { return alertObject->IsActiveSelf(); }

protected:
    void OnCreated() override { HideAlert(); }

private:
    Ref<SceneObject> alertObject;
    Ref<engine::Animator> animator;
};

/// The banner that names an enemy as it enters, with its danger tag.
class UIEnemyIntroductionPanel : public Component {
public:
    static constexpr std::string_view SHOW_ALERT_TRIGGER_HASH = "Show";
    static constexpr std::string_view HIDE_ALERT_TRIGGER_HASH = "Hide";
    static constexpr std::string_view DANGER_ALERT_TRIGGER_HASH = "DangerTag";

    void Describe(Fields& fields) override;
    void ShowIntro(const std::string& localizedNameString);
    void HideIntro();
    void PlayDangerTag();

private:
    Ref<Text> enemyNameText;
    Ref<engine::Animator> animator;
};

/// The alert and the introduction together, on the transition overlay.
class UIEnemyEncounterPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIAlertPanel>& AlertPanel() const { return alertPanel; }
    const Ref<UIEnemyIntroductionPanel>& EnemyIntroductionPanel() const { return enemyIntroductionPanel; }

private:
    Ref<UIAlertPanel> alertPanel;
    Ref<UIEnemyIntroductionPanel> enemyIntroductionPanel;
};

} // namespace pellinor
