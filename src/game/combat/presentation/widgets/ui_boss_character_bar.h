#pragma once

#include "game/combat/presentation/widgets/ui_character_bar.h"

namespace pellinor {

/// What the boss bar shows of its boss besides the HP.
struct UIBossCharacterBarModel {
    std::string BossNameLocalizationKey;
    std::string BossAvatarSpriteName;
    std::string BossAvatarAtlasName;
    std::string TypeIconSpriteName;
    std::string TypeIconAtlasName;
    bool HasHyperGauge = false;
    float MaxHyperGauge = 0;
    float InitialRageGauge = 0;
    bool IsShowWhenSpawned = true;
};

/// The large bar of a boss or mini boss along the top of the screen: its name, portrait and type, its HP as a number,
/// the hyper gauge and the countdown of its shield, around one character bar.
class UIBossCharacterBar : public Component {
public:
    static constexpr int TO_DISPLAY_PERCENTAGE = 100;

    void Describe(Fields& fields) override;
    void Init(const UIBossCharacterBarModel& model, float health, float maxHealth,
              const BossCharacterBarColorModel& colors, int maxStatusEffectOnBarCount, bool shouldShowWhenSpawned,
              Transform* targetPoint);
    void Dispose();
    void ShowBar();
    void HideBar();

    void SetBlackMaskActiveStatus(bool isActive) { characterBar->SetBlackMaskActiveStatus(isActive); }
    void UpdateCurrentHPInstantly(float currentHP);
    void UpdateCurrentShieldInstantly(float currentShield) {
        characterBar->UpdateCurrentShieldInstantly(currentShield);
    }
    void UpdateMaxHP(float newMaxHealth);
    void SetStatusBarColor(bool isEnableBlackMask) { characterBar->SetStatusBarColor(isEnableBlackMask); }
    void ResetStatusBar() { characterBar->ResetStatusBar(); }
    void UpdateStatusBar(const std::vector<StatusEffectComponent>& effects) { characterBar->UpdateStatusBar(effects); }
    void OnDamageTaken(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter);
    /// With the new HP.
    void OnHealingReceived(float newValue);
    void OnShieldReceived(float newValue);
    void OnShieldDepleted(float newValue);
    void SetBossHealthText(float currentHealth, float maxHealth);
    void OnHyperGaugeUpdated(float newValue);
    void SetHyperGauge(float maxRageGauge, float initialRageGauge, const BossCharacterBarColorModel& colors);
    void SetHyperGaugeValue(float gaugeValue, float maxGaugeValue);
    void SetActiveSheildStatusObject(bool isActive) { shieldStatusObject->SetActive(isActive); }
    void UpdateShieldDurationText(const std::string& text) { shieldDurationText->SetText(text); }
    void SetBossName(const std::string& key);
    void SetBossAvatar(const std::string& spriteName, const std::string& atlasName);
    void SetBossNameTagIcon(const std::string& atlasName, const std::string& iconName);

    const Ref<UICharacterBar>& CharacterBar() const { return characterBar; }
    bool IsDisposed() const { return isDisposed; }

private:
    void SetBossBar(const UIBossCharacterBarModel& model, const BossCharacterBarColorModel& colors, float health);

    Ref<UICharacterBar> characterBar;
    Ref<Image> bossAvatarImage;
    Ref<Text> bossNameText;
    Ref<Image> bossNameTagIcon;
    Ref<Text> bossHpText;
    Ref<SceneObject> bossHyperGaugeObject;
    Ref<Image> bossHyperGaugeBar;
    Ref<Text> bossHyperGaugeText;
    Ref<SceneObject> shieldStatusObject;
    Ref<Text> shieldDurationText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    float maxHyperGauge = 0;
    Color hyperGaugeColor = Color::WHITE;
    Color maxHyperGaugeColor = Color::WHITE;
    float maxHealth = 0;
    bool isDisposed = true;
};

/// The "weak" or "resist" mark over a target of the skill being aimed.
class UIElementWeaknessIndicatorGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(Transform* targetTransform);
    void SetElementWeaknessIndicator(bool isResist);
    void Show();
    void Hide();
    void Clear() { RestoreWeakTextLook(); }
    void Dispose();

    bool IsShown() const { return GetSceneObject()->IsActiveSelf(); }
    bool IsResistShown() const { return resistText->GetSceneObject()->IsActiveSelf(); }

private:
    void RestoreWeakTextLook();

    Ref<Text> weakText;
    Ref<Text> resistText;
    Ref<UIBarFollowObject> uiFollowObject;
    /// The weak text's own outline, which a barrier's colouring may have changed.
    TextOutlineStyle defaultWeakFontMaterial;
};

} // namespace pellinor
