#pragma once

#include "engine/animation/animation_clip.h"

#include <deque>

namespace engine {

/// An event that a clip has passed and that is yet to be delivered. The clip keeps the event alive.
struct DueEvent {
    Shared<AnimationClip> clip;
    const AnimationEvent* event;
    int layer;
};

/// One playing of a clip: how far it is, and which event comes next.
class ClipPlayback {
public:
    ClipPlayback() = default;
    /// Events before the starting point are skipped.
    ClipPlayback(Shared<AnimationClip> clip, double normalizedTime);

    /// Moves to a later time, in seconds of the clip, and queues the events on the way, one at that very time included.
    void AdvanceTo(double newTime, int layer, std::deque<DueEvent>* due);

    const Shared<AnimationClip>& Clip() const { return clip; }
    /// Keeps growing past the clip's end.
    double Time() const { return time; }
    double NormalizedTime() const { return time / clip->Length(); }

private:
    Shared<AnimationClip> clip;
    double time = 0;
    int64_t eventCycle = 0;
    size_t nextEvent = 0;
};

} // namespace engine
