/*
 * Shows a boss's health, shield and hyper gauge on screen, and a separate group that marks a hit
 * as weak or resisted. The boss bar hands health and shield changes to the inner characterBar and
 * itself keeps the name, avatar, HP text and gauge in step with them. Init must run before any
 * update, since it stores the maximum and creates the sprite loader; Dispose then makes the
 * damage, healing, shield and gauge handlers ignore late events. The indicator group follows a
 * target transform given in its own Init, and shares no state with the bar.
 */
#include "game/combat/presentation/widgets/ui_boss_character_bar.h"

#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/ui_generic_bar.h"

namespace pellinor {

REGISTER_COMPONENT(UIBossCharacterBar);
REGISTER_COMPONENT(UIElementWeaknessIndicatorGroup);

void UIBossCharacterBar::Describe(Fields& fields) {
    fields("characterBar", characterBar);
    fields("bossAvatarImage", bossAvatarImage);
    fields("bossNameText", bossNameText);
    fields("bossNameTagIcon", bossNameTagIcon);
    fields("bossHpText", bossHpText);
    fields("bossHyperGaugeObject", bossHyperGaugeObject);
    fields("bossHyperGaugeBar", bossHyperGaugeBar);
    fields("bossHyperGaugeText", bossHyperGaugeText);
    fields("shieldStatusObject", shieldStatusObject);
    fields("shieldDurationText", shieldDurationText);
}

void UIBossCharacterBar::Init(const UIBossCharacterBarModel& model, float health, float newMaxHealth,
                              const BossCharacterBarColorModel& colors, int maxStatusEffectOnBarCount,
                              bool shouldShowWhenSpawned, Transform* targetPoint) {
    // Stored before SetBossBar runs, because the HP text written there reads it.
    maxHealth = newMaxHealth;
    characterBar->Init(health, newMaxHealth, colors, maxStatusEffectOnBarCount, shouldShowWhenSpawned, targetPoint);
    // Must exist before SetBossBar, which loads the avatar and the name tag icon through it.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    SetBossBar(model, colors, health);
    SetActiveSheildStatusObject(false);
    // Lets the event handlers work again, so a bar that was disposed can be set up for another
    // boss.
    isDisposed = false;
    if (shouldShowWhenSpawned)
        ShowBar();
    else
        HideBar();
}

void UIBossCharacterBar::SetBossBar(const UIBossCharacterBarModel& model, const BossCharacterBarColorModel& colors,
                                    float health) {
    SetBossName(model.BossNameLocalizationKey);
    SetBossAvatar(model.BossAvatarSpriteName, model.BossAvatarAtlasName);
    SetBossNameTagIcon(model.TypeIconAtlasName, model.TypeIconSpriteName);
    // The text starts from the boss's real HP, which need not be its maximum.
    SetBossHealthText(health, maxHealth);
    // A boss without a gauge has the whole object switched off, and the gauge's maximum and colors
    // are left as they were.
    bossHyperGaugeObject->SetActive(model.HasHyperGauge);
    if (model.HasHyperGauge)
        SetHyperGauge(model.MaxHyperGauge, model.InitialRageGauge, colors);
}

void UIBossCharacterBar::Dispose() {
    // Set first, so that the handlers checking it are already closed while the rest is taken down.
    isDisposed = true;
    characterBar->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    SetActive(false);
}

void UIBossCharacterBar::ShowBar() {
    SetActive(true);
    characterBar->ShowBar();
}

void UIBossCharacterBar::HideBar() {
    SetActive(false);
    characterBar->HideBar();
}

void UIBossCharacterBar::UpdateCurrentHPInstantly(float currentHP) {
    characterBar->UpdateCurrentHPInstantly(currentHP);
    SetBossHealthText(currentHP, maxHealth);
}

void UIBossCharacterBar::UpdateMaxHP(float newMaxHealth) {
    // Later HP texts read this field, so it has to change together with the inner bar's maximum.
    maxHealth = newMaxHealth;
    characterBar->UpdateMaxHP(newMaxHealth);
}

void UIBossCharacterBar::OnDamageTaken(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter) {
    if (isDisposed)
        return;
    SetBossHealthText(hpAfter, maxHealth);
    characterBar->OnDamageTaken(hpBefore, hpAfter, shieldBefore, shieldAfter);
}

void UIBossCharacterBar::OnHealingReceived(float newValue) {
    if (isDisposed)
        return;
    SetBossHealthText(newValue, maxHealth);
    characterBar->OnHealingReceived(newValue);
}

void UIBossCharacterBar::OnShieldReceived(float newValue) {
    if (!isDisposed)
        characterBar->OnShieldReceived(newValue);
}

void UIBossCharacterBar::OnShieldDepleted(float newValue) {
    if (!isDisposed)
        characterBar->OnShieldDepleted(newValue);
}

// Both numbers are raised to at least zero and cut to whole ones, never rounded up: 1234.9 of 2000
// shows 1234 and 2000, and an overkill value of -50 shows 0. A boss left with 0.4 HP therefore
// also reads 0.
void UIBossCharacterBar::SetBossHealthText(float currentHealth, float newMaxHealth) {
    LocalizationHelper::SetLocalizedText(
        bossHpText.Get(), LocalizationKeys::Gameplay::Boss::BOSS_HP_BAR,
        {std::to_string(static_cast<long long>(std::trunc(std::max(currentHealth, 0.0f)))),
         std::to_string(static_cast<long long>(std::trunc(std::max(newMaxHealth, 0.0f))))});
}

void UIBossCharacterBar::OnHyperGaugeUpdated(float newValue) {
    if (!isDisposed)
        SetHyperGaugeValue(newValue, maxHyperGauge);
}

void UIBossCharacterBar::SetHyperGauge(float maxRageGauge, float initialRageGauge,
                                       const BossCharacterBarColorModel& colors) {
    // The maximum and both colors are stored before the first draw, since SetHyperGaugeValue reads
    // the colors and later updates reuse the maximum.
    maxHyperGauge = maxRageGauge;
    hyperGaugeColor = colors.HyperGaugeColor;
    maxHyperGaugeColor = colors.MaxHyperGaugeColor;
    SetHyperGaugeValue(initialRageGauge, maxRageGauge);
}

// Turns the gauge into a fill from 0 to 1, a text and a color. With a maximum of 200, a value of
// 150 fills 0.75 in the normal color, 250 gives 1.25 and is held at 1 with the text 100 and the
// full color, and -10 is held at 0. A maximum of zero or less counts as empty, which avoids the
// division.
void UIBossCharacterBar::SetHyperGaugeValue(float gaugeValue, float maxGaugeValue) {
    const float ratio = maxGaugeValue > 0 ? gaugeValue / maxGaugeValue : 0;
    float fill = ratio;
    std::string text;
    Color color = hyperGaugeColor;
    if (ratio < 0) {
        fill = 0;
        text = "0";
    } else if (ratio >= 1) {
        fill = 1;
        text = "100";
        color = maxHyperGaugeColor;
    } else {
        text = std::to_string(static_cast<int>(ratio * TO_DISPLAY_PERCENTAGE));
    }
    bossHyperGaugeBar->SetFillAmount(fill);
    bossHyperGaugeBar->SetColor(color);
    bossHyperGaugeText->SetText(text);
    bossHyperGaugeText->SetColor(color);
}

void UIBossCharacterBar::SetBossName(const std::string& key) {
    LocalizationHelper::SetLocalizedText(bossNameText.Get(), key);
}

void UIBossCharacterBar::SetBossAvatar(const std::string& spriteName, const std::string& atlasName) {
    spriteLoader->LoadSprite(bossAvatarImage.Get(), atlasName, spriteName);
}

void UIBossCharacterBar::SetBossNameTagIcon(const std::string& atlasName, const std::string& iconName) {
    // Both names are needed to find a sprite; if either is empty the icon is hidden, so no earlier
    // boss's icon stays visible.
    const bool hasIcon = !atlasName.empty() && !iconName.empty();
    bossNameTagIcon->GetSceneObject()->SetActive(hasIcon);
    if (hasIcon)
        spriteLoader->LoadSprite(bossNameTagIcon.Get(), atlasName, iconName);
}

void UIElementWeaknessIndicatorGroup::Describe(Fields& fields) {
    fields("weakText", weakText);
    fields("resistText", resistText);
    fields("uiFollowObject", uiFollowObject);
    fields.Optional("defaultWeakFontMaterial", defaultWeakFontMaterial);
}

void UIElementWeaknessIndicatorGroup::Init(Transform* targetTransform) {
    uiFollowObject->SetBarTargetTransform(targetTransform);
}

// Exactly one of the two texts is active afterwards. The weak text gets its default look back
// first, so a changed material does not carry over into the next use.
void UIElementWeaknessIndicatorGroup::SetElementWeaknessIndicator(bool isResist) {
    RestoreWeakTextLook();
    resistText->GetSceneObject()->SetActive(isResist);
    weakText->GetSceneObject()->SetActive(!isResist);
}

// Following is switched on before the group becomes visible, and Hide works in the reverse order,
// so it is not shown with following off.
void UIElementWeaknessIndicatorGroup::Show() {
    uiFollowObject->SetUpdatePositionStatus(true);
    SetActive(true);
}

void UIElementWeaknessIndicatorGroup::Hide() {
    SetActive(false);
    uiFollowObject->SetUpdatePositionStatus(false);
}

void UIElementWeaknessIndicatorGroup::Dispose() {
    RestoreWeakTextLook();
}

void UIElementWeaknessIndicatorGroup::RestoreWeakTextLook() {
    defaultWeakFontMaterial.ApplyTo(*weakText);
}

} // namespace pellinor
