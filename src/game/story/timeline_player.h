#pragma once

#include "game/backend/enums/action_class_enum.h"
#include "game/foundation/prelude.h"

#include "engine/animation/timeline_director.h"

namespace pellinor {

/// The one way the game plays an authored timeline: it plays, pauses, jumps and binds on the director beside it, lends
/// the main camera's brain to the timeline's camera tracks whenever playback starts, and reports play, pause and stop.
///
///     player->Initialize();
///     player->TimelineStopped.Add(this, &Cutscene::OnEnded);
///     player->Play(timeline, 2.0f);
///     player->BindTrackReferenceObjectByName("CharacterObject", model);
class TimelinePlayer : public Component {
public:
    static constexpr int rootPlayableIndex = 0;

    Event<> TimelinePlayed;
    /// By `Stop`, or at the end of a timeline that does not loop; not by `Dispose`.
    Event<> TimelineStopped;
    Event<> TimelinePaused;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();

    void Play();
    void Play(Shared<Timeline> timelineAsset);
    void Play(Shared<Timeline> timelineAsset, float speed);
    void VisualBenchmarkPlayTimeline();
    void Stop();
    void Pause();
    void ToggleTimelinePauseStatus();
    /// Only after playback has started: the director puts its speed back to 1 when it stops.
    void ChangeSpeed(float speed);
    void SetWrapMode(TimelineWrapMode mode);
    float GetCurrentTime() const;
    float GetDuration() const;
    /// Clamps to the timeline, and shows that moment at once, also while paused.
    void SkipToTime(float time);
    void BindTrackReferenceObjectByName(std::string_view trackName, SceneElement* referenceObject);
    void BindTrackReferenceObjectByIndex(int index, SceneElement* referenceObject);

    const Ref<TimelineDirector>& Director() const { return director; }

private:
    void OnDirectorPlayed();
    void OnDirectorStopped();
    void OnDirectorPaused();
    void AssignCameraBrainToTimeline();
    bool HasTimeline() const;

    Ref<TimelineDirector> director;
};

/// A timeline signal that carries a value of type `T`, told apart from other signals by its type.
template <class T>
struct ParameterEmitter {
    /// The signal's `type` text; plain text signals have none.
    static std::string_view SignalType();
    /// Empty when the signal is not of this kind.
    static std::optional<ParameterEmitter> TryFrom(const TimelineSignal& signal);

    const T& Parameter() const { return parameter; }

    T parameter{};
};

/// Sits beside a director and raises the value of every signal of its kind.
template <class T>
class CustomSignalReceiver : public Component, public ISignalReceiver {
public:
    Event<T> EventSignalReceived;

    void OnSignal(const TimelineSignal& signal) override {
        if (const std::optional<ParameterEmitter<T>> emitter = ParameterEmitter<T>::TryFrom(signal))
            EventSignalReceived(emitter->Parameter());
    }
};

using StringSignalEmitter = ParameterEmitter<std::string>;
using ActionClassSignalEmitter = ParameterEmitter<ActionClassEnum>;

class StringSignalReceiver : public CustomSignalReceiver<std::string> {};
class ActionClassSignalReceiver : public CustomSignalReceiver<ActionClassEnum> {};

template <>
inline std::string_view StringSignalEmitter::SignalType() {
    return "";
}
template <>
inline std::optional<StringSignalEmitter> StringSignalEmitter::TryFrom(const TimelineSignal& signal) {
    if (signal.type != SignalType())
        return std::nullopt;
    return StringSignalEmitter{signal.value};
}

template <>
inline std::string_view ActionClassSignalEmitter::SignalType() {
    return "action_class";
}
template <>
inline std::optional<ActionClassSignalEmitter> ActionClassSignalEmitter::TryFrom(const TimelineSignal& signal) {
    if (signal.type != SignalType())
        return std::nullopt;
    return ActionClassSignalEmitter{ActionClassEnum::FromString(signal.value)};
}

} // namespace pellinor
