#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

#include <optional>
#include <string>

namespace engine {

class Transform;

/// A linear volume with a mute and a fade. Voices, groups, buses and playlists each are one, and their gains multiply.
class AudioLevel {
public:
    float Volume() const { return volume; }
    /// Ends a fade, whose callback then never comes.
    void SetVolume(float value);
    /// In real seconds. It replaces an earlier fade as `SetVolume` does, and never calls back inside this call.
    void FadeTo(float target, float seconds, Callback<> onFaded = {});
    bool IsMuted() const { return isMuted; }
    void SetMuted(bool muted) { isMuted = muted; }
    float Gain() const { return isMuted ? 0 : volume; }

    /// The mixer calls it once a frame. Answers the callback of a fade that has just ended.
    [[nodiscard]] Callback<> AdvanceFade(float seconds);

private:
    struct Fade {
        float from, to, duration, elapsed;
        Callback<> onFaded;
    };

    float volume = 1;
    bool isMuted = false;
    std::optional<Fade> fade;
};

enum class RollOffMode { Logarithmic, Linear };

/// How a positioned sound weakens with its distance from the listener.
struct RollOff {
    RollOffMode mode = RollOffMode::Logarithmic;
    /// At full volume up to here.
    float minDistance = 15;
    /// Linear roll-off is silent from here on; logarithmic roll-off weakens no further.
    float maxDistance = 500;

    void Describe(Fields& fields);
    float GainAt(float distance) const;
};

/// Where a sound comes from. The default is flat: no direction and no roll-off.
struct SoundPlace {
    static SoundPlace At(Vector3 point) { return {.position = point}; }
    /// Stays where the transform is now.
    static SoundPlace At(Transform& emitter);
    /// When the transform is destroyed, a looping sound stops and any other plays out where it is.
    static SoundPlace Following(Transform& emitter);

    std::optional<Vector3> position;
    Ref<Transform> emitter;
    bool isFollowing = false;
};

struct VoiceSettings {
    Shared<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool isLooping = false;
    /// In real seconds.
    float delay = 0;
    std::string bus;
    /// The sound group that it counts towards, if any.
    std::string group;
    SoundPlace place;
    RollOff rollOff;
    /// Music answers to `AudioMixer::Music`, and to no `VoiceFilter`.
    bool isMusic = false;
};

/// One playing of a clip. It keeps time by the engine's real-time clock, so it ends on time with no device, and it is
/// safe to use after its end.
class Voice : public Object, public AudioLevel {
public:
    /// Raised once, early in the frame after the clip ran out or was stopped.
    Event<> EventEnded;

    explicit Voice(VoiceSettings voiceSettings);

    const VoiceSettings& Settings() const { return settings; }
    const Shared<AudioClip>& Clip() const { return settings.clip; }
    /// Also true while it waits out its delay.
    bool IsPlaying() const { return !hasEnded && !isPaused; }
    bool IsPaused() const { return !hasEnded && isPaused; }
    bool HasEnded() const { return hasEnded; }
    /// Seconds into the clip.
    float Time() const { return time; }

    void Stop();
    void FadeOut(float seconds) { FadeTo(0, seconds, Bind(this, &Voice::Stop)); }
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    /// Clamped to the clip.
    void Seek(float seconds);
    void SetPitch(float pitch) { settings.pitch = pitch; }
    void SetLooping(bool isLooping) { settings.isLooping = isLooping; }
    /// A further factor, for the owner of a voice whose own level is in other use.
    void SetOuterGain(float gain) { outerGain = gain; }

private:
    friend class AudioMixer;

    void Advance(float seconds, float busPitch);
    void FollowEmitter();

    VoiceSettings settings;
    float time = 0;
    float outerGain = 1;
    bool isPaused = false;
    bool hasEnded = false;
    /// Zero until the device has been told of it, and again after a seek. Time stands still until then.
    uint64_t outputId = 0;
};

} // namespace engine
