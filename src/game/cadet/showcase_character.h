#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// Plays a showcase character's animator states by name.
class ShowcaseCharacterAnimationController {
public:
    Event<const std::string&> EventStateStarted;

    void Init(Ref<Animator> characterAnimator) { animator = std::move(characterAnimator); }
    void Dispose() { animator = nullptr; }
    /// Shows the menus' poses, or the calmer ones of a conversation.
    void SetDialogueMode(bool isDialogue) { isDialogueMode = isDialogue; }
    bool IsDialogueMode() const { return isDialogueMode; }
    void PlayAnimationByStateName(const std::string& stateName);
    bool IsAnimationPlaying(const std::string& stateName) const;

private:
    Ref<Animator> animator;
    bool isDialogueMode = false;
};

/// A character shown on its own in the menus, the squad screen and the dialogue scene: its full-body art with its
/// poses, a focus point that the dialogue scene places, and the mark of the one who speaks.
class ShowcaseCharacter : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetCharacterToDialogueMode();
    /// The focus point's local position, one unit up taken off, so that the focus sits on a reference point.
    Vector3 GetDialogueOffset() const;
    /// The speaker is lit; the others wait in shade.
    void IsCharacterTalking(bool isTalking);
    /// Kept for the callers that fade; the art has no visible opacity of its own.
    void Transparent(float value) { transparency = value; }
    float Transparency() const { return transparency; }
    bool IsTalking() const { return isTalking; }
    ShowcaseCharacterAnimationController& AnimationController() { return animationController; }

private:
    Ref<Image> model;
    Ref<Animator> animator;
    Ref<SceneObject> weapon;
    Ref<Transform> dialogueFocusPoint;
    ShowcaseCharacterAnimationController animationController;
    float transparency = 1;
    bool isTalking = false;
};

} // namespace pellinor
