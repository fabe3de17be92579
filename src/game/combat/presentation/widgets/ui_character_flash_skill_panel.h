#pragma once

#include "game/data/enums/combat_character_enums.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Slider;
}

namespace pellinor {

class UISkillGaugeIcon;

struct BaseUIGameplayCharacterIconParams {
    std::string IconAtlasName;
    std::string IconSpriteName;
    std::string FlashSkillAtlasName;
    std::string FlashSKillSpriteName;
};

struct UIGameplayCharacterWithSkillIconParams : BaseUIGameplayCharacterIconParams {
    void SetUISkillGaugeIcon(Ref<UISkillGaugeIcon> gauge) { GaugeIndicator = std::move(gauge); }

    Ref<UISkillGaugeIcon> GaugeIndicator;
    /// False sets the gauge up as a still icon.
    bool IsShowEffect = true;
};

struct UICharacterFlashSkillParams : UIGameplayCharacterWithSkillIconParams {
    std::string CharacterID;
    std::string SkillID;
    ElementTypeEnum ElementType;
};

/// The flash skill gauge round a portrait: the missing energy as an overlay, a line while charging, and a frame, arrow
/// and glow once the skill can be used.
class UISkillGaugeIcon : public Component {
public:
    static constexpr float LINE_EFFECT_SCALE_MIN_VALUE = 0.2f;
    static constexpr float LINE_EFFECT_SCALE_MAX_VALUE = 1.1f;
    static constexpr float LINE_EFFECT_MID_POINT = 0.5f;

    void Describe(Fields& fields) override;
    void Init(const BaseUIGameplayCharacterIconParams& params);
    void LoadSprite(const BaseUIGameplayCharacterIconParams& params);
    void UnloadSprite();
    void UpdateEnergy(float currentEnergy, float cost);
    void SetEmpty();
    void SetCharacterDead();
    void SetUpAsPauseSkillIcon();
    void SetEnergySliderValue(float value);
    void SetActiveSkillIndicatorFrame(bool active) { skillIndicatorFrame->SetActive(active); }
    void SetActiveLineEffectGroup(bool active) { lineEffectGroup->SetActive(active); }
    void SetActiveBorderEffectGroup(bool active);
    void Dispose();

    float EnergySliderValue() const;
    bool IsReady() const { return skillIndicatorFrame->IsActiveSelf(); }
    float LineEffectWidth() const;
    const Ref<Image>& SkillIndicatorIcon() const { return skillIndicatorIcon; }
    /// Takes on the other gauge's look: its missing energy, its line and its ready frame, arrow and glow.
    void ShowAs(const UISkillGaugeIcon& other);

private:
    Ref<Image> skillIndicatorIcon;
    Ref<engine::Slider> energySlider;
    Ref<SceneObject> lineEffectGroup;
    Ref<SceneObject> arrowVFX;
    Ref<SceneObject> glowImage;
    Ref<SceneObject> skillIndicatorFrame;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// A portrait in battle: the picture, a grey look and mask once the character has fallen, and a cover while it may
/// not use its skill.
class BaseUIGameplayCharacterIcon : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Init(const BaseUIGameplayCharacterIconParams& params);
    virtual void Dispose();
    virtual void SetCharacterDead();
    virtual void SetInputStatus(bool isActive);
    virtual void UnloadSprite();

    Transform* FlashSkillParentTransform() const {
        return flashSkillParentTransform ? flashSkillParentTransform.Get() : GetTransform();
    }
    bool IsDeadShown() const { return deadMask->GetSceneObject()->IsActiveSelf(); }
    bool IsInputBlocked() const { return disableInputObject->IsActiveSelf(); }

protected:
    Ref<Image> normalCharacterPortrait;
    Ref<Image> deadMask;
    Ref<SceneObject> disableInputObject;
    Ref<Transform> flashSkillParentTransform;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

class UIGameplayCharacterWithSkillIcon : public BaseUIGameplayCharacterIcon {
public:
    using BaseUIGameplayCharacterIcon::Init;
    void Init(const UIGameplayCharacterWithSkillIconParams& params);
    void Dispose() override;
    void SetCharacterDead() override;
    void SetupPauseSkillIcon(bool isShowEffect);

    const Ref<UISkillGaugeIcon>& GaugeIndicator() const { return gaugeIndicator; }

protected:
    Ref<UISkillGaugeIcon> gaugeIndicator;
};

/// A squad member's portrait with its flash skill gauge; the skill input reads its ids to start aiming.
class UICharacterFlashSkill : public UIGameplayCharacterWithSkillIcon {
public:
    void Describe(Fields& fields) override;
    using UIGameplayCharacterWithSkillIcon::Init;
    void Init(const UICharacterFlashSkillParams& params);
    void SetEmpty();
    void UpdateEnergy(float currentEnergy, float cost);

    const std::string& CharacterID() const { return characterID; }
    const std::string& SkillID() const { return skillID; }

private:
    Ref<SceneObject> emptyGaugeIndicator;
    std::string characterID;
    std::string skillID;
};

/// The badge between a pair: friends or rivals.
class UIGameplayBond : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBond(bool isFriend);
    /// Shows the friends' mark, and not the rivals'.
    bool IsFriend() const { return friendEffect->IsActiveSelf() && !rivalEffect->IsActiveSelf(); }
    /// Shows the rivals' mark, and not the friends'.
    bool IsRival() const { return rivalEffect->IsActiveSelf() && !friendEffect->IsActiveSelf(); }

private:
    Ref<SceneObject> friendEffect;
    Ref<SceneObject> rivalEffect;
};

/// The row of squad portraits at the bottom of the combat screen, with the bond badges between pairs.
class UICharacterFlashSkillPanel : public Component {
public:
    Event<> EventFlashSkillBlockerClicked;

    void Describe(Fields& fields) override;
    /// An absent entry is an empty place; an entry without a character id is left alone.
    void Initialize(const std::vector<std::optional<UICharacterFlashSkillParams>>& flashSkillParameters,
                    const std::vector<std::optional<bool>>& bondInfoParameters, bool isLocked);
    void UpdateEnergy(const std::string& characterID, float energy, float cost);
    void SetCharacterDead(const std::string& characterID);
    void SetCharacterInputStatus(const std::string& characterId, bool isActive);
    /// Logs a miss.
    [[nodiscard]] Ref<UICharacterFlashSkill> TryGetFlashSkillUI(const std::string& characterID) const;
    void SetFlashSkillBlocker(bool isFlashSkillLocked);
    void Dispose();

    const std::vector<Ref<UICharacterFlashSkill>>& FlashSkills() const { return flashSkills; }
    /// The badge of each pair of places: the first between the first two, the second between the last two.
    const std::vector<Ref<UIGameplayBond>>& Bonds() const { return bonds; }

private:
    void Subscribe();
    void Unsubscribe();
    void OnBlockerClicked() { EventFlashSkillBlockerClicked(); }

    std::vector<Ref<UICharacterFlashSkill>> flashSkills;
    std::vector<Ref<UIGameplayBond>> bonds;
    Ref<GameButton> flashSkillBlocker;
    Map<std::string, Ref<UICharacterFlashSkill>> uiFlashSkillLookup;
};

} // namespace pellinor
