#pragma once

#include "engine/scene/asset.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/pages/base_ui_follow_object.h"
#include "game/ui/text_style_assets.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class TimeController;
class UIGenericBar;

/// The six colours of one side's bars: main, preview and fade layers of the HP and of the shield.
struct CharacterBarColorModel {
    virtual ~CharacterBarColorModel() = default;
    virtual void Describe(Fields& fields);

    Color HPColor = Color::WHITE;
    Color HPPreviewColor = Color::WHITE;
    Color HPFadeColor = Color::WHITE;
    Color ShieldColor = Color::WHITE;
    Color ShieldPreviewColor = Color::WHITE;
    Color ShieldFadeColor = Color::WHITE;
};

/// The boss bar's colours, with those of its hyper gauge.
struct BossCharacterBarColorModel : CharacterBarColorModel {
    void Describe(Fields& fields) override;

    Color HyperGaugeColor = Color::WHITE;
    Color MaxHyperGaugeColor = Color::WHITE;
};

struct CharacterBarColorData {
    void Describe(Fields& fields);
    const CharacterBarColorModel& PlayerColors() const { return playerColors; }
    const CharacterBarColorModel& OpposingColors() const { return opposingColors; }
    const BossCharacterBarColorModel& BossColors() const { return bossColors; }

    CharacterBarColorModel playerColors;
    CharacterBarColorModel opposingColors;
    BossCharacterBarColorModel bossColors;
};

/// The colours of the battle's health bars, by side.
class CharacterBarColors : public Asset {
public:
    void Describe(Fields& fields) override { fields("data", data); }
    const CharacterBarColorData& Data() const { return data; }

private:
    CharacterBarColorData data;
};

class BarrierIndicatorTextData {
public:
    void Describe(Fields& fields);

    const TextOutlineStyle& SpiritColorOutlineMaterial() const { return spiritColorOutlineMaterial; }
    const TextOutlineStyle& BloodColorOutlineMaterial() const { return bloodColorOutlineMaterial; }
    const TextOutlineStyle& SinColorOutlineMaterial() const { return sinColorOutlineMaterial; }
    const TextOutlineStyle& ShadowOutlineMaterial() const { return shadowOutlineMaterial; }
    const TextOutlineStyle& FangColorOutlineMaterial() const { return fangColorOutlineMaterial; }
    const TextOutlineStyle& VoidColorOutlineMaterial() const { return voidColorOutlineMaterial; }

private:
    TextOutlineStyle spiritColorOutlineMaterial;
    TextOutlineStyle bloodColorOutlineMaterial;
    TextOutlineStyle sinColorOutlineMaterial;
    TextOutlineStyle shadowOutlineMaterial;
    TextOutlineStyle fangColorOutlineMaterial;
    TextOutlineStyle voidColorOutlineMaterial;
};

/// The text outlines of each element, for texts that a barrier of that element colours.
class BarrierIndicatorTextObject : public Asset {
public:
    void Describe(Fields& fields) override { fields("data", data); }
    const BarrierIndicatorTextData& Data() const { return data; }

private:
    BarrierIndicatorTextData data;
};

/// One status icon to show on a bar.
struct StatusEffectComponent {
    std::string ID;
    Shared<engine::Sprite> Sprite;
    int Stack = 0;
};

/// One status icon of a bar's row, with its stack count.
class UICharacterBarStatusNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void SetNodeIconStack(Shared<engine::Sprite> sprite, int stack);
    void ShowNode() { SetActive(true); }
    void HideNode() { SetActive(false); }
    void SetColor(bool isEnableBlackMask);
    void SetActiveText(bool active);
    void Dispose();

private:
    Ref<Image> icon;
    Ref<Text> stackText;
    Color blackMaskColor = Color::FromHex(0x5A6078);
    Color defaultColor = Color::WHITE;
};

/// The glow round a bar while its character carries an elemental barrier.
class UICharacterBarBarrierEffect : public Component {
public:
    static constexpr std::string_view BARRIER_SHOW_TRIGGER = "Show";
    static constexpr std::string_view BARRIER_HIDE_TRIGGER = "Hide";
    /// The state that the glow rests in, unseen.
    static constexpr std::string_view BARRIER_REST_STATE = "FadeIn";

    void Describe(Fields& fields) override;
    void SetColorAndShow(Color color);
    void Hide();
    /// Back to rest at once, with no fade: for a bar that is set up again.
    void ResetInstantly();
    void SetColor(Color color);

private:
    Ref<Animator> animator;
    std::vector<Ref<Image>> shieldEffectLayers;
    Ref<Image> shieldEffectAura;
};

/// Keeps a bar or a marker over a point of its character.
class UIBarFollowObject : public BaseUIFollowObject {
public:
    void SetBarTargetTransform(Transform* transform) { SetTargetTransform(transform); }
};

/// A character's floating bar: layered HP and shield fills that drain and grow, its status icons, barrier glow, the
/// mask that darkens it while a skill is aimed, and the chance of a cross skill.
///
/// Fills are fractions of the maximum HP. Animations advance with the combat-speed frame time, so they keep the
/// player's speed while the battle is slowed for aiming.
class UICharacterBar : public Component {
public:
    static constexpr float TOTAL_FADE_DURATION = 1.0f;
    static constexpr float HP_INCREMENT_DURATION = 0.5f;
    static constexpr float SHIELD_INCREMENT_DURATION = 0.5f;
    static constexpr float SHIELD_DECREMENT_DURATION = 0.5f;
    static constexpr float EMPTY_BAR_VALUE = 0;

    void Describe(Fields& fields) override;
    void Init(float health, float maxHealth, const CharacterBarColorModel& colors, int maxStatusEffectOnBarCount,
              bool shouldShowWhenSpawned, Transform* targetPoint);
    void Dispose();
    void ShowBar();
    void HideBar();
    void SetBlackMaskActiveStatus(bool isActive);
    void UpdateCurrentHPInstantly(float currentHP);
    void UpdateCurrentShieldInstantly(float currentShield);
    void UpdateMaxHP(float newMaxHealth) { maxHealth = newMaxHealth; }
    void OnDamageTaken(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter);
    void OnHealingReceived(float newValue);
    void OnShieldReceived(float newValue);
    void OnShieldDepleted(float shieldAfter);
    void SetupAndShowBarrier(Color color);
    void HideBarrier();
    void UpdateStatusBar(const std::vector<StatusEffectComponent>& effectsToShow);
    void ResetStatusBar();
    void SetStatusBarColor(bool isEnableBlackMask);
    void SetCrossSkillPercentActive(bool isActive);
    /// An empty text clears the localized values too, so that no change of language brings the last chance back.
    void SetCrossSkillPercentText(const std::string& text);
    const Ref<Text>& CrossSkillPercentText() const { return crossSkillPercentText; }
    bool ValidateHPBars() const;
    bool ValidateShieldBars() const;
    bool ValidateAllBars() const { return ValidateHPBars() && ValidateShieldBars(); }
    void StopTakeDamageRoutines();
    void StopAllRunningRoutines();

    bool IsDisposed() const { return isDisposed; }
    float MaxHealth() const { return maxHealth; }
    bool IsShown() const { return GetSceneObject()->IsActiveSelf(); }
    bool IsBlackMaskShown() const { return blackMask && blackMask->IsActiveSelf(); }
    const Ref<UIGenericBar>& HPBarFill() const { return hpBarFill; }
    const Ref<UIGenericBar>& HPBarFillFade() const { return hpBarFillFade; }
    const Ref<UIGenericBar>& ShieldBarFillFade() const { return shieldBarFillFade; }
    const Ref<SceneObject>& HPBarIndicatorPointer() const { return hpBarIndicatorPointer; }
    const Ref<SceneObject>& ShieldBarIndicatorPointer() const { return shieldBarIndicatorPointer; }
    const std::vector<Ref<UICharacterBarStatusNode>>& StatusIconNodes() const { return statusIconNodes; }

private:
    struct Layers {
        Ref<UIGenericBar> main;
        Ref<UIGenericBar> otherMain;
        Ref<UIGenericBar> fade;
        Ref<UIGenericBar> otherFade;
        Ref<UIGenericBar> preview;
        Ref<SceneObject> pointer;
    };

    Routine TakeDamageRoutine(float hpBefore, float hpAfter, float shieldBefore, float shieldAfter);
    Routine ReductionRoutine(Ref<UIGenericBar> fade, Ref<SceneObject> pointer, float target, float duration);
    Routine IncrementRoutine(Layers layers, float target, float duration);
    float CombatDeltaTime() const;
    static void SetPointer(const Ref<SceneObject>& pointer, const Ref<UIGenericBar>& fade);
    static void SetBar(const Ref<UIGenericBar>& bar, float value, std::optional<Color> color = {});

    Ref<UIGenericBar> hpBarFill;
    Ref<UIGenericBar> hpBarFillFade;
    Ref<UIGenericBar> hpBarFillPreHeal;
    Ref<UIGenericBar> shieldBarFill;
    Ref<UIGenericBar> shieldBarFillFade;
    Ref<UIGenericBar> shieldBarPreShield;
    Ref<UICharacterBarBarrierEffect> barrierEffect;
    Ref<SceneObject> hpBarIndicatorPointer;
    Ref<SceneObject> shieldBarIndicatorPointer;
    Ref<SceneObject> blackMask;
    Ref<Text> crossSkillPercentText;
    Ref<UICharacterBarStatusNode> originalStatusIconNode;
    Ref<UIBarFollowObject> uiFollowObject;

    bool isDisposed = false;
    int maxStatusEffectOnBarCount = 0;
    float maxHealth = 0;
    Ref<TimeController> timeController;
    RoutineSlot healthIncrementRoutine;
    RoutineSlot shieldIncrementRoutine;
    RoutineSlot takeDamageRoutine;
    RoutineSlot hpTakeDamageRoutine;
    RoutineSlot shieldTakeDamageRoutine;
    std::vector<Ref<UICharacterBarStatusNode>> statusIconNodes;
};

} // namespace pellinor
