#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/event.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipMixer;
class LayerPlayer;

/// Where a layer stands in one state. Every member is 0 while there is no such state.
struct AnimatorStateInfo {
    bool IsName(NameOrHash state) const { return shortNameHash != 0 && shortNameHash == state.hash; }

    int shortNameHash = 0;
    /// 1 is one full play; it keeps growing after that.
    float normalizedTime = 0;
    float length = 0;
};

/// Plays a controller's states on its object and that object's descendants. See docs/animation.md.
///
/// Deactivating the object resets the states and parameters, though not the speed or the layers' weights. An unknown
/// state or parameter is logged once and ignored. Without a controller every call is harmless.
class Animator : public AnimatedComponent {
public:
    static constexpr int NO_LAYER = -1;

    /// Every clip event, after the components beside the animator have had it.
    Event<AnimationEvent> EventClipEvent;

    Animator();
    ~Animator() override;
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    const Shared<AnimatorController>& Controller() const { return controller; }
    /// Puts the animated fields back to rest and starts afresh. The controller may be empty.
    void SetController(Shared<AnimatorController> newController);
    bool IsInitialized() const { return controller && IsActiveAndEnabled(); }
    /// 0 pauses.
    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }

    /// A trigger stays set until a transition takes it.
    void SetTrigger(NameOrHash trigger) { SetFloat(trigger, 1); }
    void ResetTrigger(NameOrHash trigger) { SetFloat(trigger, 0); }
    void ResetAllTriggers();
    void SetBool(NameOrHash parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    /// Also tells whether a trigger is waiting.
    bool GetBool(NameOrHash parameter) const { return GetFloat(parameter) != 0; }
    void SetFloat(NameOrHash parameter, float value);
    float GetFloat(NameOrHash parameter) const;
    bool HasParameter(NameOrHash parameter) const;
    std::vector<AnimatorParameter> Parameters() const;

    /// Makes the state current at once, also when it is so already. A time of 1 shows its end.
    void Play(NameOrHash state, float normalizedTime = 0);
    /// Blends over that many seconds, during which the source stays current.
    void CrossFade(NameOrHash state, float seconds);
    /// How often code has changed the state without a blend.
    int JumpCount() const { return jumpCount; }

    AnimatorStateInfo CurrentState(int layer = 0) const;
    /// The state that is fading in.
    AnimatorStateInfo NextState(int layer = 0) const;
    bool IsInState(NameOrHash state) const { return CurrentState().IsName(state); }
    bool IsInTransition(int layer = 0) const { return NextState(layer).shortNameHash != 0; }
    /// Empty before the first evaluation.
    Shared<AnimationClip> CurrentClip(int layer = 0) const;
    /// Whether layer 0 has played its state to the end and is not about to leave it. It is false from the call of
    /// `SetTrigger`, `Play` or `CrossFade` on, so a wait on it never releases on the state before.
    bool IsFinished() const;

    int LayerCount() const;
    /// `NO_LAYER` for an unknown name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// The player of a layer, null for an index out of range.
    const LayerPlayer* FindLayer(int layer) const;

    /// The behaviours of that class on every state, in order.
    template <class T>
    std::vector<Shared<T>> GetBehaviours() const {
        std::vector<Shared<T>> found;
        for (const Shared<StateBehaviour>& behaviour : AllBehaviours()) {
            if (Shared<T> match = behaviour.template As<T>()) {
                found.push_back(std::move(match));
            }
        }
        return found;
    }

    /// While a timeline drives the object, the states go on but show nothing.
    void SetOverridden(bool overridden);
    /// Looks the animated objects up again, after the hierarchy has changed.
    void Rebind();

protected:
    void OnDisabled() override;
    void Advance(float seconds) override;
    void Show(bool includePoses) override;

private:
    struct Machine;

    void Restart();
    void DeliverDue();
    void Deliver(const AnimationEvent& event);
    std::pair<LayerPlayer*, const AnimatorState*> FindState(NameOrHash state) const;
    float* FindParameter(NameOrHash parameter) const;
    std::vector<Shared<StateBehaviour>> AllBehaviours() const;
    void LogOnce(std::string message) const;

    Shared<AnimatorController> controller;
    float speed = 1;
    bool keepsState = false;
    bool restoresOnDisable = false;
    bool isOverridden = false;
    int jumpCount = 0;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<ClipMixer> mixer;
    mutable Set<std::string> loggedFaults;
};

} // namespace engine
