/*
 * Runs volume fades, distance roll-off and the clock of each voice. `Advance` moves a voice on by
 * one step and calls `Stop` when a clip that does not loop runs out; `Stop` then posts the end
 * event to the main loop. Fades advance separately, through `AdvanceFade`, which hands the
 * finished callback to its caller instead of running it.
 */
#include "engine/audio/voice.h"

#include "engine/scene/later.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AudioLevel::SetVolume(float value) {
    volume = Clamp01(value);
    fade.reset();
}

void AudioLevel::FadeTo(float target, float seconds, Callback<> onFaded) {
    if (seconds > 0) {
        fade = Fade{volume, Clamp01(target), seconds, 0, std::move(onFaded)};
        return;
    }
    SetVolume(target);
    CallLater(onFaded);
}

Callback<> AudioLevel::AdvanceFade(float seconds) {
    if (!fade)
        return {};
    fade->elapsed += seconds;
    volume = Lerp(fade->from, fade->to, fade->elapsed / fade->duration);
    if (fade->elapsed < fade->duration)
        return {};
    volume = fade->to;
    // The fade is cleared before the callback is handed out, so the callback can start a new one.
    return std::exchange(fade, std::nullopt)->onFaded;
}

void RollOff::Describe(Fields& fields) {
    fields("mode", mode);
    fields("minDistance", minDistance);
    fields("maxDistance", maxDistance);
}

float RollOff::GainAt(float distance) const {
    if (distance <= minDistance)
        return 1;
    // With `maxDistance` at or below `minDistance` this answers 0 at once, and `InverseLerp` never
    // sees an empty range.
    if (mode == RollOffMode::Linear)
        return distance >= maxDistance ? 0 : 1 - InverseLerp(minDistance, maxDistance, distance);
    // With the default 15 and 500, a distance of 60 gives 0.25, and anything beyond 500 stays at
    // 0.03.
    return maxDistance <= minDistance ? 1 : minDistance / std::min(distance, maxDistance);
}

SoundPlace SoundPlace::At(Transform& emitter) {
    return {emitter.Position(), &emitter, false};
}

SoundPlace SoundPlace::Following(Transform& emitter) {
    return {emitter.Position(), &emitter, true};
}

Voice::Voice(VoiceSettings voiceSettings) : settings(std::move(voiceSettings)) {
    SetVolume(settings.volume);
}

void Voice::Stop() {
    // Only the first call posts, so the event cannot be raised twice.
    if (std::exchange(hasEnded, true))
        return;
    MainLoop::Post(Unguarded([self = ShareThis(this)] { self->EventEnded(); }));
}

void Voice::Seek(float seconds) {
    time = Clamp(seconds, 0.0f, settings.clip->Length());
    outputId = 0;
}

void Voice::Advance(float seconds, float busPitch) {
    // Comes before the check so that a paused or waiting voice still follows its emitter.
    FollowEmitter();
    if (!IsPlaying() || outputId == 0)
        return;
    if (settings.delay > 0) {
        settings.delay -= seconds;
        return;
    }

    const float length = settings.clip->Length();
    time += seconds * std::max(settings.pitch * busPitch, 0.0f);
    if (time < length)
        return;
    // A loop keeps its overshoot: 2.1 seconds into a 2-second clip becomes 0.1.
    time = settings.isLooping ? Repeat(time, length) : length;
    if (!settings.isLooping)
        Stop();
}

void Voice::FollowEmitter() {
    SoundPlace& place = settings.place;
    if (!place.isFollowing)
        return;
    if (place.emitter.IsLive())
        place.position = place.emitter->Position();
    else if (settings.isLooping)
        Stop();
}

} // namespace engine
