/*
 * Plays one playlist track as a music voice, with earlier tracks still fading out beside it.
 * StartPlaylist, TriggerClip and auto-advance all go through Switch, which changes nothing until
 * the new clip has loaded. The mixer calls UpdateTracks once a frame, and that is where an ended
 * track is noticed and the next one begins.
 */
#include "engine/audio/playlist_controller.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/scene_object.h"

namespace engine {

REGISTER_COMPONENT(PlaylistController);

void PlaylistController::Describe(Fields& fields) {
    fields("controllerName", controllerName);
    fields("isDefault", isDefault);
    fields("autoAdvance", autoAdvance);
    fields("crossFadeTime", crossFadeTime);
    fields("playlists", playlists);
}

const std::string& PlaylistController::ControllerName() const {
    return controllerName.empty() ? GetSceneObject()->Name() : controllerName;
}

bool PlaylistController::StartPlaylist(const std::string& playlistName, const std::string& clipName) {
    // Its own playlists come first, as the mixer may hold another controller's playlist under the
    // same name.
    const auto own = std::ranges::find(playlists, playlistName, &Playlist::name);
    const Playlist* found = own != playlists.end() ? &*own : Service<AudioMixer>().FindPlaylist(playlistName);
    if (!found || found->clips.empty()) {
        Log::Warning("{}: there is no playlist {}", ControllerName(), playlistName);
        return false;
    }
    return Switch(*found, clipName.empty() ? found->clips.front() : clipName);
}

bool PlaylistController::TriggerClip(const std::string& clipName) {
    return Switch(playlist, clipName);
}

void PlaylistController::Stop() {
    for (const Shared<Voice>& track : Tracks())
        track->Stop();
    // With no current track, UpdateTracks has no ended one to notice, so a stop doesn't set off
    // auto-advance.
    current = nullptr;
    fadingOut.clear();
}

void PlaylistController::Pause() {
    for (const Shared<Voice>& track : Tracks())
        track->Pause();
}

void PlaylistController::Resume() {
    for (const Shared<Voice>& track : Tracks())
        track->Resume();
}

void PlaylistController::OnCreated() {
    AudioMixer& mixer = Service<AudioMixer>();
    mixer.controllers.emplace_back(this);
    for (const Playlist& each : playlists)
        mixer.AddPlaylist(each);
}

void PlaylistController::OnDestroyed() {
    // The mixer also holds the voices, so they would play on without their controller.
    Stop();
    AudioMixer& mixer = Service<AudioMixer>();
    std::erase(mixer.controllers, this);
    for (const Playlist& each : playlists)
        mixer.RemovePlaylist(each.name);
}

bool PlaylistController::Switch(const Playlist& source, const std::string& clipName) {
    const auto listed = std::ranges::find(source.clips, clipName);
    const Shared<AudioClip> clip = listed != source.clips.end() ? AssetLibrary::TryLoad<AudioClip>(clipName) : nullptr;
    if (!clip) {
        Log::Warning("{}: the playlist {} has no clip {}", ControllerName(), source.name, clipName);
        return false;
    }
    trackIndex = listed - source.clips.begin();
    playlist = source;

    // Only a track that is playing can be faded out; a paused one is cut, as is any track when the
    // time is 0. With a time of 2, the old track fades out over the same 2 seconds in which the
    // new one rises from 0 to 1.
    const bool isCrossFade = current && current->IsPlaying() && crossFadeTime > 0;
    if (isCrossFade)
        fadingOut.emplace_back(current)->FadeOut(crossFadeTime);
    else
        Stop();
    current = Service<AudioMixer>().Play({.clip = clip, .volume = isCrossFade ? 0.0f : 1.0f, .isMusic = true});
    if (isCrossFade)
        current->FadeTo(1, crossFadeTime);
    return true;
}

void PlaylistController::UpdateTracks() {
    std::erase_if(fadingOut, [](const auto& track) { return track->HasEnded(); });
    if (current && current->HasEnded()) {
        current = nullptr;
        // After the last clip comes the first: with three clips, index 2 gives (2 + 1) % 3 = 0.
        // The list can't be empty here, since a current track was found in it.
        if (autoAdvance)
            TriggerClip(std::string(playlist.clips[(trackIndex + 1) % playlist.clips.size()]));
    }

    // Set on each frame, so that turning auto-advance on lets the track that is playing come to
    // its end.
    if (current)
        current->SetLooping(!autoAdvance);
    // The controller's level stays apart from the track's own volume, which the cross-fade is
    // using.
    for (const Shared<Voice>& track : Tracks())
        track->SetOuterGain(Gain());
}

std::vector<Shared<Voice>> PlaylistController::Tracks() const {
    std::vector<Shared<Voice>> tracks = fadingOut;
    if (current)
        tracks.push_back(current);
    return tracks;
}

} // namespace engine
