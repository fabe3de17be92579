/*
 * Turns a moment of a timeline into changes of the scene, with one player for each track, made by
 * `Create` from the track's kind. `Show` is given the time afresh on each call and reads what to
 * do from the spans, so players follow jumps as well as steady play. The object to drive is found
 * on demand, from the binding or else by path below the director. The animation and camera players
 * hold on to something between calls and hand it back in `Release`, which the base `Bind` also
 * runs.
 */
#include "engine/animation/private/track_player.h"

#include "engine/animation/animator.h"
#include "engine/animation/private/clip_mixer.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {
namespace {

/// How much of a span shows over the one before, from 0 to 1.
float FadeShare(const TimelineSpan& span, double time) {
    // A span that starts at 10 with a fade of 2 gives 0.5 at time 11 and stays at 1 from 12 on.
    // Without a fade it is a cut, and the test also avoids a division by zero.
    return span.fade > 0 ? Clamp01(float(time - span.start) / span.fade) : 1;
}

class ActivationPlayer : public TrackPlayer {
public:
    using TrackPlayer::TrackPlayer;

    // The end is exclusive: a span from 1 to 3 is active at 1 and inactive at 3. Spans may
    // overlap, since one that covers the time is enough. There is no `Release` here, so the object
    // stays as the last call left it.
    void Show(double time, bool) override {
        if (SceneObject* const object = Target()) {
            object->SetActive(std::ranges::any_of(
                track.spans, [&](const TimelineSpan& span) { return span.start <= time && time < span.end; }));
        }
    }
};

/// Shows the start of the first clip before it begins, and each clip's end or loop until the next begins.
class AnimationPlayer : public TrackPlayer {
public:
    using TrackPlayer::TrackPlayer;

    void Show(double time, bool includePoses) override {
        SceneObject* const object = Target();
        if (!object) {
            return;
        }
        // The animator is looked up and overridden by the first `Show` after a release; later
        // calls skip this.
        if (!std::exchange(hasTakenOver, true)) {
            animator = object->GetComponent<Animator>();
            if (animator) {
                animator->SetOverridden(true);
            }
        }
        const TimelineSpan* const begun = track.SpanAt(time);
        // `ReadTrack` gives a track at least one span, so there is a first one to fall back on.
        const TimelineSpan* const span = begun ? begun : &track.spans.front();
        const float share = FadeShare(*span, time);
        samples.clear();
        // The two weights add up to 1: a quarter of the way through a fade, the span before gets
        // 0.75 and this one 0.25. The first span has none before it to mix with.
        if (share < 1 && span != &track.spans.front()) {
            samples.push_back(Sample(*std::prev(span), time, 1 - share));
        }
        samples.push_back(Sample(*span, time, share));
        mixer.Apply(*object, samples, includePoses);
    }

    /// What matters to more than the eye stays where the timeline left it.
    void Release() override {
        // Without a `Show` since the last release there is nothing to hand back, so repeated calls
        // do nothing.
        if (!std::exchange(hasTakenOver, false)) {
            return;
        }
        if (SceneObject* const object = Target()) {
            mixer.Apply(*object, samples, false);
        }
        mixer.Invalidate();
        if (animator) {
            animator->SetOverridden(false);
        }
    }

    void Bind(SceneElement* target) override {
        mixer.Reset();
        samples.clear();
        TrackPlayer::Bind(target);
    }

private:
    static ClipSample Sample(const TimelineSpan& span, double time, float weight) {
        // Three seconds into a span of speed 2, the clip is asked for second 6. A time before the
        // start counts as 0.
        return {span.clip, span.clip->WrapTime(std::max(time - span.start, 0.0) * span.speed), weight};
    }

    ClipMixer mixer;
    std::vector<ClipSample> samples;
    Ref<Animator> animator;
    bool hasTakenOver = false;
};

class CameraPlayer : public TrackPlayer {
public:
    using TrackPlayer::TrackPlayer;

    void Show(double time, bool) override {
        const TimelineSpan* const shot = track.SpanAt(time);
        // Unlike a clip, a shot does not hold past its end: in a gap between shots the brain is
        // given back.
        if (!shot || time >= shot->end) {
            Release();
            return;
        }
        if (!brain) {
            brain = binding ? binding->GetComponent<CameraBrain>() : CameraBrain::OfMainCamera();
        }
        if (brain) {
            // `SpanAt` points into `track.spans`, so the difference of the pointers is the shot's
            // index. The first shot has no camera to fade from and passes null.
            const size_t index = size_t(shot - track.spans.data());
            brain->SetOverride(director,
                               {index > 0 ? CameraOf(index - 1) : nullptr, CameraOf(index), FadeShare(*shot, time)});
        }
    }

    void Release() override {
        if (brain) {
            std::exchange(brain, nullptr)->ClearOverride(director);
        }
    }

private:
    // Looks cameras up in the order of the shots and keeps the answers, nulls included, so a
    // missing one is logged once and not at every frame.
    VirtualCamera* CameraOf(size_t index) {
        while (cameras.size() <= index) {
            const SceneObject* const object = FindBelowDirector(track.spans[cameras.size()].camera);
            cameras.push_back(object ? object->GetComponent<VirtualCamera>() : nullptr);
        }
        return cameras[index];
    }

    Ref<CameraBrain> brain;
    std::vector<Ref<VirtualCamera>> cameras;
};

} // namespace

// The player shares ownership of the timeline because it keeps `track` as a reference into it.
Shared<TrackPlayer> TrackPlayer::Create(const Shared<Timeline>& timeline, const TimelineTrack& track,
                                        Component* director) {
    if (track.kind == TimelineTrackKind::Activation) {
        return MakeShared<ActivationPlayer>(timeline, track, director);
    }
    if (track.kind == TimelineTrackKind::Animation) {
        return MakeShared<AnimationPlayer>(timeline, track, director);
    }
    return MakeShared<CameraPlayer>(timeline, track, director);
}

void TrackPlayer::Bind(SceneElement* target) {
    // This must come before the new binding is stored, because releasing an animation track still
    // resolves the old target.
    Release();
    binding = target;
}

SceneObject* TrackPlayer::Target() {
    if (binding.IsLive()) {
        return binding->GetSceneObject();
    }
    // The search runs once even if it fails, which keeps its error from repeating. A track with a
    // name but no target is not searched for: it has nothing to drive until code binds it.
    if (!std::exchange(isDefaultResolved, true) && (!track.target.empty() || track.name.empty())) {
        defaultTarget = FindBelowDirector(track.target);
    }
    return defaultTarget.IsLive() ? defaultTarget.Get() : nullptr;
}

SceneObject* TrackPlayer::FindBelowDirector(std::string_view path) const {
    SceneObject* const object = FindAnimatedObject(*director->GetSceneObject(), path);
    if (!object) {
        Log::Error("{}: there is no \"{}\" under {}", track.origin, path, director->GetSceneObject()->Path());
    }
    return object;
}

} // namespace engine
