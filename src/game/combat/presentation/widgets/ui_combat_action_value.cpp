/*
 * Shows floating numbers and words over characters in battle: damage, healing, miss and immune.
 * The panel rents a text from a pool, fills and styles it, gives it an offset and registers it;
 * from then on the text follows its target through UpdateLogic while its own coroutine drifts,
 * scales and fades the content. When the time is up the coroutine raises an event, and the panel
 * unhooks the text and returns it to the pool. UpdateLogic places the text's own transform and the
 * coroutine moves the content, so neither overwrites the other.
 */
#include "game/combat/presentation/widgets/ui_combat_action_value.h"

#include "game/combat/presentation/widgets/ui_flash_skill_description.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/text/numeric_value_helper.h"

namespace pellinor {

REGISTER_ASSET(CombatActionValueTextObject);
REGISTER_COMPONENT(UICombatActionValueText);
REGISTER_COMPONENT(UICombatActionValueDisplayPanel);
REGISTER_COMPONENT(UIWorldPosCanvas);

void TextColorGradient::Describe(Fields& fields) {
    fields("Top", Top);
    fields("Bottom", Bottom);
}

void CombatActionValueTextData::Describe(Fields& fields) {
    fields("SmallTextSize", SmallTextSize);
    fields("MediumTextSize", MediumTextSize);
    fields("LargeTextSize", LargeTextSize);
    fields("NormalTextColor", NormalTextColor);
    fields("MissTextColor", MissTextColor);
    fields("ImmuneTextColor", ImmuneTextColor);
    fields("ResistTextColor", ResistTextColor);
    fields("NormalTextOutlineMaterial", NormalTextOutlineMaterial);
    fields("HealingTextOutlineMaterial", HealingTextOutlineMaterial);
    fields("SpiritColorGradient", SpiritColorGradient);
    fields("BloodColorGradient", BloodColorGradient);
    fields("SinColorGradient", SinColorGradient);
    fields("ShadowColorGradient", ShadowColorGradient);
    fields("FangColorGradient", FangColorGradient);
    fields("VoidColorGradient", VoidColorGradient);
    fields("HealColorGradient", HealColorGradient);
}

// Takes in the pool object's own fields before adding those of the text.
void UICombatActionValueText::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("content", content);
    fields("actionValueText", actionValueText);
    fields("normalCriticalEffect", normalCriticalEffect);
    fields("normalResistCriticalEffect", normalResistCriticalEffect);
    fields("normalWeakCriticalEffect", normalWeakCriticalEffect);
    fields("normalPlayerCriticalEffect", normalPlayerCriticalEffect);
    fields("dotCriticalEffect", dotCriticalEffect);
    fields("dotResistCriticalEffect", dotResistCriticalEffect);
    fields("dotWeakCriticalEffect", dotWeakCriticalEffect);
    fields("dotPlayerCriticalEffect", dotPlayerCriticalEffect);
    fields("skillCriticalEffect", skillCriticalEffect);
    fields("skillResistCriticalEffect", skillResistCriticalEffect);
    fields("skillWeakCriticalEffect", skillWeakCriticalEffect);
    fields("lerpCurve", lerpCurve);
    fields("alphaCurve", alphaCurve);
    fields("scaleCurve", scaleCurve);
    fields("minVerticalOffset", minVerticalOffset);
    fields("maxVerticalOffset", maxVerticalOffset);
    fields("horizontalOffset", horizontalOffset);
    fields("minOffsetDistance", minOffsetDistance);
    fields("minRandXDiff", minRandXDiff);
    fields("maxRandXDiff", maxRandXDiff);
    fields("minRandYDiff", minRandYDiff);
    fields("maxRandYDiff", maxRandYDiff);
}

// Must run before the methods that set a text: they reset and animate the content through the two
// components found here, and skip whichever is null.
void UICombatActionValueText::Init(Transform* target) {
    targetTransform = target;
    contentRect = content->GetComponent<RectTransform>();
    contentGroup = content->GetComponent<CanvasGroup>();
}

// A gradient wins over the plain colour: its top becomes the text colour and its bottom the
// gradient, and the color argument goes unused.
void UICombatActionValueText::Style(const std::string& text, float size, Color color, const TextOutlineStyle& outline,
                                    const TextColorGradient* gradient) {
    actionValueText->SetText(text);
    actionValueText->SetFontSize(size);
    outline.ApplyTo(*actionValueText);
    if (gradient) {
        actionValueText->SetColor(gradient->Top);
        actionValueText->SetGradient(gradient->Bottom);
    } else {
        // Leaves any gradient in place, so a reused text relies on the Clear made before Style to
        // have removed the last one.
        actionValueText->SetColor(color);
    }
}

// Miss and immune texts keep a scale of 1 for their whole life but still fade by the alpha curve,
// which is what the two flags of the routine select.
void UICombatActionValueText::SetMissText(float size, Color color, const TextOutlineStyle& outline) {
    Clear();
    Style(std::string(MISS_TEXT), size, color, outline, nullptr);
    movementRoutine.Restart(RandomMovementRoutine(true, false));
}

void UICombatActionValueText::SetImmuneText(float size, Color color, const TextOutlineStyle& outline) {
    Clear();
    Style(std::string(IMMUNE_TEXT), size, color, outline, nullptr);
    movementRoutine.Restart(RandomMovementRoutine(true, false));
}

// At most one effect is switched on, and none is switched off here; the callers run Clear first,
// so an effect from an earlier use cannot stay lit beside the new one.
void UICombatActionValueText::ShowCritical(const CriticalEffects& effects, bool isCrit, bool isResist, bool isWeak,
                                           bool isPlayer, bool hasPlayerVariant) {
    if (!isCrit)
        return;
    // A player character's own effect comes before weak and resist, but only for kinds of damage
    // that have one.
    if (isPlayer && hasPlayerVariant) {
        effects.player->SetActive(true);
        return;
    }
    // Weak is tested before resist, so a hit flagged as both shows the weak effect.
    const Ref<SceneObject>& effect = isWeak ? effects.weak : isResist ? effects.resist : effects.plain;
    effect->SetActive(true);
}

// The order matters: Clear stops the old movement and resets the look, Style and the critical
// effect build the new one, and the routine starts last, from a content position that is back at
// zero.
void UICombatActionValueText::SetCombatNormalDamageText(const std::string& value, float size, Color color,
                                                        const TextOutlineStyle& outline,
                                                        const TextColorGradient* gradient, bool isCrit, bool isResist,
                                                        bool isWeak, bool isPlayerCharacter) {
    Clear();
    Style(value, size, color, outline, gradient);
    ShowCritical(
        {normalCriticalEffect, normalResistCriticalEffect, normalWeakCriticalEffect, normalPlayerCriticalEffect},
        isCrit, isResist, isWeak, isPlayerCharacter, true);
    movementRoutine.Restart(RandomMovementRoutine(false, false));
}

void UICombatActionValueText::SetCombatDOTDamageText(const std::string& value, float size, Color color,
                                                     const TextOutlineStyle& outline, const TextColorGradient* gradient,
                                                     bool isCrit, bool isResist, bool isWeak, bool isPlayerCharacter) {
    Clear();
    Style(value, size, color, outline, gradient);
    ShowCritical({dotCriticalEffect, dotResistCriticalEffect, dotWeakCriticalEffect, dotPlayerCriticalEffect}, isCrit,
                 isResist, isWeak, isPlayerCharacter, true);
    movementRoutine.Restart(RandomMovementRoutine(false, false));
}

void UICombatActionValueText::SetCombatSkillDamageText(const std::string& value, float size, Color color,
                                                       const TextOutlineStyle& outline,
                                                       const TextColorGradient* gradient, bool isCrit, bool isResist,
                                                       bool isWeak, bool isPlayerCharacter) {
    Clear();
    Style(value, size, color, outline, gradient);
    // Skill damage has no player effect, so null is passed with the last flag false. That flag
    // keeps the null from being used, and a critical skill hit on a player character falls through
    // to weak, resist or plain.
    ShowCritical({skillCriticalEffect, skillResistCriticalEffect, skillWeakCriticalEffect, nullptr}, isCrit, isResist,
                 isWeak, isPlayerCharacter, false);
    movementRoutine.Restart(RandomMovementRoutine(false, false));
}

// The gradient is a reference, so healing always has one and the color passed along never shows.
void UICombatActionValueText::SetHealingText(const std::string& value, float size, Color color,
                                             const TextOutlineStyle& outline, const TextColorGradient& gradient) {
    Clear();
    Style(std::string(HEALING_ICON_TEXT) + value, size, color, outline, &gradient);
    movementRoutine.Restart(RandomMovementRoutine(false, false));
}

// Picks where the text stands relative to its target, as an offset in world space. The result is
// stored for UpdateLogic and returned, so that the caller can pass it back as previousOffset for
// the next text on the same target.
Vector3 UICombatActionValueText::SetOffsetPosition(Vector3 previousOffset, bool isDOT) {
    // Placement is presentation alone: it draws from the cosmetic stream, so the battle's own sequence never moves.
    RandomStream& random = Random::Cosmetic();
    float x = random.Range(-horizontalOffset, horizontalOffset);
    const float y = random.Range(minVerticalOffset, maxVerticalOffset);
    // Damage over time ignores the random numbers and always stands straight above the target at
    // the lowest height. Both draws have been made by then, so each call takes the same number
    // from the stream.
    if (isDOT) {
        offsetVector = {0, minVerticalOffset, 0};
        return offsetVector;
    }
    // A zero vector means there is no earlier text to avoid; the tiny threshold on the squared
    // length stands in for an exact comparison of floats.
    const bool hasPrevious = glm::dot(previousOffset, previousOffset) >= 1e-10f;
    // Pushes a text that lands too near the last one further to the side it is already on. With a
    // minimum of 0.5, a previous x of 0.2 and a drawn x of 0.3, the result is 0.8. Equal values go
    // left. The push may carry x beyond horizontalOffset.
    if (hasPrevious && std::abs(x - previousOffset.x) < minOffsetDistance)
        x += x > previousOffset.x ? minOffsetDistance : -minOffsetDistance;
    offsetVector = {x, y, 0};
    return offsetVector;
}

// Follows the target for one frame. Without an active object, a target or a camera, the text stays
// where it was last placed.
void UICombatActionValueText::UpdateLogic(float frameTime) {
    if (!GetSceneObject()->IsActiveInHierarchy() || !targetTransform)
        return;
    // Stored for the movement routine, which advances by this time. It is set before the camera
    // check, so a missing camera does not hold back the frame time.
    deltaTime = frameTime;
    const Ref<Camera> camera = CameraHelper::TryGetPriorityCamera();
    if (!camera)
        return;
    targetScreenPosition = Vector2(camera->WorldToScreenPoint(targetTransform->Position() + offsetVector));
    // Puts the text at its natural place before the box is measured. Each frame therefore works
    // out the lowering afresh, and it never adds up from one frame to the next.
    GetTransform()->SetPosition({targetScreenPosition, 0});
    if (keepOutAreas.empty())
        return;
    const Ref<RectTransform> own = RectTransform::Of(GetSceneObject());
    if (!own)
        return;
    // The text's box, raised by the most its content drifts up while it shows; pushed under one area, it may reach
    // into another below it, so the areas are gone through until none is reached.
    const Rect box = own->ScreenRect();
    // The routine draws its upward drift as a share of the screen height, so the same product
    // gives the highest drift: 0.05 on a screen 1080 high is 54.
    const float rise = maxRandYDiff * Service<Screen>().Size().y;
    float lowered = 0;
    // One area can push the text only once, since the text then lies below it and lowered never
    // shrinks. So there are at most as many pushes as areas, and one pass more than that is enough
    // to find nothing left to move.
    for (std::size_t pass = 0, moved = 1; moved && pass <= keepOutAreas.size(); ++pass) {
        moved = 0;
        for (const Ref<RectTransform>& keptOut : keepOutAreas) {
            if (!keptOut || !keptOut->GetSceneObject() || !keptOut->GetSceneObject()->IsActiveInHierarchy())
                continue;
            const Rect area = keptOut->ScreenRect();
            const float bottom = box.y - lowered;
            const float top = box.y + box.height + rise - lowered;
            const bool across = box.x < area.x + area.width && box.x + box.width > area.x;
            if (across && top > area.y && bottom < area.y + area.height) {
                // Brings the raised top level with the area's lower edge. A box from 500 to 540
                // with a rise of 60 has its top at 600; an area starting at 550 lowers it by 50.
                // Touching edges do not count as overlap, so the same area does not push again.
                lowered += top - area.y;
                moved = 1;
            }
        }
    }
    if (lowered > 0)
        GetTransform()->SetPosition({targetScreenPosition.x, targetScreenPosition.y - lowered, 0});
}

// Brings a text back to a neutral state, both before new content and on return to the pool. The
// null checks let it run before Init and with effects that are not set.
void UICombatActionValueText::Clear() {
    // Stopped first, so that the old routine cannot move, scale or fade the content again after
    // the reset below.
    movementRoutine.Stop();
    for (const Ref<SceneObject>& effect :
         {normalCriticalEffect, normalResistCriticalEffect, normalWeakCriticalEffect, normalPlayerCriticalEffect,
          dotCriticalEffect, dotResistCriticalEffect, dotWeakCriticalEffect, dotPlayerCriticalEffect,
          skillCriticalEffect, skillResistCriticalEffect, skillWeakCriticalEffect})
        if (effect)
            effect->SetActive(false);
    if (actionValueText) {
        actionValueText->SetColor(Color::WHITE);
        actionValueText->SetGradient(std::nullopt);
        actionValueText->SetText("");
    }
    if (contentGroup)
        contentGroup->SetAlpha(1);
    if (contentRect) {
        contentRect->SetAnchoredPosition({0, 0});
        contentRect->SetLocalScale({1, 1, 1});
    }
}

// Clear has to come first: it resets position, scale and alpha through the two components that are
// dropped here.
void UICombatActionValueText::Dispose() {
    Clear();
    contentRect = nullptr;
    contentGroup = nullptr;
    keepOutAreas.clear();
}

// Cleans the text while it is still in its rented state, and only then lets the pool object finish
// its own return.
void UICombatActionValueText::OnReturned() {
    Dispose();
    PoolObject::OnReturned();
}

std::string UICombatActionValueText::Text() const {
    return actionValueText ? std::string(actionValueText->GetText()) : std::string();
}

// Animates the content from its present position towards a random end point whose distance scales
// with the screen size. The two flags hold scale or alpha at 1 in place of their curves.
Routine UICombatActionValueText::RandomMovementRoutine(bool isDisableScaleLerp, bool isDisableAlphaLerp) {
    RandomStream& random = Random::Cosmetic();
    const Vector2 screen = Service<Screen>().Size();
    const Vector2 start = contentRect ? contentRect->AnchoredPosition() : Vector2{0, 0};
    const Vector2 drift = start + Vector2{random.Range(minRandXDiff, maxRandXDiff) * screen.x,
                                          random.Range(minRandYDiff, maxRandYDiff) * screen.y};
    // The time check stands at the top, so the curves are read from 0 up to just below 1. The
    // event comes last because the panel's handler returns the text to the pool; nothing in the
    // text is used after it.
    for (float elapsed = 0;;) {
        if (elapsed >= DISPLAY_TIME_SEC) {
            EventActionValueDisplayCompleted(this);
            co_return;
        }
        const float t = elapsed / DISPLAY_TIME_SEC;
        if (contentRect) {
            const Vector2 position = contentRect->AnchoredPosition();
            // Starts from the present position rather than the first one, so each frame covers a
            // share of what is left: with a factor of 0.1 and 50 to go it moves 5, then 4.5. The
            // clamp keeps it from passing the end point.
            contentRect->SetAnchoredPosition(Lerp(position, drift, Clamp01(LERP_SPEED * lerpCurve.Evaluate(t))));
            // The curve is added to 1, so it holds the change in size: 0 is normal and 0.3 gives
            // 1.3.
            const float scale = isDisableScaleLerp ? 1 : 1 + scaleCurve.Evaluate(t);
            contentRect->SetLocalScale({scale, scale, scale});
        }
        if (contentGroup)
            contentGroup->SetAlpha(isDisableAlphaLerp ? 1 : alphaCurve.Evaluate(t));
        // Uses the frame time last given to UpdateLogic, so the animation keeps to the time the
        // panel is driven with. The clock serves until a time above zero has arrived.
        const float step = deltaTime > 0 ? deltaTime : Clock::DeltaTime();
        elapsed += step;
        co_await NextFrame();
    }
}

void UICombatActionValueDisplayPanel::Describe(Fields& fields) {
    fields("combatDamageTextObject", combatDamageTextObject);
    fields("textContainer", textContainer);
}

void UICombatActionValueDisplayPanel::Init(Ref<UICombatActionValueText> textTemplate) {
    uiCombatActionValueTextTemplate = std::move(textTemplate);
    actionValueTexts.clear();
    previousValueTextPositionLookup.clear();
    // Has to precede the gradient lookups below, which return pointers into this data.
    actionValueTextData = combatDamageTextObject->Data();
    // Weak hits borrow the Sin gradient and hits on player characters the Blood one, whatever the
    // element of the attack. Copies are kept, and a missing gradient becomes an empty optional.
    const TextColorGradient* weak = GetElementTextColorGradient(ElementTypeEnum::Sin);
    const TextColorGradient* player = GetElementTextColorGradient(ElementTypeEnum::Blood);
    weakColorGradient = weak ? std::optional(*weak) : std::nullopt;
    playerColorGradient = player ? std::optional(*player) : std::nullopt;
}

// Hands out a text bound to its target and to the current keep-out areas. The callers still have
// to set the content and the offset, and then pass the text to Register.
Ref<UICombatActionValueText> UICombatActionValueDisplayPanel::Rent(Transform* target) {
    const Ref<UICombatActionValueText> text =
        uiCombatActionValueTextTemplate->Rent(Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, textContainer.Get());
    text->Init(target);
    text->SetKeepOutAreas(keepOutAreas);
    text->GetTransform()->SetLocalScale({1, 1, 1});
    return text;
}

// Expects the offset to be set already, since the update at the end places the text with it. From
// here on the panel's list drives the text until it completes or Clear removes it.
void UICombatActionValueDisplayPanel::Register(const Ref<UICombatActionValueText>& text) {
    text->EventActionValueDisplayCompleted.Add(this, &UICombatActionValueDisplayPanel::OnActionValueDisplayCompleted);
    actionValueTexts.push_back(text);
    // Placed at once, so that it never shows a frame at the corner of the screen.
    text->UpdateLogic(Clock::DeltaTime());
}

void UICombatActionValueDisplayPanel::ShowMissText(Transform* target) {
    const Ref<UICombatActionValueText> text = Rent(target);
    text->SetMissText(actionValueTextData.SmallTextSize, actionValueTextData.MissTextColor,
                      actionValueTextData.NormalTextOutlineMaterial);
    text->SetOffsetPosition({0, 0, 0}, false);
    Register(text);
}

void UICombatActionValueDisplayPanel::ShowImmuneText(Transform* target) {
    const Ref<UICombatActionValueText> text = Rent(target);
    text->SetImmuneText(actionValueTextData.SmallTextSize, actionValueTextData.ImmuneTextColor,
                        actionValueTextData.NormalTextOutlineMaterial);
    text->SetOffsetPosition({0, 0, 0}, false);
    Register(text);
}

// Player characters come before weak hits, and null means the plain colour is used. A resisted hit
// therefore shows the resist colour only when neither of the two gradients applies.
const TextColorGradient* UICombatActionValueDisplayPanel::DamageGradient(bool isWeak, bool isPlayerCharacter) const {
    if (isPlayerCharacter)
        return playerColorGradient ? &*playerColorGradient : nullptr;
    if (isWeak)
        return weakColorGradient ? &*weakColorGradient : nullptr;
    return nullptr;
}

Color UICombatActionValueDisplayPanel::DamageColor(bool isResist) const {
    return isResist ? actionValueTextData.ResistTextColor : actionValueTextData.NormalTextColor;
}

// The only kind of text that remembers its offset, so that quick hits on one target spread out
// sideways instead of covering each other.
void UICombatActionValueDisplayPanel::ShowNormalDamageText(float damageValue, Transform* target, bool isCrit,
                                                           bool isResist, bool isWeak, bool isPlayerCharacter) {
    const Ref<UICombatActionValueText> text = Rent(target);
    text->SetCombatNormalDamageText(
        NumericValueHelper::GetTruncatedNumberText(damageValue, 0), actionValueTextData.MediumTextSize,
        DamageColor(isResist), actionValueTextData.NormalTextOutlineMaterial, DamageGradient(isWeak, isPlayerCharacter),
        isCrit, isResist, isWeak, isPlayerCharacter);
    const Ref<Transform> key = target;
    // The first hit on a target finds no entry and gets the zero vector, which SetOffsetPosition
    // reads as nothing to avoid.
    const Vector3 previous = previousValueTextPositionLookup.GetOr(key, Vector3{0, 0, 0});
    previousValueTextPositionLookup[key] = text->SetOffsetPosition(previous, false);
    Register(text);
}

void UICombatActionValueDisplayPanel::ShowCombatDOTDamageText(float damageValue, Transform* target, bool isCrit,
                                                              bool isResist, bool isWeak, bool isPlayerCharacter) {
    const Ref<UICombatActionValueText> text = Rent(target);
    text->SetCombatDOTDamageText(
        NumericValueHelper::GetTruncatedNumberText(damageValue, 0), actionValueTextData.SmallTextSize,
        DamageColor(isResist), actionValueTextData.NormalTextOutlineMaterial, DamageGradient(isWeak, isPlayerCharacter),
        isCrit, isResist, isWeak, isPlayerCharacter);
    text->SetOffsetPosition({0, 0, 0}, true);
    Register(text);
}

// The element is accepted but not used: colours come from the resist, weak and player flags, as
// for the other kinds of damage.
void UICombatActionValueDisplayPanel::ShowCombatSkillDamageText(float damageValue, ElementTypeEnum, Transform* target,
                                                                bool isCrit, bool isResist, bool isWeak,
                                                                bool isPlayerCharacter) {
    const Ref<UICombatActionValueText> text = Rent(target);
    text->SetCombatSkillDamageText(
        NumericValueHelper::GetTruncatedNumberText(damageValue, 0), actionValueTextData.LargeTextSize,
        DamageColor(isResist), actionValueTextData.NormalTextOutlineMaterial, DamageGradient(isWeak, isPlayerCharacter),
        isCrit, isResist, isWeak, isPlayerCharacter);
    text->SetOffsetPosition({0, 0, 0}, false);
    Register(text);
}

void UICombatActionValueDisplayPanel::ShowHealingText(float healingValue, Transform* target, bool isFromSkill,
                                                      bool isHealOverTime) {
    const Ref<UICombatActionValueText> text = Rent(target);
    // Skill healing is large even when it is also healing over time; the small size is left for
    // healing over time from other sources.
    const float size = isFromSkill      ? actionValueTextData.LargeTextSize
                       : isHealOverTime ? actionValueTextData.SmallTextSize
                                        : actionValueTextData.MediumTextSize;
    text->SetHealingText(NumericValueHelper::GetTruncatedNumberText(healingValue, 0), size,
                         actionValueTextData.NormalTextColor, actionValueTextData.HealingTextOutlineMaterial,
                         actionValueTextData.HealColorGradient);
    text->SetOffsetPosition({0, 0, 0}, false);
    Register(text);
}

// Walks a copy of the list, so the loop stays valid if a text leaves actionValueTexts while it
// runs.
void UICombatActionValueDisplayPanel::UpdateLogic(float deltaTime) {
    for (const Ref<UICombatActionValueText>& text : std::vector(actionValueTexts))
        if (text)
            text->UpdateLogic(deltaTime);
}

void UICombatActionValueDisplayPanel::SetKeepOutArea(Ref<RectTransform> area) {
    keepOutAreas.clear();
    AddKeepOutArea(std::move(area));
}

// Null and repeated areas are ignored. Texts already on screen get the new list at once; later
// ones receive it in Rent.
void UICombatActionValueDisplayPanel::AddKeepOutArea(Ref<RectTransform> area) {
    if (!area || std::ranges::find(keepOutAreas, area) != keepOutAreas.end())
        return;
    keepOutAreas.push_back(std::move(area));
    for (const Ref<UICombatActionValueText>& text : actionValueTexts)
        if (text)
            text->SetKeepOutAreas(keepOutAreas);
}

void UICombatActionValueDisplayPanel::OnActionValueDisplayCompleted(UICombatActionValueText* text) {
    // Holds a reference of its own, so the text stays alive after its entry in the list is erased.
    const Ref<UICombatActionValueText> done = text;
    // The handler comes off before the text goes back. Register adds it anew at each rental, so
    // one left behind would make a reused text report its end twice.
    done->EventActionValueDisplayCompleted.Remove(this);
    std::erase(actionValueTexts, done);
    done->Return();
}

// Ends the texts early, without waiting for their completion event, so the handler is removed here
// as well. The remembered offsets are kept, and the next normal hit on a target still avoids its
// last place.
void UICombatActionValueDisplayPanel::Clear() {
    for (const Ref<UICombatActionValueText>& text : std::vector(actionValueTexts)) {
        if (!text)
            continue;
        text->EventActionValueDisplayCompleted.Remove(this);
        text->Return();
    }
    actionValueTexts.clear();
}

// Returns the live texts before the template is let go. The remembered offsets go too, and with
// them the references to the targets.
void UICombatActionValueDisplayPanel::Dispose() {
    Clear();
    uiCombatActionValueTextTemplate = nullptr;
    previousValueTextPositionLookup.clear();
    weakColorGradient.reset();
    playerColorGradient.reset();
}

// The pointer leads into the panel's own text data and is not to be freed by the caller. An
// element without a gradient is logged and gives null, which Init turns into an empty optional.
const TextColorGradient* UICombatActionValueDisplayPanel::GetElementTextColorGradient(ElementTypeEnum element) const {
    const CombatActionValueTextData& data = actionValueTextData;
    if (element == ElementTypeEnum::Spirit)
        return &data.SpiritColorGradient;
    if (element == ElementTypeEnum::Blood)
        return &data.BloodColorGradient;
    if (element == ElementTypeEnum::Sin)
        return &data.SinColorGradient;
    if (element == ElementTypeEnum::Shadow)
        return &data.ShadowColorGradient;
    if (element == ElementTypeEnum::Fang)
        return &data.FangColorGradient;
    if (element == ElementTypeEnum::Void)
        return &data.VoidColorGradient;
    Logger{"{0}| ", ClassName()}.Error("{0}: can't get color gradient for {1}", "GetElementTextColorGradient",
                                       element.ToString());
    return nullptr;
}

// Only the display panel is a required field here; code that uses the other two has to allow for
// their absence.
void UIWorldPosCanvas::Describe(Fields& fields) {
    fields("combatActionValueDisplayPanel", combatActionValueDisplayPanel);
    fields.Optional("totalDamageActionValuePanel", totalDamageActionValuePanel);
    fields.Optional("flashSkillDescription", flashSkillDescription);
}

} // namespace pellinor
