#pragma once

#include "engine/animation/animator.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Plays and questions the base layer of an animator, and pauses it while remembering the speed to return to.
class GIBaseAnimator : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("animator", animator); }

    Ref<Animator> GetAnimator() const { return animator; }
    void SetRuntimeAnimator(Shared<AnimatorController> runtimeAnimator);
    void PlayAnimationByState(NameOrHash state);
    void SetPause(bool value);
    void SetAnimatorSpeed(float newSpeed);

    bool HasActiveAnimationState() const { return GetCurrentStateShortNameHash() != 0; }
    int GetCurrentStateShortNameHash() const { return animator ? animator->CurrentState().shortNameHash : 0; }
    float GetCurrentStateNormalizedTime() const { return animator ? animator->CurrentState().normalizedTime : 0; }
    bool IsAnimationPlaying(NameOrHash state) const { return animator && animator->IsInState(state); }
    bool IsAnimationStateCompleted(NameOrHash state) const { return !IsAnimationPlaying(state); }
    bool IsInTransition() const { return animator && animator->IsInTransition(); }

    /// Of several clips with that name, the last.
    std::optional<std::vector<AnimationEvent>> GetAnimationEventsByClipName(std::string_view name) const;
    std::optional<std::vector<AnimationEvent>> GetEventsFromCurrentClip() const;
    /// In seconds; -1 without a clip.
    float GetCurrentClipLength() const;

protected:
    void OnCreated() override;
    virtual void LogError(std::string_view message) const;

    Ref<Animator> animator;

private:
    Shared<AnimationClip> TryGetCurrentClip(std::string_view caller) const;

    float speed = 0;
};

/// An animator wrapper that switches one named layer on as soon as the animator is ready.
class GIBaseLayerAnimator : public GIBaseAnimator {
public:
    virtual void Init() { isLayerSelected = false; }
    virtual void Dispose();
    virtual void SetupAnimatorLayer(std::string animatorLayerName);

    bool IsLayerSelected() const { return isLayerSelected; }

private:
    Routine SetupAnimatorLayerCoroutine(std::string animatorLayerName);
    void TryCheckLayerWeight(int selectedLayer) const;

    /// It has no host, since it must run while the object is inactive.
    RoutineSlot initializingLayers;
    bool isLayerSelected = false;
};

/// Tells an animator how much wider than square the screen is, so that its animations can scale with it.
class AnimationScaleByScreenRatio : public Component {
public:
    void Describe(Fields& fields) override { fields("animator", animator); }

private:
    void OnEnabled() override;

    Ref<Animator> animator;
};

} // namespace pellinor
