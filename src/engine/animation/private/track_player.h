#pragma once

#include "engine/animation/timeline.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Drives what one track of a timeline is bound to.
class TrackPlayer {
public:
    static Shared<TrackPlayer> Create(const Shared<Timeline>& timeline, const TimelineTrack& track,
                                      Component* director);

    TrackPlayer(Shared<Timeline> timeline, const TimelineTrack& track, Component* director)
        : timeline(std::move(timeline)), track(track), director(director) {}
    virtual ~TrackPlayer() = default;

    virtual void Show(double time, bool includePoses) = 0;
    /// Lets go of what it has taken over.
    virtual void Release() {}
    virtual void Bind(SceneElement* target);
    const Ref<SceneElement>& Binding() const { return binding; }

protected:
    /// The bound object; else the one that the track names; else the director's own, when the track has no name either.
    SceneObject* Target();
    /// Logs when there is none.
    SceneObject* FindBelowDirector(std::string_view path) const;

    Shared<Timeline> timeline;
    const TimelineTrack& track;
    Ref<Component> director;
    Ref<SceneElement> binding;

private:
    Ref<SceneObject> defaultTarget;
    bool isDefaultResolved = false;
};

} // namespace engine
