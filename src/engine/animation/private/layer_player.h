#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/private/clip_playback.h"

#include <deque>
#include <vector>

namespace engine {

/// What the layers of one animator share. Bools and triggers are held as 0 and 1.
struct AnimatorMemory {
    struct BehaviourCall {
        Shared<StateBehaviour> behaviour;
        bool isEntering;
    };

    std::vector<float> parameters;
    /// Raised by every write to the parameters, so that an answer read from them can tell that it still holds.
    std::uint64_t parameterWrites = 0;
    std::deque<DueEvent> dueEvents;
    std::deque<BehaviourCall> dueBehaviours;
};

/// Runs the state machine of one layer. It calls nobody: what falls due is queued in the memory.
///
/// Routines look at the current state once a frame, so a state is never entered and left by the same step.
class LayerPlayer {
public:
    struct Playing {
        const AnimatorState* state = nullptr;
        ClipPlayback playback;
    };

    LayerPlayer(const AnimatorLayer& layer, int index, AnimatorMemory& memory);

    void Step(float seconds);
    void Play(const AnimatorState& state, float normalizedTime);
    void CrossFade(const AnimatorState& state, float seconds);
    void Stop();
    void DropDueEvents();
    /// The transition without an exit time whose conditions hold, or null. The answer is kept until the parameters
    /// or the playing states change.
    const AnimatorTransition* FindImmediateTransition() const;
    /// The same, searched afresh.
    const AnimatorTransition* SearchImmediateTransition() const;

    const AnimatorLayer& Layer() const { return *layer; }
    const Playing& Current() const { return current; }
    const Playing& Next() const { return next; }
    /// How much of the next state shows, from 0 to 1.
    float FadeProgress() const { return next.state ? float(fadeElapsed / fadeDuration) : 0; }

    float weight;

private:
    void TakeImmediateTransition();
    void Take(const AnimatorTransition& transition);
    double RunCurrent(double seconds);
    double RunFade(double seconds);
    double RunUntilExit(Playing& playing, double seconds, const AnimatorTransition** exit);
    void Advance(Playing& playing, double time);
    void FinishFade();
    bool Passes(const AnimatorTransition& transition) const;
    float SpeedOf(const AnimatorState& state) const;
    void Notify(const Playing& playing, bool isEntering);

    const AnimatorLayer* layer;
    int index;
    AnimatorMemory* memory;
    Playing current, next;
    double fadeElapsed = 0, fadeDuration = 0;
    /// Whether the current state has yet to be current at the end of a step.
    bool isFresh = false;
    /// The last answer of `FindImmediateTransition` and what it was read from.
    struct KeptTransition {
        bool isKept = false;
        std::uint64_t parameterWrites = 0;
        const AnimatorState* current = nullptr;
        const AnimatorState* next = nullptr;
        const AnimatorTransition* found = nullptr;
    };
    mutable KeptTransition keptTransition;
};

} // namespace engine
