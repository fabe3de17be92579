/*
 * Plays sounds on engine audio sources that are reused through pools. StartSound takes a source,
 * configures it, records it in playingByPlayID and hands it to the event checker, which polls for
 * sources that have stopped. Explicit stops, finished fade-outs and natural ends meet in EndSound,
 * which drops the record, returns the source and announces the end. Volume changes and fades go
 * through SetVolumeMultiplier, so the group volume is applied in one place.
 */
#include "game/services/sound/library/engine_sound_player.h"

#include "engine/core/log.h"

#include <ranges>

namespace pellinor::SoundLibrary {
namespace {

// The type's own bus wins if it is set. Otherwise the group decides, and it must then be an
// EngineSoundGroup.
std::string BusOf(const Shared<SoundType>& type, const Shared<SoundGroup>& group) {
    const Shared<EngineSoundType> engineType = type.As<EngineSoundType>();
    return engineType && !engineType->MixerGroup.empty() ? engineType->MixerGroup
                                                         : group.As<EngineSoundGroup>()->MixerGroup;
}

} // namespace

REGISTER_COMPONENT(EngineSoundSource);

void EngineSoundReference::Describe(Fields& fields) {
    SoundReference::Describe(fields);
    fields("clip", clip);
}

Ref<AudioSource> AudioSourcePool::Take(SceneElement& host) {
    while (!freeSources.empty()) {
        const Ref<AudioSource> source = freeSources.front();
        freeSources.pop_front();
        // A pooled source may have gone along with its object; such entries are dropped here and
        // the search goes on.
        if (source.IsLive())
            return source;
    }
    return host.AddComponent<AudioSource>();
}

void AudioSourcePool::Return(AudioSource* source) {
    // Else it would play its last clip again whenever its object is activated.
    source->SetPlayOnEnable(false);
    freeSources.emplace_back(source);
}

void AudioSourceEventChecker::OnUpdate() {
    // Iterates over a copy, because the SoundEnded handlers can add and remove sources during the
    // loop.
    const std::vector<Ref<AudioSource>> watched(sources.begin(), sources.end());
    for (const Ref<AudioSource>& source : watched | std::views::reverse) {
        // An earlier handler in this pass may have removed the source, in which case its end must
        // not be reported again.
        if (!sources.contains(source) || (source && source->IsPlaying()))
            continue;
        if (!source)
            Log::Warning("Sound in sources is null, this should be handled");
        // Erased before the event is raised: a handler may start a new sound on the same pooled
        // source and add it again, and a later erase would stop the watch on that new sound.
        sources.erase(source);
        SoundEnded(source);
    }
}

EngineSoundPlayer::EngineSoundPlayer(SoundManager* manager) : SoundPlayer(manager) {
    const Ref<SceneObject> eventCheckerObject = SceneObject::Create("EngineSoundPlayer");
    // The flat sounds' audio sources are added to this same object, so they outlive a scene change
    // as the checker does.
    KeepAcrossLoads(eventCheckerObject);
    eventChecker = eventCheckerObject->AddComponent<AudioSourceEventChecker>();
    eventChecker->SoundEnded.Add(this, &EngineSoundPlayer::OnAudioSourceEnded);
}

void EngineSoundPlayer::Play(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID) {
    StartSound(sound, isLoop, volumeMultiplier, playID, nullptr);
}

void EngineSoundPlayer::PlayAt(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID,
                               SoundSource& source) {
    if (auto* engineSource = dynamic_cast<EngineSoundSource*>(&source))
        StartSound(sound, isLoop, volumeMultiplier, playID, engineSource);
}

void EngineSoundPlayer::StartSound(const SoundReference& sound, bool isLoop, float volumeMultiplier, int playID,
                                   EngineSoundSource* source) {
    const auto* const engineSound = dynamic_cast<const EngineSoundReference*>(&sound);
    if (!engineSound)
        return;
    const Shared<SoundType> type = soundManager->GetSoundType(sound.SoundTypeIDContainer());
    const Shared<SoundGroup> group = soundManager->GetSoundGroup(sound.SoundTypeIDContainer());

    // Positioned sounds use a source on the EngineSoundSource's own object, flat ones a source on
    // the checker's object.
    const Ref<AudioSource> audio = source ? source->Pool.Take(*source) : pool.Take(*eventChecker);
    audio->SetBus(BusOf(type, group));
    audio->SetClip(engineSound->Clip());
    audio->SetLooping(isLoop);
    audio->SetPitch(type->GetRandomPitch());
    audio->SetSpatial(source != nullptr);
    if (source) {
        audio->SetPlayOnEnable(source->PlayOnAwake());
        audio->SetRollOff({source->RolloffMode(), source->MinDistance(), source->MaxDistance()});
    }

    const auto playing = MakeShared<PlayingInfo>();
    playing->Audio = audio;
    playing->Group = group->GroupIDContainer();
    playing->Source = source;
    // The record must exist before SetVolumeMultiplier, which looks it up by playID. The volume in
    // turn is set before Play, so a reused source does not start at its previous loudness.
    playingByPlayID[playID] = playing;
    SetVolumeMultiplier(playID, volumeMultiplier);
    audio->Play();
    eventChecker->Add(audio);
}

// The audible volume is the group volume times the multiplier: a group at 0.5 and a multiplier of
// 0.8 give 0.4. The multiplier is stored separately so that OnVolumeChanged can apply a new group
// volume without losing it.
void EngineSoundPlayer::SetVolumeMultiplier(int playID, float volumeMultiplier) {
    PlayingInfo& playing = *playingByPlayID.at(playID);
    playing.VolumeMultiplier = volumeMultiplier;
    if (playing.Audio)
        playing.Audio->SetVolume(soundManager->GetVolume(playing.Group) * volumeMultiplier);
}

void EngineSoundPlayer::OnVolumeChanged() {
    for (const auto& [playID, playing] : playingByPlayID)
        SetVolumeMultiplier(playID, playing->VolumeMultiplier);
}

void EngineSoundPlayer::FadeVolume(int playID, float volumeMultiplier, float time, Callback<> callback) {
    // An unknown or already ended playID has nothing to fade, so the callback runs at once and the
    // caller is not left waiting.
    if (const Shared<PlayingInfo> playing = playingByPlayID.GetOr(playID))
        playing->Fade.Restart(Fade(playID, volumeMultiplier, time, std::move(callback)), eventChecker);
    else
        callback();
}

// Moves the multiplier from its current value to the target in a straight line. From 1 to 0 over 2
// seconds, it stands at 0.75 after 0.5 seconds. A time of zero or less skips the loop and applies
// the target immediately.
Routine EngineSoundPlayer::Fade(int playID, float target, float time, Callback<> callback) {
    const float start = playingByPlayID.at(playID)->VolumeMultiplier;
    for (float elapsed = 0; elapsed < time;) {
        SetVolumeMultiplier(playID, Lerp(start, target, elapsed / time));
        elapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
    // The loop ends without a step at exactly the full time, so the target is set explicitly.
    SetVolumeMultiplier(playID, target);
    // Comes last because the callback given by Stop ends the sound and erases its record, after
    // which the playID can no longer be looked up.
    callback();
}

void EngineSoundPlayer::Stop(int playID, bool isFadeOut, float fadingTime) {
    if (isFadeOut)
        FadeVolume(playID, 0, fadingTime, Bind(this, [this, playID] { EndSound(playID); }));
    else
        EndSound(playID);
}

void EngineSoundPlayer::EndSound(int playID) {
    const Shared<PlayingInfo> playing = playingByPlayID.GetOr(playID);
    if (!playing)
        return;
    // Erasing first makes a repeated call for the same playID return early, so the end is
    // announced once. The local pointer keeps the record alive for the steps below.
    playingByPlayID.erase(playID);
    playing->Fade.Stop();
    if (eventChecker)
        eventChecker->Remove(playing->Audio);
    // If the audio source itself has gone there is nothing to return, but the end is still
    // announced.
    if (playing->Audio) {
        playing->Audio->Stop();
        (playing->Source ? playing->Source->Pool : pool).Return(playing->Audio);
    }
    // Raised after the cleanup, so a listener that starts another sound finds the source back in
    // its pool.
    RaiseSoundEnded(playID);
}

void EngineSoundPlayer::OnAudioSourceEnded(const Ref<AudioSource>& audio) {
    for (const auto& [playID, playing] : playingByPlayID) {
        if (playing->Audio == audio) {
            EndSound(playID);
            // EndSound has erased the entry that the loop stands on, so the iteration must not
            // continue.
            return;
        }
    }
}

} // namespace pellinor::SoundLibrary
