/*
 * Starts, limits, stops and tracks sounds by type and group, and leaves the playback to a
 * SoundPlayer. Init builds the lookups from the config and must come before playing. Each started
 * sound gets a playID, which is recorded under its type until the player reports the end through
 * OnSoundEnded; those records are what the clip limit counts. A SoundSource keeps the IDs it
 * started, so that it can stop them when it is destroyed.
 */
#include "game/services/sound/library/sound_manager.h"

#include "engine/core/random.h"
#include "engine/core/service.h"
#include "game/foundation/safe_invoke.h"
#include "game/foundation/shared_context.h"

namespace pellinor::SoundLibrary {
namespace {

struct ManagerOwner {
    Owned<SoundManager> manager;
};

} // namespace

float SoundType::GetRandomPitch() const {
    // Equal bounds of 0 count as no pitch setting and give the normal pitch 1, as do equal bounds
    // of 1. Other values, such as 0.9 to 1.1, give a random pitch in that range.
    if (minPitch == maxPitch && (minPitch == 0 || minPitch == 1))
        return 1;
    return Random::Cosmetic().Range(MinPitch(), MaxPitch());
}

SoundPlayer::SoundPlayer(SoundManager* manager) : soundManager(manager) {
    manager->VolumeChanged.Add(this, &SoundPlayer::OnVolumeChanged);
}

SoundManager& SoundManager::GetManager() {
    const Ref<SoundManager> registered = SharedContext::Get<SoundManager>();
    return registered ? *registered : Create();
}

SoundManager& SoundManager::Create() {
    // The service holds the owning pointer, while the shared context is only given access to the
    // manager. A further Create replaces the one held before.
    Owned<SoundManager>& manager = Service<ManagerOwner>().manager;
    manager = MakeOwned<SoundManager>();
    SharedContext::Add(manager.Get());
    return *manager;
}

void SoundManager::Init(Owned<SoundPlayer> soundPlayer, Shared<SoundConfig> config, SoundLoader loadSoundAsset) {
    // InitLookup reads Config, so it has to be assigned first.
    Config = std::move(config);
    InitLookup();
    player = std::move(soundPlayer);
    player->SoundEnded.Add(this, &SoundManager::OnSoundEnded);
    LoadSoundAsset = std::move(loadSoundAsset);
}

void SoundManager::InitLookup() {
    for (const Shared<SoundGroup>& group : Config->GetSoundGroups()) {
        // A group without an ID is left out together with its types, which then cannot be found by
        // the lookups.
        if (!group->GroupIDContainer())
            continue;
        groupByGroupID[group->GroupIDContainer()] = group;
        for (const Shared<SoundType>& type : group->Types()) {
            if (const TypeID typeID = type->TypeIDContainer()) {
                typeByTypeID[typeID] = type;
                groupByTypeID[typeID] = group;
                // The index operator also creates the empty list. StartSound and MakeRoom fetch it
                // with at, which expects the entry to be there.
                playingIDsByTypeID[typeID].clear();
            }
        }
    }
}

int SoundManager::PlayAt(const Shared<SoundReference>& sound, bool isLoop, SoundSource* source,
                         float volumeMultiplier) {
    return SafeInvoke::InvokeWithResult<int>([&] { return StartSound(*sound, isLoop, source, volumeMultiplier); },
                                             FAILED_PLAY_ID);
}

int SoundManager::PlayAt(const std::string& soundPath, bool isLoop, SoundSource* source, float volumeMultiplier) {
    return SafeInvoke::InvokeWithResult<int>(
        [&] { return StartSound(*LoadSoundAsset(soundPath), isLoop, source, volumeMultiplier); }, FAILED_PLAY_ID);
}

// Returns a new playID, or REFUSED_PLAY_ID when the type is full and may not replace a sound. The
// sound's type must be one that InitLookup registered.
int SoundManager::StartSound(const SoundReference& sound, bool isLoop, SoundSource* source, float volumeMultiplier) {
    const TypeID typeID = sound.SoundTypeIDContainer();
    int playID = REFUSED_PLAY_ID;
    if (MakeRoom(typeID)) {
        playID = nextPlayID++;
        // The sound's own multiplier and the caller's combine: 0.5 and 0.8 reach the player as
        // 0.4.
        const float multiplier = sound.VolumeMultiplier() * volumeMultiplier;
        if (source)
            player->PlayAt(sound, isLoop, multiplier, playID, *source);
        else
            player->Play(sound, isLoop, multiplier, playID);
        // Recorded only after the player has returned, so a start that throws leaves no entry to
        // take up room in the type's limit.
        playingIDsByTypeID.at(typeID).push_back(playID);
        playingTypeIDByPlayID[playID] = typeID;
    }
    // Raised for refused sounds too, so listeners cannot take it as proof that something is
    // audible.
    SoundPlayed(sound.Address(), typeID->GetSoundTypeID());
    return playID;
}

bool SoundManager::MakeRoom(TypeID typeID) {
    const Shared<SoundType> type = typeByTypeID.at(typeID);
    const std::vector<int>& playing = playingIDsByTypeID.at(typeID);
    // With a limit of 3, two playing sounds leave room and three do not. A sound that is fading
    // out still counts until its end is reported.
    if (Count(playing) < type->MaxClips())
        return true;
    if (type->maxClipMode == MaxClipMode::DontPlay)
        return false;
    // New IDs are appended, so the back is the latest sound and the front the oldest. The stop has
    // no fade, so that the old sound can end and leave the list before the new one is added.
    player->Stop(type->maxClipMode == MaxClipMode::StopLatest ? playing.back() : playing.front(), false, 0);
    return true;
}

void SoundManager::Stop(int playID, bool isFadeOut, float fadingTime) {
    SafeInvoke::Invoke([&] { player->Stop(playID, isFadeOut, fadingTime); });
}

void SoundManager::Stop(TypeID typeID, bool isFadeOut, float fadingTime) {
    for (const int playID : playingIDsByTypeID.GetOr(typeID))
        Stop(playID, isFadeOut, fadingTime);
}

void SoundManager::Stop(GroupID groupID, bool isFadeOut, float fadingTime) {
    if (const Shared<SoundGroup> group = GetSoundGroup(groupID)) {
        for (const Shared<SoundType>& type : group->Types())
            Stop(type->TypeIDContainer(), isFadeOut, fadingTime);
    }
}

void SoundManager::StopAll() {
    for (const TypeID typeID : typeByTypeID.Keys())
        Stop(typeID);
}

void SoundManager::FadeVolume(int playID, float volumeMultiplier, float time, Callback<> callback) {
    player->FadeVolume(playID, volumeMultiplier, time, std::move(callback));
}

void SoundManager::SetVolume(GroupID groupID, float volume) {
    // An unchanged volume returns early and spares every listener the update.
    if (volume == GetVolume(groupID))
        return;
    // Stored before the event, because players read the new value through GetVolume while handling
    // it.
    groupVolumeByGroupID[groupID] = volume;
    VolumeChanged();
}

GroupID SoundManager::GetSoundGroupID(TypeID typeID) const {
    const Shared<SoundGroup> group = GetSoundGroup(typeID);
    return group ? group->GroupIDContainer() : nullptr;
}

void SoundManager::OnSoundEnded(int playID) {
    const TypeID typeID = GetSoundTypeIDByPlayID(playID);
    // An ID without a record has already been dealt with or was not recorded, so it is ignored.
    if (!typeID)
        return;
    RemoveFirst(playingIDsByTypeID.at(typeID), playID);
    playingTypeIDByPlayID.erase(playID);
    // Both records are gone by now, so listeners see the type's list without this sound.
    SoundEnded(playID);
}

void SoundSource::Describe(Fields& fields) {
    fields("is2D", is2D);
    fields("minDistance", minDistance);
    fields("maxDistance", maxDistance);
    fields("rolloffMode", rolloffMode);
    fields("stopAllOnDestroy", stopAllOnDestroy);
    fields("isStopFading", isStopFading);
    fields("stopFadingTime", stopFadingTime);
    fields("playOnAwake", playOnAwake);
}

SoundManager& SoundSource::Manager() {
    // The manager is fetched on first use, and the handler is added just that once. Ended sounds
    // then leave playingSounds by themselves.
    if (!soundManager) {
        soundManager = &SoundManager::GetManager();
        soundManager->SoundEnded.Add(this, [this](int playID) { playingSounds.erase(playID); });
    }
    return *soundManager;
}

int SoundSource::Keep(int playID) {
    // Results that stand for no playing sound are passed on to the caller but not kept, so StopAll
    // does not try to stop them.
    if (playID > SoundManager::FAILED_PLAY_ID)
        playingSounds.insert(playID);
    return playID;
}

void SoundSource::StopAll() {
    // Works on a copy, because a sound that ends at once makes the SoundEnded handler erase its ID
    // from playingSounds during the loop.
    for (const int playID : Set<int>(playingSounds))
        Stop(playID);
}

void SoundSource::OnDestroyed() {
    // A source that has not used the manager has no handler to remove and no sounds to stop.
    if (!soundManager)
        return;
    // Removed before StopAll, so the endings it causes do not call back into a source that is
    // being destroyed. Without stopAllOnDestroy, the sounds are left playing.
    soundManager->SoundEnded.Remove(this);
    if (stopAllOnDestroy)
        StopAll();
}

} // namespace pellinor::SoundLibrary
