#pragma once

#include "engine/core/curve.h"
#include "game/combat/presentation/widgets/ui_character_bar.h"
#include "game/foundation/scene/pool.h"

#include <algorithm>
#include <cmath>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace pellinor {

/// A text's two colours, top and bottom.
struct TextColorGradient {
    void Describe(Fields& fields);

    Color Top = Color::WHITE;
    Color Bottom = Color::WHITE;
};

/// The look of the numbers and words that pop up over fighters.
struct CombatActionValueTextData {
    void Describe(Fields& fields);

    float SmallTextSize = 32;
    float MediumTextSize = 44;
    float LargeTextSize = 60;
    Color NormalTextColor = Color::WHITE;
    Color MissTextColor = Color::WHITE;
    Color ImmuneTextColor = Color::WHITE;
    Color ResistTextColor = Color::WHITE;
    TextOutlineStyle NormalTextOutlineMaterial;
    TextOutlineStyle HealingTextOutlineMaterial;
    TextColorGradient SpiritColorGradient;
    TextColorGradient BloodColorGradient;
    TextColorGradient SinColorGradient;
    TextColorGradient ShadowColorGradient;
    TextColorGradient FangColorGradient;
    TextColorGradient VoidColorGradient;
    TextColorGradient HealColorGradient;
};

class CombatActionValueTextObject : public Asset {
public:
    void Describe(Fields& fields) override { fields("data", data); }
    const CombatActionValueTextData& Data() const { return data; }

private:
    CombatActionValueTextData data;
};

/// One number or word over a fighter: it pops, drifts and fades for a moment, then goes back to its pool.
class UICombatActionValueText : public PoolObject<UICombatActionValueText> {
public:
    static constexpr std::string_view MISS_TEXT = "MISS";
    static constexpr std::string_view IMMUNE_TEXT = "IMMUNE";
    static constexpr std::string_view HEALING_ICON_TEXT = "<sprite name=\"HealIcon\">";
    static constexpr float LERP_SPEED = 2;
    static constexpr float DISPLAY_TIME_SEC = 0.8f;

    Event<UICombatActionValueText*> EventActionValueDisplayCompleted;

    void Describe(Fields& fields) override;
    void Init(Transform* target);
    void SetMissText(float size, Color color, const TextOutlineStyle& outline);
    void SetImmuneText(float size, Color color, const TextOutlineStyle& outline);
    /// With `gradient`, the text takes it; otherwise the plain colour.
    void SetCombatNormalDamageText(const std::string& value, float size, Color color, const TextOutlineStyle& outline,
                                   const TextColorGradient* gradient, bool isCrit, bool isResist, bool isWeak,
                                   bool isPlayerCharacter);
    void SetCombatDOTDamageText(const std::string& value, float size, Color color, const TextOutlineStyle& outline,
                                const TextColorGradient* gradient, bool isCrit, bool isResist, bool isWeak,
                                bool isPlayerCharacter);
    void SetCombatSkillDamageText(const std::string& value, float size, Color color, const TextOutlineStyle& outline,
                                  const TextColorGradient* gradient, bool isCrit, bool isResist, bool isWeak,
                                  bool isPlayerCharacter);
    void SetHealingText(const std::string& value, float size, Color color, const TextOutlineStyle& outline,
                        const TextColorGradient& gradient);
    Vector3 SetOffsetPosition(Vector3 previousOffset, bool isDOT);
    /// A text that would rise into one of `areas` (the battle's timer, the boss's name and bar) from below stands under
    /// it instead; an area switched off keeps nothing out.
    void SetKeepOutAreas(std::vector<Ref<RectTransform>> areas) { keepOutAreas = std::move(areas); }
    void UpdateLogic(float frameTime);
    void Clear();
    void Dispose();

    Vector3 OffsetVector() const { return offsetVector; }
    Transform* TargetTransform() const { return targetTransform.Get(); }
    /// How far, in world units, the offset may stand to either side of the target.
    float HorizontalOffset() const { return horizontalOffset; }
    /// How far, in fractions of the screen width, the content may drift across from one side to the other.
    float HorizontalDriftRange() const { return maxRandXDiff - minRandXDiff; }
    /// How high, in world units, the offset may stand over the target, at least and at most.
    float MinVerticalOffset() const { return minVerticalOffset; }
    float MaxVerticalOffset() const { return maxVerticalOffset; }
    /// How far, in fractions of the screen height, the content may drift up or down at most.
    float VerticalDriftReach() const { return std::max(std::abs(minRandYDiff), std::abs(maxRandYDiff)); }
    std::string Text() const;

protected:
    void OnReturned() override;

private:
    struct CriticalEffects {
        Ref<SceneObject> plain, resist, weak, player;
    };

    void Style(const std::string& text, float size, Color color, const TextOutlineStyle& outline,
               const TextColorGradient* gradient);
    void ShowCritical(const CriticalEffects& effects, bool isCrit, bool isResist, bool isWeak, bool isPlayer,
                      bool hasPlayerVariant);
    Routine RandomMovementRoutine(bool isDisableScaleLerp, bool isDisableAlphaLerp);

    Ref<SceneObject> content;
    Ref<engine::Text> actionValueText;
    Ref<SceneObject> normalCriticalEffect, normalResistCriticalEffect, normalWeakCriticalEffect,
        normalPlayerCriticalEffect;
    Ref<SceneObject> dotCriticalEffect, dotResistCriticalEffect, dotWeakCriticalEffect, dotPlayerCriticalEffect;
    Ref<SceneObject> skillCriticalEffect, skillResistCriticalEffect, skillWeakCriticalEffect;
    Curve lerpCurve = Curve::Linear(0, 0.1f, 1, 0.02f);
    Curve alphaCurve = Curve::Linear(0, 1, 1, 0);
    Curve scaleCurve = Curve::Linear(0, 0.6f, 1, 0);
    float minVerticalOffset = 0.2f;
    float maxVerticalOffset = 0.6f;
    float horizontalOffset = 1;
    float minOffsetDistance = 0.5f;
    float minRandXDiff = -0.02f, maxRandXDiff = 0.02f, minRandYDiff = 0.03f, maxRandYDiff = 0.06f;

    Ref<RectTransform> contentRect;
    Ref<CanvasGroup> contentGroup;
    Vector3 offsetVector{0, 0, 0};
    Ref<Transform> targetTransform;
    Vector2 targetScreenPosition{0, 0};
    std::vector<Ref<RectTransform>> keepOutAreas;
    float deltaTime = 0;
    RoutineSlot movementRoutine;
};

/// Rents a text for each hit, heal, miss or immunity, styles and places it, and returns it when it has shown.
class UICombatActionValueDisplayPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(Ref<UICombatActionValueText> textTemplate);
    void ShowMissText(Transform* target);
    void ShowImmuneText(Transform* target);
    void ShowNormalDamageText(float damageValue, Transform* target, bool isCrit, bool isResist, bool isWeak,
                              bool isPlayerCharacter);
    void ShowCombatDOTDamageText(float damageValue, Transform* target, bool isCrit, bool isResist, bool isWeak,
                                 bool isPlayerCharacter);
    void ShowCombatSkillDamageText(float damageValue, ElementTypeEnum characterElement, Transform* target, bool isCrit,
                                   bool isResist, bool isWeak, bool isPlayerCharacter);
    void ShowHealingText(float healingValue, Transform* target, bool isFromSkill, bool isHealOverTime);
    void UpdateLogic(float deltaTime);
    /// The screen area that no text may cover: the battle's timer, drawn over the fight.
    void SetKeepOutArea(Ref<RectTransform> area);
    /// A further area that no text may cover while it shows, such as the boss's name and bar; one given already is
    /// not given twice.
    void AddKeepOutArea(Ref<RectTransform> area);
    const std::vector<Ref<RectTransform>>& KeepOutAreas() const { return keepOutAreas; }
    void OnActionValueDisplayCompleted(UICombatActionValueText* text);
    void Clear();
    void Dispose();
    void Subscribe() { hasSubscribed = true; }
    void Unsubscribe() { hasSubscribed = false; }
    [[nodiscard]] const TextColorGradient* GetElementTextColorGradient(ElementTypeEnum element) const;

    const std::vector<Ref<UICombatActionValueText>>& ActionValueTexts() const { return actionValueTexts; }

private:
    Ref<UICombatActionValueText> Rent(Transform* target);
    void Register(const Ref<UICombatActionValueText>& text);
    /// The player's own take the player gradient, weak hits the weak one; others a plain colour.
    const TextColorGradient* DamageGradient(bool isWeak, bool isPlayerCharacter) const;
    Color DamageColor(bool isResist) const;

    Shared<CombatActionValueTextObject> combatDamageTextObject;
    Ref<Transform> textContainer;
    Ref<UICombatActionValueText> uiCombatActionValueTextTemplate;
    std::vector<Ref<UICombatActionValueText>> actionValueTexts;
    CombatActionValueTextData actionValueTextData;
    std::optional<TextColorGradient> weakColorGradient;
    std::optional<TextColorGradient> playerColorGradient;
    Map<Ref<Transform>, Vector3> previousValueTextPositionLookup;
    std::vector<Ref<RectTransform>> keepOutAreas;
    bool hasSubscribed = false;
};

class UITotalDamageActionValuePanel;
class UIFlashSkillDescription;

/// The page over the world that carries the floating values, the total damage and the flash skill description.
class UIWorldPosCanvas : public BaseUIPage {
public:
    void Describe(Fields& fields) override;
    const Ref<UICombatActionValueDisplayPanel>& CombatActionValueDisplayPanel() const {
        return combatActionValueDisplayPanel;
    }
    const Ref<UITotalDamageActionValuePanel>& TotalDamageActionValuePanel() const {
        return totalDamageActionValuePanel;
    }
    const Ref<UIFlashSkillDescription>& FlashSkillDescription() const { return flashSkillDescription; }

private:
    Ref<UICombatActionValueDisplayPanel> combatActionValueDisplayPanel;
    Ref<UITotalDamageActionValuePanel> totalDamageActionValuePanel;
    Ref<UIFlashSkillDescription> flashSkillDescription;
};

} // namespace pellinor
