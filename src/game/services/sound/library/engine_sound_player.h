#pragma once

#include "engine/audio/audio_source.h"
#include "game/services/sound/library/sound_manager.h"

#include <deque>

namespace pellinor::SoundLibrary {

class EngineSoundReference : public SoundReference {
public:
    void Describe(Fields& fields) override;
    const Shared<AudioClip>& Clip() const { return clip; }
    void SetClip(Shared<AudioClip> newClip) { clip = std::move(newClip); }

private:
    Shared<AudioClip> clip;
};

class EngineSoundGroup : public SoundGroup {
public:
    /// The bus that the group's sounds go to.
    std::string MixerGroup;
};

class EngineSoundType : public SoundType {
public:
    /// Overrides the group's bus, unless it is empty.
    std::string MixerGroup;
};

/// The free audio sources of one scene object.
class AudioSourcePool {
public:
    /// Adds a source to the host when none is free.
    Ref<AudioSource> Take(SceneElement& host);
    void Return(AudioSource* source);

private:
    std::deque<Ref<AudioSource>> freeSources;
};

class EngineSoundSource : public SoundSource {
public:
    AudioSourcePool Pool;
};

/// Notices, once a frame, the audio sources that have stopped or gone.
class AudioSourceEventChecker : public Component {
public:
    /// The reference still names a source that has gone.
    Event<Ref<AudioSource>> SoundEnded;

    void Add(const Ref<AudioSource>& source) { sources.insert(source); }
    void Remove(const Ref<AudioSource>& source) { sources.erase(source); }

private:
    void OnUpdate() override;

    Set<Ref<AudioSource>> sources;
};

/// Plays each sound on a pooled audio source: its own for flat sounds, the `EngineSoundSource`'s for positioned ones.
/// Sounds and sources of other kinds are ignored.
class EngineSoundPlayer : public SoundPlayer {
public:
    explicit EngineSoundPlayer(SoundManager* manager);

    void Play(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID) override;
    void PlayAt(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID,
                SoundSource& source) override;
    void Stop(int playID, bool isFadeOut, float fadingTime) override;
    void FadeVolume(int playID, float volumeMultiplier, float time, Callback<> callback) override;
    void OnVolumeChanged() override;

private:
    struct PlayingInfo {
        Ref<AudioSource> Audio;
        GroupID Group = nullptr;
        /// Empty for a flat sound.
        Ref<EngineSoundSource> Source;
        float VolumeMultiplier = 1;
        RoutineSlot Fade;
    };

    void StartSound(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID,
                    EngineSoundSource* source);
    void SetVolumeMultiplier(int playID, float volumeMultiplier);
    Routine Fade(int playID, float target, float time, Callback<> callback);
    void EndSound(int playID);
    void OnAudioSourceEnded(const Ref<AudioSource>& audio);

    Ref<AudioSourceEventChecker> eventChecker;
    AudioSourcePool pool;
    Map<int, Shared<PlayingInfo>> playingByPlayID;
};

} // namespace pellinor::SoundLibrary
