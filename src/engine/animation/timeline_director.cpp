/*
 * Moves a timeline's time forward, delivers the signals it passes and has one player for each
 * track show the result. `Advance` cuts a step into laps and `RunTo` cuts each lap at its signals,
 * so receivers run in the middle of a step and may pause, seek or swap the timeline. Every jump
 * goes through `Rewind`, which raises `jumpCount`; the loops compare that count to notice that
 * their step is out of date.
 */
#include "engine/animation/timeline_director.h"

#include "engine/animation/private/track_player.h"
#include "engine/core/log.h"
#include "engine/core/service.h"

#include <algorithm>

namespace engine {
namespace {

bool ArePosesShown() {
    return Service<AnimationSystem>().ArePosesShown();
}

} // namespace

TimelineDirector::TimelineDirector() = default;
TimelineDirector::~TimelineDirector() = default;

void TimelineDirector::Describe(Fields& fields) {
    fields.Optional("timeline", timeline);
    fields("wrap", wrapMode);
    fields("playOnEnable", playsOnEnable);
}

void TimelineDirector::OnFieldsChanged() {
    // A change of another field must not rebuild the players, as that would lose their bindings.
    if (loaded == timeline) {
        return;
    }
    // The players have to let go of what they hold before they are dropped.
    ReleaseTracks();
    players.clear();
    loaded = timeline;
    state = TimelineState::Stopped;
    Rewind(0);
    if (timeline) {
        for (const TimelineTrack& track : timeline->Tracks()) {
            players.push_back(TrackPlayer::Create(timeline, track, this));
        }
    }
}

void TimelineDirector::SetTimeline(Shared<Timeline> newTimeline) {
    timeline = std::move(newTimeline);
    OnFieldsChanged();
}

void TimelineDirector::Play() {
    if (timeline && state != TimelineState::Playing) {
        state = TimelineState::Playing;
        EventPlayed();
    }
}

void TimelineDirector::Play(Shared<Timeline> newTimeline) {
    SetTimeline(std::move(newTimeline));
    Play();
}

void TimelineDirector::Pause() {
    if (state == TimelineState::Playing) {
        state = TimelineState::Paused;
        EventPaused();
    }
}

void TimelineDirector::Stop() {
    const bool wasStopped = std::exchange(state, TimelineState::Stopped) == TimelineState::Stopped;
    ReleaseTracks();
    Rewind(0);
    speed = 1;
    if (!wasStopped) {
        // Raised last, so that a listener that plays again starts from time 0 and speed 1 and
        // nothing is reset after it.
        EventStopped();
    }
}

void TimelineDirector::Seek(float seconds) {
    Rewind(Clamp(seconds, 0, Duration()));
    ShowTracks(ArePosesShown());
}

void TimelineDirector::Bind(int trackIndex, SceneElement* target) {
    players.at(trackIndex)->Bind(target);
}

void TimelineDirector::Bind(std::string_view trackName, SceneElement* target) {
    for (size_t i = 0; i < players.size(); ++i) {
        // Players are made in the order of the tracks, so one index serves both.
        if (timeline->Tracks()[i].name == trackName) {
            players[i]->Bind(target);
        }
    }
}

Ref<SceneElement> TimelineDirector::GetBinding(int trackIndex) const {
    return players.at(trackIndex)->Binding();
}

void TimelineDirector::OnEnabled() {
    AnimatedComponent::OnEnabled();
    if (playsOnEnable) {
        Rewind(0);
        Play();
    }
}

void TimelineDirector::OnDisabled() {
    // State and time are kept, so a director that was playing carries on from there when enabled
    // again, unless it plays on enable and rewinds.
    ReleaseTracks();
}

void TimelineDirector::Advance(float seconds) {
    const double duration = Duration();
    // A negative speed counts as 0: time does not run backwards.
    const double step = double(seconds) * std::max(speed, 0.0f);
    if (state != TimelineState::Playing || step <= 0) {
        Show(ArePosesShown());
        return;
    }
    double target = time + step;
    // With a duration of 4, a step of 6 from time 3 aims at 9. It runs to 4, starts over with 5
    // left, runs to 4 again, and the last call runs to 1, so signals of each lap are delivered. A
    // duration of 0 would never use up the target, hence the test.
    for (; wrapMode == TimelineWrapMode::Loop && duration > 0 && target >= duration; target -= duration) {
        if (!RunTo(duration)) {
            return;
        }
        Rewind(0);
    }
    // With `Hold`, time stays at the duration and the state stays `Playing`. `RunTo` is asked
    // first, so that a pause or seek made by a receiver is not undone by `Stop`.
    if (RunTo(std::min(target, duration)) && target >= duration && wrapMode == TimelineWrapMode::None) {
        Stop();
    }
}

/// Answers false when a receiver, or a hook of something activated, has paused, stopped or moved the timeline.
bool TimelineDirector::RunTo(double target) {
    // Keeps the signals alive if a receiver gives the director another timeline while one of them
    // is being delivered.
    const Shared<Timeline> playing = timeline;
    const auto goesOn = [this, jumpsBefore = jumpCount] {
        // The state alone would miss a seek, or a stop followed by a play, since it is `Playing`
        // again afterwards.
        return state == TimelineState::Playing && jumpCount == jumpsBefore && !IsSilenced();
    };
    while (goesOn() && nextSignal < playing->Signals().size() && playing->Signals()[nextSignal].time <= target) {
        // The index moves on before the delivery, so a signal whose receiver pauses is not sent
        // again on resuming, and a rewind by the receiver is not overwritten.
        const TimelineSignal& signal = playing->Signals()[nextSignal++];
        time = signal.time;
        // Receivers see the scene as it is at the signal's own time, not at the end of the step.
        ShowTracks(ArePosesShown());
        RunGuarded("Timeline signal", [&] { Deliver(signal); });
    }
    if (goesOn()) {
        time = target;
        ShowTracks(ArePosesShown());
    }
    return goesOn();
}

void TimelineDirector::Deliver(const TimelineSignal& signal) {
    for (const Ref<ISignalReceiver>& receiver : GetComponents<ISignalReceiver>()) {
        // An earlier receiver may have destroyed this one.
        if (receiver.IsLive()) {
            receiver->OnSignal(signal);
        }
    }
    EventSignal(signal);
}

void TimelineDirector::Rewind(double seconds) {
    time = seconds;
    ++jumpCount;
    // Counting works as an index because the signals are sorted. A signal exactly at the new time
    // is still to come: with signals at 1, 2 and 3, a jump to 2 makes the one at 2 next.
    nextSignal = !timeline ? 0 : std::ranges::count_if(timeline->Signals(), [&](const TimelineSignal& signal) {
        return signal.time < seconds;
    });
}

void TimelineDirector::Show(bool includePoses) {
    if (state != TimelineState::Stopped) {
        ShowTracks(includePoses);
    }
}

void TimelineDirector::ShowTracks(bool includePoses) {
    const int jumpsBefore = jumpCount;
    for (size_t i = 0; i < players.size() && jumpCount == jumpsBefore; ++i) {
        // Showing a track can run hooks that replace the players; the copy keeps this one alive
        // until its call returns.
        const Shared<TrackPlayer> player = players[i];
        player->Show(time, includePoses);
    }
}

void TimelineDirector::ReleaseTracks() {
    // Iterates over a copy, so that a release that leads to a change of `players` does not upset
    // the loop.
    for (const Shared<TrackPlayer>& player : std::vector(players)) {
        player->Release();
    }
}

REGISTER_COMPONENT(TimelineDirector);

} // namespace engine
