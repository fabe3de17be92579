#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/timeline.h"
#include "engine/core/event.h"

#include <string_view>
#include <vector>

namespace engine {

class TrackPlayer;

enum class TimelineState { Stopped, Playing, Paused };

/// What happens at the end: stay there and go on playing, start again, or stop.
enum class TimelineWrapMode { Hold, Loop, None };

/// Implemented by a component that takes the signals of the director beside it.
class ISignalReceiver {
public:
    virtual void OnSignal(const TimelineSignal& signal) = 0;

protected:
    ~ISignalReceiver() = default;
};

/// Plays a timeline. It advances while its own object is active, whatever becomes of the objects that it drives.
class TimelineDirector : public AnimatedComponent {
public:
    /// Also when it resumes.
    Event<> EventPlayed;
    Event<> EventPaused;
    /// By `Stop` or at the natural end. A listener may play again or destroy the director.
    Event<> EventStopped;
    /// Every signal, after the components beside the director have had it.
    Event<TimelineSignal> EventSignal;

    TimelineDirector();
    ~TimelineDirector() override;
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    const Shared<Timeline>& GetTimeline() const { return timeline; }
    /// Another timeline ends the one before without an event, and drops its bindings.
    void SetTimeline(Shared<Timeline> newTimeline);

    /// Starts, or resumes after a pause.
    void Play();
    void Play(Shared<Timeline> newTimeline);
    void Pause();
    /// Goes back to time 0 and speed 1.
    void Stop();
    TimelineState State() const { return state; }

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }
    void SetWrapMode(TimelineWrapMode mode) { wrapMode = mode; }
    float Time() const { return float(time); }
    float Duration() const { return timeline ? timeline->Duration() : 0; }
    /// Jumps and shows that moment at once. The signals before it are skipped.
    void Seek(float seconds);

    /// Gives a track an object or a component to drive, also during play; null unbinds. A camera track takes a
    /// `CameraBrain`, and uses the main camera's while it has none. The index is a position in the timeline's tracks.
    void Bind(int trackIndex, SceneElement* target);
    /// Binds every track of that name.
    void Bind(std::string_view trackName, SceneElement* target);
    Ref<SceneElement> GetBinding(int trackIndex) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Advance(float seconds) override;
    void Show(bool includePoses) override;

private:
    bool RunTo(double target);
    void Deliver(const TimelineSignal& signal);
    void ShowTracks(bool includePoses);
    void Rewind(double seconds);
    void ReleaseTracks();

    Shared<Timeline> timeline;
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    bool playsOnEnable = false;
    float speed = 1;

    /// The timeline that the players were made for.
    Shared<Timeline> loaded;
    std::vector<Shared<TrackPlayer>> players;
    TimelineState state = TimelineState::Stopped;
    double time = 0;
    size_t nextSignal = 0;
    /// Counts the jumps, so that a step notices one made by a signal's receiver.
    int jumpCount = 0;
};

} // namespace engine
