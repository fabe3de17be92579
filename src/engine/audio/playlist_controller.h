#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays music, one track at a time, cross-fading when it switches. A track loops unless auto-advance is on. Its own
/// playlists are registered with the mixer, and it can play any that is.
///
///     <PlaylistController isDefault="true">
///       <playlists name="Menus" clips="music_lobby music_menu"/>
///     </PlaylistController>
class PlaylistController : public Component, public AudioLevel {
public:
    void Describe(Fields& fields) override;

    /// Its object's name, unless the template gives `controllerName`.
    const std::string& ControllerName() const;
    bool IsDefault() const { return isDefault; }
    void SetAutoAdvance(bool advances) { autoAdvance = advances; }

    /// Starts on the named clip, or on the first. For an unknown playlist or clip these two warn, answer false and
    /// leave what is playing.
    bool StartPlaylist(const std::string& playlistName, const std::string& clipName = {});
    /// Switches to a clip of the current playlist.
    bool TriggerClip(const std::string& clipName);
    void Stop();
    void Pause();
    void Resume();

    /// The track that is playing or paused, to seek or ask for its clip. Empty when there is none.
    const Shared<Voice>& CurrentVoice() const { return current; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    friend class AudioMixer;

    bool Switch(const Playlist& source, const std::string& clipName);
    void UpdateTracks();
    std::vector<Shared<Voice>> Tracks() const;

    std::string controllerName;
    bool isDefault = false;
    bool autoAdvance = false;
    float crossFadeTime = 1;
    std::vector<Playlist> playlists;

    Playlist playlist;
    size_t trackIndex = 0;
    Shared<Voice> current;
    std::vector<Shared<Voice>> fadingOut;
};

} // namespace engine
