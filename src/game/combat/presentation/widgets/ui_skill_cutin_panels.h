#pragma once

#include "engine/animation/name_hash.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/ui/ui_kit.h"

namespace engine {
class RectTransform;
}

namespace pellinor {

class UISkillCutinCharacterPanel;

/// The partner's portrait and cross-skill name on a cut-in that shows two casters.
struct UICrossSkillCutinCharacterPanelModel {
    std::string CutinAtlasName;
    std::string CutinSpriteName;
    ElementTypeEnum ElementType;
    std::string LocalizedSkillNameString;
};

/// What one caster's cut-in shows: the skill's name on the caster's side and, with a cross skill, the partner. The
/// caster's own portrait and element colour go on the shared panel, which every character instantiates.
struct UISkillCutinCharacterPanelModel {
    std::string LocalizedSkillNameString;
    bool IsLeftPanel = true;
    std::optional<UICrossSkillCutinCharacterPanelModel> CrossSkillCutinModel;
    std::string CasterCutinAtlasName;
    std::string CasterCutinSpriteName;
    ElementTypeEnum CasterElementType;
    /// The kind of skill, above its name.
    std::string LocalizedSkillTypeString;
};

/// A caster's panel together with what it is to show.
struct UISkillCutinPanelModel {
    Ref<UISkillCutinCharacterPanel> CharacterPanel;
    UISkillCutinCharacterPanelModel CharacterPanelModel;
};

/// A cut-in panel that slides in on "Show" and out on "Hide"; the state "Show" holds until "Hide" is set, and the
/// state "Hide" ends by itself.
class BaseUICutinPanel : public Component {
public:
    static constexpr std::string_view SHOW_STATE_NAME = "Show";
    static constexpr std::string_view HIDE_STATE_NAME = "Hide";
    static constexpr std::string_view SHOW_TRIGGER = "Show";
    static constexpr std::string_view HIDE_TRIGGER = "Hide";

    void Describe(Fields& fields) override;
    virtual void Init() = 0;
    virtual void Dispose() = 0;

    void SetAnimatorSpeed(float speed);
    void TriggerShowAnimation();
    void TriggerHideAnimation();
    void ResetAnimationTriggers();
    bool IsAnimationPlaying(NameOrHash state) const;
    /// Waits for "Show" to start and end; with the flag, then for "Hide" to start and end too.
    Routine WaitCutinFinishRoutine(bool isWaitHideAnim);

protected:
    Ref<engine::Animator> Animator;
};

/// The partner's half of a cross-skill cut-in.
class UICrossSkillCutinCharacterPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Without a model the partner's half is hidden.
    void Populate(const std::optional<UICrossSkillCutinCharacterPanelModel>& model);
    void SetElementColor(ElementTypeEnum element);
    void Depopulate();

private:
    Ref<Image> characterImage;
    Ref<Image> backgroundImage;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// One character's cut-in: its portrait in its element's colours, the skill's name on its side of the screen, and
/// the partner of a cross skill.
class UISkillCutinCharacterPanel : public BaseUICutinPanel {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    /// Into the container, or detached without one; the pose is reset either way.
    void SetParent(Transform* container);
    void Populate(const UISkillCutinCharacterPanelModel& model);
    void Depopulate();
    void Show() { TriggerShowAnimation(); }
    void Hide() { TriggerHideAnimation(); }
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }

    std::string SkillNameText(bool isLeft) const;
    std::string CrossSkillNameText(bool isLeft) const;
    std::string SkillTypeText() const { return skillTypeText ? skillTypeText->GetText() : ""; }

private:
    static void SetText(Text* text, const std::string& value);
    static void SetCrossSkillText(SceneObject* container, Text* text, const std::string& value);

    Ref<RectTransform> contentContainer;
    Ref<UICrossSkillCutinCharacterPanel> crossSkillCutin;
    Ref<Text> skillNameTextLeft;
    Ref<SceneObject> crossSkillNameContainerLeft;
    Ref<Text> crossSkillNameTextLeft;
    Vector3 contentScaleLeft{1, 1, 1};
    Ref<Text> skillNameTextRight;
    Ref<SceneObject> crossSkillNameContainerRight;
    Ref<Text> crossSkillNameTextRight;
    Vector3 contentScaleRight{-1, 1, 1};
    Ref<Image> casterImage;
    Ref<Image> casterBackground;
    Ref<Text> skillTypeText;
    Ref<RectTransform> rectTransform;
    Owned<UISimpleAtlasSpriteLoader> casterSpriteLoader;
};

/// The place on the overlay where one caster's panel is shown at a time.
class UISkillCutinPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetAnimatorSpeed(float speed) { animatorSpeed = speed; }
    void Populate(const UISkillCutinPanelModel& model);
    void Depopulate();
    void Show();
    /// The callback runs once the panel has slid out, and at once when no panel is placed.
    void Hide(Callback<> callback);

    const Ref<UISkillCutinCharacterPanel>& CurrentPanel() const { return uiCharacterPanel; }
    bool IsHiding() const { return hideRoutine.IsRunning(); }

private:
    Routine HideRoutine(Callback<> callback);

    Ref<Transform> leftCharacterCutinContainer;
    Ref<Transform> rightCharacterCutinContainer;
    Ref<UISkillCutinCharacterPanel> uiCharacterPanel;
    float animatorSpeed = 1;
    bool isInitialized = false;
    RoutineSlot hideRoutine;
};

/// The full-screen sweep played before and after a cut-scene.
class CutsceneTransitionController : public Component {
public:
    static constexpr std::string_view TRANSITION_STATE_NAME = "Transition_Default";
    static constexpr std::string_view ANIM_SHOW_TRIGGER = "Show";

    void Describe(Fields& fields) override;
    void PlayTransition(float animatorSpeed);
    /// Waits for "Transition_Default" to begin, then for it to end, so it also covers one only just triggered.
    Routine WaitTransitionFinishRoutine();
    bool IsAnimationPlaying(NameOrHash state) const;

private:
    Ref<SceneObject> defaultTransitionTemplate;
    Ref<Transform> transitionContainer;
    Ref<engine::Animator> defaultTransition;
};

/// A flash of the cross-skill emblem.
class UICrossSkillTransition : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER_HASH = "Show";

    void Describe(Fields& fields) override;
    void Init() {}
    void Dispose() {}
    void ShowCrossSkillTransition(float animatorSpeed);

private:
    Ref<engine::Animator> animator;
};

} // namespace pellinor
