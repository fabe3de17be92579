/*
 * Moves a clip's time forward while eventCycle and nextEvent point at the first event not yet
 * passed, so that none is queued twice.
 */
#include "engine/animation/private/clip_playback.h"

namespace engine {

ClipPlayback::ClipPlayback(Shared<AnimationClip> played, double normalizedTime)
    : clip(std::move(played)), time(std::max(normalizedTime, 0.0) * clip->Length()) {
    const std::vector<AnimationEvent>& events = clip->Events();
    if (clip->IsLooping()) {
        eventCycle = int64_t(NormalizedTime());
    } else if (normalizedTime >= 1) {
        // A clip started at or past its end has no events left.
        nextEvent = events.size();
    }
    while (nextEvent < events.size() && double(eventCycle) * clip->Length() + events[nextEvent].time < time) {
        ++nextEvent;
    }
}

void ClipPlayback::AdvanceTo(double newTime, int layer, std::deque<DueEvent>* due) {
    time = newTime;
    const std::vector<AnimationEvent>& events = clip->Events();
    for (; !events.empty(); ++nextEvent) {
        if (nextEvent == events.size()) {
            if (!clip->IsLooping()) {
                return;
            }
            nextEvent = 0;
            ++eventCycle;
        }
        // In cycle 2 of a looping 3 second clip, an event at 0.5 is due at 6.5.
        if (double(eventCycle) * clip->Length() + events[nextEvent].time > time) {
            return;
        }
        // Without a queue the events still count as passed.
        if (due) {
            due->push_back({clip, &events[nextEvent], layer});
        }
    }
}

} // namespace engine
