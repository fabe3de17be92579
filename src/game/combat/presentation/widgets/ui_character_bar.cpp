/*
 * Drives the layered HP and shield fills over a character, along with status icons, barrier glow,
 * black mask and cross skill chance. Init prepares a bar and Dispose returns it to a neutral
 * state, so one object can serve several characters in turn. The instant setters write all layers
 * at once, while the damage, healing and shield events convert amounts to fractions and start
 * routines that move the layers over several frames. Those routines share the same fade layers, so
 * damage stops growth and growth stops damage. Event handlers do nothing between Dispose and the
 * next Init.
 */
#include "game/combat/presentation/widgets/ui_character_bar.h"

#include "engine/animation/animator.h"
#include "game/combat/battle/time_controller.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/ui_generic_bar.h"

namespace pellinor {
namespace {

constexpr Logger LOG{"{0}| ", "UICharacterBar"};

} // namespace

REGISTER_ASSET(CharacterBarColors);
REGISTER_ASSET(BarrierIndicatorTextObject);
REGISTER_COMPONENT(UICharacterBarStatusNode);
REGISTER_COMPONENT(UICharacterBarBarrierEffect);
REGISTER_COMPONENT(UIBarFollowObject);
REGISTER_COMPONENT(UICharacterBar);

void CharacterBarColorModel::Describe(Fields& fields) {
    fields("HPColor", HPColor);
    fields("HPPreviewColor", HPPreviewColor);
    fields("HPFadeColor", HPFadeColor);
    fields("ShieldColor", ShieldColor);
    fields("ShieldPreviewColor", ShieldPreviewColor);
    fields("ShieldFadeColor", ShieldFadeColor);
}

void BossCharacterBarColorModel::Describe(Fields& fields) {
    CharacterBarColorModel::Describe(fields);
    fields("HyperGaugeColor", HyperGaugeColor);
    fields("MaxHyperGaugeColor", MaxHyperGaugeColor);
}

void CharacterBarColorData::Describe(Fields& fields) {
    fields("playerColors", playerColors);
    fields("opposingColors", opposingColors);
    fields("bossColors", bossColors);
}

void BarrierIndicatorTextData::Describe(Fields& fields) {
    fields("spiritColorOutlineMaterial", spiritColorOutlineMaterial);
    fields("bloodColorOutlineMaterial", bloodColorOutlineMaterial);
    fields("sinColorOutlineMaterial", sinColorOutlineMaterial);
    fields("shadowOutlineMaterial", shadowOutlineMaterial);
    fields("fangColorOutlineMaterial", fangColorOutlineMaterial);
    fields("voidColorOutlineMaterial", voidColorOutlineMaterial);
}

void UICharacterBarStatusNode::Describe(Fields& fields) {
    fields("icon", icon);
    fields("stackText", stackText);
    fields("blackMaskColor", blackMaskColor);
}

// Has to run before the first SetColor, because it records the untinted icon colour that SetColor
// and Dispose later restore. UpdateStatusBar calls it once, right after cloning a node.
void UICharacterBarStatusNode::Init() {
    defaultColor = icon->GetColor();
}

void UICharacterBarStatusNode::SetNodeIconStack(Shared<engine::Sprite> sprite, int stack) {
    icon->SetSprite(std::move(sprite));
    // A single stack shows the icon alone; the number appears from 2 upwards.
    SetActiveText(stack > 1);
    stackText->SetText(std::to_string(stack));
}

void UICharacterBarStatusNode::SetColor(bool isEnableBlackMask) {
    icon->SetColor(isEnableBlackMask ? blackMaskColor : defaultColor);
}

void UICharacterBarStatusNode::SetActiveText(bool active) {
    stackText->GetSceneObject()->SetActive(active);
}

// The node itself survives in its bar's list, so a mask tint left here would show on the next
// character's icons.
void UICharacterBarStatusNode::Dispose() {
    icon->SetColor(defaultColor);
}

void UICharacterBarBarrierEffect::Describe(Fields& fields) {
    fields("animator", animator);
    fields("shieldEffectLayers", shieldEffectLayers);
    fields("shieldEffectAura", shieldEffectAura);
}

void UICharacterBarBarrierEffect::SetColorAndShow(Color color) {
    // The animation brings the alpha up.
    SetColor({color.r, color.g, color.b, 0});
    ResetAndSetTrigger(animator.Get(), BARRIER_SHOW_TRIGGER);
}

void UICharacterBarBarrierEffect::Hide() {
    ResetAndSetTrigger(animator.Get(), BARRIER_HIDE_TRIGGER);
}

// Pending triggers are cleared before the jump to the rest state, so that a Show or Hide requested
// earlier cannot start a transition out of it.
void UICharacterBarBarrierEffect::ResetInstantly() {
    if (!animator)
        return;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->Play(BARRIER_REST_STATE);
}

void UICharacterBarBarrierEffect::SetColor(Color color) {
    // With no layers the aura keeps its colour too, since the return comes before it. Single null
    // entries in a filled list are merely skipped.
    if (shieldEffectLayers.empty()) {
        Logger{"{0}| ", ClassName()}.Error("SetColor : shieldEffectLayers is null");
        return;
    }
    for (const Ref<Image>& layer : shieldEffectLayers)
        if (layer)
            layer->SetColor(color);
    if (shieldEffectAura)
        shieldEffectAura->SetColor(color);
}

void UICharacterBar::Describe(Fields& fields) {
    fields("hpBarFill", hpBarFill);
    fields("hpBarFillFade", hpBarFillFade);
    fields("hpBarFillPreHeal", hpBarFillPreHeal);
    fields("shieldBarFill", shieldBarFill);
    fields("shieldBarFillFade", shieldBarFillFade);
    fields("shieldBarPreShield", shieldBarPreShield);
    // The optional parts may be absent from a bar's layout, and this class checks each of them for
    // null before use. The HP and shield fills are checked by the Validate methods before an
    // animation starts.
    fields.Optional("barrierEffect", barrierEffect);
    fields("hpBarIndicatorPointer", hpBarIndicatorPointer);
    fields("shieldBarIndicatorPointer", shieldBarIndicatorPointer);
    fields.Optional("blackMask", blackMask);
    fields.Optional("crossSkillPercentText", crossSkillPercentText);
    fields.Optional("originalStatusIconNode", originalStatusIconNode);
    fields.Optional("uiFollowObject", uiFollowObject);
}

// Hides the bar while it is being rebuilt, then shows it only if asked; otherwise it stays hidden
// until ShowBar. Routines are not stopped here but in Dispose, which therefore comes before a bar
// is set up again.
void UICharacterBar::Init(float health, float newMaxHealth, const CharacterBarColorModel& colors,
                          int maxStatusEffectCount, bool shouldShowWhenSpawned, Transform* targetPoint) {
    HideBar();
    timeController = SharedContext::Get<TimeController>();
    // Must be set before UpdateCurrentHPInstantly below, which divides by it.
    maxHealth = newMaxHealth;
    maxStatusEffectOnBarCount = maxStatusEffectCount;
    // HP layers start full and shield layers empty. The real HP is written at the end of Init; if
    // the maximum is zero or less, that call only logs an error and the HP layers stay full.
    SetBar(hpBarFill, 1, colors.HPColor);
    SetBar(hpBarFillPreHeal, 1, colors.HPPreviewColor);
    SetBar(hpBarFillFade, 1, colors.HPFadeColor);
    SetBar(shieldBarFill, EMPTY_BAR_VALUE, colors.ShieldColor);
    SetBar(shieldBarPreShield, EMPTY_BAR_VALUE, colors.ShieldPreviewColor);
    SetBar(shieldBarFillFade, EMPTY_BAR_VALUE, colors.ShieldFadeColor);
    if (hpBarIndicatorPointer)
        hpBarIndicatorPointer->SetActive(false);
    if (shieldBarIndicatorPointer)
        shieldBarIndicatorPointer->SetActive(false);
    // Nodes cloned for an earlier character are still in the list and would show its effects.
    for (const Ref<UICharacterBarStatusNode>& node : statusIconNodes)
        if (node)
            node->HideNode();
    // Before any clone exists, the template is the only node in the row, and it must not appear as
    // an icon of its own.
    if (statusIconNodes.empty() && originalStatusIconNode)
        originalStatusIconNode->HideNode();
    // A null target point leaves the follow object's present target unchanged.
    if (uiFollowObject && targetPoint)
        uiFollowObject->SetBarTargetTransform(targetPoint);
    if (barrierEffect)
        barrierEffect->ResetInstantly();
    if (shouldShowWhenSpawned)
        ShowBar();
    SetBlackMaskActiveStatus(false);
    // Comes after the pointers were switched off, because it switches the HP pointer back on when
    // the character starts below full health.
    UpdateCurrentHPInstantly(health);
    isDisposed = false;
}

// Sets the flag first, so that later damage, healing or shield events are refused. The icon nodes
// are kept for reuse, with their own colours restored.
void UICharacterBar::Dispose() {
    isDisposed = true;
    StopAllRunningRoutines();
    for (const Ref<UICharacterBarStatusNode>& node : statusIconNodes)
        if (node)
            node->Dispose();
    SetBlackMaskActiveStatus(false);
    // A bar goes back to the pool for another character, which must not inherit a partner's chance to join.
    SetCrossSkillPercentActive(false);
    HideBar();
    timeController = nullptr;
}

void UICharacterBar::ShowBar() {
    SetActive(true);
    if (uiFollowObject)
        uiFollowObject->SetUpdatePositionStatus(true);
}

// Following stops together with visibility, and ShowBar resumes it.
void UICharacterBar::HideBar() {
    SetActive(false);
    if (uiFollowObject)
        uiFollowObject->SetUpdatePositionStatus(false);
}

void UICharacterBar::SetBlackMaskActiveStatus(bool isActive) {
    if (blackMask)
        blackMask->SetActive(isActive);
}

// Writes the same fraction to the main, fade and preview layers, so nothing is left to animate:
// 300 HP of 1200 puts all three at 0.25. The pointer is only ever switched on here; at full health
// it keeps its state.
void UICharacterBar::UpdateCurrentHPInstantly(float currentHP) {
    if (maxHealth <= 0) {
        LOG.Error("UpdateCurrentHPInstantly: max health is {0}", maxHealth);
        return;
    }
    const float value = currentHP / maxHealth;
    SetBar(hpBarFill, value);
    SetBar(hpBarFillFade, value);
    SetBar(hpBarFillPreHeal, value);
    if (currentHP < maxHealth && hpBarIndicatorPointer)
        hpBarIndicatorPointer->SetActive(true);
}

// Shield is measured against maximum HP, not against a maximum of its own: a shield of 240 on 1200
// HP fills 0.2 of the bar.
void UICharacterBar::UpdateCurrentShieldInstantly(float currentShield) {
    if (maxHealth <= 0) {
        LOG.Error("UpdateCurrentShieldInstantly: max health is {0}", maxHealth);
        return;
    }
    const float value = currentShield / maxHealth;
    SetBar(shieldBarFill, value);
    SetBar(shieldBarFillFade, value);
    SetBar(shieldBarPreShield, value);
    if (currentShield > 0 && shieldBarIndicatorPointer)
        shieldBarIndicatorPointer->SetActive(true);
}

void UICharacterBar::OnDamageTaken(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter) {
    if (isDisposed || !ValidateAllBars() || maxHealth <= 0)
        return;
    // HP is clamped before the division, so its fractions stay within 0 and 1 even if a blow takes
    // it below zero. The maximum was checked above, which rules out dividing by zero.
    takeDamageRoutine.Restart(TakeDamageRoutine(Clamp(hpBefore, 0.0f, maxHealth) / maxHealth,
                                                Clamp(hpAfter, 0.0f, maxHealth) / maxHealth, shieldBefore / maxHealth,
                                                shieldAfter / maxHealth));
}

// Takes the HP after the heal, not the amount healed. Running drains are stopped first because
// they write the same fade layers as the growth does.
void UICharacterBar::OnHealingReceived(float newValue) {
    if (isDisposed || !ValidateHPBars() || maxHealth <= 0)
        return;
    StopTakeDamageRoutines();
    // Layers is filled by position: main, other main, fade, other fade, preview, pointer. Here HP
    // is the main pair and shield the other; OnShieldReceived swaps them.
    healthIncrementRoutine.Restart(IncrementRoutine(
        {hpBarFill, shieldBarFill, hpBarFillFade, shieldBarFillFade, hpBarFillPreHeal, hpBarIndicatorPointer},
        newValue / maxHealth, HP_INCREMENT_DURATION));
}

void UICharacterBar::OnShieldReceived(float newValue) {
    if (isDisposed || !ValidateShieldBars() || maxHealth <= 0)
        return;
    StopTakeDamageRoutines();
    shieldIncrementRoutine.Restart(IncrementRoutine(
        {shieldBarFill, hpBarFill, shieldBarFillFade, hpBarFillFade, shieldBarPreShield, shieldBarIndicatorPointer},
        newValue / maxHealth, SHIELD_INCREMENT_DURATION));
}

// The main and preview layers drop at once and only the fade drains, over a fixed half second
// rather than a share of the total as in TakeDamageRoutine.
void UICharacterBar::OnShieldDepleted(float shieldAfter) {
    if (isDisposed || !ValidateShieldBars() || maxHealth <= 0)
        return;
    const float value = shieldAfter / maxHealth;
    SetBar(shieldBarFill, value);
    SetBar(shieldBarPreShield, value);
    shieldTakeDamageRoutine.Restart(
        ReductionRoutine(shieldBarFillFade, shieldBarIndicatorPointer, value, SHIELD_DECREMENT_DURATION));
}

void UICharacterBar::SetupAndShowBarrier(Color color) {
    if (barrierEffect)
        barrierEffect->SetColorAndShow(color);
}

void UICharacterBar::HideBarrier() {
    if (barrierEffect)
        barrierEffect->Hide();
}

// Grows the row of cloned icons on demand and never shrinks it. Nodes beyond the number of effects
// are hidden and reused later, so going from 4 effects to 2 hides two nodes and destroys none.
void UICharacterBar::UpdateStatusBar(const std::vector<StatusEffectComponent>& effectsToShow) {
    if (!originalStatusIconNode)
        return;
    // The limit caps how many nodes get created: with a limit of 5 and 7 effects, a new row stops
    // at 5 icons.
    const int needed = std::min(maxStatusEffectOnBarCount, Count(effectsToShow));
    Transform* parent = originalStatusIconNode->GetTransform()->Parent();
    while (Count(statusIconNodes) < needed) {
        const Ref<UICharacterBarStatusNode> node = Instantiate(originalStatusIconNode, parent);
        // The template is never tinted by SetStatusBarColor, so the clone's colour recorded here
        // is the plain one.
        node->Init();
        statusIconNodes.push_back(node);
    }
    for (int i = 0; i < Count(statusIconNodes); i++) {
        const Ref<UICharacterBarStatusNode>& node = statusIconNodes[i];
        if (i < Count(effectsToShow)) {
            node->SetNodeIconStack(effectsToShow[i].Sprite, effectsToShow[i].Stack);
            node->ShowNode();
        } else {
            node->HideNode();
        }
    }
}

void UICharacterBar::ResetStatusBar() {
    for (const Ref<UICharacterBarStatusNode>& node : statusIconNodes)
        node->HideNode();
}

void UICharacterBar::SetStatusBarColor(bool isEnableBlackMask) {
    for (const Ref<UICharacterBarStatusNode>& node : statusIconNodes)
        node->SetColor(isEnableBlackMask);
}

void UICharacterBar::SetCrossSkillPercentActive(bool isActive) {
    if (crossSkillPercentText)
        crossSkillPercentText->GetSceneObject()->SetActive(isActive);
}

void UICharacterBar::SetCrossSkillPercentText(const std::string& text) {
    if (!crossSkillPercentText)
        return;
    if (text.empty())
        LocalizationHelper::ClearLocalizedTextValues(crossSkillPercentText.Get());
    else
        LocalizationHelper::SetLocalizedText(crossSkillPercentText.Get(),
                                             LocalizationKeys::Gameplay::Skill::CROSS_SKILL_CHANCE, {text});
}

bool UICharacterBar::ValidateHPBars() const {
    if (hpBarFill && hpBarFillFade && hpBarFillPreHeal)
        return true;
    LOG.Error("UICharacterBar is missing one or more HP bars");
    return false;
}

bool UICharacterBar::ValidateShieldBars() const {
    if (shieldBarFill && shieldBarFillFade && shieldBarPreShield)
        return true;
    LOG.Error("UICharacterBar is missing one or more shield bars");
    return false;
}

// The HP and shield drains run in slots of their own, apart from the routine that starts them, so
// all three are stopped together.
void UICharacterBar::StopTakeDamageRoutines() {
    takeDamageRoutine.Stop();
    hpTakeDamageRoutine.Stop();
    shieldTakeDamageRoutine.Stop();
}

void UICharacterBar::StopAllRunningRoutines() {
    StopTakeDamageRoutines();
    healthIncrementRoutine.Stop();
    shieldIncrementRoutine.Stop();
}

// Drops the main and preview layers to the new values at once, then lets the fades catch up,
// shield first and HP after it. All arguments are fractions of maximum HP.
Routine UICharacterBar::TakeDamageRoutine(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter) {
    // Distances are measured from where the fades stand now, not from the values before the hit,
    // so a second hit during a drain also covers what the first had left.
    const float hpDistance = hpBarFillFade->CurrentPercentValue() - hpAfter;
    const float shieldDistance = shieldBarFillFade->CurrentPercentValue() - shieldAfter;
    const float total = hpDistance + shieldDistance;
    // Exact comparison works here, since equal amounts divided by the same maximum give equal
    // fractions.
    const bool isChanged = hpBefore != hpAfter || shieldBefore != shieldAfter;
    // With nothing to drain and nothing changed, it leaves before stopping the growth routines, so
    // a running heal goes on.
    if (total <= 0 && !isChanged)
        co_return;
    // A growth routine writes its main layer every frame and would pull it back towards the value
    // from before the hit.
    healthIncrementRoutine.Stop();
    shieldIncrementRoutine.Stop();
    bool isHpFadeRunning = hpDistance > 0;
    bool isShieldFadeRunning = shieldDistance > 0;
    // Lifts a fade that lags behind, so that the lost part is visible from the height the bar had
    // before the hit.
    if (hpBarFillFade->CurrentPercentValue() < hpBefore) {
        SetBar(hpBarFillFade, hpBefore);
        isHpFadeRunning = true;
    }
    if (shieldBarFillFade->CurrentPercentValue() < shieldBefore) {
        SetBar(shieldBarFillFade, shieldBefore);
        isShieldFadeRunning = true;
    }
    SetBar(hpBarFillPreHeal, hpAfter);
    SetBar(hpBarFill, hpAfter);
    SetBar(shieldBarPreShield, shieldAfter);
    SetBar(shieldBarFill, shieldAfter);
    // A hit that lands while a heal or a shield grows can leave no distance to drain: the main layers still show it,
    // only the fades are skipped.
    if (total <= 0)
        co_return;
    // Splits the one second by distance, giving both fades the same speed. If HP falls from 0.8 to
    // 0.5 and shield from 0.2 to 0, with the fades at the old values, the total is 0.5: the shield
    // drains for 0.4 s, then HP for 0.6 s.
    const float hpFadeDuration = hpDistance / total * TOTAL_FADE_DURATION;
    const float shieldFadeDuration = shieldDistance / total * TOTAL_FADE_DURATION;
    if (isShieldFadeRunning) {
        shieldTakeDamageRoutine.Restart(
            ReductionRoutine(shieldBarFillFade, shieldBarIndicatorPointer, shieldAfter, shieldFadeDuration));
        // Waiting here is what keeps the HP fade still until the shield's has finished.
        co_await shieldTakeDamageRoutine.Handle();
    }
    if (isHpFadeRunning) {
        hpTakeDamageRoutine.Restart(ReductionRoutine(hpBarFillFade, hpBarIndicatorPointer, hpAfter, hpFadeDuration));
        co_await hpTakeDamageRoutine.Handle();
    }
}

// Takes its references by value, because a coroutine outlives the call that started it and a
// reference to the caller's argument could dangle after the first wait.
Routine UICharacterBar::ReductionRoutine(Ref<UIGenericBar> fade, Ref<SceneObject> pointer, float target,
                                         float duration) {
    if (!pointer || !fade)
        co_return;
    const float start = fade->CurrentPercentValue();
    for (float elapsed = 0; elapsed < duration;) {
        // Checked again on each frame, as the bar may be destroyed or disposed of between frames;
        // Dispose clears the time controller.
        if (!fade || !timeController)
            co_return;
        // Linear from the starting value: from 0.8 to 0.5 over 0.6 s, the fade stands at 0.65
        // after 0.3 s.
        fade->UpdateBarValue(start + (target - start) * Clamp01(elapsed / duration));
        elapsed += CombatDeltaTime();
        co_await NextFrame();
    }
    if (!fade)
        co_return;
    // The last frame can stop short of the target; a broken shield must not leave a strip of fade behind.
    if (duration > 0)
        fade->UpdateBarValue(target);
    SetPointer(pointer, fade);
}

// Shows the target on the preview layer at once and lets the main layer grow up to it. Both fades
// are drawn towards their main layers meanwhile, which closes any gap left by a drain that was cut
// short.
Routine UICharacterBar::IncrementRoutine(Layers layers, float target, float duration) {
    SetBar(layers.preview, target);
    if (layers.pointer)
        layers.pointer->SetActive(true);
    if (!layers.main || !layers.otherMain || !layers.fade || !layers.otherFade)
        co_return;
    const float mainStart = layers.main->CurrentPercentValue();
    const float fadeStart = layers.fade->CurrentPercentValue();
    const float otherFadeStart = layers.otherFade->CurrentPercentValue();
    for (float elapsed = 0; elapsed < duration;) {
        if (!layers.main || !layers.otherMain || !layers.fade || !layers.otherFade || !timeController)
            co_return;
        const float t = Clamp01(elapsed / duration);
        // The main layer moves first because the fade aims at its new value. Healing from 0.4 to
        // 0.8 with the fade at 0.7, halfway through the main layer is at 0.6 and the fade at 0.65.
        layers.main->UpdateBarValue(Lerp(mainStart, target, t));
        layers.fade->UpdateBarValue(Lerp(fadeStart, layers.main->CurrentPercentValue(), t));
        layers.otherFade->UpdateBarValue(Lerp(otherFadeStart, layers.otherMain->CurrentPercentValue(), t));
        elapsed += CombatDeltaTime();
        co_await NextFrame();
    }
    if (!layers.main || !layers.otherMain || !layers.fade || !layers.otherFade)
        co_return;
    // The loop ends without drawing the full duration, so the exact end values are written here,
    // again with the main layer before its fade.
    layers.main->UpdateBarValue(target);
    layers.fade->UpdateBarValue(layers.main->CurrentPercentValue());
    layers.otherFade->UpdateBarValue(layers.otherMain->CurrentPercentValue());
    SetPointer(layers.pointer, layers.fade);
}

// Without a time controller it falls back to the unscaled frame time.
float UICharacterBar::CombatDeltaTime() const {
    return timeController ? timeController->GetCurrentCombatSpeedDeltaTime(Clock::DeltaTime()) : Clock::DeltaTime();
}

void UICharacterBar::SetPointer(const Ref<SceneObject>& pointer, const Ref<UIGenericBar>& fade) {
    if (!pointer || !fade)
        return;
    const float value = fade->CurrentPercentValue();
    // The pointer marks an edge inside the bar, so it is hidden when the fade is completely empty
    // or completely full.
    pointer->SetActive(value > 0 && value < 1);
}

// Missing bars are skipped silently. Without a colour the bar keeps the one it has, which is how
// later value updates preserve the colours given in Init.
void UICharacterBar::SetBar(const Ref<UIGenericBar>& bar, float value, std::optional<Color> color) {
    if (!bar)
        return;
    bar->UpdateBarValue(value);
    if (color)
        bar->SetBarColor(*color);
}

} // namespace pellinor
