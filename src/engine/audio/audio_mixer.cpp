/*
 * Keeps the list of voices, moves them on once a frame and gives the device a snapshot of what
 * should be heard. PlayGroup turns a registered group into the settings of one voice and goes
 * through Play, as the playlist controllers do for music. Update has a fixed order: fades, voice
 * times, controllers, removal of ended voices, output ids, and last Present. Gains and pitches are
 * worked out afresh in MixOf each frame, so a change to a bus or level needs no word to the
 * voices.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/playlist_controller.h"
#include "engine/audio/private/audio_device.h"
#include "engine/audio/saved_audio_settings.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// An empty member matches everything. Music is left out because a controller would take a track
// stopped behind its back for a finished one, and might advance to the next.
bool Matches(const Voice& voice, const VoiceFilter& filter) {
    const VoiceSettings& settings = voice.Settings();
    return !voice.HasEnded() && !settings.isMusic && (filter.group.empty() || filter.group == settings.group) &&
           (filter.bus.empty() || filter.bus == settings.bus) &&
           (!filter.emitter || filter.emitter == settings.place.emitter.Get());
}

} // namespace

void SoundGroup::Describe(Fields& fields) {
    fields("name", name);
    fields("clips", clips);
    fields("bus", bus);
    fields("volume", volume);
    fields("pitch", pitch);
    fields("pitchSpread", pitchSpread);
    fields("loop", loop);
    fields("voiceLimit", voiceLimit);
    fields("replacesOldest", replacesOldest);
    fields("rollOff", rollOff);
}

void Playlist::Describe(Fields& fields) {
    fields("name", name);
    fields("clips", clips);
}

// A level with no saved value starts at full volume and unmuted. A null device is a normal state,
// in which voices still advance and end.
AudioMixer::AudioMixer() : device(AudioDevice::TryOpen(Service<ProcessSettings>().audioOutput)) {
    MainLoop::On(Phase::Effects).Add(this, &AudioMixer::Update);
    master.SetVolume(SavedAudioSettings::MasterVolume().value_or(1));
    master.SetMuted(SavedAudioSettings::IsMasterMuted().value_or(false));
    music.SetMuted(SavedAudioSettings::IsMusicMuted().value_or(false));
}

// Defined here because the header only declares AudioDevice, and its unique_ptr needs the whole
// type to delete it.
AudioMixer::~AudioMixer() = default;

// The saved volume is read only when the bus is first named. A map never moves its entries, so the
// reference stays good as other buses are added.
AudioBus& AudioMixer::Bus(const std::string& name) {
    const auto [entry, isNew] = buses.try_emplace(name);
    if (isNew)
        entry->second.SetVolume(SavedAudioSettings::BusVolume(name).value_or(1));
    return entry->second;
}

AudioLevel& AudioMixer::GroupLevel(const std::string& name) {
    const auto [entry, isNew] = groupLevels.try_emplace(name);
    if (isNew)
        entry->second.SetVolume(SavedAudioSettings::GroupVolume(name).value_or(1));
    return entry->second;
}

// Only the step from 0 to 1 stores the contents. After two calls for one name, the first
// RemoveGroup lowers the count to 1, and the second stops the voices and erases the entry.
void AudioMixer::AddGroup(const SoundGroup& group) {
    if (RegisteredGroup& entry = groups[group.name]; entry.count++ == 0)
        entry.group = group;
}

void AudioMixer::RemoveGroup(const std::string& name) {
    const auto entry = groups.find(name);
    if (entry == groups.end() || --entry->second.count > 0)
        return;
    Stop({.group = name});
    groups.erase(entry);
}

void AudioMixer::RefillVariations(const std::string& groupName) {
    if (const auto entry = groups.find(groupName); entry != groups.end())
        entry->second.undrawn.clear();
}

// A named variation leaves the undrawn clips as they were. Otherwise they are refilled when they
// run out: three clips are each heard once in three draws, though the last of one round may also
// open the next.
Shared<AudioClip> AudioMixer::RegisteredGroup::Draw(const std::string& variation) {
    if (!variation.empty()) {
        const auto named = std::ranges::find(group.clips, variation, [](const auto& clip) { return clip->Address(); });
        return named == group.clips.end() ? nullptr : *named;
    }
    if (undrawn.empty())
        undrawn = group.clips;
    if (undrawn.empty())
        return nullptr;
    std::swap(undrawn[Random::Cosmetic().Range(0, int(undrawn.size()))], undrawn.back());
    Shared<AudioClip> clip = undrawn.back();
    undrawn.pop_back();
    return clip;
}

Shared<Voice> AudioMixer::Play(VoiceSettings settings) {
    if (!settings.clip)
        throw std::invalid_argument("A voice needs a clip");
    // The pointer is copied out of the list, as a handler of the event may play another sound and
    // make the vector move its elements.
    const Shared<Voice> voice = voices.emplace_back(MakeShared<Voice>(std::move(settings)));
    EventVoiceStarted(voice);
    return voice;
}

Shared<Voice> AudioMixer::PlayGroup(const std::string& name, const PlayOptions& options) {
    const auto entry = groups.find(name);
    if (entry == groups.end())
        return nullptr;
    const SoundGroup& group = entry->second.group;
    const std::vector<Shared<Voice>> sounding = Voices({.group = name});
    // A limit of 0 or less counts as 1. Paused voices still take up a place.
    const bool isFull = std::ssize(sounding) >= std::max(group.voiceLimit, 1);
    // A refused play draws nothing, so it uses up no variation. The oldest voice is stopped only
    // once a clip is in hand, so an unknown variation cuts nothing off.
    const Shared<AudioClip> clip = isFull && !group.replacesOldest ? nullptr : entry->second.Draw(options.variation);
    if (!clip)
        return nullptr;
    if (isFull)
        sounding.front()->Stop();

    const float spread = Random::Cosmetic().Range(-group.pitchSpread, group.pitchSpread);
    return Play({.clip = clip,
                 .volume = group.volume * options.volume,
                 .pitch = options.pitch.value_or(group.pitch + spread),
                 .isLooping = group.loop,
                 .delay = options.delay,
                 .bus = group.bus,
                 .group = name,
                 .place = options.place,
                 .rollOff = group.rollOff});
}

std::vector<Shared<Voice>> AudioMixer::Voices(const VoiceFilter& filter) const {
    std::vector<Shared<Voice>> found;
    std::ranges::copy_if(voices, std::back_inserter(found), [&](const auto& voice) { return Matches(*voice, filter); });
    return found;
}

bool AudioMixer::IsPlaying(const VoiceFilter& filter) const {
    return std::ranges::any_of(Voices(filter), [](const auto& voice) { return voice->IsPlaying(); });
}

void AudioMixer::Stop(const VoiceFilter& filter) {
    for (const Shared<Voice>& voice : Voices(filter))
        voice->Stop();
}

void AudioMixer::Pause(const VoiceFilter& filter) {
    for (const Shared<Voice>& voice : Voices(filter))
        voice->Pause();
}

void AudioMixer::Resume(const VoiceFilter& filter) {
    for (const Shared<Voice>& voice : Voices(filter))
        voice->Resume();
}

void AudioMixer::FadeTo(const VoiceFilter& filter, float volume, float seconds) {
    for (const Shared<Voice>& voice : Voices(filter))
        voice->FadeTo(volume, seconds);
}

void AudioMixer::FadeOut(const VoiceFilter& filter, float seconds) {
    for (const Shared<Voice>& voice : Voices(filter))
        voice->FadeOut(seconds);
}

void AudioMixer::AddPlaylist(const Playlist& playlist) {
    if (RegisteredPlaylist& entry = playlists[playlist.name]; entry.count++ == 0)
        entry.playlist = playlist;
}

// Unlike a group, a playlist can go while its music plays on, because a controller keeps its own
// copy of it.
void AudioMixer::RemovePlaylist(const std::string& name) {
    if (const auto entry = playlists.find(name); entry != playlists.end() && --entry->second.count == 0)
        playlists.erase(entry);
}

const Playlist* AudioMixer::FindPlaylist(const std::string& name) const {
    const auto entry = playlists.find(name);
    return entry == playlists.end() ? nullptr : &entry->second.playlist;
}

PlaylistController* AudioMixer::FindPlaylistController(const std::string& name) const {
    // The newest wins: its predecessor of the same name may still be waiting to be destroyed.
    const auto found = std::find_if(controllers.rbegin(), controllers.rend(),
                                    [&](const auto& controller) { return controller->ControllerName() == name; });
    return found == controllers.rend() ? nullptr : found->Get();
}

// If several are marked, the one created first wins. Two controllers without a mark give null.
PlaylistController* AudioMixer::DefaultPlaylistController() const {
    const auto marked = std::ranges::find_if(controllers, [](const auto& each) { return each->IsDefault(); });
    if (marked != controllers.end())
        return *marked;
    return controllers.size() == 1 ? controllers.front().Get() : nullptr;
}

void AudioMixer::StopEverything() {
    // The empty filter skips music, so each controller is told separately.
    Stop();
    for (const Ref<PlaylistController>& controller : controllers)
        controller->Stop();
}

void AudioMixer::PauseEverything() {
    Pause();
    for (const Ref<PlaylistController>& controller : controllers)
        controller->Pause();
}

void AudioMixer::ResumeEverything() {
    Resume();
    for (const Ref<PlaylistController>& controller : controllers)
        controller->Resume();
}

std::vector<float> AudioMixer::Render(int frameCount) {
    return device ? device->Render(frameCount) : std::vector<float>(size_t(frameCount) * 2);
}

void AudioMixer::Update() {
    const float seconds = Clock::UnscaledDeltaTime();
    AdvanceFades(seconds);
    for (const Shared<Voice>& voice : voices)
        voice->Advance(seconds, Bus(voice->settings.bus).Pitch());
    // Controllers run once the voices have moved on, so they see a track that has just ended, and
    // before Present, so the next track can be heard in the same frame.
    for (const Ref<PlaylistController>& controller : controllers)
        RunGuarded("PlaylistController", [&] { controller->UpdateTracks(); });
    std::erase_if(voices, [](const auto& voice) { return voice->HasEnded(); });

    // An id of 0 means that none has been given. Ids count up from 1, and the device starts a new
    // source for one it doesn't know.
    for (const Shared<Voice>& voice : voices) {
        if (voice->outputId == 0)
            voice->outputId = ++lastOutputId;
    }
    if (device)
        Present();
}

void AudioMixer::AdvanceFades(float seconds) {
    // Called only once every list has been walked, since they may play and stop.
    std::vector<Callback<>> callbacks;
    const auto advance = [&](AudioLevel& level) {
        if (Callback<> onFaded = level.AdvanceFade(seconds))
            callbacks.push_back(std::move(onFaded));
    };

    advance(master);
    advance(music);
    for (auto& [name, bus] : buses)
        advance(bus);
    for (auto& [name, level] : groupLevels)
        advance(level);
    for (const Ref<PlaylistController>& controller : controllers)
        advance(*controller);
    for (const Shared<Voice>& voice : voices) {
        if (!voice->IsPaused())
            advance(*voice);
    }
    for (const Callback<>& callback : callbacks)
        RunGuarded("Audio fade", callback);
}

// The device drops the source of a voice that isn't in the list, which is how a paused voice falls
// silent. Listed again under the same id, it starts from its own time. OpenAL takes no pitch of 0
// or below, so such voices are left out too.
void AudioMixer::Present() {
    std::vector<VoiceMix> mixes;
    for (const Shared<Voice>& voice : voices) {
        if (!voice->IsPlaying() || voice->settings.delay > 0)
            continue;
        if (VoiceMix mix = MixOf(*voice); mix.pitch > 0)
            mixes.push_back(std::move(mix));
    }
    device->Present(mixes);
}

VoiceMix AudioMixer::MixOf(const Voice& voice) {
    const VoiceSettings& settings = voice.settings;
    const AudioBus& bus = Bus(settings.bus);
    // The gains multiply: a voice at 0.5 on a bus at 0.5, with the rest at 1, comes out at 0.25.
    const AudioLevel& family = settings.isMusic ? music : GroupLevel(settings.group);
    VoiceMix mix{.id = voice.outputId,
                 .file = settings.clip->File(),
                 .length = settings.clip->Length(),
                 .time = voice.time,
                 .gain = voice.Gain() * voice.outerGain * family.Gain() * bus.Gain() * master.Gain(),
                 .pitch = settings.pitch * bus.Pitch(),
                 .isLooping = settings.isLooping};

    // Without a position or a listener the sound stays flat. Otherwise the offset is turned into
    // the space of the ears: for unrotated ears at the origin, a sound at (3, 0, 4) is rolled off
    // for a distance of 5 and comes from (0.6, 0, 0.8).
    if (settings.place.position && !listeners.empty()) {
        const Transform& ears = *listeners.back()->GetTransform();
        const Vector3 offset = *settings.place.position - ears.Position();
        mix.gain *= settings.rollOff.GainAt(Magnitude(offset));
        mix.direction = glm::inverse(ears.Rotation()) * Normalize(offset);
    }
    return mix;
}

} // namespace engine
