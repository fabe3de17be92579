/*
 * Passes playback requests on to a timeline director and turns the director's played, stopped and
 * paused events into the player's own. Initialize has to run first: it finds the director and
 * subscribes to it, and calls such as Stop, Pause and GetDuration use the director unchecked.
 * Starting playback comes back through OnDirectorPlayed, which fills unbound camera tracks before
 * listeners hear of the start. Bindings belong to the tracks of the current timeline, so a
 * timeline must be set before anything is bound.
 */
#include "game/story/timeline_player.h"

#include "game/foundation/logging.h"

#include "engine/camera/camera_brain.h"
#include "engine/render/camera.h"

namespace pellinor {
namespace {

constexpr Logger LOG("TimelinePlayer| ");
constexpr Logger WARNING_LOG("TimelinePlayer: ");

} // namespace

REGISTER_COMPONENT(TimelinePlayer);
REGISTER_COMPONENT(StringSignalReceiver);
REGISTER_COMPONENT(ActionClassSignalReceiver);

// The director may be left out of the described data; Initialize then takes the one on the same
// element.
void TimelinePlayer::Describe(Fields& fields) {
    fields.Optional("director", director);
}

void TimelinePlayer::Initialize() {
    if (!director)
        director = GetComponent<TimelineDirector>();
    director->EventPlayed.Add(this, &TimelinePlayer::OnDirectorPlayed);
    director->EventStopped.Add(this, &TimelinePlayer::OnDirectorStopped);
    director->EventPaused.Add(this, &TimelinePlayer::OnDirectorPaused);
}

void TimelinePlayer::Dispose() {
    if (!director)
        return;
    director->EventPlayed.Remove(this);
    director->EventStopped.Remove(this);
    director->EventPaused.Remove(this);
    // Comes after the removals: with the listeners still attached, this stop would be passed on as
    // TimelineStopped during teardown.
    director->Stop();
}

bool TimelinePlayer::HasTimeline() const {
    return director && director->GetTimeline();
}

void TimelinePlayer::Play() {
    if (!HasTimeline()) {
        LOG.On(LogChannel::All).Error("Play timeline while the timeline is null");
        return;
    }
    director->Play();
}

void TimelinePlayer::Play(Shared<Timeline> timelineAsset) {
    if (!timelineAsset)
        return;
    director->Play(std::move(timelineAsset));
}

void TimelinePlayer::Play(Shared<Timeline> timelineAsset, float speed) {
    // Returning here also leaves the speed of whatever is already playing untouched.
    if (!timelineAsset)
        return;
    Play(std::move(timelineAsset));
    ChangeSpeed(speed);
}

void TimelinePlayer::VisualBenchmarkPlayTimeline() {
    director->Play();
}

void TimelinePlayer::Stop() {
    director->Stop();
}

void TimelinePlayer::Pause() {
    director->Pause();
}

// A director that is neither paused nor playing is left alone, so this cannot start a stopped
// timeline.
void TimelinePlayer::ToggleTimelinePauseStatus() {
    if (director->State() == TimelineState::Paused)
        director->Play();
    else if (director->State() == TimelineState::Playing)
        director->Pause();
}

void TimelinePlayer::ChangeSpeed(float speed) {
    director->SetSpeed(speed);
}

void TimelinePlayer::SetWrapMode(TimelineWrapMode mode) {
    director->SetWrapMode(mode);
}

float TimelinePlayer::GetCurrentTime() const {
    return director->Time();
}

float TimelinePlayer::GetDuration() const {
    return director->Duration();
}

// With a duration of 10, a time of 12 becomes 10 and a time of -1 becomes 0.
void TimelinePlayer::SkipToTime(float time) {
    const float duration = GetDuration();
    if (time > duration) {
        WARNING_LOG.Warning("{0}: Target time {1} exceeds timeline duration {2}. Clamping to duration.", "SkipToTime",
                            time, duration);
        time = duration;
    }
    if (time < 0) {
        WARNING_LOG.Warning("{0}: Target time {1} is negative. Setting to 0.", "SkipToTime", time);
        time = 0;
    }
    director->Seek(time);
}

void TimelinePlayer::BindTrackReferenceObjectByName(std::string_view trackName, SceneElement* referenceObject) {
    if (!HasTimeline()) {
        LOG.Error("Timeline Asset is null");
        return;
    }
    const std::vector<TimelineTrack>& tracks = director->GetTimeline()->Tracks();
    // The loop does not end at the first match, so tracks that share the name all get the object.
    for (int index = 0; index < Count(tracks); ++index) {
        if (tracks[size_t(index)].name != trackName)
            continue;
        director->Bind(index, nullptr);
        director->Bind(index, referenceObject);
    }
}

void TimelinePlayer::BindTrackReferenceObjectByIndex(int index, SceneElement* referenceObject) {
    if (!HasTimeline()) {
        LOG.Error("Timeline Asset is null");
        return;
    }
    // With three tracks, 0 to 2 are accepted and 3 is refused.
    if (index < 0 || index >= Count(director->GetTimeline()->Tracks())) {
        LOG.Error("BindTrackReferenceObjectByIndex: The timeline has no track {}", index);
        return;
    }
    director->Bind(index, nullptr);
    director->Bind(index, referenceObject);
}

void TimelinePlayer::OnDirectorPlayed() {
    AssignCameraBrainToTimeline();
    TimelinePlayed();
}

void TimelinePlayer::OnDirectorStopped() {
    TimelineStopped();
}

void TimelinePlayer::OnDirectorPaused() {
    TimelinePaused();
}

void TimelinePlayer::AssignCameraBrainToTimeline() {
    const Ref<Camera> mainCamera = Camera::Main();
    // A missing camera or brain does not hold up playback; the camera tracks stay as they are and
    // TimelinePlayed is still raised.
    if (!mainCamera)
        return;
    const Ref<CameraBrain> brain = mainCamera->GetComponent<CameraBrain>();
    if (!brain) {
        LOG.Error("The main camera has no virtual camera brain");
        return;
    }
    if (!HasTimeline()) {
        LOG.Error("Timeline Asset is null");
        return;
    }
    const std::vector<TimelineTrack>& tracks = director->GetTimeline()->Tracks();
    for (int index = 0; index < Count(tracks); ++index) {
        // A camera track that already has a binding keeps it, so a camera chosen by the caller is
        // not replaced.
        if (tracks[size_t(index)].kind == TimelineTrackKind::Camera && !director->GetBinding(index))
            director->Bind(index, brain.Get());
    }
}

} // namespace pellinor
