#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// The ears. The one enabled last hears; with none, positioned sounds are heard flat.
class AudioListener : public Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Plays one clip at a time, flat or from its object. It stops when it is disabled.
class AudioSource : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    /// Starts the clip again. Without a clip, or while disabled, nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return voice && voice->IsPlaying(); }

    // These three also change what is playing.
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLooping(bool isLooping);

    void SetClip(Shared<AudioClip> clip) { settings.clip = std::move(clip); }
    void SetBus(std::string bus) { settings.bus = std::move(bus); }
    void SetSpatial(bool spatial) { isSpatial = spatial; }
    void SetRollOff(RollOff rollOff) { settings.rollOff = rollOff; }
    void SetPlayOnEnable(bool plays) { playOnEnable = plays; }

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    VoiceSettings settings;
    bool isSpatial = false;
    bool playOnEnable = false;
    Shared<Voice> voice;
};

/// Registers its groups and playlists with the mixer for as long as it exists.
///
///     <SoundGroupCreator>
///       <groups name="sword" clips="slash pierce" bus="SFX" pitchSpread="0.05"/>
///     </SoundGroupCreator>
class SoundGroupCreator : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<SoundGroup> groups;
    std::vector<Playlist> playlists;
};

} // namespace engine
