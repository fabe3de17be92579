#pragma once

#include "engine/audio/voice.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class AudioListener;
class PlaylistController;
struct VoiceMix;

class AudioBus : public AudioLevel {
public:
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }

private:
    float pitch = 1;
};

/// A sound that is played by name. Its variations are drawn at random, each once before any repeats.
struct SoundGroup {
    std::string name;
    std::vector<Shared<AudioClip>> clips;
    std::string bus;
    float volume = 1;
    float pitch = 1;
    /// Each play's pitch is off by up to this much, either way.
    float pitchSpread = 0;
    bool loop = false;
    int voiceLimit = 4;
    /// At the limit, a new play stops the oldest voice in place of being refused.
    bool replacesOldest = false;
    RollOff rollOff;

    void Describe(Fields& fields);
};

/// Clips by address. They are looked up when played, so a packaged playlist may list music that is downloaded later.
struct Playlist {
    std::string name;
    std::vector<std::string> clips;

    void Describe(Fields& fields);
};

struct PlayOptions {
    SoundPlace place;
    /// A factor of the group's volume.
    float volume = 1;
    /// Replaces the group's pitch and spread.
    std::optional<float> pitch;
    float delay = 0;
    /// The address of the one clip to play.
    std::string variation;
};

/// Picks the voices, other than music, that match every member that is set.
struct VoiceFilter {
    std::string group;
    std::string bus;
    const Transform* emitter = nullptr;
};

/// Plays everything that is heard, reached as `Service<AudioMixer>()`.
///
///     mixer.PlayGroup("slash", {.place = SoundPlace::Following(*attacker)});
///     mixer.Bus("SFX").FadeTo(0.5f, 1);
///     mixer.Stop({.emitter = attacker});
class AudioMixer : public Object {
public:
    /// Raised for every voice that starts, music included, before it is handed back.
    Event<const Shared<Voice>&> EventVoiceStarted;

    AudioMixer();
    ~AudioMixer() override;

    /// The level of everything.
    AudioLevel& Master() { return master; }
    /// The level of all playlists.
    AudioLevel& Music() { return music; }
    /// Buses are flat, and each exists from its first mention.
    AudioBus& Bus(const std::string& name);
    /// It outlasts the group's registration.
    AudioLevel& GroupLevel(const std::string& name);

    /// Registrations of one name are counted, and the first holds. Removing the last stops the group's voices.
    void AddGroup(const SoundGroup& group);
    void RemoveGroup(const std::string& name);
    bool HasGroup(const std::string& name) const { return groups.contains(name); }
    /// Makes every variation eligible for the next draw.
    void RefillVariations(const std::string& groupName);

    Shared<Voice> Play(VoiceSettings settings);
    /// Empty when there is no such group or variation, or the group is at its voice limit.
    Shared<Voice> PlayGroup(const std::string& name, const PlayOptions& options = {});

    /// The voices that have not ended, oldest first.
    std::vector<Shared<Voice>> Voices(const VoiceFilter& filter = {}) const;
    bool IsPlaying(const VoiceFilter& filter) const;
    void Stop(const VoiceFilter& filter = {});
    void Pause(const VoiceFilter& filter = {});
    void Resume(const VoiceFilter& filter = {});
    void FadeTo(const VoiceFilter& filter, float volume, float seconds);
    void FadeOut(const VoiceFilter& filter, float seconds);

    /// Counted like groups.
    void AddPlaylist(const Playlist& playlist);
    void RemovePlaylist(const std::string& name);
    [[nodiscard]] const Playlist* FindPlaylist(const std::string& name) const;
    std::vector<Ref<PlaylistController>> PlaylistControllers() const { return controllers; }
    [[nodiscard]] PlaylistController* FindPlaylistController(const std::string& name) const;
    /// The one marked as the default, or else the only one.
    [[nodiscard]] PlaylistController* DefaultPlaylistController() const;

    /// These three take in the playlists.
    void StopEverything();
    void PauseEverything();
    void ResumeEverything();

    /// Whether a sound device takes what is played. Without one, asked for or not found, everything plays in silence.
    bool HasOutput() const { return device != nullptr; }

    /// The next stereo frames at 44100 Hz, interleaved. Silent unless the output is `AudioOutput::Buffer`.
    std::vector<float> Render(int frameCount);

private:
    friend class AudioListener;
    friend class PlaylistController;

    struct RegisteredGroup {
        SoundGroup group;
        int count = 0;
        std::vector<Shared<AudioClip>> undrawn;

        Shared<AudioClip> Draw(const std::string& variation);
    };
    struct RegisteredPlaylist {
        Playlist playlist;
        int count = 0;
    };

    void Update();
    void AdvanceFades(float seconds);
    void Present();
    VoiceMix MixOf(const Voice& voice);

    std::unique_ptr<AudioDevice> device;
    AudioLevel master;
    AudioLevel music;
    std::map<std::string, AudioBus> buses;
    std::map<std::string, AudioLevel> groupLevels;
    std::map<std::string, RegisteredGroup> groups;
    std::map<std::string, RegisteredPlaylist> playlists;
    std::vector<Ref<PlaylistController>> controllers;
    std::vector<Ref<AudioListener>> listeners;
    std::vector<Shared<Voice>> voices;
    uint64_t lastOutputId = 0;
};

} // namespace engine
