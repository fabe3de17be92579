/*
 * Ties the mixer to the life cycle of scene objects. A source passes a copy of its settings to the
 * mixer for each play, and holds the voice it gets back to stop or adjust it. When the latest
 * listener is disabled, the one enabled before it hears again.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/service.h"
#include "engine/scene/scene_object.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);
REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(SoundGroupCreator);

void AudioListener::OnEnabled() {
    Service<AudioMixer>().listeners.emplace_back(this);
}

void AudioListener::OnDisabled() {
    std::erase(Service<AudioMixer>().listeners, this);
}

void AudioSource::Describe(Fields& fields) {
    fields.Optional("clip", settings.clip);
    fields("volume", settings.volume);
    fields("pitch", settings.pitch);
    fields("loop", settings.isLooping);
    fields("bus", settings.bus);
    fields("spatial", isSpatial);
    fields("rollOff", settings.rollOff);
    fields("playOnEnable", playOnEnable);
}

// Passes the new values on to the voice that is playing. A changed clip, bus, roll-off or spatial
// flag waits for the next Play.
void AudioSource::OnFieldsChanged() {
    SetVolume(settings.volume);
    SetPitch(settings.pitch);
    SetLooping(settings.isLooping);
}

void AudioSource::Play() {
    Stop();
    if (!settings.clip || !IsActiveAndEnabled())
        return;
    // A flat sound still names its emitter, so a filter by emitter finds it, but it has no
    // position and MixOf leaves it unplaced.
    settings.place = isSpatial ? SoundPlace::Following(*GetTransform()) : SoundPlace{.emitter = GetTransform()};
    voice = Service<AudioMixer>().Play(settings);
}

void AudioSource::Stop() {
    if (voice)
        voice->Stop();
}

void AudioSource::SetVolume(float volume) {
    settings.volume = volume;
    if (voice)
        voice->SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    settings.pitch = pitch;
    if (voice)
        voice->SetPitch(pitch);
}

void AudioSource::SetLooping(bool isLooping) {
    settings.isLooping = isLooping;
    if (voice)
        voice->SetLooping(isLooping);
}

void AudioSource::OnEnabled() {
    if (playOnEnable)
        Play();
}

void SoundGroupCreator::Describe(Fields& fields) {
    fields("groups", groups);
    fields("playlists", playlists);
}

void SoundGroupCreator::OnCreated() {
    for (const SoundGroup& group : groups)
        Service<AudioMixer>().AddGroup(group);
    for (const Playlist& playlist : playlists)
        Service<AudioMixer>().AddPlaylist(playlist);
}

// The mixer counts registrations by name, so the names must be the same here as in OnCreated, or a
// count never falls to 0.
void SoundGroupCreator::OnDestroyed() {
    for (const SoundGroup& group : groups)
        Service<AudioMixer>().RemoveGroup(group.name);
    for (const Playlist& playlist : playlists)
        Service<AudioMixer>().RemovePlaylist(playlist.name);
}

} // namespace engine
